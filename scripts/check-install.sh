#!/usr/bin/env bash
# Installs a build tree under a fresh prefix, runs the installed game from another directory, and
# validates the desktop entry and the AppStream metainfo. Usage: scripts/check-install.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/com.tolvane.game.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/com.tolvane.game.metainfo.xml"
test -f "$prefix/share/icons/hicolor/scalable/apps/com.tolvane.game.svg"
(cd / && "$prefix/bin/tolvane" --headless --frames 60 --data-dir "$prefix/prefs" >/dev/null)
(cd / && "$prefix/bin/tolvane-levels" verify "$prefix/share/tolvane/levels.json" >/dev/null)
echo "install check: OK ($prefix)"
