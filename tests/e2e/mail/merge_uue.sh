# UUE text written by GNU uuencode and split by lines, with CR LF line ends: the "Fix" merge joins
# the parts into merged.uue, which GNU uudecode turns back into the file.
prepare() {
  mkdir -p PARTS
  head -c 20000 /dev/urandom > "$KEEP/photo.jpg"
  (cd "$KEEP" && uuencode photo.jpg < photo.jpg | sed 's/$/\r/' > photo.uu)
  (cd PARTS && split -l 150 -d -a 1 --additional-suffix=.uue "$KEEP/photo.uu" photo)
}
check() {
  [ -f PARTS/merged.uue ] || fail "no merged.uue"
  local out
  out=$(gnu_decode PARTS/merged.uue)
  cmp -s "$out/photo.jpg" "$KEEP/photo.jpg" || fail "merged.uue does not decode to the original"
}
