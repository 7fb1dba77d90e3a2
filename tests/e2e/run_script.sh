#!/usr/bin/env bash
# Runs `kvml --script NAME.kvs` in a scratch home directory and compares what it prints with
# NAME.expected. With --defaults the program directory of defaults is installed first; an
# executable NAME.setup beside the script runs in the home directory before it.
# Usage: run_script.sh KVML [--defaults] NAME.kvs NAME.expected
set -euo pipefail
kvml=$1; shift
defaults=no
if [ "$1" = --defaults ]; then defaults=yes; shift; fi
script=$1 expected=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" KVML_WINDOWS="$scratch/home/.config/kvml/windows" QT_QPA_PLATFORM=offscreen
unset KVML_DRIVES KVML_PROGRAM_DIR
mkdir -p "$HOME"
cd "$HOME"
[ $defaults = yes ] && "$kvml" --install-defaults >/dev/null
# NAME.setup, when there is one, makes the files the script works on, in the home directory.
setup=${script%.kvs}.setup
if [ -x "$setup" ]; then "$setup"; fi
status=0
"$kvml" --script "$script" > "$scratch/out.txt" 2>/dev/null || status=$?
if ! diff -u "$expected" "$scratch/out.txt"; then
  echo "run_script: the output differs from $expected" >&2
  exit 1
fi
exit $status
