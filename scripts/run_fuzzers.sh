#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build (PEBBLECAST_FUZZ) one after the other, each starting
# from its seed corpus in tests/fuzz/corpus/NAME/. The options after the build folder go to
# every target, for example -runs=2000 or -max_total_time=600. New inputs the fuzzer keeps, and
# any input that makes a target fail, go to a scratch folder (FUZZ_WORK, by default
# BUILD_DIR/fuzz-work), never into the repository's corpus: a failing input is named on the
# output and, once fixed, belongs in the corpus as a regression case. FUZZ_TARGETS="a b" runs
# only those targets. Exits 1 as soon as a target fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [LIBFUZZER_OPTION...]" >&2; exit 2; }
build=$(cd "$1" && pwd)
shift
work=${FUZZ_WORK:-$build/fuzz-work}
targets=${FUZZ_TARGETS:-$(cd "$root/tests/fuzz/corpus" && echo *)}

for name in $targets; do
    mkdir -p "$work/$name"
    log="$work/$name.log"
    # The largest seed is a state file; 36000 bytes leave room for a few clicks before it. The
    # timeout is wall-clock time: the slowest sound input (a source at the assembler's expansion
    # limits) takes a few seconds of CPU under the sanitizers, several times that on a busy
    # machine.
    if ! "$build/bin/${name}_fuzz" -max_len=36000 -timeout=120 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/$name-" "$@" \
        "$work/$name" "$root/tests/fuzz/corpus/$name" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz target $name failed; its input is in $work/$name-*" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
    echo "$name: $runs runs, $coverage, no finding"
done
