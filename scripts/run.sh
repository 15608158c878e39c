#!/usr/bin/env bash
# Builds the application and starts it; arguments go to the application (e.g. --device tablet).
# Only what a person needs to try it is built: the application (its plugins come with it) and the
# stand-in backend; scripts/test.sh builds the tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh quillo quillo-standin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting under Qt's offscreen platform." >&2
  export QT_QPA_PLATFORM=offscreen
fi
export QTWEBENGINE_DISABLE_SANDBOX=${QTWEBENGINE_DISABLE_SANDBOX:-$([ "$(id -u)" = 0 ] && echo 1 || echo 0)}
exec ./build/quillo "$@"
