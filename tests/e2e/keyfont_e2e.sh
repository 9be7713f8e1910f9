#!/usr/bin/env bash
# The key font in the real program under Xvfb, with real X key events (xdotool): "Aide >
# Installer la police des touches" puts the font beside the user's other fonts where fontconfig
# lists it, and says so in a message box; after 1 2 + 7 =, Ctrl+A and "Édition > Copier comme
# police" offer the key-font RTF and the captions as plain text, and Ctrl+C offers the five
# key pictures as one PNG in a row. The clipboard is read back with xclip.
#
# Usage: keyfont_e2e.sh BIN_DIR   (the folder with pebblecast, kq30_demo.sim and Fonts/)
set -euo pipefail
bin=$(cd "$1" && pwd)
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
export XDG_CACHE_HOME="$work/cache"
status=0
fail() {
    echo "$*"
    status=1
}
clip() { xclip -o -selection clipboard -t "$1"; }
# Opens the menu bar's menu number $1 (0 Fichier, 1 Édition, 2 Affichage, 3 Aide) from the
# keyboard and chooses its item number $2 among the enabled ones.
choose_menu_item() {
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+f
    sleep 0.3
    for _ in $(seq "$1"); do xdotool key Right; done
    for _ in $(seq "$2"); do xdotool key Down; done
    sleep 0.2
    xdotool key Return
}

"$bin/pebblecast" >"$work/app.log" 2>&1 &
app_pid=$!
source "$(dirname "$0")/../../scripts/e2e_pebblecast.sh"
click_keys 1 2 + 7 =

choose_menu_item 3 1
if box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Police des touches$' | head -n1); then
    installed="$XDG_DATA_HOME/fonts/QuillonKeys.ttf"
    cmp -s "$installed" "$bin/Fonts/QuillonKeys.ttf" || fail "the font was not copied to $installed"
    listed=$(fc-list -f '%{file}|%{family}\n' QuillonKeys)
    grep -qxF "$installed|QuillonKeys" <<<"$listed" ||
        fail "fontconfig does not list $installed but: $listed"
    xdotool windowfocus --sync "$box" key Return
    sleep 0.3
else
    fail "no message box after Installer la police des touches"
fi

xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+a
sleep 0.2
choose_menu_item 1 1
sleep 0.5
[ "$(clip UTF8_STRING)" = "1 2 + 7 =" ] || fail "the copied plain text is \"$(clip UTF8_STRING)\""
expected_rtf='{\rtf1\ansi\deff0 {\fonttbl {\f0 QuillonKeys;}}\f0\fs24 QRTDZ}'
[ "$(clip text/rtf)" = "$expected_rtf" ] || fail "the copied RTF is $(clip text/rtf)"

xdotool key --clearmodifiers ctrl+c
sleep 0.5
clip image/png >"$work/row.png" || fail "the copied pictures offer no image/png"
size=$(od -An -tu1 -j16 -N8 "$work/row.png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
[ "$size" = "$((5 * 69 + 4 * 6))x54" ] || fail "the picture of the five keys is $size"

[ $status -eq 0 ] || cat "$work/app.log"
exit $status
