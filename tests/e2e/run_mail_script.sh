#!/usr/bin/env bash
# Runs a mail-tools script as run_script.sh does (a scratch home with the installed defaults), with
# its files: NAME.sh defines `prepare`, run in the home directory (C:\) before the script, and
# `check`, run there after it, which looks at the files on disk. Programs the script starts run
# detached, so `check` may wait for their files with `await FILE`.
# Usage: run_mail_script.sh KVML NAME.kvs NAME.expected NAME.sh
set -euo pipefail
kvml=$(realpath "$1") script=$(realpath "$2") expected=$(realpath "$3") files=$(realpath "$4")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" KVML_WINDOWS="$scratch/home/.config/kvml/windows" QT_QPA_PLATFORM=offscreen
export KEEP="$scratch/keep"  # originals, outside every drive's reach of the script
unset KVML_DRIVES KVML_PROGRAM_DIR
mkdir -p "$HOME" "$KEEP"
fail() { echo "run_mail_script: $*" >&2; exit 1; }
# Waits up to ten seconds for a file that a detached program writes, and for it to settle.
await() {
  local i
  for i in $(seq 100); do
    if [ -s "$1" ]; then sleep 0.2; return 0; fi
    sleep 0.1
  done
  fail "$1 was not written"
}
# Decodes a UU file with GNU uudecode in a directory of its own; prints that directory.
gnu_decode() {
  local out
  out=$(mktemp -d -p "$scratch")
  cp "$1" "$out/" && (cd "$out" && uudecode "$(basename "$1")") || fail "uudecode rejects $1"
  echo "$out"
}
# shellcheck source=/dev/null
source "$files"
cd "$HOME"
"$kvml" --install-defaults >/dev/null
prepare
status=0
"$kvml" --script "$script" > "$scratch/out.txt" 2>/dev/null || status=$?
# SAVE_OUTPUT=FILE keeps what the script printed, for writing a new NAME.expected.
[ -n "${SAVE_OUTPUT:-}" ] && cp "$scratch/out.txt" "$SAVE_OUTPUT"
if ! diff -u "$expected" "$scratch/out.txt"; then
  echo "run_mail_script: the output differs from $expected" >&2
  exit 1
fi
[ "$status" -eq 0 ] || exit "$status"
cd "$HOME"
check
