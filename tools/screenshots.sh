#!/usr/bin/env bash
# tools/screenshots.sh — remakes the README's pictures in docs/screenshots/.
#
#   tools/screenshots.sh                 builds qalbenta_shots (release preset)
#                                        and takes the set
#   BUILD_DIR=build/x tools/screenshots.sh   uses and builds that folder instead
#   OUT=DIR tools/screenshots.sh         writes the set elsewhere
#
# Each picture is taken by qalbenta_shots from the real window on the
# offscreen platform, in a throw-away home, at Asia/Jakarta time, with no
# web service configured (so nothing is reached past loopback), and saved
# with a reduced palette to stay small. Any other scene of the tool can be
# taken by hand: build/release/qalbenta_shots --list.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${OUT:-docs/screenshots}
if [ -n "${BUILD_DIR:-}" ]; then
    build=$BUILD_DIR
    cmake --build "$build" --target qalbenta_shots -- -j"${QALBENTA_JOBS:-3}"
else
    source tools/bootstrap.sh
    install_packages
    install_node_modules
    build_preset release qalbenta_shots
    build=build/release
fi
shots=$build/qalbenta_shots

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# take NAME SCENE SIZE THEME: one picture, saved as $out/NAME.png
take() {
    local name=$1 scene=$2 size=$3 theme=$4
    if ! env -u QT_SCALE_FACTOR -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen TZ=Asia/Jakarta \
        "$shots" --out "$work/$name" --size "$size" --theme "$theme" --small --plain "$scene" \
        >"$work/$name.log" 2>&1; then
        cat "$work/$name.log" >&2
        echo "screenshots: $name ($scene) failed" >&2
        exit 1
    fi
    mv "$work/$name/$scene.png" "$out/$name.png"
    printf '%-22s %s %s %6d bytes\n' "$name.png" "$size" "$theme" "$(stat -c %s "$out/$name.png")"
}

take dashboard-light home 420x860 light
take dashboard-dark home 420x860 dark
take prayer-times prayer 420x860 light
take quran-reader quran-reader 420x860 light
take dhikr-counter zikir-counter 420x860 light
take dashboard-wide home 1280x720 light
