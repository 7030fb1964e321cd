#!/usr/bin/env bash
# Prints a flowchart file of N blocks (default 5000, at most 32 767), the
# same flowchart as bench_flowchart_file loads: OUTPUT blocks with every
# third an IF_LESS, 40 to a row, each joined to the one before by a YES line.
#
#   bench/large_flowchart.sh N > file.wkz
set -euo pipefail
blocks="${1:-5000}"
[ "$blocks" -ge 1 ] && [ "$blocks" -le 32767 ] || { echo "from 1 to 32767 blocks" >&2; exit 1; }
awk -v n="$blocks" 'BEGIN {
    ORS = "\r\n"
    sep = "       \t <--"
    print n sep "SHAPES"
    print (n - 1) sep "LINES"
    for (i = 1; i <= n; ++i) {
        decision = i % 3 == 0
        print "id" i
        print (decision ? 92 : 0) sep "TYPE"
        print 12.5 * (i % 40) sep "LEFT"
        print 60 * int(i / 40) sep "TOP"
        print 90 sep "WIDTH"
        print 30 sep "HEIGHT"
        print 16777215 sep "BACKCOLOR"
        print 0 sep "BORDERCOLOR"
        print 0 sep "BORDERCOLOR"
        print "-reserved 1-"
        print "-reserved 2-"
        print (decision ? "IF_LESS" : "OUTPUT")
        print "counter value[\\n]next line " i
        print "v" i
        for (p = 3; p <= 15; ++p) print ""
    }
    print "  "
    print "---- LINES ---- from,to ----"
    for (i = 2; i <= n; ++i) {
        print "id" (i - 1) ",id" i
        print "reserved 1"
        print "YES"
    }
}'
