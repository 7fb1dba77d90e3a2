#!/usr/bin/env bash
# runkvm as KVML starts it: the last entry of runkvm.dat is run; an .exc archive's program is
# unpacked beside it first; a member naming another place is refused.
set -euo pipefail
runkvm=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export HOME="$scratch/home" KVML_DRIVES="C=$scratch/home" KVML_WINDOWS="$scratch/home/windows"
mkdir -p "$HOME/prog" "$HOME/Games" "$KVML_WINDOWS"
# DOS programs start through the table's .exe entry (wine on a desktop); here a shell runs it.
printf '.exe = sh\n' > "$KVML_WINDOWS/programs.dat"
# The program inside the .exc: a host script that leaves a mark, so its start can be seen.
printf '#!/bin/sh\necho ran > "%s/ran"\n' "$scratch" > "$scratch/tool.exe"
chmod +x "$scratch/tool.exe"
(cd "$scratch" && zip -q "$HOME/Games/tool.exc" tool.exe)
printf '\\Old\r\nold.exc\r\n\\Games\r\ntool.exc\r\n' > "$HOME/prog/runkvm.dat"
(cd "$HOME/prog" && "$runkvm") || fail "runkvm exits $?"
for _ in $(seq 50); do [ -f "$scratch/ran" ] && break; sleep 0.1; done
[ -f "$scratch/ran" ] || fail "the program in tool.exc did not run"
[ -f "$HOME/Games/tool.exe" ] || fail "the program was not unpacked beside the archive"
printf '\\Games\r\n../../x.exc\r\n' > "$HOME/prog/runkvm.dat"
(cd "$HOME/prog" && "$runkvm") 2> /dev/null && fail "a member naming another place is run"
: > "$HOME/prog/runkvm.dat"
(cd "$HOME/prog" && "$runkvm") 2> /dev/null && fail "an empty run list succeeds"
echo "runkvm program test passed"
