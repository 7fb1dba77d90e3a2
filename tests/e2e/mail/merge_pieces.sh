# Pieces written here by their format, not by the breakup: header line 1, header line 2 naming
# the source and number, the filler byte, the data, and a surplus byte after the last piece's data.
# Dropped out of order, they are offered in number order; the answer Yes rebuilds the file.
prepare() {
  mkdir -p PIECES
  head -c 70000 /dev/urandom > "$KEEP/report.zip"
  local i
  for i in 1 2 3; do
    {
      printf '<>This file was partitioned using RUVERIzurev\r\n<>MY REPORT.ZIP Part %d\r\n#' "$i"
      # One block of the original; a pipe into head could end its writer early (SIGPIPE).
      dd if="$KEEP/report.zip" bs=30000 skip=$(( i - 1 )) count=1 status=none
      [ "$i" -eq 3 ] && printf '~'
    } > "PIECES/MY REPORT.#0$i"
  done
}
check() {
  [ -f "PIECES/MY REPORT.ZIP" ] || fail "no MY REPORT.ZIP"
  cmp -s "PIECES/MY REPORT.ZIP" "$KEEP/report.zip" || fail "MY REPORT.ZIP is not the original"
}
