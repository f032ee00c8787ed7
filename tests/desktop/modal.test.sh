#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Modal boxes hold on a desktop (openbox + picom): while the title window's
# credits box or how-to-play box, the colour dialog or the game screen's quit
# box is open, clicks
# and close requests on the program's other windows change nothing; once the
# box is gone the game screen's close box ends the program with status 0,
# silently.
# Usage: modal.test.sh PROGRAM XWATCH
set -u
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

PROGRAM=${1:?usage: modal.test.sh PROGRAM XWATCH}
DESKTOP_XWATCH=${2:?usage: modal.test.sh PROGRAM XWATCH}

# The title window's opacity, 0..255 (255 when the property is absent).
opacity() {
    local v
    v=$(xprop -id "$1" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/.*= *\([0-9]*\).*/\1/p')
    [ -n "$v" ] || { echo 255; return; }
    echo $(((v * 255 + 2147483647) / 4294967295))
}
is_opaque() { [ "$(opacity "$1")" = 255 ]; }

# Gives a box the keyboard (clicks on blocked windows may have raised them
# over it) and presses KEY.
answer_box() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus "$1" 2>/dev/null
    sleep 0.3
    e2e_key "$2"
}

# Clicks and close requests on the windows a box blocks; afterwards nothing
# may have changed: the program runs, the title window is fully opaque (no
# fade-out began), no further box or window opened, the board is unchanged.
poke_blocked_windows() {
    local what=$1 before after windows_before windows_after
    windows_before=$(xdotool search --onlyvisible --name 'Kavrisu|Cara|Tentang|Info|Udahan' 2>/dev/null | sort | tr '\n' ' ')
    before=$(board_pixels)
    e2e_log "$what: clicks and close requests on the other windows"
    # shellcheck disable=SC2046
    {
        e2e_click $(desktop_centre TITLE_KELUAR TITLE "$TX" "$TY")
        e2e_click $(desktop_centre TITLE_MULAI TITLE "$TX" "$TY")
        e2e_click $(desktop_centre TITLE_INFO TITLE "$TX" "$TY")
    }
    e2e_close_window "$TITLE"
    if [ -n "$MAIN" ]; then
        # shellcheck disable=SC2046
        {
            e2e_click $(desktop_centre MAIN_KELUAR MAIN "$MX" "$MY")
            e2e_click $(desktop_centre PILIHWARNA MAIN "$MX" "$MY") # Pilih Warna / Udahan
            # Square 1,7, clear of the colour dialog in the middle of the screen.
            e2e_click $(desktop_square 1 7 "$MX" "$MY")
        }
        e2e_close_window "$MAIN"
    fi
    sleep 2
    e2e_screenshot "$what" >/dev/null
    e2e_running || e2e_fail "$what: the program ended"
    is_opaque "$TITLE" || e2e_fail "$what: the title window began to fade out ($(opacity "$TITLE"))"
    windows_after=$(xdotool search --onlyvisible --name 'Kavrisu|Cara|Tentang|Info|Udahan' 2>/dev/null | sort | tr '\n' ' ')
    [ "$windows_after" = "$windows_before" ] ||
        e2e_fail "$what: windows changed from [$windows_before] to [$windows_after]"
    after=$(board_pixels)
    [ "$after" = "$before" ] || e2e_fail "$what: the board changed"
}

# Colours of a few squares of the board (nothing before the game screen is open).
board_pixels() {
    [ -n "$MAIN" ] || return 0
    local args=() r c
    for r in 3 4 5 6; do
        # shellcheck disable=SC2207
        for c in 3 4 5 6; do args+=($(desktop_square "$r" "$c" "$MX" "$MY")); done
    done
    e2e_pixels "${args[@]}" | tr '\n' ' '
}

desktop_start
e2e_start_program "$PROGRAM"
desktop_wait_window "$TITLE_W" "$TITLE_H"
TITLE=$WIN TX=$WX TY=$WY MAIN=""
e2e_wait_for 20 is_opaque "$TITLE" || e2e_fail "the title window did not fade in"

# 1. The title window's credits box.
# shellcheck disable=SC2046
e2e_click $(desktop_centre TITLE_INFO TITLE "$TX" "$TY")
box=$(e2e_wait_window "Info" "" "" 20)
poke_blocked_windows "credits box"
desktop_find_window "$MAIN_W" "$MAIN_H" && e2e_fail "Mulai opened the game screen behind the credits box"
answer_box "$box" Return
e2e_wait_window_gone "Info" "" "" 20

# 2. The game screen open: the how-to-play box, then the colour dialog.
# shellcheck disable=SC2046
e2e_click $(desktop_centre TITLE_MULAI TITLE "$TX" "$TY")
desktop_wait_window "$MAIN_W" "$MAIN_H"
MAIN=$WIN MX=$WX MY=$WY
e2e_wait_for 20 is_opaque "$MAIN" || e2e_fail "the game screen did not fade in"

# The title window's how-to-play box holds the game screen too.
# shellcheck disable=SC2046
e2e_click $(desktop_centre TITLE_CARAMAIN TITLE "$TX" "$TY")
box=$(e2e_wait_window "Cara Bermain" "" "" 20)
poke_blocked_windows "how-to-play box"
answer_box "$box" Return
e2e_wait_window_gone "Cara Bermain" "" "" 20

# shellcheck disable=SC2046
e2e_click $(desktop_centre PILIHWARNA MAIN "$MX" "$MY")
desktop_wait_window "$DIALOG_W" "$DIALOG_H"
DIALOG=$WIN DX=$WX DY=$WY
poke_blocked_windows "colour dialog"
# Neither option was touched; OK starts a game with black, and the player's
# move is taken.
xdotool windowactivate --sync "$DIALOG" >/dev/null 2>&1 || true
# shellcheck disable=SC2046
e2e_click $(desktop_centre DIALOG_OK DIALOG "$DX" "$DY")
e2e_wait_for 20 desktop_no_window "$DIALOG_W" "$DIALOG_H" ||
    e2e_fail "the colour dialog stayed open"
sleep 1
square_3_5=$(desktop_square 3 5 "$MX" "$MY")
# shellcheck disable=SC2086
e2e_click $square_3_5
# shellcheck disable=SC2086
e2e_wait_pixel $square_3_5 "0 0 0" 20

# 3. The game screen's quit box ("Udahan").
sleep 3 # the computer's reply
# shellcheck disable=SC2046
e2e_click $(desktop_centre PILIHWARNA MAIN "$MX" "$MY")
box=$(e2e_wait_window "Udahan" "" "" 20)
poke_blocked_windows "quit box"
answer_box "$box" Return
e2e_wait_window_gone "Udahan" "" "" 20

# 4. With no box open the game screen's close box ends the program.
e2e_close_window "$MAIN"
e2e_wait_exit 20
e2e_expect_status 0
e2e_expect_quiet
e2e_log "modal boxes hold: all checks passed"
