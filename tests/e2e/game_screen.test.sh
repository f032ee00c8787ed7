#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The game screen in a real X server: opened from the title window, games
# started through the colour dialog and played by clicking squares, the board
# checked pixel by pixel after every move, a game quit and another started,
# and the program ended by the close box (which a message box holds off while
# it is open) and by Keluar, each time with status 0 and nothing printed.
# Usage: game_screen.test.sh PROGRAM
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PROGRAM=${1:?usage: game_screen.test.sh PROGRAM}

# Screen places, from the program's window geometry (lib.sh).
PILIH_WARNA=$(e2e_centre PILIHWARNA)
KELUAR=$(e2e_centre MAIN_KELUAR)
TURN_LABEL=$(e2e_centre PESAN)
# The colour dialog is centred on the 1280 x 1024 screen.
DIALOG_X=$(((1280 - DIALOG_W) / 2)) DIALOG_Y=$(((1024 - DIALOG_H) / 2))
HITAM=$(e2e_centre DIALOG_HITAM "$DIALOG_X" "$DIALOG_Y")
PUTIH=$(e2e_centre DIALOG_PUTIH "$DIALOG_X" "$DIALOG_Y")
DIALOG_OK=$(e2e_centre DIALOG_OK "$DIALOG_X" "$DIALOG_Y")

# --- the board as the screen shows it -------------------------------------
. "$(dirname "${BASH_SOURCE[0]}")/board.sh"

# A move is played by clicking its square.
play_square() { e2e_click "$(square_x "$2")" "$(square_y "$1")"; }

# Starts the program and opens the game screen from the title window; its
# window id goes to MAIN.
MAIN=""
open_game_screen() {
    e2e_start_program "$PROGRAM"
    e2e_wait_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y" 20 >/dev/null
    # shellcheck disable=SC2046
    MAIN=$(e2e_open_game_screen $(e2e_centre TITLE_MULAI) "$MAIN_X" "$MAIN_Y")
    # The opening position, the grid and the texture around the banner.
    e2e_wait_pixel "$(square_x 4)" "$(square_y 4)" "0 0 0" 10
    e2e_wait_pixel "$(square_x 5)" "$(square_y 4)" "255 255 255" 5
    e2e_wait_pixel "$(square_x 1)" "$(square_y 1)" "33 94 33" 5
    e2e_wait_pixel "$((BOARD_X + 2 * SQUARE))" "$(square_y 3)" "192 192 192" 5
    e2e_log "game screen open"
}

# Starts a game through the colour dialog: start_game HITAM|PUTIH.
start_game() {
    local choice=$1
    e2e_click $PILIH_WARNA
    e2e_wait_window "Kavrisu Classic" "$DIALOG_X" "$DIALOG_Y" 10 >/dev/null
    # shellcheck disable=SC2086
    e2e_click ${!choice}
    e2e_click $DIALOG_OK
    e2e_wait_window_gone "Kavrisu Classic" "$DIALOG_X" "$DIALOG_Y" 10
    e2e_log "game started with $choice"
}

e2e_start_x

# 1. Two games, a quit in between; the close box while a message box is open
# does nothing, once the box is answered it ends the program.
open_game_screen
start_game HITAM
for _ in 1 2 3 4; do player_move B; done
# Holding the mouse on the turn label shows the board before the last move,
# with that move's green cross through the square's centre.
read -r peek_r peek_c <<<"$LAST_COMPUTER"
# shellcheck disable=SC2086
e2e_mouse down $TURN_LABEL 3
e2e_wait_pixel "$(square_x "$peek_c")" "$(square_y "$peek_r")" "0 255 0" 5
# shellcheck disable=SC2086
e2e_mouse up $TURN_LABEL 3
e2e_wait_pixel "$(square_x "$peek_c")" "$(square_y "$peek_r")" "255 255 255" 5
e2e_log "quitting the game"
e2e_click $PILIH_WARNA
e2e_wait_window "Udahan" "" "" 10 >/dev/null
e2e_key Return
e2e_wait_window_gone "Udahan"
e2e_log "game quit"
# The button is back on "Pilih Warna": it opens the dialog again. White lets
# the computer (black) begin.
read_board
after_quit=$(board_text)
start_game PUTIH
wait_board_settled
[ "$(count E)" -eq 59 ] && [ "$(count B)" -eq 4 ] && [ "$(count W)" -eq 1 ] ||
    e2e_fail "the computer's opening move is not on the board: $(board_text) (before: $after_quit)"
for _ in 1 2; do player_move W; done
# A click on the label strip is no square.
e2e_click "$((BOARD_X + 10))" "$((BOARD_Y + 10))"
box=$(e2e_wait_window "KavrisuProject" "" "" 10)
e2e_close_window "$MAIN"
sleep 2
e2e_running || e2e_fail "the close box ended the program while a message box was open"
xdotool windowactivate --sync "$box" 2>/dev/null || true
e2e_key Return
e2e_wait_window_gone "KavrisuProject"
e2e_close_window "$MAIN"
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_quiet

# 2. The close box during the computer's turn.
open_game_screen
start_game PUTIH
e2e_close_window "$MAIN"
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_quiet

# 3. Keluar in the middle of a game.
open_game_screen
start_game HITAM
e2e_click $KELUAR
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_quiet

e2e_log "game screen: all checks passed"
