#!/bin/sh
# Starts the program, sends it one signal while its start page is up and
# expects it to end by itself, through its shutdown, with status 0.
#   signal_at_start.sh <program> <signal name>
program="$1"
signal="$2"
"$program" &
pid=$!
# The splash takes 2 seconds; the start page is up after it. (A signal that
# comes earlier must end the program the same way.)
sleep 5
kill -s "$signal" "$pid" || { echo "the program had ended before the signal"; exit 1; }
tenths=0
while kill -0 "$pid" 2>/dev/null; do
    tenths=$((tenths + 1))
    if [ "$tenths" -gt 300 ]; then
        kill -s KILL "$pid"
        echo "still running 30 s after SIG$signal"
        exit 1
    fi
    sleep 0.1
done
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
    echo "ended with status $status after SIG$signal"
    exit 1
fi
