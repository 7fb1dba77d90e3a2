# UUE encode and decode through ziridev, really started: REPORT.DOC encoded beside itself (GNU
# uudecode reads it back), and a text made by GNU uuencode decoded in its own directory.
prepare() {
  mkdir -p CODED
  head -c 30000 /dev/urandom > CODED/REPORT.DOC  # 667 lines: one file, no parts
  cp CODED/REPORT.DOC "$KEEP/REPORT.DOC"
  head -c 3000 /dev/urandom > "CODED/my  report.doc"
  cp "CODED/my  report.doc" "$KEEP/my  report.doc"
  head -c 3000 /dev/urandom > "$KEEP/note.txt"
  (cd "$KEEP" && uuencode note.txt < note.txt > "$HOME/CODED/note.uue")
}
check() {
  await CODED/note.txt
  cmp -s CODED/note.txt "$KEEP/note.txt" || fail "note.uue does not decode to the original"
  await CODED/REPORT.UUE
  local out
  out=$(gnu_decode CODED/REPORT.UUE)
  cmp -s "$out/REPORT.DOC" "$KEEP/REPORT.DOC" || fail "REPORT.UUE does not decode to the original"
  await "CODED/my  report.UUE"
  out=$(gnu_decode "CODED/my  report.UUE")
  cmp -s "$out/my  report.doc" "$KEEP/my  report.doc" || fail "my  report.UUE does not decode to the original"
}
