#!/usr/bin/env bash
# ziridev as KVML starts it: usage and exit codes; encode and decode through a DOS path with a
# blank, the decode checked by GNU uudecode as well; split parts decoded from the first; a begin
# line that names another directory still writes only into the file's own directory.
# A decode killed on the way leaves no scratch directory behind for long: the next run removes it.
set -euo pipefail
ziridev=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export HOME="$scratch/home" KVML_DRIVES=
mkdir -p "$HOME/My Mail" "$scratch/outside"

"$ziridev" --help | grep -q '^usage: ziridev' || fail "--help prints no usage"
[ "$("$ziridev" --version)" = "ziridev $version" ] || fail "--version prints $("$ziridev" --version)"
for args in "" "\$%"; do
  set +e
  "$ziridev" $args 2> "$scratch/err"; rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "'$args' exits $rc, not 2"
  grep -q '^ziridev: ' "$scratch/err" || fail "'$args' says nothing"
done
set +e
"$ziridev" 'C:\My Mail\NONE.UUE' 2> "$scratch/err"; rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a missing file exits $rc, not 1"
grep -q 'no such file' "$scratch/err" || fail "a missing file is not reported"

# Encode through the DOS path, split in two as the marker and the path arrive from a command line.
head -c 30000 /dev/urandom > "$HOME/My Mail/REPORT.DOC"
cp "$HOME/My Mail/REPORT.DOC" "$scratch/original"
(cd "$scratch" && "$ziridev" '$%C:\My' 'Mail\REPORT.DOC') > "$scratch/out" || fail "encode exits $?"
[ -f "$HOME/My Mail/REPORT.UUE" ] || fail "no REPORT.UUE beside the file"
grep -qx "$HOME/My Mail/REPORT.UUE" "$scratch/out" || fail "encode does not print what it wrote"
[ -z "$(ls "$scratch/outside")" ] || fail "encode wrote outside the directory"
mkdir "$scratch/gnu" && cp "$HOME/My Mail/REPORT.UUE" "$scratch/gnu/"
(cd "$scratch/gnu" && uudecode REPORT.UUE) || fail "GNU uudecode rejects the encoding"
cmp -s "$scratch/gnu/REPORT.DOC" "$scratch/original" || fail "GNU uudecode gives another file"

# Decode, by DOS path and by host path, in the file's directory.
rm "$HOME/My Mail/REPORT.DOC"
(cd "$scratch/outside" && "$ziridev" 'C:\My Mail\REPORT.UUE') > "$scratch/out" || fail "decode exits $?"
cmp -s "$HOME/My Mail/REPORT.DOC" "$scratch/original" || fail "decode gives another file"
grep -qx "$HOME/My Mail/REPORT.DOC" "$scratch/out" || fail "decode does not print what it wrote"
[ -z "$(ls "$scratch/outside")" ] || fail "decode wrote into the working directory"

# Split parts: 100,000 bytes are 2,223 lines, three parts; decoding the first reads on.
head -c 100000 /dev/urandom > "$HOME/My Mail/BIG.BIN"
cp "$HOME/My Mail/BIG.BIN" "$scratch/big"
"$ziridev" "\$%$HOME/My Mail/BIG.BIN" > "$scratch/out" || fail "encode of parts exits $?"
[ "$(wc -l < "$scratch/out")" -eq 3 ] || fail "three parts not printed: $(cat "$scratch/out")"
for part in BI1.UUE BI2.UUE BI3.UUE; do [ -f "$HOME/My Mail/$part" ] || fail "no $part"; done
rm "$HOME/My Mail/BIG.BIN"
"$ziridev" "$HOME/My Mail/BI1.UUE" > /dev/null || fail "decode of parts exits $?"
cmp -s "$HOME/My Mail/BIG.BIN" "$scratch/big" || fail "the parts decode to another file"

# A begin line naming a file elsewhere writes its last name here, and a text without begin fails.
printf 'begin 644 ../../outside/evil.txt\r\n#86)C\r\n`\r\nend\r\n' > "$HOME/My Mail/EVIL.UUE"
"$ziridev" 'C:\My Mail\EVIL.UUE' > /dev/null || fail "decode of EVIL.UUE exits $?"
[ -z "$(ls "$scratch/outside")" ] || fail "a begin line wrote outside the directory"
[ "$(cat "$HOME/My Mail/evil.txt")" = abc ] || fail "evil.txt not written in the directory"
# Names with blanks: its own encoding and two of GNU's in one text decode under their whole names,
# and a file of the name up to the blank stays as it was; a begin line naming the text itself fails.
cp "$scratch/original" "$HOME/My Mail/my report.doc"
"$ziridev" '$%C:\My Mail\my report.doc' > /dev/null || fail "encode of a name with blanks exits $?"
rm "$HOME/My Mail/my report.doc"
echo mine > "$HOME/My Mail/my"
"$ziridev" 'C:\My Mail\my report.UUE' > "$scratch/out" || fail "decode of a name with blanks exits $?"
cmp -s "$HOME/My Mail/my report.doc" "$scratch/original" || fail "a name with blanks decodes to another file"
grep -qx "$HOME/My Mail/my report.doc" "$scratch/out" || fail "the whole name is not printed"
[ "$(cat "$HOME/My Mail/my")" = mine ] || fail "the name up to the blank was replaced"
{ uuencode "a b.bin" < "$scratch/original"; echo chatter; uuencode "a  c.bin" < "$scratch/big"; } > "$HOME/My Mail/two.uu"
"$ziridev" 'C:\My Mail\two.uu' > /dev/null || fail "decode of GNU's names with blanks exits $?"
cmp -s "$HOME/My Mail/a b.bin" "$scratch/original" || fail "GNU's a b.bin"
cmp -s "$HOME/My Mail/a  c.bin" "$scratch/big" || fail "GNU's a  c.bin"
# Old Macintosh mail ends its lines in a CR alone: the name with its blank is kept there too.
uuencode "mac name.bin" < "$scratch/original" | tr '\n' '\r' > "$HOME/My Mail/mac.uu"
"$ziridev" 'C:\My Mail\mac.uu' > "$scratch/out" || fail "decode of a text with CR line ends exits $?"
cmp -s "$HOME/My Mail/mac name.bin" "$scratch/original" || fail "a text with CR line ends loses its name's blank"
[ ! -e "$HOME/My Mail/mac" ] || fail "a text with CR line ends wrote the name up to the blank"
printf 'begin 644 SELF.UUE\r\n#86)C\r\n`\r\nend\r\n' > "$HOME/My Mail/SELF.UUE"
cp "$HOME/My Mail/SELF.UUE" "$scratch/self"
set +e
"$ziridev" 'C:\My Mail\SELF.UUE' 2> "$scratch/err"; rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a begin line naming its own text exits $rc, not 1"
cmp -s "$HOME/My Mail/SELF.UUE" "$scratch/self" || fail "a begin line replaced its own text"
[ -z "$(ls -A "$HOME/My Mail" | grep '^\.')" ] || fail "decoding left files behind: $(ls -A "$HOME/My Mail")"

# yEnc in the text is decoded as well, blanks in its name kept; a file that fails its CRC-32 is
# kept as NAME.damaged beside the text, and the run fails.
printf 'Subject: yEnc\r\n\r\n=ybegin line=128 size=16 name=my file.bin\015\012\243o\230\215J*47gJ\216\213\236\213J\032\015\012=yend size=16 crc32=7ecadfd8\015\012' > "$HOME/My Mail/news.txt"
"$ziridev" 'C:\My Mail\news.txt' > "$scratch/out" || fail "decode of yEnc exits $?"
printf 'yEnc \000\012\015= data \360' | cmp -s - "$HOME/My Mail/my file.bin" || fail "the yEnc file is not decoded"
printf '=ybegin line=128 size=16 name=bad.bin\015\012\243o\230\215J*47gJ\216\213\236\213J\032\015\012=yend size=16 crc32=7ecadfd9\015\012' > "$HOME/My Mail/bad.txt"
set +e
"$ziridev" 'C:\My Mail\bad.txt' > /dev/null 2> "$scratch/err"; rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a damaged yEnc file exits $rc, not 1"
grep -q 'damaged' "$scratch/err" || fail "a damaged yEnc file is not reported"
[ -f "$HOME/My Mail/bad.bin.damaged" ] && [ ! -e "$HOME/My Mail/bad.bin" ] || fail "the damaged file is not kept aside"
[ -z "$(ls -A "$HOME/My Mail" | grep '^\.')" ] || fail "decoding yEnc left files behind: $(ls -A "$HOME/My Mail")"

# A text encoded under its own name fails, keeps the text and names no file as written.
printf 'hello\r\n' > "$HOME/My Mail/NOTE.UUE"
set +e
"$ziridev" '$%C:\My Mail\NOTE.UUE' > "$scratch/out" 2> "$scratch/err"; rc=$?
set -e
[ "$rc" -eq 1 ] || fail "encoding NOTE.UUE over itself exits $rc, not 1"
[ "$(cat "$HOME/My Mail/NOTE.UUE")" = $'hello\r' ] || fail "encoding NOTE.UUE changed it"
[ ! -s "$scratch/out" ] || fail "encoding NOTE.UUE over itself printed $(cat "$scratch/out") as written"
printf 'no text here\r\n' > "$HOME/My Mail/PLAIN.UUE"
set +e
"$ziridev" 'C:\My Mail\PLAIN.UUE' 2> "$scratch/err"; rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a text without begin line exits $rc, not 1"
grep -q 'no begin line' "$scratch/err" || fail "no begin line is not reported"
# A decode killed on the way (here by a file-size limit, SIGXFSZ) leaves its scratch directory with
# the partial file; the next decode in that directory removes it, but not the scratch directory of
# a run that is still going, nor one kept for the user.
mkdir "$HOME/Killed"
head -c 3000000 /dev/urandom > "$scratch/large"
uuencode large.bin < "$scratch/large" > "$HOME/Killed/LARGE.UU"
set +e
(ulimit -f 1024 && exec "$ziridev" 'C:\Killed\LARGE.UU') > /dev/null 2>&1; rc=$?
set -e
[ "$rc" -gt 128 ] || fail "the decode under a file-size limit was not killed (exit $rc)"
left=$(find "$HOME/Killed" -mindepth 1 -maxdepth 1 -name '.ziridev-*' -type d)
[ -n "$left" ] && [ -n "$(ls -A "$left")" ] || fail "the killed decode left no partial file to find"
sleep 60 & running=$!
mkdir "$HOME/Killed/.ziridev-$running-abcdef" "$HOME/Killed/.ziridev-kept-abcdef"
printf 'begin 644 small.txt\r\n#86)C\r\n`\r\nend\r\n' > "$HOME/Killed/SMALL.UUE"
"$ziridev" 'C:\Killed\SMALL.UUE' > /dev/null || fail "the decode after a killed one exits $?"
kill "$running"
[ "$(cat "$HOME/Killed/small.txt")" = abc ] || fail "small.txt not decoded after the killed run"
[ ! -e "$left" ] || fail "the killed decode's scratch directory is still there: $left"
[ -d "$HOME/Killed/.ziridev-$running-abcdef" ] || fail "a running decode's scratch directory was removed"
[ -d "$HOME/Killed/.ziridev-kept-abcdef" ] || fail "a kept scratch directory was removed"
# A file that cannot be moved into place (a directory has its name) is kept where the message says.
mkdir "$HOME/Killed/adir"
printf 'begin 644 adir\r\n#86)C\r\n`\r\nend\r\n' > "$HOME/Killed/ADIR.UUE"
set +e
"$ziridev" 'C:\Killed\ADIR.UUE' > /dev/null 2> "$scratch/err"; rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a file that cannot be moved exits $rc, not 1"
kept=$(sed -n 's/^ziridev: adir: cannot be written here; kept as //p' "$scratch/err")
case $kept in "$HOME/Killed/.ziridev-kept-"*/adir) ;; *) fail "the kept file is named as '$kept'" ;; esac
[ "$(cat "$kept")" = abc ] || fail "the kept file is not where the message says"
echo ok
