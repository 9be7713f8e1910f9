#!/usr/bin/env bash
# The real program under Xvfb keeps the teacher's session when it is ended from outside:
# - SIGTERM, SIGINT and SIGHUP each close it as its close does (exit status 0, the state file
#   saved, the unpacked artwork and the instance lock removed), and the next start shows on its
#   large display the dots that were shown (checked against `zr480 run --lcd`);
# - a stale instance lock (left by a copy killed with SIGKILL, or holding junk) does not keep
#   the window from opening, while a live copy keeps a second one out;
# - SIGKILL at random moments around the save at close always leaves a valid state file, and
#   the temporary files of an interrupted save are gone after the next start.
#
# Usage: session_e2e.sh BIN_DIR [KILLS]   (the folder with pebblecast, zr480, kq30_demo.sim and
#                                         screen_lcd_check; KILLS kills around a save, default 5)
set -euo pipefail
bin=$(cd "$1" && pwd)
kills=${2:-5}
here=$(dirname "$0")
source "$here/../../scripts/xvfb_session.sh"
data="$XDG_DATA_HOME/Pebblecast Quillon"
state="$data/current.QuillonState"
lock="$XDG_RUNTIME_DIR/MZEA-23518-067796-2TXKKMZAPRCEUQ.lock"
status=0
fail() {
    echo "FAIL: $*"
    status=1
}
# A step that stops the script shows the program's output too.
trap 'code=$?; [ $code -eq 0 ] || cat "$work/app.log"; cleanup' EXIT

# Starts the program; then `source "$find_window"` waits for its window.
launch() {
    echo "-- start" >>"$work/app.log"
    "$bin/pebblecast" >>"$work/app.log" 2>&1 &
    app_pid=$!
}
find_window=$here/../../scripts/e2e_pebblecast.sh
# Waits for the program to end; sets $code to its exit status.
await_end() {
    code=0
    { wait "$app_pid"; } 2>/dev/null || code=$?
    app_pid=""
}
state_is_valid() {
    [ -f "$state" ] && [ "$(stat -c %s "$state")" -eq 34816 ] &&
        "$bin/zr480" run "$bin/kq30_demo.sim" --state-in "$state" --steps 10 >/dev/null
}
# The large display after `zr480 run` typed the keys 100 ms apart.
expected_lcd() {
    local at=300 args=()
    for key in "$@"; do
        args+=(--key "$key@$at")
        at=$((at + 100))
    done
    "$bin/zr480" run "$bin/kq30_demo.sim" --until-ms 1500 --lcd "${args[@]}"
}

declare -A keys=([TERM]="1 2 + 7 =" [INT]="7 + 2 =" [HUP]="2 1 + 1 7 =")
for signal in TERM INT HUP; do
    echo "== SIG$signal"
    rm -f "$state"
    # shellcheck disable=SC2086
    expected_lcd ${keys[$signal]} >"$work/expected.txt"
    launch
    source "$find_window"
    # shellcheck disable=SC2086
    click_keys ${keys[$signal]}
    check_lcd "$work/expected.txt" >/dev/null || fail "SIG$signal: the answer is not shown"
    kill -"$signal" "$app_pid"
    await_end
    [ "$code" -eq 0 ] || fail "SIG$signal: exit status $code"
    state_is_valid || fail "SIG$signal: no valid state file"
    [ -z "$(ls "$data/temp")" ] || fail "SIG$signal: left in the temp folder: $(ls "$data/temp")"
    [ ! -e "$lock" ] || fail "SIG$signal: the lock file is left"
    launch
    source "$find_window"
    check_lcd "$work/expected.txt" ||
        fail "SIG$signal: the next start does not show what was on the display"
    quit_from_menu "$X" "$Y" || fail "SIG$signal: the next start did not quit"
done

echo "== stale locks"
# Junk where the lock is, and where another user could plant one: the shared temporary folder.
printf '4242\nsomewhere\npebblecast\n' | tee "$lock" >"$TMPDIR/$(basename "$lock")"
launch
source "$find_window"
window_of_stale=$window
[ -n "$window_of_stale" ] || fail "no window with a junk lock file"
# A live copy keeps a second one out: it ends at once, saying so on stderr.
code=0
timeout 20 "$bin/pebblecast" >"$work/second.log" 2>&1 || code=$?
[ "$code" -eq 0 ] || fail "the second copy ended with status $code"
grep -q 'déjà ouvert' "$work/second.log" || fail "the second copy says nothing: $(cat "$work/second.log")"
kill -9 "$app_pid"
await_end
[ -e "$lock" ] || fail "SIGKILL left no lock file to take over"
launch
source "$find_window"
[ -n "$window" ] || fail "no window after a copy was killed"
quit_from_menu "$X" "$Y" || fail "the start after a killed copy did not quit"

echo "== $kills kills around a save"
temporaries=0
replaced=0
# The state file's change time, in nanoseconds; 0 when there is none.
changed_at() { stat -c %.9Z "$state" 2>/dev/null || echo 0; }
for i in $(seq "$kills"); do
    launch
    source "$find_window"
    click_keys 7
    before=$(changed_at)
    kill -TERM "$app_pid"
    # The state file is replaced 5 to 20 ms after the signal, and the program ends 20 ms later.
    sleep "0.0$(printf '%02d' $((RANDOM % 30)))"
    kill -9 "$app_pid" 2>/dev/null || true
    await_end
    left=$(find "$data" -maxdepth 1 -name 'current.QuillonState.*' | wc -l)
    temporaries=$((temporaries + left))
    [ "$(changed_at)" = "$before" ] || replaced=$((replaced + 1))
    if [ -e "$state" ]; then
        state_is_valid || fail "kill $i: the state file is not valid"
    elif [ "$i" -gt 1 ]; then
        fail "kill $i: the state file is gone"
    fi
done
launch
source "$find_window"
left=$(find "$data" -maxdepth 1 -name 'current.QuillonState.*' | wc -l)
[ "$left" -eq 0 ] || fail "$left temporary state files are left after a start"
quit_from_menu "$X" "$Y" || fail "the last start did not quit"
state_is_valid || fail "no valid state file at the end"
echo "$kills kills: $replaced after the state file was replaced, $temporaries in the middle of" \
    "a save (a temporary file left), the others before the save"

exit $status
