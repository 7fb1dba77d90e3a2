# Breakup of a 100,000-byte file at the default answer: four pieces with their headers, the data
# in them byte for byte.
prepare() {
  mkdir -p MAIL
  head -c 100000 /dev/urandom > MAIL/REPORT.ZIP
}
check() {
  local i size
  for i in 1 2 3 4; do [ -f "MAIL/REPORT.#0$i" ] || fail "no REPORT.#0$i"; done
  [ ! -e MAIL/REPORT.#05 ] || fail "a fifth piece"
  for i in 1 2 3; do
    size=$(stat -c %s "MAIL/REPORT.#0$i")
    [ "$size" -eq 27069 ] || fail "REPORT.#0$i holds $size bytes"
  done
  [ "$(stat -c %s MAIL/REPORT.#04)" -eq 19070 ] || fail "REPORT.#04 is not 19,070 bytes"
  [ "$(head -c 68 MAIL/REPORT.#02 | tail -c 21 | tr -d '\r\n')" = "<>REPORT.ZIP Part 2" ] || fail "header line 2"
  cmp -s <(tail -c +70 MAIL/REPORT.#02) <(tail -c +27001 MAIL/REPORT.ZIP | head -c 27000) || fail "piece 2's data"
}
