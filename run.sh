#!/usr/bin/env bash
# Installs what is missing, builds, and runs the host editor with the plug-in on the sample project
# (or the project given with --project); the browser front end's address is printed at start-up.
#
# --demo also starts the capture-server simulator on this machine, streaming a synthetic performer to
# UDP port 7010 (--demo-port N for another), and makes a Vexor source that receives it, so the Live
# Link window shows a live subject at once.
set -euo pipefail
source "$(dirname "$0")/Scripts/Common.sh"
cd "$ROOT"

demo=0
demo_port=7010
args=()
while [ $# -gt 0 ]; do
	case "$1" in
	--demo) demo=1 ;;
	--demo-port)
		[ $# -ge 2 ] || { echo "Error: --demo-port takes a UDP port" >&2; exit 2; }
		demo_port="$2"
		shift
		;;
	*) args+=("$1") ;;
	esac
	shift
done
if ! [[ "$demo_port" =~ ^[0-9]{1,5}$ ]] || [ "$demo_port" -lt 1 ] || [ "$demo_port" -gt 65535 ]; then
	echo "Error: --demo-port takes a UDP port from 1 to 65535" >&2
	exit 2
fi

install_missing_packages
configure_and_build ue51
"$ROOT/Scripts/BuildWeb.sh"

binaries="$ROOT/build/ue51/Binaries"
if [ "$demo" = 0 ]; then
	exec "$binaries/HostEditor" "${args[@]}"
fi

"$binaries/VexorCaptureSimulator" --synthetic --address 127.0.0.1 --port "$demo_port" --rate 120 --quiet &
simulator=$!
trap 'kill "$simulator" 2>/dev/null || true' EXIT
echo "Capture-server simulator streaming a synthetic performer to 127.0.0.1:$demo_port (process $simulator)."
status=0
"$binaries/HostEditor" "${args[@]}" \
	--exec "source \"Vexor LiveLink\" \"(ServerAddress=\\\"127.0.0.1\\\",bIsZUp=False,Port=$demo_port)\"" \
	--exec "open \"Live Link\"" || status=$?
exit $status
