#!/usr/bin/env bash
# Runs every content fuzzer for SECONDS seconds each (default 60), JOBS at a time (default 2),
# on its seed corpus in tests/fuzz/corpus/NAME. What each run learns goes to build/fuzz/corpus/NAME
# (the seeds stay as they are); a crash, hang or sanitizer report is written to
# build/fuzz/findings/ and fails the run. Prints the executions of each harness and the total.
#   tools/fuzz/run-fuzzers.sh [SECONDS] [JOBS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
jobs=${2:-2}
shift $(( $# > 2 ? 2 : $# ))
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(scene prefab project anim_clip controller svg_header wav ogg)

bin=build/fuzz/tools/fuzz
out=build/fuzz
mkdir -p "$out/findings" "$out/logs"
export SIRENVILLE_ASSETS="$PWD/assets"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {
    local name=$1
    mkdir -p "$out/corpus/$name"
    # -timeout: an input that runs for 10 s is a hang; -rss_limit_mb: one that grows past 2 GiB a leak.
    "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$out/findings/$name-" \
        "$out/corpus/$name" "tests/fuzz/corpus/$name" >"$out/logs/$name.log" 2>&1
}

status=0
pids=()
for name in "${names[@]}"; do
    run_one "$name" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then
        wait "${pids[0]}" || status=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

total=0
for name in "${names[@]}"; do
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$name.log" | grep -o '[0-9]*$' || echo 0)
    total=$((total + runs))
    printf 'fuzz %-11s %12s executions\n' "$name" "$runs"
done
printf 'fuzz %-11s %12s executions\n' total "$total"
if [ "$status" -ne 0 ] || ls "$out"/findings/* >/dev/null 2>&1; then
    echo "fuzz: findings (see $out/logs and $out/findings):" >&2
    ls "$out/findings" >&2 || true
    grep -h -A30 -E '^==[0-9]+==ERROR|runtime error|deadly signal|timeout' "$out"/logs/*.log >&2 || true
    exit 1
fi
