#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run. Safe to run again:
# it only calls apt when a package is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format git
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-webengine-dev qt6-svg-dev
  qt6-tools-dev qt6-l10n-tools libqt6svg6 qt6-qpa-plugins
  qtkeychain-qt6-dev libxml2-dev libsqlite3-dev libplist-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-quicksand fonts-dejavu-core fonts-noto-color-emoji
  gnome-keyring dbus dbus-x11 libsecret-tools
  xvfb xdotool imagemagick xauth desktop-file-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
