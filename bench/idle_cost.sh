#!/usr/bin/env bash
# What the program costs while it waits for the user, measured the way a
# user leaves it: the real program under a virtual X display (Xvfb with the
# openbox window manager), started with a flowchart, the focus where the
# program puts it, left to settle and then watched for a number of seconds:
#   cpu        its user + system time as a share of one core (from /proc)
#   wake-ups   how often its threads went to sleep and woke again (the
#              voluntary context switches of all its threads), per second
# It is watched with the start page, with an empty flowchart and with a
# flowchart of 5000 blocks (bench/large_flowchart.sh).
# Goal: at most 0.5 % of a core with an empty flowchart and with 5000 blocks.
#
#   bench/idle_cost.sh [seconds]        (default 15; build dir ./build or
#                                        TARNWICK_BUILD_DIR)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-15}"
settle=6
source "$here/bench/real_program.sh"
platform="Xvfb $display with openbox"

# The processor time of all its threads in nanoseconds (the scheduler's own
# count, far finer than the clock ticks of /proc/PID/stat), and their
# voluntary context switches.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'; }

measure() {
    local label="$1"; shift
    export TARNWICK_HOME="$work/home-$label"
    mkdir -p "$TARNWICK_HOME"
    # Installed as a user has it: with the template of a new flowchart.
    cp -r "$here/System" "$TARNWICK_HOME/"
    "$program" "$@" >"$work/$label.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    sleep "$settle"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "$label: the program ended early" >&2
        cat "$work/$label.log" >&2
        return 1
    fi
    local c0 s0 t0 c1 s1 t1
    c0="$(cpu_ns "$pid")"; s0="$(switches "$pid")"; t0="$(date +%s.%N)"
    sleep "$seconds"
    c1="$(cpu_ns "$pid")"; s1="$(switches "$pid")"; t1="$(date +%s.%N)"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v l="$label" -v c="$((c1 - c0))" -v s="$((s1 - s0))" -v t0="$t0" -v t1="$t1" 'BEGIN {
        t = t1 - t0
        printf "  %-16s cpu %5.2f %% of a core (%.3f s in %.1f s), wake-ups %7.1f a second\n", l, 100 * c / 1e9 / t, c / 1e9, t, s / t
    }'
}

printf 'Idle cost of %s over %s s (%s):\n' "$program" "$seconds" "$platform"
printf '0\r\n0\r\n  \r\n---- LINES ---- from,to ----\r\n' >"$work/empty.wkz"
measure start-page
"$here/bench/large_flowchart.sh" 5000 >"$work/blocks-5000.wkz"
measure empty-chart "$work/empty.wkz"
measure 5000-blocks "$work/blocks-5000.wkz"
