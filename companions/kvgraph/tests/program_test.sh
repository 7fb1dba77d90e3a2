#!/usr/bin/env bash
# The program as KVML starts it: usage and its exit codes, and a window saved once its count is done.
set -euo pipefail
kvgraph=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$kvgraph" --help > "$scratch/help" || fail "--help exits $?"
grep -q '^usage: kvgraph' "$scratch/help" || fail "--help prints no usage"

for args in "" "C:\\DOCS" "--bogus /tmp" "\$#"; do
  set +e
  # shellcheck disable=SC2086
  "$kvgraph" $args 2> "$scratch/err"
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "'$args' exits $rc, not 2"
  grep -q '^kvgraph: ' "$scratch/err" || fail "'$args' says nothing"
done

mkdir -p "$scratch/home/My Docs/sub"
head -c 1234 /dev/zero > "$scratch/home/My Docs/sub/a"
set +e
HOME="$scratch/home" KVML_DRIVES= "$kvgraph" '$#C:\Missing' 2> "$scratch/err"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "a missing directory exits $rc, not 2"

# A DOS path with a blank, split into two arguments as a command line taken apart at blanks gives it.
HOME="$scratch/home" KVML_DRIVES= QT_QPA_PLATFORM=offscreen \
  "$kvgraph" --screenshot "$scratch/shot.png" '$%C:\my' 'docs' 2>/dev/null || fail "the screenshot run exits $?"
[ "$(head -c 8 "$scratch/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no PNG written"

set +e
QT_QPA_PLATFORM=offscreen "$kvgraph" --screenshot "$scratch/no/such/dir/shot.png" "$scratch/home" 2>/dev/null
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "an unsavable screenshot exits $rc, not 1"
echo ok
