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
# What the programs load at run time must be installed with them: Qt's SVG plugins draw every icon
# (no linked library shows that), Qt Gui brings the platform and JPEG plugins, FFmpeg writes video.
zaleznosci=$(dpkg-deb --field "$deb" Depends)
for paczka in 'libqt6svg6' 'libqt6gui6' 'libqt6widgets6' 'libqt6core6' 'libavcodec[0-9]+' 'libavformat[0-9]+' \
    'libswscale[0-9]+' 'libgif[0-9]+' 'libbz2-1\.0'; do
  grep -Eq "(^|, )$paczka( |,|$)" <<<"$zaleznosci" || { echo "Depends lacks $paczka: $zaleznosci"; exit 1; }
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
# The video module, which the programs load from the library folder of their prefix.
grep -Eq " \./usr/lib/([^/]+/)?kaleidra/libkaleidra-wideo\.so\$" <<<"$zawartosc" \
  || { echo "package lacks the video module libkaleidra-wideo.so"; exit 1; }

lintian --fail-on error --suppress-tags no-manual-page "$deb"

for strona in kaleidra kaleidra-cli; do
  naglowek=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/man/man1/$strona.1.gz" | gzip -d | grep '^\.TH')
  grep -q "\"Kaleidra $wersja\"" <<<"$naglowek" || { echo "the man page of $strona lacks the version: $naglowek"; exit 1; }
done

# The unpacked programs as a new user runs them: an empty home, no display, nothing of this build.
root=$(mktemp -d)
dom=$(mktemp -d)
trap 'rm -rf "$root" "$dom"' EXIT
dpkg-deb -x "$deb" "$root"
uzytkownik() { env -i HOME="$dom" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }
uzytkownik "$root"/usr/bin/kaleidra-cli --version | grep -qx "kaleidra-cli $wersja" \
  || { echo "kaleidra-cli --version does not say $wersja"; exit 1; }
uzytkownik "$root"/usr/bin/kaleidra --version | grep -qx "kaleidra $wersja" \
  || { echo "kaleidra --version does not say $wersja without a display"; exit 1; }
uzytkownik "$root"/usr/bin/kaleidra --help | grep -q "Usage: kaleidra" || { echo "kaleidra --help failed"; exit 1; }
uzytkownik "$root"/usr/bin/kaleidra-cli info tests/data/probka.qlm | grep -q '"frames"' || { echo "kaleidra-cli info failed"; exit 1; }
# Pictures and animations need the installed character table: the sample (40 x 25 cells, two
# frames) at zoom 1 with its border is 384 x 264 pixels, read back by ffprobe. The AVI goes through
# the installed video module (its three samples: each frame is repeated for its time).
wyniki=$(mktemp -d -p "$dom")
for plik in probka.png:png,384,264,1 probka.gif:gif,384,264,2 probka.avi:rawvideo,384,264,3; do
  nazwa=${plik%%:*}
  uzytkownik "$root"/usr/bin/kaleidra-cli convert tests/data/probka.qlm "$wyniki/$nazwa"
  opis=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=codec_name,width,height,nb_read_frames \
    -of csv=p=0 "$wyniki/$nazwa")
  [ "$opis" = "${plik#*:}" ] || { echo "$nazwa from the installed kaleidra-cli is '$opis', not '${plik#*:}'"; exit 1; }
done
# A picture maps neither the video module nor FFmpeg; a video maps both.
uzytkownik LD_DEBUG=files "$root"/usr/bin/kaleidra-cli convert tests/data/probka.qlm "$wyniki/znow.png" 2>"$wyniki/ld.txt"
grep -q 'libQt6Core' "$wyniki/ld.txt" || { echo "LD_DEBUG told nothing"; exit 1; }
! grep -Eq 'libkaleidra-wideo|libavcodec' "$wyniki/ld.txt" || { echo "a PNG conversion maps the video libraries"; exit 1; }
uzytkownik LD_DEBUG=files "$root"/usr/bin/kaleidra-cli convert tests/data/probka.qlm "$wyniki/znow.avi" 2>"$wyniki/ld.txt"
grep -q "$root/usr/lib/.*kaleidra/libkaleidra-wideo.so" "$wyniki/ld.txt" && grep -q 'libavcodec' "$wyniki/ld.txt" \
  || { echo "the AVI conversion did not load the installed video module"; exit 1; }
rm -rf "$wyniki"
# The editor starts, paints and quits; it writes only into the user's data and config folders and
# copies none of its shipped files there.
uzytkownik QT_QPA_PLATFORM=offscreen KALEIDRA_QUIT_AFTER_PAINT=1 timeout 120 "$root"/usr/bin/kaleidra >/dev/null
obce=$(cd "$dom" && find . -path ./.cache -prune -o -path ./.config -prune -o -type f -print \
  | grep -v '^\./\.local/share/Varnholt/Glyphworks/Kaleidra/[^/]*$' || true)
[ -z "$obce" ] || { echo "the editor wrote outside its data folder: $obce"; exit 1; }
for dane in "$root"/usr/share/kaleidra/*; do
  [ ! -e "$dom/.local/share/Varnholt/Glyphworks/Kaleidra/${dane##*/}" ] \
    || { echo "the editor copied ${dane##*/} into the user's data folder"; exit 1; }
done
echo "Package checked."
