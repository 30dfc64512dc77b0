#!/usr/bin/env bash
# Packs the plug-in alone, as a studio installs it into <Project>/Plugins/VexorLiveLink/: the descriptor
# and the sources of its two modules, without the host editor, the tests or any build output.
# Usage: Scripts/Package.sh [output folder]   (default: build/Package)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$(mkdir -p "${1:-$ROOT/build/Package}" && cd "${1:-$ROOT/build/Package}" && pwd)"
cd "$ROOT"
VERSION="$(sed -n 's/.*"VersionName"[^"]*"\([^"]*\)".*/\1/p' VexorLiveLink.uplugin | head -n 1)"
ARCHIVE="$OUT/VexorLiveLink-${VERSION:-unversioned}.tar.gz"
# Tracked files only, so nothing local slips in. Source/ holds the plug-in's modules and nothing else.
mapfile -t FILES < <(git ls-files -- VexorLiveLink.uplugin Source)
tar -czf "$ARCHIVE" --transform 's,^,VexorLiveLink/,' -- "${FILES[@]}"
echo "$ARCHIVE"
