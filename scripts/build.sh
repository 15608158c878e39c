#!/usr/bin/env bash
# Installs what the project needs and builds into build/: everything, or only the targets named
# (e.g. `bash scripts/build.sh quillo quillo-standin`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Warnings are errors in CI only.
werror=$([ "${CI:-}" = true ] && echo ON || echo OFF)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_WERROR="$werror" >/dev/null
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build build --parallel "${targets[@]}"
