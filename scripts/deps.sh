#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Kaleidra needs to build and test, when any of them is missing.
set -euo pipefail
paczki=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libbz2-dev libgif-dev libjpeg-dev zlib1g-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  cc65 acme
  ffmpeg xvfb xauth fonts-dejavu-core
  desktop-file-utils libxml2-utils shared-mime-info qt6-translations-l10n
  lintian dpkg-dev
)
brakuje=()
for p in "${paczki[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || brakuje+=("$p")
done
if [ ${#brakuje[@]} -gt 0 ]; then
  echo "Installing: ${brakuje[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${brakuje[@]}"
fi
