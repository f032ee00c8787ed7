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
if command -v identify >/dev/null 2>&1; then
    check banner.png 461x61
    check background.png 553x319
    check dialog.png 312x128
    check title.png 312x312
    check icon16.png 16x16
    check icon64.png 64x64
    check icon128.png 128x128
    check hand.png 32x32
    check btn_mulai.png 44x25
    check btn_tentang.png 65x25
    check btn_keluar.png 65x25
    check btn_caramain.png 65x25
    check play.png 17x16
    check pause.png 17x16
    check stop.png 17x16
    check notepad16.png 16x16
fi
[ "$status" -eq 0 ] && echo "pictures written to $out"
exit "$status"
