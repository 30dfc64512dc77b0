#!/usr/bin/env bash
# Installs what is missing, builds, and runs the host editor with the plug-in on the sample project
# (or the project given with --project); the browser front end's address is printed at start-up.
set -euo pipefail
source "$(dirname "$0")/Scripts/Common.sh"
cd "$ROOT"
install_missing_packages
configure_and_build ue51
"$ROOT/Scripts/BuildWeb.sh"
exec "$ROOT/build/ue51/Binaries/HostEditor" "$@"
