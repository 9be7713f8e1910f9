#!/usr/bin/env bash
# State-file failures in the real program under Xvfb, answered with real X key events:
# - a state file that cannot be read (here a folder stands at its place) is told in a box at
#   start-up, and the window opens anyway;
# - a save that fails at close asks "Réessayer", "Enregistrer sous…" or "Quitter sans
#   enregistrer", and each choice does what it says: the file saved once the cause is gone,
#   saved in another file named in the file dialog, or nothing written and the program ended;
# - with a full disk at start-up (a full tmpfs as the data folder, where the system lets us
#   mount one) the keypad face and its red keys look as on a normal start, and the close asks
#   what to do with the state that cannot be saved.
#
# Usage: state_e2e.sh BIN_DIR   (the folder with pebblecast, kq30_demo.sim and screen_grab)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(dirname "$0")
source "$here/../../scripts/xvfb_session.sh"
find_window=$here/../../scripts/e2e_pebblecast.sh
data="$XDG_DATA_HOME/Pebblecast Quillon"
state="$data/current.QuillonState"
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# Waits up to 10 s for a visible window titled exactly $1 that is not the main window, and
# gives it the keyboard; sets $box.
await_box() {
    box=""
    for _ in $(seq 100); do
        box=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$window" | head -n1) || true
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || return 1
    sleep 0.5
    xdotool windowfocus --sync "$box"
}
# Waits up to 5 s for the program to end; sets $code to its exit status (-1: still running).
await_end() {
    code=-1
    for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && return
    code=0
    wait "$app_pid" || code=$?
    app_pid=""
}
# Closes the main window with Ctrl+Q and answers the failed save with the keys of $1 (Return:
# "Réessayer", the default; Tab space: "Enregistrer sous…"; Tab Tab space: "Quitter sans
# enregistrer").
close_and_answer() {
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
    await_box Pebblecast || { fail "no question at close"; return; }
    # shellcheck disable=SC2086
    xdotool key --clearmodifiers $1
}
# Starts the program with a folder where the state file should be, finds its main window (the
# start-up box has the same title: the main window is the tall one) and dismisses the box.
start_with_unreadable_state() {
    rm -rf "$state"
    mkdir -p "$state"
    "$bin/pebblecast" >>"$work/app.log" 2>&1 &
    app_pid=$!
    window=""
    for _ in $(seq 200); do
        for w in $(xdotool search --onlyvisible --name 'Pebblecast™ pour la Quillon™' 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$w")"
            [ "$HEIGHT" -ge 600 ] && window=$w
        done
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { fail "no main window"; return; }
    if await_box 'Pebblecast™ pour la Quillon™'; then
        xdotool key Return
    else
        fail "no start-up box for the unreadable state file"
    fi
}
# The keys of the face on the screen into $1: the face (292 x 620 at the first layout) below
# its display, whose blinking cursor would make two grabs differ.
face() {
    "$bin/screen_grab" $((client_x + 5)) $((client_y + 42 + 200)) 292 420 "$1"
}

echo "== a normal start: the keys, plain and with 7 in red"
"$bin/pebblecast" >>"$work/app.log" 2>&1 &
app_pid=$!
source "$find_window"
face "$work/plain.png"
click_keys 7
face "$work/seven.png"
quit_from_menu "$X" "$Y" || fail "the normal start did not quit"

echo "== unreadable at start-up; Enregistrer sous… at close"
start_with_unreadable_state
close_and_answer "Tab space"
if await_box "Enregistrer l'état de la calculatrice sous"; then
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$HOME/Documents/sauvegarde.QuillonState"
    xdotool key Return
    await_box Pebblecast && xdotool key Return
else
    fail "no file dialog"
fi
await_end
[ "$code" -eq 0 ] || fail "Enregistrer sous…: exit status $code"
[ "$(stat -c %s "$HOME/Documents/sauvegarde.QuillonState" 2>/dev/null)" = 34816 ] ||
    fail "Enregistrer sous… saved no state file"

echo "== Réessayer once the folder is gone"
start_with_unreadable_state
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
if await_box Pebblecast; then
    rmdir "$state"
    xdotool key Return
fi
await_end
[ "$code" -eq 0 ] || fail "Réessayer: exit status $code"
[ "$(stat -c %s "$state" 2>/dev/null)" = 34816 ] || fail "Réessayer saved no state file"

echo "== Quitter sans enregistrer"
start_with_unreadable_state
close_and_answer "Tab Tab space"
await_end
[ "$code" -eq 0 ] || fail "Quitter sans enregistrer: exit status $code"
[ -d "$state" ] && [ -z "$(find "$data" -maxdepth 1 -type f)" ] ||
    fail "Quitter sans enregistrer wrote something"

echo "== a full disk at start-up"
full="$work/full"
mkdir -p "$full"
if unshare -m --propagation private true 2>/dev/null; then
    export XDG_DATA_HOME="$full"
    # In a mount namespace of its own, the data folder is a small tmpfs filled to the brim.
    unshare -m --propagation private bash -c '
        mount -t tmpfs -o size=128k tmpfs "$1" || exit 3
        dd if=/dev/zero of="$1/filler" bs=4k >/dev/null 2>&1
        exec "$2/pebblecast"' full "$full" "$bin" >>"$work/app.log" 2>&1 &
    app_pid=$!
    source "$find_window"
    face "$work/full-plain.png"
    click_keys 7
    face "$work/full-seven.png"
    "$bin/images_equal" "$work/plain.png" "$work/full-plain.png" ||
        fail "the keys differ with a full disk"
    "$bin/images_equal" "$work/seven.png" "$work/full-seven.png" ||
        fail "the keys with 7 in red differ with a full disk"
    close_and_answer "Tab Tab space"
    await_end
    [ "$code" -eq 0 ] || fail "full disk: exit status $code"
else
    echo "SKIP: no mount namespace here to make a full disk"
fi

[ $status -eq 0 ] || cat "$work/app.log"
exit $status
