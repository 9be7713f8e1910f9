#!/usr/bin/env bash
# The install as a user gets it: `cmake --install` into a temporary prefix, then the installed
# pebblecast --version, zr480 run on the installed demo firmware and pebblecast itself started
# offscreen for a second (it finds its plug-in and the demo firmware in the install, and saves
# the demo's state when asked to end); the same again once the prefix is moved elsewhere.
# Also checks the installed AppStream file, the menu entry and the manual pages.
#
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $1"; status=1; }

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }

# The installed programs at PREFIX, which must not reach back into the build tree.
check_prefix() {
    local prefix=$1 where=$2
    local out code
    out=$("$prefix/bin/pebblecast" --version) || fail "$where: pebblecast --version failed"
    [ "$out" = "pebblecast $version" ] || fail "$where: pebblecast --version says '$out'"
    out=$("$prefix/bin/zr480" run "$prefix/lib/pebblecast/kq30_demo.sim" --until-ms 1500 --lcd \
        --key 1@300 --key +@400 --key 2@500 --key =@600) || fail "$where: zr480 run failed"
    [ "$(grep -c . <<<"$out")" -eq 18 ] || fail "$where: zr480 run --lcd printed: $out"

    # A home of its own: the state file of the demo firmware appears only when the program
    # recognised the installed demo as its own and ran it.
    local home="$work/home-$where"
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    HOME=$home XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=offscreen \
        "$prefix/bin/pebblecast" >"$work/app.log" 2>&1 &
    local pid=$!
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "$where: pebblecast ended within a second: $(cat "$work/app.log")"
    kill -TERM "$pid" 2>/dev/null || true
    code=0
    wait "$pid" || code=$?
    [ "$code" -eq 0 ] || fail "$where: pebblecast ended with status $code: $(cat "$work/app.log")"
    [ -s "$home/data/Pebblecast Quillon/current.QuillonState" ] ||
        fail "$where: no state file for the demo firmware: $(cat "$work/app.log")"
    [ ! -s "$work/app.log" ] || fail "$where: pebblecast complained: $(cat "$work/app.log")"
}

check_prefix "$work/first" installed
mv "$work/first" "$work/moved"
check_prefix "$work/moved" moved

share=$work/moved/share
appstreamcli validate --no-net "$share/metainfo/fr.norvane.Pebblecast.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || fail "appstreamcli: $(cat "$work/appstream.log")"
desktop=$share/applications/fr.norvane.Pebblecast.desktop
grep -qx 'Exec=pebblecast %f' "$desktop" || fail "the menu entry does not open a given file"
grep -qx 'Categories=Education;Math;Science;' "$desktop" || fail "the menu entry's categories"
for size in 16 24 32 48 64 128 256 512; do
    [ -s "$share/icons/hicolor/${size}x$size/apps/pebblecast.png" ] || fail "no ${size}px icon"
done
[ -s "$share/icons/hicolor/scalable/apps/pebblecast.svg" ] || fail "no SVG icon"

# The zr480 manual page names every subcommand and every option its --help lists.
manual=$(zcat "$share/man/man1/zr480.1.gz" | sed 's/\\-/-/g')
for command in asm dis run bench drive; do
    grep -q "^\.SS $command\$" <<<"$manual" || fail "zr480(1) has no section for $command"
    for option in $("$work/moved/bin/zr480" "$command" --help | grep -oE '^ +--?[a-z-]+' || true); do
        grep -qe "$option" <<<"$manual" || fail "zr480(1) does not name $command $option"
    done
done
zcat "$share/man/man1/pebblecast.1.gz" | grep -q 'firmware' || fail "pebblecast(1) lacks --firmware"

exit $status
