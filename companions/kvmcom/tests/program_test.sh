#!/usr/bin/env bash
# kvmcom as KVML drives it, with the real archivers: every record of kvmcom.dat, the listings it
# leaves in seekvm.dat (read back by the checks below at the columns the listing parser uses),
# archives it makes checked by the archivers themselves, hostile archives, and the password's file.
set -euo pipefail
kvmcom=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export HOME="$scratch/home" KVML_DRIVES="C=$scratch/home"
prog="$HOME/KVPROG" docs="$HOME/docs"
mkdir -p "$prog" "$docs" "$scratch/outside" "$scratch/src"

# (A pipe into grep reads to the end, never grep -q: under pipefail the writer of a long listing
# would fail on the pipe that grep -q closed at its first match.)
# A record as KVML writes it: CR LF lines, owner-only.
record() { (umask 077; printf '%s\r\n' "$@" > "$prog/kvmcom.dat"); }
run() { (cd "$prog" && "$kvmcom") > "$scratch/out" 2> "$scratch/err"; }
# Column a..b (from 1) of the member lines of seekvm.dat (the lines between the two edges).
members() { awk -v a="$1" -v b="$2" 'BEGIN{RS="\r\n"} (substr($0,4,2)=="--" || substr($0,24,1)=="=") && /^[-= ]+$/ {n++; next} n==1 {print substr($0, a, b-a+1)}' "$docs/seekvm.dat"; }

printf 'hello world %.0s' {1..200} > "$scratch/src/a.txt"
: > "$scratch/src/empty.txt"
head -c 5000 /dev/urandom > "$scratch/src/rnd.bin"
echo long > "$scratch/src/a rather long member name.txt"

(cd "$scratch/src" && arj a -e -y "$docs/t.arj" a.txt empty.txt rnd.bin "a rather long member name.txt" < /dev/null > /dev/null)
(cd "$scratch/src" && jlha aq "$docs/t.lzh" a.txt empty.txt rnd.bin "a rather long member name.txt" < /dev/null > /dev/null 2>&1)
(cd "$scratch/src" && arc a "$docs/t.arc" a.txt empty.txt rnd.bin < /dev/null > /dev/null)

# "see": the listing in each layout, the record removed at once.
for kind in arj lzh arc; do
  record see "t.$kind" 'C:\docs' "12,345" C
  run || fail "see $kind exits $?: $(cat "$scratch/err")"
  [ ! -e "$prog/kvmcom.dat" ] || fail "see $kind leaves kvmcom.dat"
  case $kind in
    arj) names=$(members 1 40 | sed 's/ *$//' | cut -c1-30); sizes=$(members 14 23) ;;
    lzh) names=$(members 3 50 | cut -c1-30); sizes=$(members 17 24) ;;
    arc) names=$(members 1 12); sizes=$(members 20 28) ;;
  esac
  grep -q '^a\.txt' <<< "$names" || fail "see $kind lists no a.txt: $names"
  grep -q '^rnd\.bin' <<< "$names" || fail "see $kind lists no rnd.bin"
  grep -q ' 2400$' <<< "$sizes" || fail "see $kind gives no size 2400: $sizes"
  [ -z "$(ls "$docs" | grep -v -e '^t\.' -e '^seekvm\.dat$')" ] || fail "see $kind unpacked something"
  rm "$docs/seekvm.dat"
done

# An ARJ with comments, on the archive (one that looks like a listing's edge) and on a member:
# listed all the same.
cp "$docs/t.arj" "$docs/c.arj"
printf '%s\n' '------------ ---------- ---------- -----' '001) ../evil' > "$scratch/comment.txt"
printf '%s\n' 'a comment' '' '002) on a.txt' > "$scratch/member-comment.txt"
(cd "$docs" && arj c c.arj -y "-z$scratch/comment.txt" < /dev/null > /dev/null &&
  arj c c.arj a.txt -y "-jz$scratch/member-comment.txt" < /dev/null > /dev/null)
(cd "$docs" && arj v c.arj | grep evil) > /dev/null || fail "the comments were not added"
record see c.arj 'C:\docs' C
run || fail "see of a commented arj exits $?: $(cat "$scratch/err")"
[ "$(members 1 12 | grep -c -e '^a\.txt' -e '^rnd\.bin' -e '^empty\.txt')" -eq 3 ] || fail "the commented arj is not listed: $(members 1 40)"
rm "$docs/c.arj" "$docs/seekvm.dat"

# "run": everything unpacked into the directory, listed by plain name, long names whole.
record run t.arj 'C:\docs' C
run || fail "run exits $?: $(cat "$scratch/err")"
cmp -s "$docs/a.txt" "$scratch/src/a.txt" || fail "run did not unpack a.txt"
cmp -s "$docs/rnd.bin" "$scratch/src/rnd.bin" || fail "run did not unpack rnd.bin"
[ -f "$docs/empty.txt" ] || fail "run did not unpack the empty member"
[ -f "$docs/a rather long member name.txt" ] || fail "run did not unpack the long name"
members 1 41 | grep -q '^a rather long member name.txt ' || fail "the long name is not listed whole"
[ -z "$(ls -A "$docs" | grep '^\.kvmcom')" ] || fail "run leaves its unpacking directory"
rm -f "$docs"/*.txt "$docs/rnd.bin" "$docs/seekvm.dat"

record run t.lzh 'C:\docs' C
run || fail "run lzh exits $?: $(cat "$scratch/err")"
cmp -s "$docs/rnd.bin" "$scratch/src/rnd.bin" || fail "run lzh did not unpack rnd.bin"
rm -f "$docs"/*.txt "$docs/rnd.bin" "$docs/seekvm.dat"

# A file of the user's with a member's name is kept, and the member is not listed (the clean-up
# would delete it); one with the member's bytes counts as the member.
echo "my own a.txt" > "$docs/a.txt"
cp "$scratch/src/rnd.bin" "$docs/rnd.bin"
for archive in t.lzh t.arj; do
  record run "$archive" 'C:\docs' C
  run || fail "run $archive beside the user's files exits $?: $(cat "$scratch/err")"
  [ "$(cat "$docs/a.txt")" = "my own a.txt" ] || fail "run $archive replaced the user's a.txt"
  members 1 12 | grep -Eq '^ *rnd\.bin( |$)' || fail "run $archive does not list the member already there"
  ! members 1 12 | grep -Eq '^ *a\.txt( |$)' || fail "run $archive lists the user's a.txt as its member"
  [ -z "$(ls -A "$docs" | grep '^\.kvmcom')" ] || fail "run $archive leaves a temporary"
  rm -f "$docs/seekvm.dat" "$docs/empty.txt" "$docs/a rather long member name.txt"
done
rm -f "$docs"/*.txt "$docs/rnd.bin"

# "walk": only the chosen rows.
printf 'rnd.bin     \t27-01-04 09:05\t    5000\n' > "$docs/seekvm.dat"
record walk t.arc 'C:\docs' hello not hi C
run || fail "walk exits $?: $(cat "$scratch/err")"
cmp -s "$docs/rnd.bin" "$scratch/src/rnd.bin" || fail "walk did not unpack the chosen member"
[ ! -e "$docs/a.txt" ] || fail "walk unpacked a member that was not chosen"
rm -f "$docs/rnd.bin" "$docs/seekvm.dat"

# "xrun": ARJ and ZIP with a password; the wrong one unpacks nothing; the password is shown nowhere.
(cd "$scratch/src" && ARJ_SW=-gSesame1 arj a -e -y "$docs/p.arj" a.txt < /dev/null > /dev/null)
(cd "$scratch/src" && zip -q -P Sesame1 "$docs/p.zip" rnd.bin)
for archive in p.arj p.zip; do
  member=$([ "$archive" = p.arj ] && echo a.txt || echo rnd.bin)
  record xrun "$archive" 'C:\docs' Wrong9 "" C
  run && fail "xrun $archive with a wrong password succeeds"
  [ ! -e "$docs/$member" ] || fail "a wrong password unpacked $archive"
  record xrun "$archive" 'C:\docs' Sesame1 "" C
  run || { ls -la "$docs"; fail "xrun $archive exits $?: $(cat "$scratch/err")"; }
  ! grep -q Sesame1 "$scratch/out" "$scratch/err" || fail "xrun $archive shows the password"
  [ ! -e "$docs/seekvm.dat" ] || fail "xrun left a listing"
done
cmp -s "$docs/a.txt" "$scratch/src/a.txt" || fail "xrun arj did not unpack"
cmp -s "$docs/rnd.bin" "$scratch/src/rnd.bin" || fail "xrun zip did not unpack"
rm -f "$docs/a.txt" "$docs/rnd.bin" "$docs/seekvm.dat"

# "zip": the current file list packed into each kind, checked by the archivers.
printf 'C:\\docs\\src\\a.txt\r\nC:\\docs\\src\\rnd.bin\r\n\r\n' > "$prog/kvmlist.dat"
mkdir "$docs/src" && cp "$scratch/src/a.txt" "$scratch/src/rnd.bin" "$docs/src/"
for kind in arj lzh arc; do
  record zip "NEW.$kind" 'C:\docs'
  run || fail "zip $kind exits $?: $(cat "$scratch/err")"
  lsar "$HOME/NEW.$kind" | grep '^rnd.bin' > /dev/null || fail "NEW.$kind does not hold rnd.bin"
  mkdir "$scratch/check-$kind"
  case $kind in
    arj) (cd "$scratch/check-$kind" && arj e -y "$HOME/NEW.arj" < /dev/null > /dev/null) ;;
    lzh) (cd "$scratch/check-$kind" && lhasa xq "$HOME/NEW.lzh" > /dev/null) ;;
    arc) (cd "$scratch/check-$kind" && arc x "$HOME/NEW.arc" < /dev/null > /dev/null) ;;
  esac
  cmp -s "$scratch/check-$kind/a.txt" "$scratch/src/a.txt" || fail "$kind's own tool unpacks another a.txt"
done
record zip "SAFE.ZIP" pass Sesame1
run || fail "zip with a password exits $?: $(cat "$scratch/err")"
unzip -q -P Wrong9 -d "$scratch/w" "$HOME/SAFE.ZIP" 2> /dev/null && fail "SAFE.ZIP opens with a wrong password"
unzip -q -P Sesame1 -d "$scratch/z" "$HOME/SAFE.ZIP" || fail "unzip cannot open SAFE.ZIP"
cmp -s "$scratch/z/rnd.bin" "$scratch/src/rnd.bin" || fail "SAFE.ZIP holds another rnd.bin"
(cd "$prog" && ARJ_SW= true)
record zip "SAFE.ARJ" pass Sesame1
run || fail "arj with a password exits $?"
lsar -j "$HOME/SAFE.ARJ" | grep '"XADIsEncrypted": 1' > /dev/null || fail "SAFE.ARJ is not encrypted"
# ZOO: our own writer stores the members; unar reads them back, and kvmcom lists and unpacks them.
record zip "NEW.ZOO" 'C:\docs'
run || fail "zip zoo exits $?: $(cat "$scratch/err")"
mkdir "$scratch/check-zoo"
unar -q -D -o "$scratch/check-zoo" "$HOME/NEW.ZOO" > /dev/null || fail "unar cannot read NEW.ZOO"
cmp -s "$scratch/check-zoo/rnd.bin" "$scratch/src/rnd.bin" || fail "unar unpacks another rnd.bin from NEW.ZOO"
cp "$HOME/NEW.ZOO" "$docs/new.zoo"
record see new.zoo 'C:\docs' "" C
run || fail "see zoo exits $?"
members 51 70 | grep -q '^rnd.bin' || fail "see zoo lists no rnd.bin: $(members 51 70)"
rm "$docs/seekvm.dat" && rm -rf "$docs/src"
record run new.zoo 'C:\docs' C
run || fail "run zoo exits $?: $(cat "$scratch/err")"
cmp -s "$docs/a.txt" "$scratch/src/a.txt" || fail "run zoo did not unpack a.txt"
rm -f "$docs/a.txt" "$docs/rnd.bin" "$docs/seekvm.dat"
record zip "SAFE.ZOO" pass Sesame1
run && fail "a ZOO with a password is made"

# Hostile archives: a name reaching out (LHA), a link (ZIP), a name made "../" (ZIP, ZOO, ARJ, ARC): nothing
# is written outside, and nothing of them is unpacked at all.
echo evil > "$scratch/outside/x.txt"
mkdir -p "$docs/in"
(cd "$docs/in" && jlha aq "$docs/in/h.lzh" ../../../outside/x.txt < /dev/null > /dev/null 2>&1) || true
lsar "$docs/in/h.lzh" | grep '\.\./' > /dev/null || fail "the hostile lzh was not made"
ln -s "$scratch/outside/x.txt" "$scratch/src/lnk"
(cd "$scratch/src" && zip -q -y "$docs/in/l.zip" lnk a.txt)
mkdir -p "$scratch/src/AA" && echo evil > "$scratch/src/AA/y.txt"
(cd "$scratch/src" && zip -q "$docs/in/d.zip" AA/y.txt && perl -pi -e 's{AA/y\.txt}{../y.txt}g' "$docs/in/d.zip")
lsar "$docs/in/d.zip" | grep '^\.\./y.txt' > /dev/null || fail "the hostile zip was not made"
# A ZOO made by kvmcom's own writer, its member then renamed "../y.txt" in place.
echo evil > "$scratch/src/AAxy.txt"
printf '%s\r\n' "$scratch/src/AAxy.txt" > "$prog/kvmlist.dat"
record zip 'C:\docs\in\z.zoo' 'C:\docs'
run || fail "the zoo to be made hostile was not made"
perl -pi -e 's{AAxy\.txt}{../y.txt}g' "$docs/in/z.zoo"
lsar "$docs/in/z.zoo" | grep '^\.\./y.txt' > /dev/null || fail "the hostile zoo was not made: $(lsar "$docs/in/z.zoo")"
# An ARJ and an ARC whose member is renamed "../y.txt" in place (the ARJ header's CRC made
# good again, so that arj itself takes it).
(cd "$scratch/src" && arj a -y "$docs/in/j.arj" AAxy.txt < /dev/null > /dev/null)
perl -MCompress::Zlib -e '
  local $/; open my $f, "+<", $ARGV[0] or die; binmode $f; my $d = <$f>;
  my $i = index($d, "AAxy.txt\0"); $i >= 0 or die "no name";
  my $h = rindex($d, "\x60\xea", $i); my $n = unpack("v", substr($d, $h + 2, 2));
  substr($d, $i, 8) = "../y.txt"; substr($d, $h + 4 + $n, 4) = pack("V", crc32(substr($d, $h + 4, $n)));
  seek $f, 0, 0; print $f $d; close $f' "$docs/in/j.arj"
LC_ALL=C arj v "$docs/in/j.arj" | grep '^001) \.\./y\.txt$' > /dev/null || fail "the hostile arj was not made"
(cd "$scratch/src" && arc a "$docs/in/c.arc" AAxy.txt < /dev/null > /dev/null)
perl -pi -e 's{AAXY\.TXT}{../Y.TXT}ig' "$docs/in/c.arc"
grep -q '\.\./Y.TXT' "$docs/in/c.arc" || fail "the hostile arc was not made"
rm "$scratch/outside/x.txt"
for archive in h.lzh l.zip d.zip z.zoo j.arj c.arc; do
  case $archive in *.zip) record xrun "$archive" 'C:\docs\in' pw "" C ;; *) record run "$archive" 'C:\docs\in' C ;; esac
  run && fail "$archive is unpacked"
  [ -z "$(ls -A "$scratch/outside")" ] || fail "$archive wrote outside"
  [ ! -e "$docs/y.txt" ] && [ ! -e "$docs/in/lnk" ] && [ ! -e "$docs/in/a.txt" ] && [ ! -e "$docs/in/y.txt" ] &&
    [ ! -e "$docs/in/Y.TXT" ] && [ ! -e "$docs/in/AAxy.txt" ] || fail "$archive unpacked members"
done

# StuffIt, which nothing on this system writes: an archive made by our own sit_writer.pl (the
# StuffIt 1.5 format, stored members), listed and unpacked through lsar and unar.
sit_writer=$(dirname "$0")/sit_writer.pl
perl "$sit_writer" "$docs/t.sit" "$scratch/src/a.txt" "$scratch/src/empty.txt" "$scratch/src/a rather long member name.txt"
lsar -t "$docs/t.sit" | grep '^3 passed, 0 failed' > /dev/null || fail "unar does not take our StuffIt archive: $(lsar -t "$docs/t.sit")"
record see t.sit 'C:\docs' C
run || fail "see sit exits $?: $(cat "$scratch/err")"
members 1 41 | grep -q '^a rather long member name.txt ' || fail "see sit does not list the long name: $(members 1 41)"
members 14 23 | grep -q ' 2400$' || fail "see sit gives no size 2400"
[ "$(members 1 41 | wc -l)" -eq 3 ] || fail "see sit lists $(members 1 41 | wc -l) members, not 3"
rm "$docs/seekvm.dat"
record run t.sit 'C:\docs' C
run || fail "run sit exits $?: $(cat "$scratch/err")"
cmp -s "$docs/a.txt" "$scratch/src/a.txt" || fail "run sit did not unpack a.txt"
[ -f "$docs/empty.txt" ] && [ ! -s "$docs/empty.txt" ] || fail "run sit did not unpack the empty member"
cmp -s "$docs/a rather long member name.txt" "$scratch/src/a rather long member name.txt" || fail "run sit: the long name"
rm -f "$docs"/*.txt "$docs/seekvm.dat"
# A StuffIt member named "../y.txt" refuses the archive.
perl "$sit_writer" "$docs/in/h.sit" "$scratch/src/AAxy.txt::../y.txt"
lsar "$docs/in/h.sit" | grep '^\.\./y.txt' > /dev/null || fail "the hostile sit was not made: $(lsar "$docs/in/h.sit")"
record run h.sit 'C:\docs\in' C
run && fail "h.sit is unpacked"
[ ! -e "$docs/y.txt" ] && [ ! -e "$docs/in/y.txt" ] || fail "h.sit unpacked its member"

# The command file: one that others can read is not obeyed, and is removed.
printf 'run\r\nt.arj\r\nC:\\docs\r\nC\r\n' > "$prog/kvmcom.dat"
chmod 644 "$prog/kvmcom.dat"
set +e; run; rc=$?; set -e
[ "$rc" -eq 2 ] || fail "a command file others can read gives $rc, not 2"
[ ! -e "$prog/kvmcom.dat" ] || fail "the readable command file stays"
[ ! -e "$docs/a.txt" ] || fail "the readable command file was obeyed"
set +e; run; rc=$?; set -e
[ "$rc" -eq 2 ] || fail "no command file gives $rc, not 2"
echo "kvmcom program test passed"
