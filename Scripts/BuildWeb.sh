#!/usr/bin/env bash
# Builds the browser front end into HostEditor/Web/dist, which the host editor serves. npm keeps what it
# fetched in ~/.npm, so later builds need no network.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT/HostEditor/Web"
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
	npm ci --no-audit --no-fund --prefer-offline --loglevel=error
fi
npm run build --silent
