#!/usr/bin/env bash
# The keystroke-to-list benchmark in the browser, run by hand: drives the host editor (HOST_EDITOR,
# default the ue51 build) in Debian's chromium. KEYSTROKES sets how many keys.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exec "$HERE/../../Scripts/RunBrowserScript.sh" "$HERE/keystroke.mjs"
