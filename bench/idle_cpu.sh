#!/usr/bin/env bash
# Host processor time that pebblecast uses while the demo calculator waits for a key: starts
# the program on the demo firmware under Xvfb, lets it settle, then reads its user and system
# time from /proc/PID/stat over 20 seconds and prints it as a percentage of one core.
# The firmware sleeps between keys, so this should stay well under 5 %.
#
# Usage: bench/idle_cpu.sh [BIN_DIR]   (default build/release/bin: pebblecast and kq30_demo.sim)
set -euo pipefail
bin=$(cd "${1:-build/release/bin}" && pwd)
seconds=20
source "$(dirname "$0")/../scripts/xvfb_session.sh"

"$bin/pebblecast" >"$work/app.log" 2>&1 &
app_pid=$!
sleep 5  # start-up, the first refreshes

# utime and stime are fields 14 and 15 of /proc/PID/stat, counted after the command name.
cpu_ticks() { sed 's/.*) //' "/proc/$app_pid/stat" | awk '{ print $12 + $13 }'; }
before=$(cpu_ticks)
sleep "$seconds"
after=$(cpu_ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "pebblecast idle: %.2f s of processor time in %d s, %.1f %% of one core\n", t / hz, s, 100 * t / hz / s }'
