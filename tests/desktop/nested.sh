# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# For a compositor that runs as a window of an outer X server (OUTER), where
# input is real pointer and keyboard input, with its own Xwayland (INNER, ""
# on the native route). Sourced after desktop.sh.

# A left click at a point of the outer screen, the pointer coming from a
# corner so that the compositor sees it enter.
click() { DISPLAY=$OUTER xdotool mousemove 1295 1095 sleep 0.1 mousemove "$1" "$2" sleep 0.1 click 1; }
key() { DISPLAY=$OUTER xdotool key "$@"; }
# The X window of the program's Xwayland whose client area is W x H.
x_window_of() { (export DISPLAY=$INNER && desktop_find_window "$1" "$2" && echo "$WIN"); }
# A point of rectangle 1 (x y w h) outside rectangles 2 and 3 ("" for none).
free_point() {
    local x y
    for y in $(seq $(($2 + 8)) 16 $(($2 + $4 - 8))); do
        for x in $(seq $(($1 + 8)) 16 $(($1 + $3 - 8))); do
            inside "$x" "$y" "${5:-}" || inside "$x" "$y" "${6:-}" || { echo "$x $y"; return 0; }
        done
    done
    return 1
}
inside() {
    [ -n "$3" ] || return 1
    # shellcheck disable=SC2086
    set -- "$1" "$2" $3
    [ "$1" -ge "$3" ] && [ "$1" -lt $(($3 + $5)) ] && [ "$2" -ge "$4" ] && [ "$2" -lt $(($4 + $6)) ]
}

# Clicks Keluar of the game screen whose client area lies at X Y (again if
# the compositor lost the click) and expects the program to end with status
# 0, having printed nothing: end_by_keluar X Y.
end_by_keluar() {
    local mx=$1 my=$2
    sleep 0.5
    for _ in 1 2 3; do
        # shellcheck disable=SC2046
        click $(desktop_centre MAIN_KELUAR MAIN "$mx" "$my")
        e2e_wait_for 5 e2e_not_running && break
    done
    e2e_wait_exit 20
    e2e_expect_status 0
    e2e_expect_quiet
}

# Brings the title window (at tx,ty, rectangle title_rect) on top by a click
# on it beside the game screen (main_rect), then clicks its Keluar.
ask_quit() {
    # shellcheck disable=SC2086
    click $(free_point $title_rect "$main_rect")
    sleep 0.5
    # shellcheck disable=SC2046
    click $(desktop_centre TITLE_KELUAR TITLE "$tx" "$ty")
}
