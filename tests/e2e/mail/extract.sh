# An online log with three files encoded by GNU uuencode among mail chatter: A.uue, B.uue and
# C.uue, each of which GNU uudecode turns back into its file; and a log with CR line ends.
prepare() {
  mkdir -p LOGS
  head -c 3000 /dev/urandom > "$KEEP/one.bin"
  head -c 900 /dev/urandom > "$KEEP/two.bin"
  head -c 2500 /dev/urandom > "$KEEP/three.bin"
  {
    printf 'Welcome to the board, caller 42\r\nMessage 1 of 3\r\n'
    (cd "$KEEP" && uuencode one.bin < one.bin | sed 's/$/\r/')
    printf 'Sum -r/size 1234/5678\r\nSum -r/size 1234/5678 section\r\nthird\r\nMore mail for you\r\n'
    (cd "$KEEP" && uuencode two.bin < two.bin | sed 's/$/\r/')
    printf 'Thanks, bye\r\n\r\nNO CARRIER\r\nMode: quiet\r\n'
    (cd "$KEEP" && uuencode three.bin < three.bin | sed 's/$/\r/')
    printf 'Logged off\r\n'
  } > LOGS/online.log
  # Old Macintosh mail: every line ends in a CR alone.
  mkdir -p MACLOGS
  head -c 4000 /dev/urandom > "$KEEP/four file.bin"
  {
    printf 'From the Mac board\rMessage 1 of 1\r'
    (cd "$KEEP" && uuencode "four file.bin" < "four file.bin" | tr '\n' '\r')
    printf 'Logged off\r'
  } > MACLOGS/mac.log
}
check() {
  local letter name out
  for pair in A:one.bin B:two.bin C:three.bin; do
    letter=${pair%%:*} name=${pair#*:}
    [ -f "LOGS/$letter.uue" ] || fail "no $letter.uue"
    out=$(gnu_decode "LOGS/$letter.uue")
    cmp -s "$out/$name" "$KEEP/$name" || fail "$letter.uue does not decode to $name"
  done
  [ ! -e LOGS/D.uue ] || fail "a fourth file"
  out=$(gnu_decode MACLOGS/A.uue)
  cmp -s "$out/four file.bin" "$KEEP/four file.bin" || fail "the Mac log's A.uue does not decode to four file.bin"
}
