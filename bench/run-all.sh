#!/usr/bin/env bash
# bench/run-all.sh [qalbenta_figures options]
#
# Every benchmark, from the optimised build, with the limits each must keep:
#   - first frame, resident memory and idle CPU of build/release/Qalbenta
#     against a bare Qt Widgets window with one label, both started the same
#     way and measured from outside (bench/figures.cpp says how);
#   - the in-process benchmarks of bench/*.cpp (qalbenta_bench): a count tap
#     to its repaint, a tab switch, every screen opened and closed fifty
#     times, the notes list and search, the sync of a thousand notes against
#     a private PostgreSQL cluster, the prayer, calendar, Quran and city
#     figures.
# Options go to the start-up driver: --runs N (5), --settle S (3), --idle S (10).
# It builds first; BUILD_DIR=... measures an existing build instead. Without
# a DISPLAY it starts Xvfb; every start gets a session bus and a home of its
# own. Exits non-zero when a figure is over its limit.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${BUILD_DIR:-}" ]; then
    source tools/bootstrap.sh
    install_packages
    install_node_modules
    build_preset release Qalbenta qalbenta_bare_window qalbenta_figures qalbenta_bench
    BUILD_DIR=build/release
fi

xvfb_pid=""
pg_dir=""
log=$(mktemp)
cleanup() {
    rm -f "$log"
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "$pg_dir" ] && tools/pg_cluster.sh stop "$pg_dir" >/dev/null || true
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
fi

status=0
echo "== Start-up, memory and idle: Qalbenta against a bare window"
"$BUILD_DIR/qalbenta_figures" "$@" "$BUILD_DIR/qalbenta_bare_window" "$BUILD_DIR/Qalbenta" | tee "$log" || status=1
figures=$(grep '^figures ' "$log" || true)

echo
echo "== In-process benchmarks"
pg_dir="$PWD/$BUILD_DIR/bench-postgres"
eval "$(tools/pg_cluster.sh start "$pg_dir" | sed 's/^/export /')"
home=$(mktemp -d)
HOME=$home "$BUILD_DIR/qalbenta_bench" 2>&1 | grep -v '^QStandardPaths' | tee "$log" || status=1
rm -rf "$home"

# A figure of the start-up driver, or nothing.
figure() { echo "$figures" | grep -o "$1=[0-9.]*" | head -1 | cut -d= -f2 || true; }
# A counter of one benchmark's line, or nothing.
counter() { grep "^$1" "$log" | grep -o "$2=[0-9.]*" | head -1 | cut -d= -f2 || true; }
# Checks that a counter is at most a limit.
limit() {
    local name=$1 value=$2 max=$3 unit=$4
    if [ -z "$value" ]; then
        echo "$name: no figure   OVER"; status=1
    elif awk "BEGIN { exit !($value > $max) }"; then
        echo "$name: $value $unit (limit $max)   OVER"; status=1
    else
        echo "$name: $value $unit (limit $max)   ok"
    fi
}

echo
echo "== Limits"
limit "first frame, against the bare window" "$(figure first_frame_ratio)" 2 times
limit "resident memory, against the bare window" "$(figure memory_ratio)" 1.8 times
limit "idle" "$(figure idle_percent)" 0.1 "% of a core"
limit "tap to repaint, p99" "$(counter BM_TapToRepaint p99_ms)" 16 ms
limit "tab switch, p99" "$(counter BM_TabSwitch p99_ms)" 4 ms
limit "tab switch, first show of a tab" "$(counter BM_TabSwitch first_show_max_ms)" 16 ms
limit "search keystroke over 10,000 notes" "$(counter BM_NotesSearchKeystroke/ ms_per_key)" 8 ms
limit "1,000 notes pushed to PostgreSQL" "$(counter BM_SyncPush1000/ ms_per_sync)" 100 ms
limit "1,000 notes pulled from PostgreSQL" "$(counter BM_SyncPull1000/ ms_per_sync)" 50 ms
heapWarm=$(counter BM_OpenAndCloseEveryScreen heap_after_2_MiB)
heap50=$(counter BM_OpenAndCloseEveryScreen heap_after_50_MiB)
# Where it was after the second round, give or take the allocator's slack.
limit "heap after 50 rounds of every screen" "$heap50" "$(awk "BEGIN { print ${heapWarm:-0} + 0.5 }")" MiB
if grep -q "ERROR OCCURRED" "$log"; then
    echo "a benchmark could not run"; status=1
fi
exit $status
