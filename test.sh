#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test in both engine modes, the browser journeys,
# then the whole suite again under the sanitizers and every fuzz target for a bounded time.
set -euo pipefail
source "$(dirname "$0")/Scripts/Common.sh"
cd "$ROOT"
install_missing_packages

status=0
for preset in ue51 ue427; do
	echo "=== Engine line ${preset#ue}: build ==="
	configure_and_build "$preset"
	echo "=== Engine line ${preset#ue}: tests ==="
	if ! ctest --preset "$preset" -j "$(nproc)"; then
		status=1
	fi
done

echo "=== Browser journeys: Playwright driving Debian's chromium against the host editor ==="
if ! HOST_EDITOR="$ROOT/build/ue51/Binaries/HostEditor" "$ROOT/Tests/EndToEnd/run.sh"; then
	status=1
fi

echo "=== Sanitizers (address, leak, undefined behaviour) and bounded fuzzing ==="
if ! "$ROOT/Scripts/Sanitize.sh"; then
	status=1
fi
exit $status
