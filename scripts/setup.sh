#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
# Sourced by run.sh and test.sh; quick when nothing changed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

install_missing() {
    local wanted missing=()
    mapfile -t wanted < <(grep -v '^\s*#' "$here/scripts/packages.txt" | sed '/^\s*$/d')
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

configure_and_build() {
    # Worktrees of one repository share the compiler cache.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
    # The precompiled headers (cmake/precompiled_headers.cmake) are cached
    # only with these: the header is made just before the sources using it
    # are compiled, and its macros and time stamps are its own.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros,include_file_mtime,include_file_ctime"
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    local builddir="${TARNWICK_BUILD_DIR:-$here/build}"
    if [ ! -f "$builddir/CMakeCache.txt" ]; then
        cmake -S "$here" -B "$builddir" -DCMAKE_BUILD_TYPE="${TARNWICK_BUILD_TYPE:-Release}" "${launcher[@]}"
    fi
    cmake --build "$builddir" -j "${TARNWICK_JOBS:-$(nproc)}"
}
