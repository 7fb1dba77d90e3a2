#!/usr/bin/env bash
# Makes the Debian package from this build (cpack -G DEB, into a scratch directory) and checks its
# control fields and contents with dpkg-deb.
# Usage: deb_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d /tmp/kvml-deb-test.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "deb_test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
debs=("$scratch"/kvml_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single kvml package: $(ls "$scratch")"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kvml ] || fail "Package is $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
depends=$(field Depends)
# The names of a relation field, one a line, without their versions.
names() { sed -e 's/ *([^)]*)//g' -e 's/, */\n/g' <<<"$1"; }
has() { grep -qxF "$2" <<<"$(names "$1")"; }
# What the programs link, found by dpkg-shlibdeps, and the fonts the windows load.
for pkg in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libzip4 fonts-wine fonts-liberation2; do
  has "$depends" "$pkg" || fail "Depends lacks $pkg: $depends"
done
# The package's own libraries are no dependency of it.
grep -Eq 'linepak|vbhost' <<<"$depends" && fail "Depends names the package's own libraries: $depends"
recommends=$(field Recommends)
for pkg in xdg-utils zip unzip arj mpack; do
  has "$recommends" "$pkg" || fail "Recommends lacks $pkg: $recommends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/kvml ./usr/bin/linepak ./usr/lib/liblinepak.so ./usr/lib/libvbhost.so \
         ./usr/lib/pkgconfig/linepak.pc ./usr/include/vbhost/control_interface.h \
         ./usr/share/kvml/apex.html ./usr/share/applications/kvml.desktop \
         ./usr/share/applications/linepak-decode.desktop ./usr/share/mime/packages/linepak.xml \
         ./usr/share/icons/hicolor/256x256/apps/kvml.png ./usr/share/icons/hicolor/16x16/apps/kvml.png \
         ./usr/share/man/man1/kvml.1 ./usr/share/man/man1/linepak.1 \
         ./usr/share/man/man1/kvgraph.1 ./usr/share/man/man1/ziridev.1 ./usr/share/metainfo/kvml.metainfo.xml; do
  grep -qx -- "$f" <<<"$contents" || fail "the package lacks $f"
done
# Everything lies under /usr, owned by root.
bad=$(dpkg-deb -c "$deb" | awk '$6 !~ /^\.\/usr(\/|$)/ && $6 != "./" || $2 != "root/root"')
[ -z "$bad" ] || fail "entries outside /usr or not owned by root: $bad"

# Unpacked, the programs run from it.
dpkg-deb -x "$deb" "$scratch/unpacked"
env -u LD_LIBRARY_PATH "$scratch/unpacked/usr/bin/linepak" --help >/dev/null || fail "the packaged linepak does not run"
env -u LD_LIBRARY_PATH "$scratch/unpacked/usr/bin/kvml" --help >/dev/null || fail "the packaged kvml does not run"
echo "deb_test: $(basename "$deb"): Depends: $depends"
