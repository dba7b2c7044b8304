#!/usr/bin/env bash
# Configures (once) and builds the project: scripts/build.sh BUILD_DIR [cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
builddir="$1"; shift
if [ ! -f "$builddir/build.ninja" ]; then
  cmake -S . -B "$builddir" -G Ninja "$@"
else
  cmake -S . -B "$builddir" "$@" >/dev/null
fi
cmake --build "$builddir"
