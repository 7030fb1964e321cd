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
fuzzwork=""
source "$here/scripts/window_manager.sh"
trap 'stop_window_manager; rm -rf "$TARNWICK_HOME" ${fuzzwork:+"$fuzzwork"}' EXIT
# The fuzz targets, when clang is there: a second build with libFuzzer and
# AddressSanitizer, each target run briefly (all at once) from its seed corpus.
# They run first, so that ctest's summary closes the output.
fuzz_status=0
run_fuzz() {
    fuzzdir="${builddir}-fuzz"
    if [ ! -f "$fuzzdir/CMakeCache.txt" ]; then
        launcher=()
        command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
        CC=clang CXX=clang++ cmake -S "$here" -B "$fuzzdir" -DTARNWICK_FUZZ=ON \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null || return 1
    else
        # Configure again, so that targets added since are known to make.
        cmake "$fuzzdir" >/dev/null || return 1
    fi
    cmake --build "$fuzzdir" --target fuzz_all -j "${TARNWICK_JOBS:-$(nproc)}" >/dev/null || { echo "fuzz targets: build FAILED"; return 1; }
    fuzzwork="$(mktemp -d)"
    pids=()
    for target in "$fuzzdir"/tests/fuzz/fuzz_*; do
        [ -f "$target" ] && [ -x "$target" ] || continue
        name="$(basename "$target")"
        mkdir -p "$fuzzwork/$name"
        seeds=()
        [ -d "$here/tests/fuzz/corpus/$name" ] && seeds=("$here/tests/fuzz/corpus/$name")
        (cd "$fuzzwork" && "$target" -max_total_time="${TARNWICK_FUZZ_SECONDS:-20}" -rss_limit_mb=1024 \
            -timeout=5 "$fuzzwork/$name" "${seeds[@]}" >"$fuzzwork/$name.log" 2>&1 \
            && echo "$name: passed" \
            || { echo "$name: FAILED"; tail -40 "$fuzzwork/$name.log"; exit 1; }) &
        pids+=($!)
    done
    failed=0
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    return $failed
}
if command -v clang++ >/dev/null && [ -z "${TARNWICK_NO_FUZZ:-}" ]; then
    run_fuzz || fuzz_status=1
fi

# The tests that measure where windows open run under a window manager on a
# virtual display of a classroom laptop's size (the tests labelled
# window_manager); the others stay on the offscreen platform.
start_window_manager 1366x768
(cd "$builddir" && ctest --output-on-failure -j "${TARNWICK_JOBS:-$(nproc)}" "$@")
exit $fuzz_status
