#!/usr/bin/env bash
# The stream-to-viewport delay in the browser, run by hand: builds the front end, then drives the host
# editor (HOST_EDITOR, default the ue51 build) in Debian's chromium with the capture simulator streaming
# at RATE Hz (default 120) for SECONDS (default 10).
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
"$ROOT/Scripts/BuildWeb.sh"
cd "$ROOT/Tests/EndToEnd"
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
	npm ci --no-audit --no-fund --prefer-offline --loglevel=error
fi
export HOST_EDITOR="${HOST_EDITOR:-$ROOT/build/ue51/Binaries/HostEditor}"
exec node "$HERE/delay.mjs"
