#!/usr/bin/env bash
# Lists every text the program shows its user in resources/translations/pebblecast.ts, the
# translation source file (French is the source language), with lupdate from Qt's Linguist
# tools. Texts are found in tr(), translate(), QT_TRANSLATE_NOOP() and, in code without Qt,
# PEBBLECAST_USER_TEXT(). Without references to lines, so that the file changes only when a
# text does.
#
# Usage: update_translations.sh [--check]
#   --check  changes nothing; fails, showing the difference, when the file is not what lupdate
#            makes of the sources now (a text added, changed or removed without a refresh).
# LUPDATE names the lupdate to run (default: Qt 5's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ts=resources/translations/pebblecast.ts
lupdate=${LUPDATE:-/usr/lib/qt5/bin/lupdate}
sources=(capture display mainwindow periphery plugin)

# Brings the file at $1 up to date with the sources.
refresh() {
    local messages
    if ! messages=$(cd "$root" && "$lupdate" -silent -no-obsolete -locations none \
        -source-language fr -I . -tr-function-alias QT_TRANSLATE_NOOP+=PEBBLECAST_USER_TEXT \
        "${sources[@]}" -ts "$1" 2>&1); then
        echo "$messages" >&2
        return 1
    fi
    # lupdate's reader does not know the digit separators (1'000) of the core's headers, which
    # hold no text for the user, and says so.
    grep -v "Unterminated C++ character" <<<"$messages" >&2 || true
}

if [ "${1:-}" = --check ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp "$root/$ts" "$work/pebblecast.ts"
    refresh "$work/pebblecast.ts"
    if ! diff -u "$root/$ts" "$work/pebblecast.ts"; then
        echo "$ts is out of date: run scripts/update_translations.sh" >&2
        exit 1
    fi
else
    refresh "$root/$ts"
fi
