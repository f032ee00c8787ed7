#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The windows on screens too small for their own places (openbox +
# picom): 1024 x 768, 1366 x 768 scaled by 1.25 and 1920 x 1080 scaled by 2.
# The game screen moves the least distance onto the screen (its frame ends
# at the screen's right edge, and at its bottom edge where it had to move up),
# the title window keeps its own distance to the left of it, the colour
# dialog and a message box lie on the screen, a full-screen request leaves
# the game screen as it is, and its close box ends the program with status 0,
# silently. Then a screen that shrinks from 1024 x 768 to 800 x 600 (RandR)
# while both windows are open: both end wholly on the smaller screen, and the
# colour dialog opens on it.
# Usage: screens.test.sh PROGRAM XWATCH
set -u
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# Closes the game screen WINDOW, expects the program to end with status 0
# having printed nothing, and stops the desktop and its X server.
close_and_stop() {
    e2e_close_window "$1"
    e2e_wait_exit 20
    e2e_expect_status 0
    e2e_expect_quiet
    desktop_stop
    e2e_stop_x
}

PROGRAM=${1:?usage: screens.test.sh PROGRAM XWATCH}
DESKTOP_XWATCH=${2:?usage: screens.test.sh PROGRAM XWATCH}

# Integer arithmetic with a fractional scale: calc EXPRESSION.
calc() { awk "BEGIN { v = $1; printf \"%d\\n\", (v < 0 ? v - 0.5 : v + 0.5) }"; }
# "x y" of the centre of control NAME of window WINDOW (TITLE, MAIN) now at X Y.
centre() {
    local x=$1_X y=$1_Y w=$1_W h=$1_H wx=$2_X wy=$2_Y
    echo "$(calc "$3 + $S * (${!x} - ${!wx} + ${!w} / 2)") $(calc "$4 + $S * (${!y} - ${!wy} + ${!h} / 2)")"
}
# A equals B give or take one pixel (a fractional scale rounds).
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }

check_screen() {
    local size=$1
    S=$2
    local sw=${size%x*} sh=${size#*x}
    desktop_start "$size"
    e2e_start_program env QT_SCALE_FACTOR="$S" "$PROGRAM"
    desktop_wait_window "$(calc "$S * $TITLE_W")" "$(calc "$S * $TITLE_H")"
    local title=$WIN tx=$WX ty=$WY
    sleep 1.5 # the fade-in
    desktop_expect_on_screen "$title" "$size@$S: the title window"
    # shellcheck disable=SC2046
    e2e_click $(centre TITLE_MULAI TITLE "$tx" "$ty")
    desktop_wait_window "$(calc "$S * $MAIN_W")" "$(calc "$S * $MAIN_H")"
    local main=$WIN mx=$WX my=$WY
    sleep 1.5
    desktop_expect_on_screen "$main" "$size@$S: the game screen"
    # The title window may have been moved once framed.
    desktop_find_window "$(calc "$S * $TITLE_W")" "$(calc "$S * $TITLE_H")" && tx=$WX ty=$WY

    local fx fy fw fh
    read -r fx fy fw fh < <(desktop_frame "$main")
    # Moved left just far enough: the frame ends at the right edge.
    near $((fx + fw)) "$sw" || e2e_fail "$size@$S: the game screen's frame ends at $((fx + fw)), not at the edge $sw"
    # Up just far enough where its own place reaches below the screen,
    # else at its own height.
    if [ $(($(calc "$S * $MAIN_Y") + fy + fh - my)) -gt "$sh" ]; then
        near $((fy + fh)) "$sh" || e2e_fail "$size@$S: the game screen's frame ends at $((fy + fh)), not at the bottom $sh"
    else
        near "$my" "$(calc "$S * $MAIN_Y")" || e2e_fail "$size@$S: the game screen moved up to $my"
    fi
    # The title window as far left of it as its own place has it, at its own height.
    near $((mx - tx)) "$(calc "$S * ($MAIN_X - $TITLE_X)")" ||
        e2e_fail "$size@$S: the title window is $((mx - tx)) pixels left of the game screen"
    near "$ty" "$(calc "$S * $TITLE_Y")" || e2e_fail "$size@$S: the title window moved to height $ty"
    e2e_log "$size@$S: title window at $tx,$ty, game screen at $mx,$my (client areas)"

    # The colour dialog, and the message box of the title window.
    # shellcheck disable=SC2046
    e2e_click $(centre PILIHWARNA MAIN "$mx" "$my")
    desktop_wait_window "$(calc "$S * $DIALOG_W")" "$(calc "$S * $DIALOG_H")"
    local dialog=$WIN
    sleep 0.5
    desktop_expect_on_screen "$dialog" "$size@$S: the colour dialog"
    e2e_close_window "$dialog"
    e2e_wait_for 10 desktop_no_window "$(calc "$S * $DIALOG_W")" "$(calc "$S * $DIALOG_H")" ||
        e2e_fail "the colour dialog stayed open"
    # shellcheck disable=SC2046
    e2e_click $(centre TITLE_CARAMAIN TITLE "$tx" "$ty")
    local box
    box=$(e2e_wait_window "Cara Bermain" "" "" 20)
    sleep 0.5
    desktop_expect_on_screen "$box" "$size@$S: the how-to-play box"
    e2e_close_window "$box"
    e2e_wait_window_gone "Cara Bermain" "" "" 10

    desktop_expect_fixed "$main" "$size@$S: the game screen"
    close_and_stop "$main"
}

check_shrink() {
    S=1
    desktop_start 1024x768
    if ! { xrandr --newmode 800x600 0 800 0 0 0 600 0 0 0 && xrandr --addmode screen 800x600; } \
        >/dev/null 2>&1; then
        e2e_log "the X server cannot change its size: the shrinking screen is left out"
        desktop_stop
        e2e_stop_x
        return
    fi
    e2e_start_program "$PROGRAM"
    desktop_wait_window "$TITLE_W" "$TITLE_H"
    local title=$WIN
    sleep 1.5
    # shellcheck disable=SC2046
    e2e_click $(centre TITLE_MULAI TITLE "$WX" "$WY")
    desktop_wait_window "$MAIN_W" "$MAIN_H"
    local main=$WIN
    sleep 2
    xrandr --output screen --mode 800x600 || e2e_fail "xrandr could not change the screen"
    sleep 2.5
    desktop_expect_on_screen "$title" "800x600 after 1024x768: the title window"
    desktop_expect_on_screen "$main" "800x600 after 1024x768: the game screen"
    desktop_find_window "$MAIN_W" "$MAIN_H" || e2e_fail "the game screen is gone"
    # shellcheck disable=SC2046
    e2e_click $(centre PILIHWARNA MAIN "$WX" "$WY")
    desktop_wait_window "$DIALOG_W" "$DIALOG_H"
    local dialog=$WIN
    sleep 0.5
    desktop_expect_on_screen "$dialog" "800x600 after 1024x768: the colour dialog"
    e2e_close_window "$dialog"
    e2e_wait_for 10 desktop_no_window "$DIALOG_W" "$DIALOG_H" || e2e_fail "the colour dialog stayed open"
    close_and_stop "$main"
}

check_screen 1024x768 1
check_screen 1366x768 1.25
check_screen 1920x1080 2
check_shrink
e2e_log "screens: all checks passed"
