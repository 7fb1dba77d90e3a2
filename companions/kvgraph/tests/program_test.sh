#!/usr/bin/env bash
# The program as KVML starts it: usage and its exit codes, and a window saved once its count is done.
set -euo pipefail
kvgraph=$1 version=$2
# 1234567 as the window writes it: 1,234,567.
group() { echo "$1" | rev | sed -E 's/([0-9]{3})/\1,/g; s/,$//' | rev; }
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
grep -q "^kvgraph: C:.Missing: does not exist" "$scratch/err" || fail "a missing directory: $(cat "$scratch/err")"
set +e
"$kvgraph" "$scratch/home/My Docs/sub/a" 2> "$scratch/err"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "a file exits $rc, not 2"
grep -q ": not a directory" "$scratch/err" || fail "a file: $(cat "$scratch/err")"

[ "$("$kvgraph" --version)" = "kvgraph $version" ] || fail "--version prints $("$kvgraph" --version)"
grep -q -- '--apparent-size' "$scratch/help" || fail "--help does not list --apparent-size"

# --print: the chart as text. A sparse file of 1 GiB with a little written at its start beside a
# file of 300,000 bytes: on disk, as du counts it, the written file is the larger; by length the
# sparse one.
mkdir -p "$scratch/sparse/big" "$scratch/sparse/small"
printf 'start' > "$scratch/sparse/big/disk.img"
truncate -s 1G "$scratch/sparse/big/disk.img"
head -c 300000 /dev/urandom > "$scratch/sparse/small/data.bin"
share() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f%%", a * 100 / b }'; }
big=$(du -B1 --summarize "$scratch/sparse/big/disk.img" | cut -f1)
small=$(du -B1 --summarize "$scratch/sparse/small/data.bin" | cut -f1)
[ "$big" -lt "$small" ] || fail "the file system keeps no sparse files"
total=$((big + small))
expected=$(printf 'small\t%s\t%s\nbig\t%s\t%s\nTotal: %s in 2 files and 2 directories' \
  "$(group "$small") bytes" "$(share "$small" "$total")" "$(group "$big") bytes" "$(share "$big" "$total")" \
  "$(group "$total") bytes")
[ "$("$kvgraph" --print "$scratch/sparse")" = "$expected" ] || fail "--print on disk: $("$kvgraph" --print "$scratch/sparse")"
apparent=$((1073741824 + 300000))
expected=$(printf 'big\t1,073,741,824 bytes\t%s\nsmall\t300,000 bytes\t%s\nTotal: %s bytes in 2 files and 2 directories' \
  "$(share 1073741824 "$apparent")" "$(share 300000 "$apparent")" "$(group "$apparent")")
[ "$("$kvgraph" --apparent-size --print "$scratch/sparse")" = "$expected" ] ||
  fail "--print by length: $("$kvgraph" --apparent-size --print "$scratch/sparse")"
# Files, with a name that holds a tab: each row stays one line.
printf 'x' > "$scratch/sparse/small/tab	name"
[ "$("$kvgraph" --print --apparent-size --files "$scratch/sparse/small" | sed -n 2p)" = $'tab\\x09name\t1 byte\t0.0%' ] ||
  fail "--print --files: $("$kvgraph" --print --apparent-size --files "$scratch/sparse/small")"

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
