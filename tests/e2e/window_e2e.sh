#!/usr/bin/env bash
# The main window and the capture window under openbox on a 1280 x 1024 screen, with real X
# events: the capture window opens beside the main window at three sizes of it (the first
# layout: on its right; 1100 x 900: where it covers least of the large display; maximised: on
# the screen), and the main window made smaller than 800 x 600 snaps back, under openbox and
# with no window manager at all. With SHOTS set to a folder, a screenshot of each placement
# is kept there.
#
# Usage: window_e2e.sh BIN_DIR   (the folder with pebblecast and kq30_demo.sim)
set -euo pipefail
bin=$(cd "$1" && pwd)
xvfb_window_manager=1
source "$(dirname "$0")/../../scripts/xvfb_session.sh"

"$bin/pebblecast" >"$work/app.log" 2>&1 &
app_pid=$!
source "$(dirname "$0")/../../scripts/e2e_pebblecast.sh"
main=$window
status=0
fail() { echo "$1"; status=1; }

# Takes a capture with the toolbar button and checks the capture window against the main
# window: $1 is "right" (right of it) or "screen" (anywhere wholly on the screen).
capture_beside() {
    window_geometry "$main"
    local mx=$X mw=$WIDTH
    take_capture
    window_geometry "$capture"
    [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/capture-beside-$2.png"
    if [ "$1" = right ] && [ "$X" -lt $((mx + mw)) ]; then
        fail "$2: the capture window at x=$X is not right of the main window (ends at $((mx + mw)))"
    fi
    if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt 1280 ] ||
        [ $((Y + HEIGHT)) -gt 1024 ]; then
        fail "$2: the capture window ($X,$Y ${WIDTH}x$HEIGHT) is not on the screen"
    fi
    # Closed (openbox's Alt+F4): hidden, to be placed again at the next capture.
    xdotool windowactivate --sync "$capture" key alt+F4
    sleep 0.5
}

capture_beside right first-layout
xdotool windowsize --sync "$main" 1100 900
sleep 0.5
capture_beside screen 1100x900
# A double click on the title bar maximises under openbox.
window_geometry "$main"
xdotool mousemove $((X + 300)) $((Y - 10)) click --repeat 2 --delay 80 1
sleep 1
window_geometry "$main"
[ "$WIDTH" -eq 1280 ] || fail "the main window was not maximised (${WIDTH} wide)"
capture_beside screen maximised
xdotool mousemove $((X + 300)) $((Y - 10)) click --repeat 2 --delay 80 1
sleep 1

# Smaller than 800 x 600: back to at least that, with openbox and then without any manager.
for manager in openbox none; do
    if [ $manager = none ]; then
        kill "$wm_pid"
        wm_pid=""
        sleep 0.5
    fi
    xdotool windowsize "$main" 500 400
    sleep 1
    window_geometry "$main"
    if [ "$WIDTH" -lt 800 ] || [ "$HEIGHT" -lt 600 ]; then
        fail "with $manager the main window stayed at ${WIDTH}x$HEIGHT"
    fi
done

kill -0 "$app_pid" 2>/dev/null || fail "pebblecast ended"
[ $status -eq 0 ] || cat "$work/app.log"
exit $status
