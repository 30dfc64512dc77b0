#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test in both engine modes.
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
exit $status
