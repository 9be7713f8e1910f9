#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need; quiet when all are there.
# With --run, only those that building and running the program need (./run).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qtbase5-dev libqt5svg5-dev qt5-image-formats-plugins qttranslations5-l10n qttools5-dev-tools
    libgif-dev fonts-dejavu-core python3-fontforge fontconfig
)
if [ "${1:-}" != --run ]; then
    packages+=(
        clang-format libgtest-dev libgmock-dev libbenchmark-dev
        clang libclang-rt-14-dev
        xvfb xauth xdotool xclip openbox x11-utils imagemagick
        emscripten chromium chromium-driver python3-selenium
        lintian appstream
    )
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi
