#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole game by keyboard alone in a real X server: once the program runs,
# no mouse event at all. Tab round the title window to Mulai, Return; Return
# on Pilih Warna; the arrows and Return in the colour dialog; Shift+Tab to
# the board, then every move with the arrow keys and Return, each checked on
# the screen with the computer's replies, until the result box, which Return
# closes; Tab to Keluar and Return end the program with status 0.
#
# Xvfb runs no window manager, so nothing gives a new window the keyboard
# focus; the test does that (xdotool windowfocus, as a window manager does
# when a window maps). The pointer stays where the server put it.
# Usage: keyboard.test.sh PROGRAM
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
PROGRAM=${1:?usage: keyboard.test.sh PROGRAM}

DIALOG_X=$(((1280 - DIALOG_W) / 2)) DIALOG_Y=$(((1024 - DIALOG_H) / 2))
. "$(dirname "${BASH_SOURCE[0]}")/board.sh"

# Gives the keyboard focus to a window, as a window manager would.
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
keys() { xdotool key --delay 40 "$@"; }

# The board's cursor, as the keys moved it (it starts on row 4, column 4).
CUR_R=4 CUR_C=4
# Moves the cursor to (r, c) with the arrow keys and plays it with Return.
play_square() {
    local r=$1 c=$2 k=()
    while [ "$CUR_R" -gt "$r" ]; do k+=(Up); CUR_R=$((CUR_R - 1)); done
    while [ "$CUR_R" -lt "$r" ]; do k+=(Down); CUR_R=$((CUR_R + 1)); done
    while [ "$CUR_C" -gt "$c" ]; do k+=(Left); CUR_C=$((CUR_C - 1)); done
    while [ "$CUR_C" -lt "$c" ]; do k+=(Right); CUR_C=$((CUR_C + 1)); done
    keys "${k[@]}" Return
}

result_box() { e2e_find_window "KavrisuProject" >/dev/null; }
# The player's disc shows on (r, c), or the result box already covers it.
black_at() { result_box || [ "$(e2e_pixel "$(square_x "$2")" "$(square_y "$1")")" = "0 0 0" ]; }

e2e_start_x
e2e_start_program "$PROGRAM"
title=$(e2e_wait_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y" 20)
focus "$title"
# Round the whole chain (four commands, three music pictures, the note)
# back to Mulai, which has the focus first.
keys Tab Tab Tab Tab Tab Tab Tab Tab Return
main=$(e2e_wait_window "Kavrisu Classic" "$MAIN_X" "$MAIN_Y" 10)
e2e_wait_pixel "$(square_x 4)" "$(square_y 4)" "0 0 0" 10
focus "$main"
# Pilih Warna has the focus: Return opens the dialog.
keys Return
dialog=$(e2e_wait_window "Kavrisu Classic" "$DIALOG_X" "$DIALOG_Y" 10)
focus "$dialog"
# Putih, back to Hitam, OK.
keys Right Left Return
e2e_wait_window_gone "Kavrisu Classic" "$DIALOG_X" "$DIALOG_Y" 10
e2e_log "game started with black"
focus "$main"
# From Pilih Warna (now Udahan) back to the board.
keys shift+Tab

# The whole game: each move is checked as it shows, then the computer's
# replies (none when it passes) are explained by the rules.
deadline=$((SECONDS + 240))
moves=0
expected=()
have_expected=""
while :; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the game took longer than 240 s"
    wait_board_settled 20 result_box || break
    if [ -n "$have_expected" ]; then
        seen=()
        copy_board BOARD seen
        replay_computer expected seen W
    fi
    have_expected=""
    if ! read -r r c < <(legal_square B); then
        # The player must pass: the computer moves again or the game ends.
        sleep 0.5
        continue
    fi
    copy_board BOARD expected
    play "$r" "$c" B expected
    e2e_log "player plays $r,$c"
    play_square "$r" "$c"
    # A key pressed while a notice pauses the game is ignored, as a click
    # would be; press again once the player's turn has come.
    tries=0
    until e2e_wait_for 3 black_at "$r" "$c"; do
        tries=$((tries + 1))
        [ "$tries" -lt 3 ] || e2e_fail "the square $r,$c was not played"
        keys Return
    done
    have_expected=1
    moves=$((moves + 1))
done
e2e_log "result box after $moves moves of the player"
box=$(e2e_wait_window "KavrisuProject" "" "" 5)
[ "$moves" -ge 5 ] || e2e_fail "only $moves moves before the end"
focus "$box"
keys Return
e2e_wait_window_gone "KavrisuProject"
# The final position, with the last moves, once the box no longer covers it.
wait_board_settled 10
if [ -n "$have_expected" ]; then
    seen=()
    copy_board BOARD seen
    replay_computer expected seen W
fi
e2e_log "final position $(board_text): $(count B) black, $(count W) white"
focus "$main"
# The board has the focus; Pilih Warna, then Keluar.
keys Tab Tab Return
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_quiet
e2e_log "keyboard game: all checks passed"
