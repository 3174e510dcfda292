#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration: the .desktop entry passes desktop-file-validate, the MIME package is
# well-formed and, once compiled, maps the extension and the project signature to our type, and
# the entry names the type and an icon we ship.
set -euo pipefail
desktop=$1/data/desktop/kaleidra.desktop
mime=$1/data/desktop/kaleidra.xml
icons=$1/data/desktop/icons
typ=application/x-kaleidra-project

desktop-file-validate "$desktop"
xmllint --noout "$mime"

grep -qx "MimeType=$typ;" "$desktop" || { echo "the entry does not name $typ"; exit 1; }
icon=$(sed -n 's/^Icon=//p' "$desktop")
for f in "$icons/$icon.svg" "$icons/${icon}_16.png" "$icons/${icon}_48.png" "$icons/${icon}_256.png"; do
  [ -f "$f" ] || { echo "missing icon $f"; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/mime/packages"
cp "$mime" "$tmp/mime/packages/"
XDG_DATA_DIRS="$tmp" update-mime-database "$tmp/mime"
grep -q ":$typ:\*\.qlm" "$tmp/mime/globs2" || { echo "*.qlm is not mapped"; exit 1; }
grep -aq "QLMXFILE petscii-layers" "$tmp/mime/magic" || { echo "the signature is not in the magic"; exit 1; }
grep -q "^$typ$" "$tmp/mime/types" || { echo "$typ is not known"; exit 1; }
echo "desktop integration OK"

# With a build folder: `cmake --install` puts everything in the usual XDG places.
if [ $# -ge 2 ]; then
  prefix=$tmp/prefix
  cmake --install "$2" --prefix "$prefix" > /dev/null
  for f in bin/kaleidra bin/kaleidra-cli share/kaleidra/tablica_znakow.cbf share/kaleidra/shortcuts_pl.htm \
           share/kaleidra/help_en.html share/man/man1/kaleidra.1.gz share/applications/kaleidra.desktop share/mime/packages/kaleidra.xml \
           share/icons/hicolor/scalable/apps/kaleidra.svg share/icons/hicolor/16x16/apps/kaleidra.png \
           share/icons/hicolor/256x256/apps/kaleidra.png; do
    [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
  done
  echo "install OK"
fi
