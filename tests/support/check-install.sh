#!/usr/bin/env bash
# Installs the build given into a scratch prefix and checks that the application, its web plugin
# and its desktop entry and icon land where a desktop looks for them.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for file in bin/quillo share/applications/quillo.desktop \
            share/icons/hicolor/scalable/apps/quillo.svg; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; status=1; }
done
plugins=("$prefix"/lib*/quillo/plugins/libquillo_web.so)
[ -f "${plugins[0]}" ] || { echo "not installed: the web plugin"; status=1; }
desktop-file-validate "$prefix/share/applications/quillo.desktop" || status=1
exit $status
