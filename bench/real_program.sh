# Sourced by the benchmarks that watch the real program under a virtual X
# display with the openbox window manager (idle_cost.sh, startup_cost.sh),
# after they set `here` (the source folder). Gives them `program` (build dir
# ./build or TARNWICK_BUILD_DIR), a work folder `work`, a list `pids` of
# the programs they start, and `display`, which DISPLAY names; on exit the
# programs, the display and the folder go.
source "$here/scripts/window_manager.sh"
program="${TARNWICK_BUILD_DIR:-$here/build}/src/app/tarnwick"
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    stop_window_manager
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_window_manager 1366x768 || exit 1
display="$TARNWICK_WM_DISPLAY"
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
