#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under a prefix of its own and uses the installed tree
# as a user would: with the source and build trees hidden (a private mount namespace lays empty
# directories over them), no LD_LIBRARY_PATH and a new home directory. Checks the layout, that
# nothing installed points into the build tree, the desktop entries, the manual pages, the MIME
# type, the pkg-config file, the installed kvml's first start and a linepak round trip.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR C_COMPILER
set -euo pipefail
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd) cc=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d /tmp/kvml-install-test.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

prefix=/opt/kvml
root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null
top=$root$prefix

# Under umask 000 the install still makes nothing that others may write: its directories are
# rwxr-xr-x, its files not writable by group or others.
(umask 000 && DESTDIR=$scratch/open cmake --install "$build" --prefix "$prefix" >/dev/null)
writable=$(find "$scratch/open$prefix" ! -type l -perm /022)
[ -z "$writable" ] || fail "installed under umask 000, writable by others: $writable"
odd=$(find "$scratch/open$prefix" -type d ! -perm 755)
[ -z "$odd" ] || fail "installed under umask 000, directories not rwxr-xr-x: $odd"
rm -rf "$scratch/open"

# The layout.
for f in bin/kvml bin/linepak lib/liblinepak.so lib/libvbhost.so lib/pkgconfig/linepak.pc \
         include/vbhost/control_interface.h \
         share/kvml/kvmprint.dat share/kvml/newmenu.dat share/kvml/apex.hlp share/kvml/apex.html share/kvml/sample.wax share/kvml/winlfr.dat \
         share/applications/kvml.desktop share/applications/linepak-decode.desktop \
         share/mime/packages/linepak.xml share/man/man1/kvml.1 share/man/man1/linepak.1 \
         share/man/man1/kvgraph.1 share/man/man1/ziridev.1 share/metainfo/kvml.metainfo.xml; do
  [ -e "$top/$f" ] || fail "missing $prefix/$f"
done
for size in 16 32 48 64 128 256; do
  png=$top/share/icons/hicolor/${size}x${size}/apps/kvml.png
  [ -f "$png" ] || fail "missing the ${size}px icon"
  kind=$(file -b "$png")
  grep -q "PNG image data, $size x $size," <<<"$kind" || fail "$png is not a $size x $size PNG: $kind"
done
# Nothing but the install rules' own files: no test programs or build leftovers.
unexpected=$(cd "$top" && find bin lib -type f | grep -Ev '^(bin/[a-z0-9]+|lib/(liblinepak|libvbhost)\.so|lib/pkgconfig/linepak\.pc)$' || true)
[ -z "$unexpected" ] || fail "unexpected files installed: $unexpected"

# Every program and library looks for libraries beside itself only, and resolves them there.
for elf in "$top"/bin/* "$top"/lib/*.so; do
  paths=$(readelf -d "$elf" | sed -n 's/.*(R\(UN\)\?PATH).*\[\(.*\)\]/\2/p')
  case "$elf" in
    */bin/*) [ "$paths" = '$ORIGIN/../lib' ] || fail "$elf has the run path '$paths'" ;;
    *) [ -z "$paths" ] || [ "$paths" = '$ORIGIN/../lib' ] || fail "$elf has the run path '$paths'" ;;
  esac
  resolved=$(env -u LD_LIBRARY_PATH ldd "$elf")
  if grep -q -e "$build" -e "not found" <<<"$resolved"; then fail "$elf resolves: $resolved"; fi
done
resolved=$(env -u LD_LIBRARY_PATH ldd "$top/bin/kvml")
grep -qF "libvbhost.so => $top/bin/../lib/libvbhost.so" <<<"$resolved" ||
  fail "kvml does not take libvbhost.so from its prefix: $resolved"

# The desktop entries and the manual pages.
desktop-file-validate "$top/share/applications/kvml.desktop" "$top/share/applications/linepak-decode.desktop"
grep -qx 'MimeType=text/x-uuencode;text/x-xxencode;' "$top/share/applications/linepak-decode.desktop" ||
  fail "the decoder entry does not take both types"
for page in kvml linepak kvgraph ziridev; do
  mandoc -T lint -W warning "$top/share/man/man1/$page.1" || fail "mandoc finds faults in $page.1"
  warnings=$(MANWIDTH=80 man --warnings -l "$top/share/man/man1/$page.1" 2>&1 >"$scratch/$page.txt") ||
    fail "man cannot show $page.1"
  [ -z "$warnings" ] || fail "man warns about $page.1: $warnings"
  grep -q "^NAME" "$scratch/$page.txt" || fail "$page.1 renders without a NAME section"
done

# Each program names itself and the one version they share.
versions=$(for p in kvml linepak kvgraph ziridev; do "$top/bin/$p" --version; done)
[ "$(awk '{print $1}' <<<"$versions" | tr '\n' ' ')" = "kvml linepak kvgraph ziridev " ] || fail "--version: $versions"
[ "$(awk '{print $2}' <<<"$versions" | sort -u | grep -Ec '^[0-9]+\.[0-9]+\.[0-9]+$')" = 1 ] || fail "--version: $versions"

# The software centre's entry is valid, and names the menu entry that starts the program.
appstreamcli validate --no-net "$top/share/metainfo/kvml.metainfo.xml" >"$scratch/appstream.txt" 2>&1 ||
  fail "appstreamcli finds faults in kvml.metainfo.xml: $(cat "$scratch/appstream.txt")"
grep -q '<launchable type="desktop-id">kvml.desktop</launchable>' "$top/share/metainfo/kvml.metainfo.xml" ||
  fail "the metainfo file does not launch kvml.desktop"
grep -Eq '<image type="source" width="[0-9]+" height="[0-9]+">https://' "$top/share/metainfo/kvml.metainfo.xml" ||
  fail "the metainfo file shows no screenshot"

# The MIME database built from shared-mime-info's own types and ours: .uue stays shared-mime-info's
# text/x-uuencode, .xxe becomes ours, and no type is defined twice.
system_mime=/usr/share/mime/packages/freedesktop.org.xml
if [ -f "$system_mime" ]; then
  mkdir -p "$scratch/mime/packages"
  cp "$system_mime" "$top/share/mime/packages/linepak.xml" "$scratch/mime/packages/"
  errors=$(XDG_DATA_HOME=$scratch XDG_DATA_DIRS=$scratch update-mime-database "$scratch/mime" 2>&1) || fail "update-mime-database: $errors"
  [ -z "$errors" ] || fail "update-mime-database: $errors"
  grep -qx '50:text/x-uuencode:\*\.uue' "$scratch/mime/globs2" || fail "*.uue is not text/x-uuencode"
  grep -qx '50:text/x-xxencode:\*\.xxe' "$scratch/mime/globs2" || fail "*.xxe is not text/x-xxencode"
  grep -q 'type="text/x-xxencode"' "$system_mime" && fail "shared-mime-info now defines text/x-xxencode itself"
else
  echo "install_test: no $system_mime, the MIME type is not checked against shared-mime-info"
fi

# A host program builds against the installed header through pkg-config and finds the library
# with the control's entry points.
export PKG_CONFIG_PATH=$top/lib/pkgconfig
library=$(pkg-config --variable=library linepak)
[ "$(realpath "$library")" = "$(realpath "$top/lib/liblinepak.so")" ] || fail "linepak.pc names $library"
printf '#include <vbhost/control_interface.h>\nint main(void) { return CCI_VERSION == 0x0300 ? 0 : 1; }\n' >"$scratch/host.c"
# shellcheck disable=SC2046
"$cc" $(pkg-config --cflags linepak) -o "$scratch/host" "$scratch/host.c" $(pkg-config --libs linepak)
"$scratch/host"
exported=$(nm -D --defined-only "$library")
for entry in LibMain VBINITCC VBGETMODELINFO WEP; do
  grep -qw "$entry" <<<"$exported" || fail "liblinepak.so does not export $entry"
done

# The installed programs at work, with the source and build trees out of reach.
cat >"$scratch/use.sh" <<'USE'
#!/usr/bin/env bash
set -euo pipefail
top=$1 here=$2 scratch=$3 build=$4 source=$5
fail() { echo "install_test: $*" >&2; exit 1; }
if [ -n "$build" ]; then
  mount -t tmpfs -o ro none "$build"
  [ "$source" = "$build" ] || mount -t tmpfs -o ro none "$source"
  [ ! -e "$build/CMakeCache.txt" ] || fail "the build tree is still visible"
  echo "install_test: the source and build trees are hidden"
fi
export HOME=$scratch/home PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen
unset LD_LIBRARY_PATH KVML_DRIVES KVML_WINDOWS KVML_PROGRAM_DIR LINEPAK_LIBRARY LINEPAK_OPENER XDG_CONFIG_HOME
mkdir -p "$HOME"
cd "$HOME"

# The first start sets up what --install-defaults would, then the script runs without a message
# about KVML.ini.
"$top/bin/kvml" --script "$here/installed_start.kvs" >"$scratch/out.txt" 2>"$scratch/err.txt" ||
  fail "kvml --script failed: $(cat "$scratch/err.txt")"
diff -u "$here/installed_start.expected" "$scratch/out.txt" || fail "the installed kvml's output differs"
[ "$(tr -d '\r' <"$HOME/.config/kvml/windows/KVML.ini")" = 'C:\Kvprog\System' ] || fail "KVML.ini is wrong"
for f in kvmprint.dat newmenu.dat apex.hlp apex.html sample.wax winlfr.dat; do
  cmp "$top/share/kvml/$f" "$HOME/Kvprog/System/$f" || fail "$f is not the installed default"
done
# Once set up, a start leaves the program directory as the user made it.
printf 'mine\r\n.abc\r\n' >"$HOME/Kvprog/System/kvmprint.dat"
rm "$HOME/Kvprog/System/apex.html"
"$top/bin/kvml" --script "$here/installed_start.kvs" >"$scratch/out2.txt" 2>&1 || fail "the second start failed: $(cat "$scratch/out2.txt")"
[ "$(cat "$HOME/Kvprog/System/kvmprint.dat")" = $'mine\r\n.abc\r' ] || fail "the second start rewrote kvmprint.dat"
[ ! -e "$HOME/Kvprog/System/apex.html" ] || fail "the second start set up again"

# linepak: UU in parts and XX, there and back.
mkdir "$scratch/codec" && cd "$scratch/codec"
head -c 20000 /dev/urandom >REPORT.DOC
cp REPORT.DOC original
"$top/bin/linepak" encode --lines 100 REPORT.DOC >written.txt
[ "$(wc -l <written.txt)" -ge 3 ] || fail "linepak wrote no parts: $(cat written.txt)"
rm REPORT.DOC
"$top/bin/linepak" decode REPOR1.UUE >/dev/null
cmp original REPORT.DOC || fail "the UU round trip differs"
rm REPORT.DOC
"$top/bin/linepak" encode --xx --lines 0 REPORT.DOC >/dev/null 2>&1 && fail "encoding a missing file succeeded"
cp original REPORT.DOC
"$top/bin/linepak" encode --xx --lines 0 -o PACKED REPORT.DOC >/dev/null
rm REPORT.DOC
"$top/bin/linepak" decode --xx PACKED >/dev/null
cmp original REPORT.DOC || fail "the XX round trip differs"
USE
chmod +x "$scratch/use.sh"
# The script and its expected output come along, since the source tree will be hidden.
mkdir "$scratch/scripts"
cp "$here/installed_start.kvs" "$here/installed_start.expected" "$scratch/scripts/"
here=$scratch/scripts
# The scratch directory lies outside both trees, so hiding them leaves the installed tree in view.
if [ "$(id -u)" -eq 0 ] && unshare --mount --propagation private true 2>/dev/null; then
  unshare --mount --propagation private "$scratch/use.sh" "$top" "$here" "$scratch" "$build" "$source"
elif unshare --map-root-user --mount true 2>/dev/null; then
  unshare --map-root-user --mount "$scratch/use.sh" "$top" "$here" "$scratch" "$build" "$source"
else
  echo "install_test: no mount namespace here; the build tree stays visible (its run paths were checked)"
  "$scratch/use.sh" "$top" "$here" "$scratch" "" ""
fi
echo "install_test: the installed tree works"
