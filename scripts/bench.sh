#!/usr/bin/env bash
# Runs every benchmark program of build/bench; extra arguments go to each program.
set -euo pipefail
cd "$(dirname "$0")/.."
for b in build/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
