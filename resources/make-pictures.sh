#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates every picture in pictures/ from tools/paint.cpp.
# Needs g++, pkg-config and the Qt 6 GUI development files (qt6-base-dev);
# the output is the same on every run.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out="$here/pictures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# shellcheck disable=SC2046
g++ -std=c++20 -O2 -fPIC -o "$work/paint" "$here/tools/paint.cpp" $(pkg-config --cflags --libs Qt6Gui)

mkdir -p "$out"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$work/paint" "$out"

# Check every size; a wrong one is a bug in paint.cpp.
status=0
check() {
    got=$(identify -format '%wx%h' "$out/$1")
    if [ "$got" != "$2" ]; then
        echo "$1: expected $2, got $got" >&2
        status=1
    fi
}
# A window picture and its version with twice the pixels.
check2() {
    check "$1.png" "$2x$3"
    check "$1@2x.png" "$(($2 * 2))x$(($3 * 2))"
}
if command -v identify >/dev/null 2>&1; then
    check2 banner 461 61
    check2 background 553 319
    check2 dialog 312 128
    check2 title 312 312
    check icon16.png 16x16
    check icon64.png 64x64
    check icon128.png 128x128
    check hand.png 32x32
    check2 btn_mulai 44 25
    check2 btn_tentang 65 25
    check2 btn_keluar 65 25
    check2 btn_caramain 65 25
    check2 play 17 16
    check2 pause 17 16
    check2 stop 17 16
    check2 notepad16 16 16
fi
[ "$status" -eq 0 ] && echo "pictures written to $out"
exit "$status"
