#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The title window in a real X server: the program starts on it at its place
# and writes the music file beside itself, Mulai opens the game screen, a
# move is played and answered, and Keluar answered Yes fades the title window
# out and ends the program with status 0, silently. A second run, from a copy
# of the program where no music file can be written, plays the same way without music and ends through the title
# window's close box in the middle of the game.
#
# Usage: title_window.test.sh PATH-TO-PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/lib.sh"

program=$(readlink -f "${1:?usage: $0 PATH-TO-PROGRAM}")
track="$here/../../resources/music/kavrisu.mp3"

# Screen points, from the program's window geometry (lib.sh); the colour
# dialog is centred on the 1280 x 1024 screen.
MULAI=$(e2e_centre TITLE_MULAI)
KELUAR=$(e2e_centre TITLE_KELUAR)
PILIH_WARNA=$(e2e_centre PILIHWARNA)
DIALOG_X=$(((1280 - DIALOG_W) / 2)) DIALOG_Y=$(((1024 - DIALOG_H) / 2))
DIALOG_OK=$(e2e_centre DIALOG_OK "$DIALOG_X" "$DIALOG_Y")
# Centre of the board square at row R, column C.
square() { echo "$((BOARD_X + $2 * SQUARE + SQUARE / 2)) $((BOARD_Y + $1 * SQUARE + SQUARE / 2))"; }

pixel_differs() { [ "$(e2e_pixel "$1" "$2")" != "$3" ]; }

# The title window's opacity property (0xffffffff is opaque), or "none".
opacity() {
    xprop -id "$1" _NET_WM_WINDOW_OPACITY 2>/dev/null |
        sed -n 's/.*= *\([0-9]*\).*/\1/p' | grep . || echo none
}

# Opens the game screen, starts a game as black and plays the opening move at
# row 3, column 5; the computer answers on one of the three squares it can,
# and the player moves again.
play_one_move() {
    # shellcheck disable=SC2086
    e2e_click $MULAI
    e2e_wait_window "Kavrisu Classic" "$MAIN_X" "$MAIN_Y" >/dev/null
    sleep 1 # the game screen's fade-in
    # shellcheck disable=SC2086
    e2e_click $PILIH_WARNA
    e2e_wait_window "Kavrisu Classic" "$DIALOG_X" "$DIALOG_Y" >/dev/null
    # shellcheck disable=SC2086
    e2e_click $DIALOG_OK
    e2e_wait_window_gone "Kavrisu Classic" "$DIALOG_X" "$DIALOG_Y"

    local replies=("3 4" "3 6" "5 6") points=() r
    for r in "${replies[@]}"; do
        # shellcheck disable=SC2086
        points+=($(square $r))
    done
    # The opening's white disc at row 5, column 4 stays white after the
    # player's move: the computer's disc looks the same.
    local white
    # shellcheck disable=SC2046
    white=$(e2e_pixel $(square 5 4))
    local p0
    p0=$(square 3 5)
    local empty
    empty=$(e2e_pixel $p0)
    # shellcheck disable=SC2086
    e2e_click $p0
    # shellcheck disable=SC2086
    e2e_wait_for 15 pixel_differs $p0 "$empty" || e2e_fail "the player's move was not drawn"
    local deadline=$((SECONDS + 30))
    local seen
    while seen=$(e2e_pixels "${points[@]}") && ! grep -qx "$white" <<<"$seen"; do
        [ "$SECONDS" -ge "$deadline" ] && e2e_fail "the computer did not answer"
        sleep 0.2
    done

    # A second move, legal after each of the answers: after 3,4 the square
    # 3,3; after 3,6 the square 4,6; after 5,6 the square 6,6.
    local answer next
    answer=$(grep -nx "$white" <<<"$seen" | head -n1 | cut -d: -f1)
    case $answer in
    1) next=$(square 3 3) ;;
    2) next=$(square 4 6) ;;
    *) next=$(square 6 6) ;;
    esac
    # shellcheck disable=SC2086
    empty=$(e2e_pixel $next)
    # A click before the player's turn has begun is not taken: try again.
    local try
    for try in 1 2 3 4; do
        sleep 1
        # shellcheck disable=SC2086
        e2e_click $next
        # shellcheck disable=SC2086
        e2e_wait_for 5 pixel_differs $next "$empty" && break
        [ "$try" -eq 4 ] && e2e_fail "the second move was not drawn"
    done
    e2e_screenshot game >/dev/null
}

e2e_start_x

# --- A normal start, with music ------------------------------------------
rm -f "$(dirname "$program")/Kavrisu.mp3"
e2e_start_program "$program"
title=$(e2e_wait_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y")
e2e_wait_for 10 test -s "$(dirname "$program")/Kavrisu.mp3" ||
    e2e_fail "no music file beside the program"
sleep 1 # the fade-in
e2e_screenshot title >/dev/null

play_one_move
e2e_running || e2e_fail "the program ended during the game"

# Keluar, answered with Return: Yes is the default.
# shellcheck disable=SC2086
e2e_click $KELUAR
sleep 0.5
e2e_screenshot question >/dev/null
e2e_key Return
asked=$SECONDS
# The fade-out takes 52 steps of 15 ms: the program is still there for a
# while, and the window's opacity is seen going down.
seen_translucent=""
while e2e_running; do
    o=$(opacity "$title")
    if [ "$o" != none ] && [ "$o" != 4294967295 ]; then seen_translucent=$o; fi
    [ $((SECONDS - asked)) -gt 20 ] && break
    sleep 0.02
done
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_quiet
[ -n "$seen_translucent" ] || e2e_fail "the title window did not fade out"
cmp -s "$track" "$(dirname "$program")/Kavrisu.mp3" ||
    e2e_fail "the music file beside the program is not the track"
e2e_log "run with music: ok (faded through opacity $seen_translucent)"

# --- No music possible, the title window's close box mid-game ----------------
mkdir -p "$E2E_DIR/prog/Kavrisu.mp3"
cp "$program" "$E2E_DIR/prog/kavrisu"
touch "$E2E_DIR/plain-file"
XDG_CACHE_HOME="$E2E_DIR/plain-file/cache" e2e_start_program "$E2E_DIR/prog/kavrisu"
title=$(e2e_wait_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y")
sleep 1
play_one_move
e2e_running || e2e_fail "the program without music ended during the game"
e2e_close_window "$title"
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_quiet
[ -d "$E2E_DIR/prog/Kavrisu.mp3" ] || e2e_fail "the folder in the music file's place was touched"
e2e_log "run without music: ok"
