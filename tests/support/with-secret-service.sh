#!/usr/bin/env bash
# Runs a program inside a private D-Bus session that has an unlocked gnome-keyring Secret Service.
set -euo pipefail
exec dbus-run-session -- bash -c '
  export HOME=$(mktemp -d)
  echo -n quillo-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  # The daemon returns before it has taken its name on the bus; a program that asked first would
  # have the bus start a second daemon, with a locked keyring. Wait for the name (10 s at most).
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null \
      | grep -q "boolean true" && break
    sleep 0.1
  done
  "$@"' run-with-keyring "$@"
