#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a configured build folder and checks it: its control data and
# contents, lintian, and the programs run from a scratch root.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
wersja=$(sed -n 's/^project(Kaleidra VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

rm -f "$build"/kaleidra_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kaleidra_"$wersja"_*.deb)
echo "Package: $deb"

info=$(dpkg-deb --info "$deb")
for pole in "Package: kaleidra" "Version: $wersja" "Depends:" "Section: graphics"; do
  grep -q "$pole" <<<"$info" || { echo "control data lacks '$pole'"; exit 1; }
done

zawartosc=$(dpkg-deb --contents "$deb")
for plik in ./usr/bin/kaleidra ./usr/bin/kaleidra-cli \
    ./usr/share/kaleidra/tablica_znakow.cbf ./usr/share/kaleidra/lang_en.lng \
    ./usr/share/man/man1/kaleidra.1.gz ./usr/share/man/man1/kaleidra-cli.1.gz \
    ./usr/share/doc/kaleidra/copyright ./usr/share/doc/kaleidra/changelog.gz \
    ./usr/share/kaleidra/shortcuts_en.htm ./usr/share/kaleidra/help_pl.html \
    ./usr/share/applications/kaleidra.desktop ./usr/share/mime/packages/kaleidra.xml \
    ./usr/share/icons/hicolor/scalable/apps/kaleidra.svg ./usr/share/icons/hicolor/48x48/apps/kaleidra.png; do
  grep -q " $plik\$" <<<"$zawartosc" || { echo "package lacks $plik"; exit 1; }
done

lintian --fail-on error --suppress-tags no-manual-page "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
"$root"/usr/bin/kaleidra-cli --version | grep -q "$wersja" || { echo "kaleidra-cli --version does not say $wersja"; exit 1; }
"$root"/usr/bin/kaleidra-cli info tests/data/probka.qlm | grep -q '"frames"' || { echo "kaleidra-cli info failed"; exit 1; }
# The installed editor finds its shipped data beside /usr/bin in /usr/share/kaleidra.
test -f "$root"/usr/share/kaleidra/tablica_znakow.cbf
echo "Package checked."
