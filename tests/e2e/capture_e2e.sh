#!/usr/bin/env bash
# The real program under Xvfb, driven with real X events (xdotool): types 12+7= on the keypad,
# takes a screen capture with the toolbar button, zooms it in once, saves it with Ctrl+S and
# the "Enregistrer sous" dialog as e2e.png, and checks the file: a PNG of the zoomed size. Then
# quits with the capture saved, so no question is asked.
#
# Usage: capture_e2e.sh BIN_DIR   (the folder with pebblecast and kq30_demo.sim)
set -euo pipefail
bin=$(cd "$1" && pwd)
xvfb_screen=1600x1000x24
source "$(dirname "$0")/../../scripts/xvfb_session.sh"

"$bin/pebblecast" >"$work/app.log" 2>&1 &
app_pid=$!
source "$(dirname "$0")/../../scripts/e2e_pebblecast.sh"
main_x=$X
main_y=$Y
click_keys 1 2 + 7 =

take_capture
# "Zoom avant": the fourth toolbar button, under the menu bar.
xdotool mousemove $((X + 125)) $((Y + 40)) click 1
sleep 0.5
# Select the capture, then Ctrl+S: never saved, it asks for a name.
click_first_capture
save_capture_as e2e.png

status=0
png="$HOME/Documents/e2e.png"
if [ ! -f "$png" ]; then
    echo "e2e.png was not written"
    status=1
elif [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    echo "e2e.png is not a PNG"
    status=1
else
    size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$size" = "440x152" ] || { echo "e2e.png is $size, not 440x152"; status=1; }
fi

# Fichier > Quitter on the main window: everything is saved, so the program just ends.
quit_from_menu "$main_x" "$main_y" || status=1
[ $status -eq 0 ] || cat "$work/app.log"
exit $status
