#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build for a bounded time, two at a time, from its committed
# corpus; new inputs stay in the build folder. Prints executions and time per target; fails when a
# target finds a crash, a hang or a leak (the input is kept under build/asan/Fuzz/Artifacts).
#   Scripts/Fuzz.sh [seconds per target]     (FUZZ_BUILD_DIR: another sanitizer build folder)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_PER_TARGET="${1:-40}"
BUILD="${FUZZ_BUILD_DIR:-$ROOT/build/asan}"
BINARIES="$BUILD/Binaries"
WORK="$BUILD/Fuzz"

targets=()
for source in "$ROOT"/Fuzz/*Fuzzer.cpp; do
	targets+=("$(basename "$source" .cpp)")
done

run_target() {
	local target="$1" seconds="$2"
	local corpus="$WORK/Corpus/$target" artifacts="$WORK/Artifacts/$target/" log="$WORK/$target.log"
	mkdir -p "$corpus" "$artifacts"
	if "$BINARIES/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
		-print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$ROOT/Fuzz/Corpus/$target" >"$log" 2>&1; then
		local runs
		runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
		printf '%-24s %12s executions in %ss\n' "$target" "$runs" "$seconds"
	else
		echo "$target FOUND A FAULT; input in $artifacts; log $log:"
		tail -n 40 "$log"
		return 1
	fi
}
export -f run_target
export BINARIES WORK ROOT

mkdir -p "$WORK"
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_target "$1" "$2"' _ {} "$SECONDS_PER_TARGET"
