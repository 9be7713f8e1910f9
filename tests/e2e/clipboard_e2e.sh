#!/usr/bin/env bash
# Copy and drag of pictures in the real program under Xvfb, with real X events (xdotool) and
# real receivers: types 12+7=, drags the face display onto another program's window
# (drop_target), once cancelled with the right button and once dropped, and checks what it
# received; takes a screen capture and copies it with Ctrl+C, then copies the whole key-press
# history with Ctrl+A Ctrl+C, reading the clipboard back with xclip each time. The pictures are checked against the capture saved as a PNG file, and the
# HTML and RTF against the temporary PNG files they point at or embed.
#
# Usage: clipboard_e2e.sh BIN_DIR   (the folder with pebblecast, kq30_demo.sim, drop_target
#                                   and images_equal)
set -euo pipefail
bin=$(cd "$1" && pwd)
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
mkdir -p "$work/drop"
exports="$TMPDIR/Pebblecast"
status=0
fail() {
    echo "$*"
    status=1
}
clip() { xclip -o -selection clipboard -t "$1"; }

"$bin/pebblecast" >"$work/app.log" 2>&1 &
app_pid=$!
source "$(dirname "$0")/../../scripts/e2e_pebblecast.sh"
click_keys 1 2 + 7 =

# The face display (220 x 76 at the first layout, at 42, 149 in the client area), dragged onto
# the drop target.
"$bin/drop_target" "$work/drop" &
target_pid=$!
timeout 10 xdotool search --sync --onlyvisible --name 'drop target' >/dev/null
# Drags the face display over the drop target and keeps the left button down.
drag_display_to_target() {
    xdotool mousemove $((client_x + 152)) $((client_y + 187)) mousedown 1
    for step in $(seq 1 12); do
        xdotool mousemove $((client_x + 152 + step * (1050 - client_x - 152) / 12)) \
            $((client_y + 187 + step * (250 - client_y - 187) / 12))
        sleep 0.05
    done
    sleep 0.3
}
# The right button cancels: releasing the left one then drops nothing.
drag_display_to_target
xdotool mousedown 3
sleep 0.2
xdotool mouseup 3 mouseup 1
sleep 0.5
[ -f "$work/drop/formats.txt" ] && fail "a drag cancelled with the right button was dropped"
drag_display_to_target
xdotool mouseup 1
for _ in $(seq 50); do kill -0 "$target_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$target_pid" 2>/dev/null; then
    kill "$target_pid"
    fail "the drag of the display was not dropped"
fi
drop_item() { # the data of a dropped format
    local n
    n=$(grep -nx -F "$1" "$work/drop/formats.txt" | head -n1 | cut -d: -f1)
    [ -n "$n" ] && cat "$work/drop/$((n - 1)).data"
}
if [ -f "$work/drop/formats.txt" ]; then
    drop_item image/png >"$work/drag.png" || fail "the drag offered no image/png"
    drop_item image/bmp >"$work/drag.bmp" || fail "the drag offered no image/bmp"
    dropped=$(drop_item text/uri-list | tr -d '\r' | head -n1)
    case "$dropped" in
        "file://$exports/drop"*.png) cmp -s "${dropped#file://}" "$work/drag.png" ||
            fail "the dropped file $dropped is not the drag's PNG" ;;
        *) fail "the dropped file is $dropped" ;;
    esac
    drop_item text/html | grep -q "^<html><img src=\"file://$exports/tmp[0-9]*\.png\"" ||
        fail "the drag's HTML does not point at a tmp file"
    drop_item 'HTML Format' | head -n1 | grep -q '^Version:0.9' || fail "no HTML Format document"
    "$bin/images_equal" "$work/drag.png" "$work/drag.bmp" || fail "the drag's BMP is not its PNG"
fi

# "Capturer un écran", then Ctrl+C in the capture window on the capture it selected.
take_capture
click_first_capture
xdotool key --clearmodifiers ctrl+c
sleep 0.5
clip TARGETS >"$work/targets.txt" || true
grep -qx image/png "$work/targets.txt" || fail "a copied capture offers no image/png"
grep -qx text/rtf "$work/targets.txt" && fail "one copied capture offers RTF"
clip image/png >"$work/copy.png" || fail "cannot read image/png"
clip text/html >"$work/copy.html" || fail "cannot read text/html"
# The capture saved as a file, to compare with.
save_capture_as saved.png
saved="$HOME/Documents/saved.png"
"$bin/images_equal" "$work/copy.png" "$saved" || fail "the copied PNG is not the capture"
tmp=$(grep -o "file://$exports/tmp[0-9]*\.png" "$work/copy.html" | head -n1)
[ -n "$tmp" ] || fail "the copied HTML does not point at a tmp file: $(cat "$work/copy.html")"
[ -z "$tmp" ] || "$bin/images_equal" "${tmp#file://}" "$saved" || fail "the tmp file is not the capture"
# The display dragged at its shown size has no black frame: only its inside is the capture's.
"$bin/images_equal" --inner "$work/drag.png" "$saved" || fail "the dragged display is not the capture's picture"
"$bin/images_equal" "$work/drag.png" "$saved" 2>/dev/null && fail "the dragged display has a black frame"

# The whole history: Ctrl+A, Ctrl+C in the main window.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+a
sleep 0.2
xdotool key --clearmodifiers ctrl+c
sleep 0.5
clip text/rtf >"$work/history.rtf" || fail "cannot read the history's text/rtf"
clip text/html >"$work/history.html" || fail "cannot read the history's text/html"
python3 - "$work/history.rtf" "$work/history.html" "$exports" <<'PY' || status=1
import re, sys
rtf = open(sys.argv[1], 'rb').read()
html = open(sys.argv[2]).read()
pictures = re.findall(rb'\{\\pict\\pngblip\r\n([0-9a-f\r\n]*)\}', rtf)
files = re.findall(r'<img src="file://([^"]*)" alt="Border" align="bottom"/>', html)
problems = []
if not rtf.startswith(b'{\\rtf1{\\pict') or not rtf.endswith(b'}}'):
    problems.append('the RTF is not a document of pictures')
if len(pictures) != 5 or len(files) != 5:
    problems.append(f'{len(pictures)} RTF pictures and {len(files)} HTML images for 5 entries')
for hexed, path in zip(pictures, files):
    png = open(path, 'rb').read()
    lines = hexed.split(b'\r\n')
    if bytes.fromhex(b''.join(lines).decode()) != png:
        problems.append(f'the RTF picture is not {path}')
    if any(len(line) != 128 for line in lines[:-1]):
        problems.append('an RTF hex line is not 64 bytes')
    if png[16:24] != (69).to_bytes(4, 'big') + (54).to_bytes(4, 'big'):
        problems.append(f'{path} is not 69 x 54')
print('\n'.join(problems))
sys.exit(1 if problems else 0)
PY

[ $status -eq 0 ] || cat "$work/app.log"
exit $status
