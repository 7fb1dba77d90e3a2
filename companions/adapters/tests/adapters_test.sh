#!/usr/bin/env bash
# The adapters with the real tools: a passworded zip freshened by kvpkzip opens with the password
# in Info-ZIP and holds the changed file; an lzh freshened by kvlha holds the changed file.
set -euo pipefail
kvpkzip=$(realpath "$1") kvlha=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export HOME="$scratch" KVML_DRIVES="C=$scratch"
cd "$scratch"
echo old > a.txt; echo keep > b.txt
touch -d "2020-01-01" a.txt b.txt
zip -q -P Sesame1 p.zip a.txt b.txt
jlha aq t.lzh a.txt b.txt < /dev/null > /dev/null 2>&1
echo new > a.txt
"$kvpkzip" /f 'C:\p.zip' /sSesame1 > /dev/null || fail "kvpkzip exits $?"
[ "$(unzip -p -P Sesame1 p.zip a.txt)" = new ] || fail "the zip does not hold the fresh a.txt"
[ "$(unzip -p -P Sesame1 p.zip b.txt)" = keep ] || fail "the zip lost b.txt"
unzip -p -P Wrong9 p.zip a.txt > /dev/null 2>&1 && fail "the fresh member opens with a wrong password"
# "/s" without a password (none was given for the archive) freshens without encrypting.
echo old > c.txt && touch -d "2020-01-01" c.txt && zip -q q.zip c.txt && echo new > c.txt
"$kvpkzip" /f 'C:\q.zip' /s > /dev/null || fail "kvpkzip /s exits $?"
[ "$(unzip -p q.zip c.txt < /dev/null)" = new ] || fail "the zip freshened with an empty /s is not plain: $(unzip -p q.zip c.txt < /dev/null 2>&1)"
"$kvlha" f t.lzh || fail "kvlha exits $?"
[ "$(lhasa pq t.lzh a.txt 2>/dev/null)" = new ] || fail "the lzh does not hold the fresh a.txt: $(lhasa pq t.lzh a.txt 2>&1)"
"$kvlha" d t.lzh b.txt < /dev/null > /dev/null 2>&1 || fail "kvlha d exits $?"
lsar t.lzh | grep -q '^b.txt' && fail "b.txt was not removed"
echo "adapters test passed"
