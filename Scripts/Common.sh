#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs what the build needs when it is missing.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Let ccache share its results between clones of the repository in other folders.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true

# Debian packages the build, the tests and the host editor need.
REQUIRED_PACKAGES=(
	cmake ninja-build g++ ccache pkg-config
	libicu-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libassimp-dev
	chromium
	clang-14 libclang-rt-14-dev
)

install_missing_packages() {
	local missing=()
	for package in "${REQUIRED_PACKAGES[@]}"; do
		if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
			missing+=("$package")
		fi
	done
	if [ ${#missing[@]} -gt 0 ]; then
		echo "Installing: ${missing[*]}"
		local sudo=""
		if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
		$sudo apt-get update -qq
		DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
	fi
}

# configure_and_build <preset> [targets...]
configure_and_build() {
	local preset="$1"
	shift
	cmake --preset "$preset" >/dev/null
	if [ $# -gt 0 ]; then
		cmake --build --preset "$preset" --target "$@"
	else
		cmake --build --preset "$preset"
	fi
}

