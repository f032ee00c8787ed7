#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a screen scaled by 2 (openbox + picom), once through
# QT_SCALE_FACTOR=2 and once through the X resource Xft.dpi: 192:
# the windows are twice as large, the board's labels are drawn at the
# screen's resolution (a picture drawn at 1x and doubled would have every
# 2 x 2 block of one colour; the label strip must not), the texture keeps
# its dots one window pixel (2 x 2 device pixels) large, and a move played by
# clicking the scaled square is taken and drawn.
# Usage: scale2.test.sh PROGRAM XWATCH
set -u
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

PROGRAM=${1:?usage: scale2.test.sh PROGRAM XWATCH}
DESKTOP_XWATCH=${2:?usage: scale2.test.sh PROGRAM XWATCH}
S=2

# Centre of square (row, column) on the screen, in device pixels.
square() { desktop_square "$1" "$2" "$MX" "$MY" "$S"; }

# How many device pixels of a screen rectangle (in device pixels, its
# corner on a window pixel) differ from the picture made by keeping one pixel
# of each 2 x 2 block and doubling it: 0 for a picture drawn at 1x and
# doubled.
not_doubled() {
    local x=$1 y=$2 w=$3 h=$4 file="$E2E_DIR/area.png"
    import -window root -crop "${w}x$h+$x+$y" +repage "$file" 2>/dev/null
    convert "$file" -sample 50% -sample 200% "$E2E_DIR/doubled.png"
    compare -metric AE "$file" "$E2E_DIR/doubled.png" null: 2>&1 | sed 's/ .*//'
}

# One run: the program started by the given command on a desktop already
# set up, checked, and closed.
check_scaled() {
    local how=$1
    shift
    e2e_start_program "$@"
    desktop_wait_window $((S * TITLE_W)) $((S * TITLE_H))
    TX=$WX TY=$WY
    sleep 2 # the fade-in
    # shellcheck disable=SC2046
    e2e_click $(desktop_centre TITLE_MULAI TITLE "$TX" "$TY" "$S")
    desktop_wait_window $((S * MAIN_W)) $((S * MAIN_H))
    MX=$WX MY=$WY
    # shellcheck disable=SC2046
    e2e_wait_pixel $(square 4 4) "0 0 0" 20
    sleep 2

    # The column labels "1" to "8" (row 0 of the board, columns 1 to 8).
    local bx=$((MX + S * (BOARD_X - MAIN_X))) by=$((MY + S * (BOARD_Y - MAIN_Y)))
    labels=$(not_doubled $((bx + S * SQUARE)) "$by" $((S * 8 * SQUARE)) $((S * SQUARE)))
    [ "$labels" -ge 200 ] ||
        e2e_fail "the column labels look like a doubled 1x picture ($labels device pixels of detail)"
    # The texture left of the board: dots of one window pixel.
    texture=$(not_doubled "$MX" "$by" $((bx - MX)) $((S * 100)))
    [ "$texture" -eq 0 ] || e2e_fail "the texture's dots are not 2 x 2 device pixels ($texture pixels differ)"
    e2e_log "label strip: $labels device pixels finer than a doubled picture; texture: $texture"

    # A game as black: the click on the scaled square 3,5 plays there and turns 4,5.
    # shellcheck disable=SC2046
    e2e_click $(desktop_centre PILIHWARNA MAIN "$MX" "$MY" "$S")
    desktop_wait_window $((S * DIALOG_W)) $((S * DIALOG_H))
    DX=$WX DY=$WY
    sleep 0.5
    # shellcheck disable=SC2046
    e2e_click $(desktop_centre DIALOG_OK DIALOG "$DX" "$DY" "$S")
    e2e_wait_for 20 desktop_no_window $((S * DIALOG_W)) $((S * DIALOG_H)) ||
        e2e_fail "the colour dialog stayed open"
    sleep 1
    # shellcheck disable=SC2046
    e2e_click $(square 3 5)
    # shellcheck disable=SC2046
    e2e_wait_pixel $(square 3 5) "0 0 0" 20
    # shellcheck disable=SC2046
    e2e_wait_pixel $(square 4 5) "0 0 0" 20
    # Both corners of the square got the disc: the whole 60 x 60 device pixels.
    read -r cx cy <<<"$(square 3 5)"
    # shellcheck disable=SC2046
    [ "$(e2e_pixels $((cx - 26)) $((cy - 26)) $((cx + 26)) $((cy + 26)) | tr '\n' ' ')" = "0 0 0 0 0 0 " ] ||
        e2e_fail "the square 3,5 is not filled to its corners"
    e2e_log "move at 3,5 played by clicking the scaled square"

    desktop_find_window $((S * MAIN_W)) $((S * MAIN_H)) || e2e_fail "the game screen is gone"
    e2e_close_window "$WIN"
    e2e_wait_exit 20
    e2e_expect_status 0
    e2e_expect_quiet
    e2e_log "scaled by 2 through $how: all checks passed"
}

desktop_start 2560x2048
check_scaled QT_SCALE_FACTOR env QT_SCALE_FACTOR=$S "$PROGRAM"
desktop_stop
e2e_stop_x

desktop_start 2560x2048
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')" ||
    e2e_fail "cannot set the X resources"
check_scaled Xft.dpi "$PROGRAM"
