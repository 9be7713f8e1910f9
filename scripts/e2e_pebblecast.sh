# Sourced by end-to-end scripts once pebblecast is started on Xvfb (with $bin its folder and
# $work a scratch folder): finds its main window and gives functions that act with real X
# events at the first layout (the face at scale 1).
# Sets $window, $client_x and $client_y (the client area's screen position).

# Sets X, Y, WIDTH and HEIGHT to the screen geometry of window $1 (without its frame). Read
# with xwininfo: xdotool counts a window manager's frame offset twice.
window_geometry() {
    local info
    info=$(xwininfo -id "$1")
    X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    WIDTH=$(awk '/Width:/ {print $2}' <<<"$info")
    HEIGHT=$(awk '/Height:/ {print $2}' <<<"$info")
}

# Searched again and again rather than with --sync: a window that goes during the search (the
# start-up progress window) makes xdotool fail with BadWindow.
window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name 'Pebblecast™ pour la Quillon™' 2>/dev/null |
        head -n1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
window_geometry "$window"
# The client area lies between the menu bar and the status bar, at the first size 672 pixels
# high.
status_bar_height=${status_bar_height:-$("$bin/status_bar_height")}
client_x=$X
client_y=$((Y + HEIGHT - status_bar_height - 672))
sleep 1 # the start-up wake and the first refreshes

# Key rectangles on the face at scale 1 (x, y, width, height), offset by the face's origin.
declare -A face_keys=([1]="82 496 36 28" [2]="128 498 36 28" [+]="220 490 36 29"
                      [7]="82 417 36 27" [=]="220 527 36 29")
click_keys() {
    local key kx ky kw kh
    for key in "$@"; do
        read -r kx ky kw kh <<<"${face_keys[$key]}"
        xdotool mousemove $((client_x + 5 + kx + kw / 2)) $((client_y + 42 + ky + kh / 2)) click 1
        sleep 0.3
    done
    sleep 0.5
}

# Compares the large display with the file $1 (the output of `zr480 run --lcd`), again for up to
# 10 s while they differ: a slow build may still be drawing the answer. Shows the last result.
check_lcd() {
    local tries=20
    until "$bin/screen_lcd_check" "$1" "$client_x" "$client_y" >"$work/lcd-check.txt" 2>&1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || { cat "$work/lcd-check.txt"; return 1; }
        sleep 0.5
    done
    cat "$work/lcd-check.txt"
}

# "Capturer un écran", the first button of the main window's toolbar: takes a capture and waits
# for the capture window. Sets $capture and, with X and Y, where that window is.
take_capture() {
    xdotool mousemove $((client_x + 18)) $((client_y + 18)) click 1
    capture=$(timeout 10 xdotool search --sync --onlyvisible --name "Capture d'écran" | head -n1)
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$capture")"
}

# A click in the first capture's picture selects it alone.
click_first_capture() {
    xdotool mousemove $((X + 100)) $((Y + 120)) click 1
    sleep 0.3
}

# Ctrl+S in the capture window on a capture never saved: answers the "Enregistrer sous" dialog
# with NAME, which lands in the documents folder.
save_capture_as() {
    xdotool key --clearmodifiers ctrl+s
    timeout 10 xdotool search --sync --onlyvisible --name 'Enregistrer sous' >/dev/null
    sleep 0.5
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    sleep 1
}

# Fichier > Quitter with the mouse on the main window (its top-left corner at $1, $2), then
# waits up to 5 s for the program to end. Returns 1, saying why, when it did not end or ended
# with an error; clears $app_pid when it ended.
quit_from_menu() {
    xdotool mousemove $(($1 + 25)) $(($2 + 10)) click 1
    sleep 0.5
    xdotool key --clearmodifiers Up Return
    for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "pebblecast did not quit from the menu"
        return 1
    fi
    local code=0
    wait "$app_pid" || code=$?
    app_pid=""
    [ $code -eq 0 ] || { echo "pebblecast exited with status $code"; return 1; }
}
