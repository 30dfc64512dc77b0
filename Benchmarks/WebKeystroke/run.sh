#!/usr/bin/env bash
# The keystroke-to-list benchmark in the browser, run by hand: builds the front end, then drives the host
# editor (HOST_EDITOR, default the ue51 build) in Debian's chromium. KEYSTROKES sets how many keys.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
"$ROOT/Scripts/BuildWeb.sh"
cd "$ROOT/Tests/EndToEnd"
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
	npm ci --no-audit --no-fund --prefer-offline --loglevel=error
fi
export HOST_EDITOR="${HOST_EDITOR:-$ROOT/build/ue51/Binaries/HostEditor}"
exec node "$HERE/keystroke.mjs"
