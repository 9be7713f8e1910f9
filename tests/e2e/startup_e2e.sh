#!/usr/bin/env bash
# Starting the program the ways a user may get wrong: without any display (one French line,
# status 2; --help and --version still work), with a bad command line (French errors, status
# 2), and a second time while it runs, under openbox: the second copy ends and the first one's
# window comes to the front, un-minimised and focused, from behind another program's window.
# With SHOTS set to a folder, a screenshot of the window brought forward is kept there.
#
# Usage: startup_e2e.sh BIN_DIR   (the folder with pebblecast, kq30_demo.sim and drop_target)
set -euo pipefail
bin=$(cd "$1" && pwd)
status=0
fail() { echo "FAIL: $1"; status=1; }

# Runs pebblecast with the arguments after "--" and the environment changes before it; sets
# $code, $out and $err.
run() {
    local env_args=()
    while [ "$1" != -- ]; do env_args+=("$1"); shift; done
    shift
    code=0
    env "${env_args[@]}" "$bin/pebblecast" "$@" >"$scratch/out" 2>"$scratch/err" || code=$?
    out=$(cat "$scratch/out")
    err=$(cat "$scratch/err")
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== without a display"
no_display=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
for case in "unset" "gone"; do
    if [ "$case" = unset ]; then run "${no_display[@]}" --; else run -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9871 --; fi
    [ "$code" -eq 2 ] || fail "$case display: status $code, not 2"
    [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "$case display: not one line: $err"
    grep -q "affichage graphique" <<<"$err" && grep -q "xvfb-run" <<<"$err" ||
        fail "$case display: not the French line naming xvfb-run: $err"
done
run "${no_display[@]}" -- --version
[ "$code" -eq 0 ] && grep -q '^pebblecast [0-9]' <<<"$out" || fail "--version without a display: $code $out $err"
run "${no_display[@]}" -- --help
[ "$code" -eq 0 ] && grep -q '^Utilisation : ' <<<"$out" || fail "--help without a display: $code $out $err"

echo "== French command-line errors"
# arguments | what stderr must say
while IFS='|' read -r arguments expected; do
    # shellcheck disable=SC2086
    run "${no_display[@]}" -- $arguments
    [ "$code" -eq 2 ] || fail "'$arguments': status $code, not 2"
    grep -qF "$expected" <<<"$err" || fail "'$arguments': '$err' does not say '$expected'"
    grep -qE "Unknown|Missing|Unexpected" <<<"$err" && fail "'$arguments': English: $err"
done <<'CASES'
--foo|Option inconnue : « foo ».
-x -y|Options inconnues : x, y.
--firmware|Valeur manquante après « --firmware ».
--version=2|Valeur inattendue après « --version ».
a.sim b.sim|Argument inattendu : b.sim
--firmware a.sim b.sim|Argument inattendu : b.sim
CASES

echo "== a second launch brings the window forward"
xvfb_window_manager=1
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
"$bin/pebblecast" >"$work/app.log" 2>&1 &
app_pid=$!
source "$(dirname "$0")/../../scripts/e2e_pebblecast.sh"
[ -n "$window" ] || { echo "no window"; exit 1; }
main=$window

# Launches a second copy and checks what it says and that the first window is in front.
second_launch() {
    local code=0
    timeout 20 "$bin/pebblecast" >"$work/second.log" 2>&1 || code=$?
    [ "$code" -eq 0 ] || fail "$1: the second copy ended with status $code"
    grep -q 'déjà ouvert ; sa fenêtre passe devant' "$work/second.log" ||
        fail "$1: the second copy says: $(cat "$work/second.log")"
    local active=""
    for _ in $(seq 30); do
        active=$(xdotool getactivewindow 2>/dev/null) || true
        [ "$active" = "$main" ] && break
        sleep 0.1
    done
    [ "$active" = "$main" ] || fail "$1: the active window is $active, not the main window $main"
    xwininfo -id "$main" | grep -q 'IsViewable' || fail "$1: the main window is not shown"
    kill -0 "$app_pid" || fail "$1: the first copy ended"
}

# Minimised: asked again until the window manager has done it, since a window still settling
# after its start can come back once.
for _ in $(seq 20); do
    timeout 5 xdotool windowminimize --sync "$main" >/dev/null 2>&1 || true
    xwininfo -id "$main" | grep -q 'IsViewable' || break
    sleep 0.25
done
xwininfo -id "$main" | grep -q 'IsViewable' && fail "the window did not minimise"
second_launch minimised

# Behind another program's window, which has the focus.
"$bin/drop_target" "$work/drop" >/dev/null 2>&1 &
other_pid=$!
other=$(timeout 10 xdotool search --sync --onlyvisible --pid "$other_pid" | head -n1)
xdotool windowmove --sync "$other" 100 100 windowactivate --sync "$other"
[ "$(xdotool getactivewindow)" = "$other" ] || fail "the other window did not take the focus"
second_launch behind
[ -n "${SHOTS:-}" ] && import -window root "$SHOTS/second-launch.png"
kill "$other_pid"

exit $status
