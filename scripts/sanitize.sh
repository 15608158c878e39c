#!/usr/bin/env bash
# The sanitizer job: the core, the widget layer, the application with its web plugin, every test
# program and the fuzz targets built with clang, AddressSanitizer, UndefinedBehaviorSanitizer
# (with LeakSanitizer) and libFuzzer into build-sanitize/. The tests run, the widget tests
# offscreen and on Xvfb as in the ordinary build, then every fuzz target at once for
# QUILLO_FUZZ_SECONDS (60) on its corpus in fuzz/. Any finding fails. The install check is left
# out: it checks what is installed, not what runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

dir=build-sanitize
seconds=${QUILLO_FUZZ_SECONDS:-60}
# The widget tests' program brings the application and its web plugin, which its tests start.
areas=(platform content app backend standin realtime analytics achievements player keychain gui)
fuzzers=(lesson_parser property_list keyed_archive server_answers identity_token)

# -O1 with line tables only: the sanitizers' reports keep their file and line, and the build
# takes a good deal less time than at -O2 with full debug information.
werror=$([ "${CI:-}" = true ] && echo ON || echo OFF)
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLO_WERROR="$werror" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DQUILLO_FUZZ=ON -DQUILLO_BUILD_BENCH=OFF >/dev/null
targets=()
for area in "${areas[@]}"; do targets+=("quillo_${area}_tests"); done
for name in "${fuzzers[@]}"; do targets+=("fuzz_${name}"); done
cmake --build "$dir" --parallel "${QUILLO_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
ctest --test-dir "$dir" --output-on-failure --parallel 4 -E '^install$'

# Each target writes what it finds new into a scratch folder of its own, never into fuzz/corpus.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Besides its own seeds, a target starts from the files of the kind the project already has.
declare -A seeds=(
    [lesson_parser]="tutorials/127/lessons tests/fixtures/parser/tutorials/900/lessons"
    [property_list]="tests/fixtures/progress"
    [keyed_archive]="tests/fixtures/progress"
)
pids=()
for name in "${fuzzers[@]}"; do
    mkdir -p "$scratch/$name"
    # shellcheck disable=SC2086 # the seed folders are separate words
    "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$scratch/$name-" -print_final_stats=1 \
        "$scratch/$name" "fuzz/corpus/$name" ${seeds[$name]:-} >"$scratch/$name.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!fuzzers[@]}"; do
    name=${fuzzers[$i]}
    if wait "${pids[$i]}"; then
        echo "fuzz_$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$name.log" | grep -o '[0-9]*$') inputs, no finding"
    else
        failed=1
        echo "fuzz_$name FOUND A FAULT; the input that shows it:"
        ls "$scratch/$name-"* 2>/dev/null || true
        tail -n 60 "$scratch/$name.log"
        for artifact in "$scratch/$name-"*; do
            [ -f "$artifact" ] && base64 -w0 "$artifact" && echo
        done
    fi
done
exit "$failed"
