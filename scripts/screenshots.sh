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
TITLE="311x310+249+229"
GAME="552x398+566+229"
DIALOG="312x186+484+419"
square() { echo "$((566 + 48 + $2 * 30 + 15)) $((229 + 88 + $1 * 30 + 15))"; }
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
e2e_wait_window "Kavrisu Classic" 249 229 >/dev/null
sleep 1.5 # the fade-in
shoot screenshot-title.png "$TITLE"

e2e_click 361 441 # Mulai
e2e_wait_window "Kavrisu Classic" 566 229 >/dev/null
sleep 1.5
e2e_click 994 353 # Pilih Warna
e2e_wait_window "Kavrisu Classic" 484 419 >/dev/null
e2e_click 712 479 # Putih, to show a choice
sleep 0.5
shoot screenshot-dialog.png "$DIALOG"
e2e_click 584 479 # Hitam: the player opens
e2e_click 640 527 # OK
e2e_wait_window_gone "Kavrisu Classic" 484 419

# The player's opening move at row 3, column 5, then the computer's answer.
sleep 1
# shellcheck disable=SC2046
e2e_click $(square 3 5)
sleep 5
shoot screenshot-game.png "$GAME"

# The game screen's close ends the program.
e2e_close_window "$(e2e_find_window "Kavrisu Classic" 566 229)"
e2e_wait_exit 10
e2e_stop_x

# The game screen on a screen scaled by 2, the same opening move.
S=2
e2e_start_x 2560x2048
QT_SCALE_FACTOR=$S e2e_start_program "$program"
e2e_wait_window "Kavrisu Classic" $(scaled 249 229) >/dev/null
sleep 1.5
# shellcheck disable=SC2046
e2e_click $(scaled 361 441) # Mulai
e2e_wait_window "Kavrisu Classic" $(scaled 566 229) >/dev/null
sleep 1.5
# shellcheck disable=SC2046
e2e_click $(scaled 994 353) # Pilih Warna
e2e_wait_window "Kavrisu Classic" $(scaled 484 419) >/dev/null
# shellcheck disable=SC2046
e2e_click $(scaled 584 479) # Hitam
# shellcheck disable=SC2046
e2e_click $(scaled 640 527) # OK
e2e_wait_window_gone "Kavrisu Classic" $(scaled 484 419)
sleep 1
# shellcheck disable=SC2046
e2e_click $(scaled $(square 3 5))
sleep 5
shoot screenshot-game-2x.png "$(scaled 552)x$(scaled 398)+$(scaled 566)+$(scaled 229)"
e2e_close_window "$(e2e_find_window "Kavrisu Classic" $(scaled 566 229))"
e2e_wait_exit 10
echo "pictures written to $out"
