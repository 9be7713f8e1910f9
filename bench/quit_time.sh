#!/usr/bin/env bash
# How long pebblecast takes to quit: starts the program on the demo firmware under Xvfb with
# openbox, lets it settle, presses Ctrl+Q and times from the key until the process has ended
# (the state file saved, the emulation thread joined, the plug-in unloaded). Five runs, each
# printed, then the slowest. The program should have ended within 0.5 s.
#
# Usage: bench/quit_time.sh [BIN_DIR]   (default build/release/bin: pebblecast and kq30_demo.sim)
set -euo pipefail
bin=$(cd "${1:-build/release/bin}" && pwd)
runs=5
xvfb_window_manager=1
source "$(dirname "$0")/../scripts/xvfb_session.sh"

slowest=0
for run in $(seq "$runs"); do
    "$bin/pebblecast" >"$work/app.log" 2>&1 &
    app_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name 'Pebblecast' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no window" >&2; exit 1; }
    sleep 3  # the calculator switched on, the first refreshes
    xdotool windowactivate --sync "$window"
    start=$(date +%s%N)
    xdotool key ctrl+q
    wait "$app_pid" || true
    end=$(date +%s%N)
    app_pid=""
    ms=$(((end - start) / 1000000))
    echo "run $run: quit in $ms ms"
    [ "$ms" -gt "$slowest" ] && slowest=$ms
done
echo "pebblecast quit: slowest of $runs runs $slowest ms"
