#!/usr/bin/env bash
# The stream-to-viewport delay in the browser, run by hand against the host editor (HOST_EDITOR, default
# the ue51 build) with the capture simulator streaming at RATE Hz (default 120) for SECONDS (default 10).
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exec "$HERE/../../Scripts/RunBrowserScript.sh" "$HERE/delay.mjs"
