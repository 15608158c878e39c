#!/usr/bin/env bash
# Runs a program inside a private D-Bus session that has an unlocked gnome-keyring Secret Service.
set -euo pipefail
exec dbus-run-session -- bash -c '
  export HOME=$(mktemp -d)
  echo -n quillo-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  "$@"' run-with-keyring "$@"
