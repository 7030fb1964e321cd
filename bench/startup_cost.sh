#!/usr/bin/env bash
# How long the real program takes from its start with a large flowchart
# until it quits: under a virtual X display (Xvfb with the openbox window
# manager) the program is started with a flowchart of N blocks
# (bench/large_flowchart.sh) and TARNWICK_QUIT_AFTER_START set, so that it
# loads the flowchart, shows its window and quits in its first pass of the
# event loop. Prints the wall-clock and the processor time of each start.
# Goal: at most 0.88 s with 32 767 blocks.
#
#   bench/startup_cost.sh [blocks] [starts]    (default 32767 and 3; build
#                                               dir ./build or
#                                               TARNWICK_BUILD_DIR)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
blocks="${1:-32767}"
starts="${2:-3}"
source "$here/bench/real_program.sh"
export TARNWICK_QUIT_AFTER_START=1

"$here/bench/large_flowchart.sh" "$blocks" >"$work/blocks.wkz"
printf 'Start with %s blocks until the program quits (%s, Xvfb %s with openbox):\n' "$blocks" "$program" "$display"
for i in $(seq 1 "$starts"); do
    export TARNWICK_HOME="$work/home-$i"
    mkdir -p "$TARNWICK_HOME"
    cp -r "$here/System" "$TARNWICK_HOME/"
    # The file's first read comes from the page cache on every start.
    cat "$work/blocks.wkz" >/dev/null
    TIMEFORMAT='%R %U %S'
    { time "$program" "$work/blocks.wkz" >"$work/log" 2>&1; } 2>"$work/time" || {
        echo "the program failed:" >&2; cat "$work/log" >&2; exit 1; }
    read -r wall user sys <"$work/time"
    awk -v i="$i" -v w="$wall" -v u="$user" -v s="$sys" \
        'BEGIN { printf "  start %d: %.2f s (processor %.2f s user + %.2f s system)\n", i, w, u, s }'
done
