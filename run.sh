#!/usr/bin/env bash
# Installs what is missing, builds, and runs the host editor with the plug-in.
set -euo pipefail
source "$(dirname "$0")/Scripts/Common.sh"
cd "$ROOT"
install_missing_packages
configure_and_build ue51
exec "$ROOT/build/ue51/Binaries/HostEditor" --plugin "$ROOT/VexorLiveLink.uplugin" "$@"
