#!/usr/bin/env bash
# Runs a node script that drives the host editor in Debian's chromium (the browser benchmarks): builds
# the front end, installs the journeys' playwright-core when missing, and points HOST_EDITOR at the ue51
# build unless it is set.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <script.mjs>" >&2; exit 2; }
SCRIPT="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/Scripts/BuildWeb.sh"
cd "$ROOT/Tests/EndToEnd"
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
	npm ci --no-audit --no-fund --prefer-offline --loglevel=error
fi
export HOST_EDITOR="${HOST_EDITOR:-$ROOT/build/ue51/Binaries/HostEditor}"
exec node "$SCRIPT"
