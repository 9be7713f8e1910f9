#!/usr/bin/env bash
# The real program under Xvfb, clicked with real X mouse events: types 12+7= on the keypad and
# checks that the large display shows the dots `zr480 run --lcd` gives for the same keys, then
# quits through the "Fichier" menu and checks the program ended and cleaned its temp folder.
#
# Usage: keypad_e2e.sh BIN_DIR   (the folder with pebblecast, zr480, kq30_demo.sim and
#                                 screen_lcd_check)
set -euo pipefail
bin=$(cd "$1" && pwd)
source "$(dirname "$0")/../../scripts/xvfb_session.sh"

"$bin/pebblecast" >"$work/app.log" 2>&1 &
app_pid=$!
source "$(dirname "$0")/../../scripts/e2e_pebblecast.sh"
click_keys 1 2 + 7 =

"$bin/zr480" run "$bin/kq30_demo.sim" --until-ms 1500 --lcd \
    --key 1@300 --key 2@400 --key +@500 --key 7@600 --key =@700 >"$work/expected.txt"
status=0
check_lcd "$work/expected.txt" || status=1

# Fichier > Quitter, with the mouse; the program removes its artwork from the temp folder.
if quit_from_menu "$X" "$Y"; then
    left=$(ls "$XDG_DATA_HOME/Pebblecast Quillon/temp")
    [ -z "$left" ] || { echo "left in the temp folder: $left"; status=1; }
else
    status=1
fi
[ $status -eq 0 ] || cat "$work/app.log"
exit $status
