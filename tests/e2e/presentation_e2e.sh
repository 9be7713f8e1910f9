#!/usr/bin/env bash
# Presentation mode in the real program under Xvfb at 1920 x 1080 with a window manager, with
# real X events. First run, with the face and the key strip: F11 fills the screen, clicks on
# the face's "7" and "=" reach the calculator (the large display shows the dots `zr480 run
# --lcd` gives for those keys), Escape gives back the window where it was. Second run, with
# "Écran seul" and "Points séparés" remembered from the settings: the same keys clicked in the
# window, then F11, and every dot of the display has the size of its place on the grid.
#
# Usage: presentation_e2e.sh BIN_DIR   (the folder with pebblecast, zr480, kq30_demo.sim and
#                                       presentation_check)
set -euo pipefail
bin=$(cd "$1" && pwd)
xvfb_screen=1920x1080x24
xvfb_window_manager=1
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
status=0

# The window's "x y width height".
geometry_now() {
    window_geometry "$window"
    echo "$X $Y $WIDTH $HEIGHT"
}
# Waits up to 5 s for the window to have this geometry.
wait_for_geometry() {
    local now=""
    for _ in $(seq 50); do
        now=$(geometry_now)
        [ "$now" = "$1" ] && return 0
        sleep 0.1
    done
    echo "window at $now, expected $1"
    return 1
}
press_in_window() {
    timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$1"
}

"$bin/pebblecast" >"$work/app.log" 2>&1 &
app_pid=$!
source "$(dirname "$0")/../../scripts/e2e_pebblecast.sh"
before=$(geometry_now)

press_in_window F11
wait_for_geometry "0 0 1920 1080" || status=1
sleep 0.5
for key in 7 =; do
    read -r key_x key_y < <("$bin/presentation_check" key "$key" face strip touching)
    xdotool mousemove "$key_x" "$key_y" click 1
    sleep 0.3
done
sleep 0.5
# After "=" nothing blinks: the display stays as it is at any time.
"$bin/zr480" run "$bin/kq30_demo.sim" --until-ms 1500 --lcd --key 7@300 --key =@400 \
    >"$work/seven.txt"
"$bin/presentation_check" lcd "$work/seven.txt" face strip touching || status=1

press_in_window Escape
wait_for_geometry "$before" || status=1
window_geometry "$window"
quit_from_menu "$X" "$Y" || status=1

# The second run starts from a calculator just switched on, at the first layout, with the
# choices of the Affichage menu as a previous run would have left them.
rm -f "$XDG_DATA_HOME/Pebblecast Quillon/current.QuillonState"
mkdir -p "$HOME/.config/Norvane Education"
printf '[display]\nseparatedDots=true\n\n[presentation]\nwithFace=false\n' \
    >"$HOME/.config/Norvane Education/pebblecast.conf"
"$bin/pebblecast" >>"$work/app.log" 2>&1 &
app_pid=$!
source "$(dirname "$0")/../../scripts/e2e_pebblecast.sh"
click_keys 7 =
press_in_window F11
wait_for_geometry "0 0 1920 1080" || status=1
sleep 0.5
"$bin/presentation_check" lcd "$work/seven.txt" alone strip apart || status=1

[ $status -eq 0 ] || cat "$work/app.log"
exit $status
