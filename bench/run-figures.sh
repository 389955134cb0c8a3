#!/usr/bin/env bash
# bench/run-figures.sh [qalbenta_figures options]
#
# The issue's figures in one run, from the optimised build:
#   - first frame, resident memory and idle CPU of build/release/Qalbenta
#     against a bare Qt Widgets window with one label, both started the same
#     way and measured from outside (bench/figures.cpp says how);
#   - from a count tap to its repaint, and how much a tap repaints
#     (bench/tap_bench.cpp).
# Options go to the driver: --runs N (5), --settle S (3), --idle S (10).
# It builds first; BUILD_DIR=... measures an existing build instead. Without
# a DISPLAY it starts Xvfb; the programs always get a private session bus and
# an empty home. Exits non-zero when a figure is over its limit.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${BUILD_DIR:-}" ]; then
    source tools/bootstrap.sh
    install_packages
    install_node_modules
    build_preset release Qalbenta qalbenta_bare_window qalbenta_figures qalbenta_bench
    BUILD_DIR=build/release
fi

if [ -z "${DISPLAY:-}" ]; then
    display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
fi

tap_log=$(mktemp)
trap 'rm -f "$tap_log"; kill ${xvfb_pid:-} 2>/dev/null || true' EXIT

status=0
echo "== Start-up, memory and idle: Qalbenta against a bare window"
dbus-run-session -- "$BUILD_DIR/qalbenta_figures" "$@" "$BUILD_DIR/qalbenta_bare_window" "$BUILD_DIR/Qalbenta" || status=1

echo
echo "== From a count tap to its repaint (limit: p99 at most 16 ms)"
"$BUILD_DIR/qalbenta_bench" --benchmark_filter=TapToRepaint 2>&1 | grep -v '^QStandardPaths' | tee "$tap_log" || status=1
p99=$(grep -o 'p99_ms=[0-9.]*' "$tap_log" | cut -d= -f2 || true)
if [ -z "$p99" ]; then
    echo "tap to repaint: no figure"; status=1
elif awk "BEGIN { exit !($p99 > 16) }"; then
    echo "tap to repaint: p99 ${p99} ms   OVER"; status=1
else
    echo "tap to repaint: p99 ${p99} ms   ok"
fi
exit $status
