# Sourced by scripts that run the real program on a display of its own: makes a work folder
# ($work), starts Xvfb on a free display number (screen size $xvfb_screen, 1280x1024x24 unless
# the caller sets it) and exports DISPLAY, a private home with a Documents folder, data folder,
# runtime folder (where the program keeps its instance lock) and temp folder for the program.
# With $xvfb_window_manager set, openbox manages the windows as a desktop would. The caller
# sets $app_pid when it starts the program; every process and the work folder go when the
# script exits.
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then
        # A terminated program still saves its session: its folders go once it has ended (or
        # after 10 s, killed).
        kill "$app_pid" 2>/dev/null || true
        for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free number and writes it to fd 3.
exec 3>"$work/display"
# -noreset: the server would otherwise reset when its last client goes (a program killed
# between two starts) and refuse the next start's connection while it does.
Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work"
export QT_QPA_PLATFORM=xcb
# No D-Bus session bus either: an address that cannot be used makes Qt give up at once, where
# libdbus would otherwise try to launch a bus (and, failing, leak a buffer the leak checker of a
# sanitizer build reports).
export DBUS_SESSION_BUS_ADDRESS=disabled:
mkdir -p "$HOME/Documents"
mkdir -m 700 "$XDG_RUNTIME_DIR"
if [ -n "${xvfb_window_manager:-}" ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    # Ready once it names itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi
