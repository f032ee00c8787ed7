#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's pictures of the three windows: the title window, the
# colour dialog and the game screen with a game running. Runs the given
# program in a private X server (no window manager, so each picture is the
# window's client area) and writes docs/screenshot-title.png,
# docs/screenshot-dialog.png and docs/screenshot-game.png, then the game
# screen once more on a screen scaled by 2: docs/screenshot-game-2x.png.
#
# Usage: scripts/screenshots.sh PATH-TO-PROGRAM
# Needs Xvfb, xdotool and ImageMagick; builds nothing itself.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
program=$(readlink -f "${1:?usage: $0 PATH-TO-PROGRAM}")
out="$root/docs"
# shellcheck source=../tests/e2e/lib.sh
. "$root/tests/e2e/lib.sh"

# Window places (client areas) and screen points of the controls used.
# Crops and points from the program's window geometry (lib.sh); the colour
# dialog is centred on the 1280 x 1024 screen.
DIALOG_X=$(((1280 - DIALOG_W) / 2)) DIALOG_Y=$(((1024 - DIALOG_H) / 2))
TITLE="${TITLE_W}x${TITLE_H}+${TITLE_X}+${TITLE_Y}"
GAME="${MAIN_W}x${MAIN_H}+${MAIN_X}+${MAIN_Y}"
DIALOG="${DIALOG_W}x${DIALOG_H}+${DIALOG_X}+${DIALOG_Y}"
square() { echo "$((BOARD_X + $2 * SQUARE + SQUARE / 2)) $((BOARD_Y + $1 * SQUARE + SQUARE / 2))"; }
# The same on a screen scaled by S: every number times S.
S=1
scaled() {
    local n out=()
    for n in "$@"; do out+=($((n * S))); done
    echo "${out[@]}"
}

shoot() { import -window root -crop "$2" +repage "$out/$1" || e2e_fail "cannot write $out/$1"; }

mkdir -p "$out"
e2e_start_x
e2e_start_program "$program"
e2e_wait_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y" >/dev/null
sleep 1.5 # the fade-in
shoot screenshot-title.png "$TITLE"

# shellcheck disable=SC2046
e2e_click $(e2e_centre TITLE_MULAI)
e2e_wait_window "Kavrisu Classic" "$MAIN_X" "$MAIN_Y" >/dev/null
sleep 1.5
# shellcheck disable=SC2046
e2e_click $(e2e_centre PILIHWARNA)
e2e_wait_window "Kavrisu Classic" "$DIALOG_X" "$DIALOG_Y" >/dev/null
# shellcheck disable=SC2046
e2e_click $(e2e_centre DIALOG_PUTIH "$DIALOG_X" "$DIALOG_Y") # to show a choice
sleep 0.5
shoot screenshot-dialog.png "$DIALOG"
# shellcheck disable=SC2046
e2e_click $(e2e_centre DIALOG_HITAM "$DIALOG_X" "$DIALOG_Y") # the player opens
# shellcheck disable=SC2046
e2e_click $(e2e_centre DIALOG_OK "$DIALOG_X" "$DIALOG_Y")
e2e_wait_window_gone "Kavrisu Classic" "$DIALOG_X" "$DIALOG_Y"

# The player's opening move at row 3, column 5, then the computer's answer.
sleep 1
# shellcheck disable=SC2046
e2e_click $(square 3 5)
sleep 5
shoot screenshot-game.png "$GAME"

# The game screen's close ends the program.
e2e_close_window "$(e2e_find_window "Kavrisu Classic" "$MAIN_X" "$MAIN_Y")"
e2e_wait_exit 10
e2e_stop_x

# The game screen on a screen scaled by 2, the same opening move.
S=2
e2e_start_x 2560x2048
QT_SCALE_FACTOR=$S e2e_start_program "$program"
# shellcheck disable=SC2046
e2e_wait_window "Kavrisu Classic" $(scaled "$TITLE_X" "$TITLE_Y") >/dev/null
sleep 1.5
# shellcheck disable=SC2046
e2e_click $(scaled $(e2e_centre TITLE_MULAI))
# shellcheck disable=SC2046
e2e_wait_window "Kavrisu Classic" $(scaled "$MAIN_X" "$MAIN_Y") >/dev/null
sleep 1.5
# shellcheck disable=SC2046
e2e_click $(scaled $(e2e_centre PILIHWARNA))
# The dialog is centred on the scaled screen.
DIALOG2_X=$(((2560 - 2 * DIALOG_W) / 2)) DIALOG2_Y=$(((2048 - 2 * DIALOG_H) / 2))
e2e_wait_window "Kavrisu Classic" "$DIALOG2_X" "$DIALOG2_Y" >/dev/null
centre2() { local x y; read -r x y <<<"$(e2e_centre "$1")"; echo "$((DIALOG2_X + 2 * x)) $((DIALOG2_Y + 2 * y))"; }
# shellcheck disable=SC2046
e2e_click $(centre2 DIALOG_HITAM)
# shellcheck disable=SC2046
e2e_click $(centre2 DIALOG_OK)
e2e_wait_window_gone "Kavrisu Classic" "$DIALOG2_X" "$DIALOG2_Y"
sleep 1
# shellcheck disable=SC2046
e2e_click $(scaled $(square 3 5))
sleep 5
shoot screenshot-game-2x.png "$(scaled "$MAIN_W")x$(scaled "$MAIN_H")+$(scaled "$MAIN_X")+$(scaled "$MAIN_Y")"
# shellcheck disable=SC2046
e2e_close_window "$(e2e_find_window "Kavrisu Classic" $(scaled "$MAIN_X" "$MAIN_Y"))"
e2e_wait_exit 10
echo "pictures written to $out"
