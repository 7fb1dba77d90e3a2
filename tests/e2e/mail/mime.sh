# MIME encode and decode through mpack and munpack, really started: REPORT.DOC made into
# REPORT.mme (munpack reads it back), and a message made by mpack unpacked in its directory.
prepare() {
  mkdir -p MIMED
  head -c 40000 /dev/urandom > MIMED/REPORT.DOC
  cp MIMED/REPORT.DOC "$KEEP/REPORT.DOC"
  head -c 5000 /dev/urandom > "$KEEP/tune.mid"
  (cd "$KEEP" && mpack -s tune.mid -o "$HOME/MIMED/in.mme" tune.mid)
}
check() {
  await MIMED/tune.mid
  cmp -s MIMED/tune.mid "$KEEP/tune.mid" || fail "in.mme does not unpack to the original"
  await MIMED/REPORT.mme
  mkdir -p "$KEEP/unpacked" && cp MIMED/REPORT.mme "$KEEP/unpacked/"
  (cd "$KEEP/unpacked" && munpack REPORT.mme > /dev/null) || fail "munpack rejects REPORT.mme"
  cmp -s "$KEEP/unpacked/REPORT.DOC" "$KEEP/REPORT.DOC" || fail "REPORT.mme does not unpack to the original"
}
