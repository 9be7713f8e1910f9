#!/usr/bin/env bash
# zr480 drive against the real program on Qt's offscreen platform: the test firmware's answers
# come back with mailbox bytes 4 and 5 as one little-endian value; a test firmware that is
# missing or never answers gives `timeout` and the program still quits; a driver killed with
# SIGKILL leaves a block that the next run clears, and its program ends by itself, so that a
# normal start then opens the window; Ctrl+C quits the program and removes the block. No state
# file is ever written in test mode.
#
# Usage: testmode_drive.sh BIN_DIR   (the folder with pebblecast, zr480, autotest.sim and Dll/)
set -uo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -f "/dev/shm/${PEBBLECAST_TEST_CHANNEL#/}"
    rm -rf "$work"
}
trap cleanup EXIT

# A block, a lock folder and a data folder of our own, so that other runs are not disturbed.
export PEBBLECAST_TEST_CHANNEL="/pebblecast-drive-test-$$"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work"
export QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$work/runtime"
block="/dev/shm/${PEBBLECAST_TEST_CHANNEL#/}"
state_file="$XDG_DATA_HOME/Pebblecast Quillon/current.QuillonState"

status=0
fail() {
    echo "FAIL: $*"
    status=1
}
# An answer line: the given hex digits, then zeros up to bytes 4-209 (412 digits).
line() {
    printf '%s%0*d\n' "$1" $((412 - ${#1})) 0
}
# A start-up folder with a copy of the program, the plug-in and, given a source, the test
# firmware assembled from it.
startup_folder() {
    local folder="$work/$1"
    mkdir -p "$folder"
    cp "$bin/pebblecast" "$folder/"
    ln -s "$bin/Dll" "$folder/Dll"
    if [ $# -gt 1 ]; then
        printf '%s\n' "$2" >"$folder/firmware.s"
        "$bin/zr480" asm "$folder/firmware.s" -o "$folder/autotest.sim" || fail "assembling $1"
    fi
    echo "$folder/pebblecast"
}
# Waits until `driver` has started its program, and prints the program's process id.
program_of() {
    local child=""
    for _ in $(seq 100); do
        child=$(pgrep -P "$1" | head -n1)
        [ -n "$child" ] && break
        sleep 0.05
    done
    sleep 1.5  # the program starts up and begins relaying
    echo "$child"
}
ended() {
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}

missing=$(startup_folder missing)
silent=$(startup_folder silent $'        .org 0\nspin:   JMP spin')

echo "== answers from the test firmware"
printf '0134\n020000000000120000000007\n' >"$work/requests"
"$bin/zr480" drive --file "$work/requests" 1234 >"$work/out" 2>"$work/err"
code=$?
[ $code -eq 0 ] || fail "exit status $code: $(cat "$work/err")"
{
    line 3401                      # echo: mailbox byte 5 at offset 4, byte 4 (the command) at 5
    line 000200000000190000000007  # 12 + 7: status, command, the sum, no carry, the rest of B
    line e112                      # unknown command 0x12: status 0xE1 at offset 4, 0x12 at 5
} >"$work/expected"
cmp -s "$work/out" "$work/expected" || fail "answers: $(diff "$work/expected" "$work/out")"
[ ! -e "$block" ] || fail "the block is left after a run"

echo "== autotest.sim missing: nothing is answered, quit still ends the program"
"$bin/zr480" drive --program "$missing" --timeout-ms 1000 01 >"$work/out" 2>"$work/err"
code=$?
[ $code -eq 1 ] || fail "exit status $code"
[ "$(cat "$work/out")" = timeout ] || fail "output: $(cat "$work/out")"
grep -q 'autotest.sim' "$work/err" || fail "the program does not say the firmware is missing"
grep -q 'request 1 was not answered within 1000 ms' "$work/err" || fail "no time-out message"
grep -q 'did not end' "$work/err" && fail "the program did not quit"

echo "== quit while the firmware holds a request"
"$bin/zr480" drive --program "$silent" --timeout-ms 1000 01 >"$work/out" 2>"$work/err"
code=$?
[ $code -eq 1 ] || fail "exit status $code"
[ "$(cat "$work/out")" = timeout ] || fail "output: $(cat "$work/out")"
grep -q 'did not end' "$work/err" && fail "the program did not quit: $(cat "$work/err")"

echo "== a driver killed with SIGKILL: its program ends, the next run clears its block"
"$bin/zr480" drive --program "$silent" --timeout-ms 60000 01 >/dev/null 2>&1 &
driver=$!
pids+=("$driver")
orphan=$(program_of "$driver")
pids+=("$orphan")
{
    kill -9 "$driver"
    wait "$driver"
} 2>/dev/null
[ -e "$block" ] || fail "no stale block to clear"
ended "$orphan" || fail "the killed driver's program is still running"
# Nothing keeps a normal start out now: it runs until told to end.
"$bin/pebblecast" >"$work/normal.log" 2>&1 &
normal=$!
pids+=("$normal")
sleep 4
kill -0 "$normal" 2>/dev/null || fail "a normal start ended at once: $(cat "$work/normal.log")"
kill -TERM "$normal"
wait "$normal"
code=$?
[ $code -eq 0 ] || fail "the normal start ended with status $code after SIGTERM"
rm -f "$state_file"
"$bin/zr480" drive 0134 >"$work/out" 2>"$work/err"
code=$?
[ $code -eq 0 ] || fail "exit status $code after a killed driver: $(cat "$work/err")"
[ "$(cat "$work/out")" = "$(line 3401)" ] || fail "answer after a killed driver: $(cat "$work/out")"
[ ! -e "$block" ] || fail "the block is left after a run"

echo "== Ctrl+C"
"$bin/zr480" drive --program "$silent" --timeout-ms 60000 01 >"$work/out" 2>"$work/err" &
driver=$!
pids+=("$driver")
program=$(program_of "$driver")
pids+=("$program")
kill -INT "$driver"
wait "$driver"
code=$?
[ $code -eq 1 ] || fail "exit status $code after Ctrl+C"
grep -q 'interrupted' "$work/err" || fail "no message after Ctrl+C: $(cat "$work/err")"
ended "$program" || fail "the program is still running after Ctrl+C"
[ ! -e "$block" ] || fail "the block is left after Ctrl+C"

[ ! -e "$state_file" ] || fail "a state file was written in test mode"
exit $status
