#!/usr/bin/env bash
# A lesson in the real program under Xvfb with openbox, with real X events: a key sequence
# opened through "Fichier > Ouvrir une séquence…" (the file dialog typed into), the "Leçon"
# window appears, Page Down and Right arrow (a presentation remote's keys) press its keys one
# by one, and the large display then shows the dots `zr480 run --keys-file` gives for the same
# file; "Édition > Copier l'écran" puts the screen on the X clipboard as a picture.
#
# Usage: lesson_e2e.sh BIN_DIR   (the folder with pebblecast, zr480, kq30_demo.sim,
#                                 screen_lcd_check and status_bar_height)
set -euo pipefail
bin=$(cd "$1" && pwd)
xvfb_window_manager=1
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
status=0

"$bin/pebblecast" >"$work/app.log" 2>&1 &
app_pid=$!
source "$(dirname "$0")/../../scripts/e2e_pebblecast.sh"
activate() { timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true; }

lesson="$work/douze-plus-sept.txt"
printf '# 12 + 7\n1\n2\n+\n7\n=\n' >"$lesson"

# Fichier > Ouvrir une séquence… (the third command), then the file's path in the dialog.
activate
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key Down Down Return
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 "$lesson"
xdotool key Return
panel=""
for _ in $(seq 50); do
    panel=$(xdotool search --onlyvisible --name '^Leçon$' 2>/dev/null | head -n1) || true
    [ -n "$panel" ] && break
    sleep 0.1
done
[ -n "$panel" ] || { echo "no Leçon window"; status=1; }

for key in Next Right Next Right Next; do
    activate
    xdotool key "$key"
    sleep 0.4
done
"$bin/zr480" run "$bin/kq30_demo.sim" --until-ms 1500 --lcd --keys-file "$lesson" \
    --key-pace 200 >"$work/expected.txt"
check_lcd "$work/expected.txt" || status=1

# Édition > Copier l'écran, with the mouse: the menu's title, then its last command.
activate
xdotool mousemove $((X + 90)) $((Y + 12)) click 1
sleep 0.6
xdotool mousemove $((X + 137)) $((Y + 140)) click 1
sleep 1
targets=$(xclip -selection clipboard -t TARGETS -o 2>&1 || true)
grep -qx 'image/bmp' <<<"$targets" || { echo "no picture on the clipboard: $targets"; status=1; }

[ $status -eq 0 ] || cat "$work/app.log"
exit $status
