#!/usr/bin/env bash
# A virtual X display with a window manager, for the tests that measure where
# windows open: Xvfb on the first free display number from 140 on (several
# test runs may run at once on one machine) and openbox on it, with no
# configuration of the user's. Sourced by test.sh:
#
#   start_window_manager 1366x768     starts both, waits until openbox
#                                     manages the screen, and exports
#                                     TARNWICK_WM_DISPLAY (":N")
#   stop_window_manager               ends both (test.sh calls it on exit)
#
# The tests under the window manager read TARNWICK_WM_DISPLAY; without it
# they are skipped. By hand, from the build folder:
#   (source ../scripts/window_manager.sh && start_window_manager 1366x768 &&
#    ctest -L window_manager; stop_window_manager)

wm_xvfb_pid=""
wm_openbox_pid=""
wm_work=""

stop_window_manager() {
    local pid
    for pid in $wm_openbox_pid $wm_xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$wm_work" ]; then rm -rf "$wm_work"; fi
    wm_openbox_pid="" wm_xvfb_pid="" wm_work=""
    return 0
}

# Waits up to 10 seconds for a file to appear (with content, when $2 is -s)
# while the process $3 lives.
wm_wait_for() {
    local test="$2" file="$1" pid="$3" i
    for i in $(seq 200); do
        [ "$test" "$file" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

start_window_manager() {
    local size="${1:-1366x768}" n
    command -v Xvfb >/dev/null && command -v openbox >/dev/null || {
        echo "window manager: Xvfb or openbox missing (scripts/packages.txt)" >&2
        return 1
    }
    wm_work="$(mktemp -d)"
    # Xvfb refuses a display number that is taken (its lock file), so trying
    # one after the other cannot collide with another run starting at the
    # same moment; -displayfd tells when the server is ready.
    for n in $(seq 140 240); do
        if [ -e "/tmp/.X$n-lock" ]; then continue; fi
        rm -f "$wm_work/ready"
        Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -displayfd 7 7>"$wm_work/ready" >/dev/null 2>&1 &
        wm_xvfb_pid=$!
        if wm_wait_for "$wm_work/ready" -s "$wm_xvfb_pid"; then
            break
        fi
        kill "$wm_xvfb_pid" 2>/dev/null || true
        wait "$wm_xvfb_pid" 2>/dev/null || true
        wm_xvfb_pid=""
    done
    [ -n "$wm_xvfb_pid" ] || { echo "window manager: no free X display" >&2; stop_window_manager; return 1; }
    # openbox runs the start-up command once it manages the screen.
    mkdir -p "$wm_work/config"
    XDG_CONFIG_HOME="$wm_work/config" DISPLAY=":$n" \
        openbox --sm-disable --startup "touch $wm_work/managing" >/dev/null 2>&1 &
    wm_openbox_pid=$!
    if ! wm_wait_for "$wm_work/managing" -e "$wm_openbox_pid"; then
        echo "window manager: openbox did not start on :$n" >&2
        stop_window_manager
        return 1
    fi
    export TARNWICK_WM_DISPLAY=":$n"
}
