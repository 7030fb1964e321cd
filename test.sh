#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/setup.sh"
install_missing
configure_and_build
builddir="${TARNWICK_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
export TARNWICK_HOME="$(mktemp -d)"
trap 'rm -rf "$TARNWICK_HOME"' EXIT
cd "$builddir"
ctest --output-on-failure -j "$(nproc)" "$@"
