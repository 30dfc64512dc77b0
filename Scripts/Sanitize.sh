#!/usr/bin/env bash
# The reliability run: the whole suite built by clang with AddressSanitizer (LeakSanitizer included)
# and UndefinedBehaviorSanitizer, then every fuzz target for a bounded time.
#   Scripts/Sanitize.sh [fuzz seconds per target]
set -euo pipefail
source "$(dirname "$0")/Common.sh"
cd "$ROOT"

status=0
configure_and_build asan
if ! ctest --preset asan -j "$(nproc)"; then
	status=1
fi
if ! "$ROOT/Scripts/Fuzz.sh" "${1:-40}"; then
	status=1
fi
exit $status
