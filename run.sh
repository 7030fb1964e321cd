#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarnwick. A .wkz path may follow.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/setup.sh"
install_missing
configure_and_build
exec "${TARNWICK_BUILD_DIR:-$here/build}/src/app/tarnwick" "$@"
