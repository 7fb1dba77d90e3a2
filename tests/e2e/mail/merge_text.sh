# The text merge from the File menu: kvmuue.dat of the program directory goes when the mode is
# entered; merged.txt holds every line with CR LF, a missing final line end added.
prepare() {
  mkdir -p TEXTS
  printf 'first line\nsecond line' > TEXTS/a.txt
  printf 'third line\r\n' > TEXTS/b.txt
  printf 'old\r\n' > Kvprog/System/kvmuue.dat
}
check() {
  [ ! -e Kvprog/System/kvmuue.dat ] || fail "kvmuue.dat is still there"
  [ ! -e Kvprog/System/kvmlist.dat ] || [ ! -s Kvprog/System/kvmlist.dat ] || fail "the drops went into kvmlist.dat"
  cmp -s TEXTS/merged.txt <(printf 'first line\r\nsecond line\r\nthird line\r\n') || fail "merged.txt: $(od -c TEXTS/merged.txt | head)"
}
