#!/usr/bin/env bash
# The plug-in's archive holds the descriptor and both modules' sources, and nothing of the host.
set -euo pipefail
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
ARCHIVE="$("$(dirname "$0")/../../Scripts/Package.sh" "$OUT")"
LIST="$(tar -tzf "$ARCHIVE")"
for Expected in VexorLiveLink/VexorLiveLink.uplugin \
	VexorLiveLink/Source/VexorLiveLink/VexorLiveLink.Build.cs \
	VexorLiveLink/Source/VexorLiveLinkEditor/VexorLiveLinkEditor.Build.cs \
	VexorLiveLink/Source/VexorLiveLinkEditor/Private/VexorBoneMappingWidget.cpp; do
	grep -qx "$Expected" <<<"$LIST" || { echo "missing: $Expected"; exit 1; }
done
if grep -E 'HostEditor/|Tests/|CMakeLists|build/|\.o$|\.so$' <<<"$LIST"; then
	echo "the archive holds files that are not the plug-in's"
	exit 1
fi
if grep -v '^VexorLiveLink/' <<<"$LIST"; then
	echo "files outside the plug-in's folder"
	exit 1
fi
# A module folder holds its Build.cs and its Public/, Private/ and Classes/ folders, as the engine reads them.
if grep '^VexorLiveLink/Source/' <<<"$LIST" | grep -vE '^VexorLiveLink/Source/([A-Za-z0-9_]+)/(\1\.Build\.cs|(Public|Private|Classes)/.+)$'; then
	echo "files in Source/ that are not a module's Build.cs, Public/, Private/ or Classes/"
	exit 1
fi
echo "ok: $(wc -l <<<"$LIST") files"
