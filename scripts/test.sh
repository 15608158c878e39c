#!/usr/bin/env bash
# Builds everything and runs every test, then the benchmarks briefly so their ratios are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure --parallel 2
bash scripts/bench.sh --benchmark_min_time=0.05
