#!/usr/bin/env bash
# Runs `kvml --script NAME.kvs` in a scratch home directory and compares what it prints with
# NAME.expected. With --defaults the program directory of defaults is installed first. A
# NAME.setup beside the script runs (bash, in the home directory) before it, to make files; a
# NAME.check runs after it, and what it prints follows the script's output, to show files on disk.
# ARGS after NAME.expected go to kvml after the script (the path that `kvml PATH` starts in).
# Usage: run_script.sh KVML [--defaults] NAME.kvs NAME.expected [ARGS...]
set -euo pipefail
kvml=$1; shift
defaults=no
if [ "$1" = --defaults ]; then defaults=yes; shift; fi
script=$1 expected=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" KVML_WINDOWS="$scratch/home/.config/kvml/windows" QT_QPA_PLATFORM=offscreen
unset KVML_DRIVES KVML_PROGRAM_DIR
mkdir -p "$HOME"
cd "$HOME"
[ $defaults = yes ] && "$kvml" --install-defaults >/dev/null
[ -f "${script%.kvs}.setup" ] && bash "${script%.kvs}.setup"
status=0
"$kvml" --script "$script" "$@" > "$scratch/out.txt" 2>/dev/null || status=$?
[ -f "${script%.kvs}.check" ] && (cd "$HOME" && bash "${script%.kvs}.check") >> "$scratch/out.txt"
if ! diff -u "$expected" "$scratch/out.txt"; then
  echo "run_script: the output differs from $expected" >&2
  exit 1
fi
exit $status
