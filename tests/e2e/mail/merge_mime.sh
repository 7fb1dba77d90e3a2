# A message that mpack split itself (-m): the MIME merge joins the parts into merged.mme, which
# munpack turns back into the file.
prepare() {
  mkdir -p MIME
  head -c 30000 /dev/urandom > "$KEEP/song.wav"
  (cd "$KEEP" && mpack -s song.wav -m 8000 -o "$HOME/MIME/song.mme" song.wav)
  local part
  for part in MIME/song.mme.0*; do mv "$part" "MIME/part${part##*.}.mme"; done
}
check() {
  [ -f MIME/merged.mme ] || fail "no merged.mme"
  mkdir -p "$KEEP/unpacked" && cp MIME/merged.mme "$KEEP/unpacked/"
  (cd "$KEEP/unpacked" && munpack merged.mme > /dev/null) || fail "munpack rejects merged.mme"
  cmp -s "$KEEP/unpacked/song.wav" "$KEEP/song.wav" || fail "merged.mme does not unpack to the original"
}
