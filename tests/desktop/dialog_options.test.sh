#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The colour dialog's options take a click anywhere in their rectangle: each
# is clicked at the far right of its rectangle, right of its caption,
# and the game then starts with that colour (white: the computer opens; black:
# the player's first move is taken). Black comes second, after white was
# chosen in the same dialog, so a missed click would start a white game.
# Usage: dialog_options.test.sh PROGRAM XWATCH
set -u
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

PROGRAM=${1:?usage: dialog_options.test.sh PROGRAM XWATCH}
DESKTOP_XWATCH=${2:?usage: dialog_options.test.sh PROGRAM XWATCH}

# Centre of square (row, column) on the screen.
square() { desktop_square "$1" "$2" "$MX" "$MY"; }
# shellcheck disable=SC2046
colour_of() { e2e_pixel $(square "$1" "$2"); }

# Opens the colour dialog, clicks the option (0 Hitam, 1 Putih) one pixel
# inside the right edge of its rectangle, then OK.
choose() {
    local option=DIALOG_HITAM
    [ "$1" = 1 ] && option=DIALOG_PUTIH
    local x=${option}_X y=${option}_Y w=${option}_W h=${option}_H
    # shellcheck disable=SC2046
    e2e_click $(desktop_centre PILIHWARNA MAIN "$MX" "$MY")
    desktop_wait_window "$DIALOG_W" "$DIALOG_H"
    local dx=$WX dy=$WY
    sleep 0.5
    e2e_click $((dx + ${!x} + ${!w} - 2)) $((dy + ${!y} + ${!h} / 2))
    sleep 0.3
    # shellcheck disable=SC2046
    e2e_click $(desktop_centre DIALOG_OK DIALOG "$dx" "$dy")
    e2e_wait_for 20 desktop_no_window "$DIALOG_W" "$DIALOG_H" ||
        e2e_fail "the colour dialog stayed open"
}

desktop_start
e2e_start_program "$PROGRAM"
desktop_wait_window "$TITLE_W" "$TITLE_H"
TX=$WX TY=$WY
sleep 2 # the fade-in
# shellcheck disable=SC2046
e2e_click $(desktop_centre TITLE_MULAI TITLE "$TX" "$TY")
desktop_wait_window "$MAIN_W" "$MAIN_H"
MX=$WX MY=$WY
sleep 2
# shellcheck disable=SC2046
e2e_wait_pixel $(square 4 4) "0 0 0" 20

# Putih: the computer has black and opens the game with one of its four
# squares.
choose 1
opened=""
deadline=$((SECONDS + 30))
while [ -z "$opened" ]; do
    for rc in "3 5" "4 6" "5 3" "6 4"; do
        # shellcheck disable=SC2086
        [ "$(colour_of $rc)" = "0 0 0" ] && opened=$rc
    done
    [ "$SECONDS" -ge "$deadline" ] && e2e_fail "after Putih the computer did not open the game"
    sleep 0.3
done
e2e_log "Putih clicked at the right edge: the computer opened at $opened"

# Quit that game, then Hitam in the dialog that still has Putih selected.
sleep 1
# shellcheck disable=SC2046
e2e_click $(desktop_centre PILIHWARNA MAIN "$MX" "$MY") # Udahan
box=$(e2e_wait_window "Udahan" "" "" 20)
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
e2e_key Return
e2e_wait_window_gone "Udahan" "" "" 20
choose 0
sleep 1
# The opening position, the player to move with black.
# shellcheck disable=SC2046
e2e_wait_pixel $(square 4 5) "255 255 255" 20
# shellcheck disable=SC2046
e2e_wait_pixel $(square 5 4) "255 255 255" 20
# shellcheck disable=SC2046
e2e_click $(square 3 5)
# shellcheck disable=SC2046
e2e_wait_pixel $(square 3 5) "0 0 0" 20
# shellcheck disable=SC2046
e2e_wait_pixel $(square 4 5) "0 0 0" 20
e2e_log "Hitam clicked at the right edge: the player moved with black"

e2e_close_window "$(desktop_find_window "$MAIN_W" "$MAIN_H" && echo "$WIN")"
e2e_wait_exit 20
e2e_expect_status 0
e2e_expect_quiet
e2e_log "colour dialog options: all checks passed"
