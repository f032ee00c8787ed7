#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under weston, run in a private X server through weston's X11
# back end, so that pointer and keys reach weston as real input; with
# Xwayland (the route the program takes where an X display answers) or
# natively on Wayland, where Qt draws the title bars itself. weston raises
# the window clicked and never raises a window on request. The stacking and
# places are read from weston's scene graph (its debug protocol):
#   - the windows' places and their overlap (logged; with Xwayland the
#     windows' own places, side by side);
#   - natively, a click on the maximise button of every title bar (the title
#     window, the game screen, a box) leaves the program running at its size;
#   - the quit question stays on top after a click on the game screen and on
#     the title window (the stacking is logged at once and after); on X11 a
#     Return typed into the game screen does not answer it, and the question
#     lies over the title window each time it is shown;
#   - the colour dialog opens in the middle of the screen (X11; logged
#     natively) and Escape closes it;
#   - Keluar ends the program with status 0, silently.
# Usage: weston.test.sh PROGRAM XWATCH x11|wayland
set -u
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
. "$(dirname "${BASH_SOURCE[0]}")/nested.sh"

PROGRAM=${1:?usage: weston.test.sh PROGRAM XWATCH x11|wayland}
ROUTE=${3:?usage: weston.test.sh PROGRAM XWATCH x11|wayland}
export NO_AT_BRIDGE=1 GTK_A11Y=none LANG=C.UTF-8

# weston's output is a window of 1280 x 1024 at the top left of a larger X
# screen: the pointer can leave it and enter it again.
e2e_start_x 1300x1100
OUTER=$DISPLAY
SOCKET="kavrisu-$$"
cat >"$E2E_DIR/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
xwayland_option=()
[ "$ROUTE" = x11 ] && xwayland_option=(--xwayland)
weston --debug --backend=x11-backend.so --use-pixman "${xwayland_option[@]}" \
    --socket="$SOCKET" --width=1280 --height=1024 --config="$E2E_DIR/weston.ini" \
    >"$E2E_DIR/weston.log" 2>&1 &
WESTON_PID=$!
# (the program first, which would say that its compositor went)
trap 'rc=$?; kill "$E2E_PID" 2>/dev/null; wait "$E2E_PID" 2>/dev/null; kill "$WESTON_PID" 2>/dev/null
      wait "$WESTON_PID" 2>/dev/null; (exit "$rc"); e2e_cleanup' EXIT
export WAYLAND_DISPLAY=$SOCKET
e2e_wait_for 30 test -S "$XDG_RUNTIME_DIR/$SOCKET" || e2e_fail "weston did not start"
INNER=""
if [ "$ROUTE" = x11 ]; then
    e2e_wait_for 30 grep -q 'xserver listening on display' "$E2E_DIR/weston.log" ||
        e2e_fail "weston's Xwayland did not start"
    INNER=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_DIR/weston.log" | head -1)
fi
e2e_log "weston $WESTON_PID on $OUTER: $SOCKET ${INNER:+X display $INNER}"

# The program's windows, top first, one line each: "x0 y0 x1 y1 title" (the
# surface, title bar included, as weston shows it).
views() {
    timeout 5 weston-debug scene-graph 2>/dev/null | awk '
        /View [0-9]+ \(role/ { t = ""; if (match($0, /window .[^'"'"']*/)) t = substr($0, RSTART + 8, RLENGTH - 8) }
        /position: \(/ && t != "" { gsub(/[(),>-]/, " "); print $2, $3, $4, $5, t; t = "" }'
}
# The client area "x y" of the window named TITLE of size W x H: natively
# inside Qt's own title bar (3 pixels at the sides, 30 above), on X11 as
# Xwayland has it.
client_of() {
    if [ "$ROUTE" = x11 ]; then
        local w info
        for w in $(DISPLAY=$INNER xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            info=$(DISPLAY=$INNER xwininfo -id "$w" | awk '/Absolute upper-left X:/ { x = $NF }
                /Absolute upper-left Y:/ { y = $NF } /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
                END { print x, y, w, h }')
            # shellcheck disable=SC2086
            set -- "$1" "$2" "$3" $info
            [ "$6" = "$2" ] && [ "$7" = "$3" ] && { echo "$4 $5"; return 0; }
            set -- "$1" "$2" "$3"
        done
        return 1
    fi
    views | awk -v t="$1" -v w="$2" -v h="$3" '$5 " " $6 " " $7 " " $8 " " $9 ~ "^" t &&
        $3 - $1 == w + 6 && $4 - $2 == h + 33 { print $1 + 3, $2 + 30; exit 0 } END { }' | grep .
}
has_client() { client_of "$@" >/dev/null; }
# A click of weston's pointer: it leaves weston's window and comes back.
top_title() { views | head -1 | cut -d' ' -f5-; }
box_on_top() { [ "$(top_title)" = "Kavrisu Classic - Petak Version" ]; }
# The stacking as names, top first.
stacking() {
    views | awk -v tw="$TITLE_W" -v mw="$MAIN_W" '{ w = $3 - $1
        n = ($5 " " $6 " " $7 " " $8 != "Kavrisu Classic - Petak" ? "" : "box")
        if (n == "") n = (w >= mw ? "game" : w >= tw && w < tw + 80 ? "title" : "box")
        s = s (s == "" ? "" : " > ") n } END { print s }'
}
running() {
    e2e_running && return 0
    e2e_wait_exit 5
    e2e_fail "$1: the program ended with status $E2E_STATUS"
}

if [ "$ROUTE" = x11 ]; then
    e2e_start_program env DISPLAY="$INNER" "$PROGRAM"
else
    e2e_start_program env -u DISPLAY "$PROGRAM"
fi
e2e_wait_for 30 has_client "Kavrisu Classic" "$TITLE_W" "$TITLE_H" || e2e_fail "no title window: $(views)"
sleep 2 # the fade-in
read -r tx ty < <(client_of "Kavrisu Classic" "$TITLE_W" "$TITLE_H")
# shellcheck disable=SC2046
click $(desktop_centre TITLE_MULAI TITLE "$tx" "$ty")
e2e_wait_for 30 has_client "Kavrisu Classic" "$MAIN_W" "$MAIN_H" || e2e_fail "no game screen: $(views)"
sleep 2
read -r mx my < <(client_of "Kavrisu Classic" "$MAIN_W" "$MAIN_H")
read -r tx ty < <(client_of "Kavrisu Classic" "$TITLE_W" "$TITLE_H")
title_rect="$tx $ty $TITLE_W $TITLE_H" main_rect="$mx $my $MAIN_W $MAIN_H"
ox=$(($(((tx + TITLE_W) < (mx + MAIN_W) ? tx + TITLE_W : mx + MAIN_W)) - $((tx > mx ? tx : mx))))
oy=$(($(((ty + TITLE_H) < (my + MAIN_H) ? ty + TITLE_H : my + MAIN_H)) - $((ty > my ? ty : my))))
[ "$ox" -gt 0 ] && [ "$oy" -gt 0 ] || ox=0 oy=0
e2e_log "places: title window $tx,$ty, game screen $mx,$my; the game screen covers $((100 * ox * oy / (TITLE_W * TITLE_H)))% of the title window"
if [ "$ROUTE" = x11 ]; then
    [ $((mx - tx)) = $((MAIN_X - TITLE_X)) ] && [ "$my" = "$ty" ] ||
        e2e_fail "the windows are not side by side as their places have them"
fi

# --- maximise buttons (Qt's own title bars) --------------------------------------
if [ "$ROUTE" = wayland ]; then
    for which in title game; do
        if [ "$which" = title ]; then
            read -r x y < <(client_of "Kavrisu Classic" "$TITLE_W" "$TITLE_H")
            w=$TITLE_W h=$TITLE_H
            # shellcheck disable=SC2086
            read -r px py < <(free_point $x $((y - 30)) $w 30 "$main_rect")
        else
            read -r x y < <(client_of "Kavrisu Classic" "$MAIN_W" "$MAIN_H")
            w=$MAIN_W h=$MAIN_H
            px=$((x + 20)) py=$((y - 15))
        fi
        click "$px" "$py" # brings it to the top
        sleep 0.5
        # The maximise button: the second from the right, 18 pixels wide,
        # 5 apart, 8 from the right edge of the 3-pixel border.
        click $((x + w + 3 - 8 - 18 - 5 - 9)) $((y - 15))
        sleep 1.5
        running "the maximise button of the $which window"
        e2e_wait_for 10 has_client "Kavrisu Classic" "$w" "$h" ||
            e2e_fail "the $which window did not keep its size: $(views)"
        e2e_log "the maximise button of the $which window: the window kept its size"
    done
    read -r mx my < <(client_of "Kavrisu Classic" "$MAIN_W" "$MAIN_H")
    read -r tx ty < <(client_of "Kavrisu Classic" "$TITLE_W" "$TITLE_H")
    title_rect="$tx $ty $TITLE_W $TITLE_H" main_rect="$mx $my $MAIN_W $MAIN_H"
fi

# --- the quit question stays on top ------------------------------------------------
# The title window on top, then its Keluar.
ask_quit
e2e_wait_for 20 box_on_top || e2e_fail "no quit question on top: $(views)"
sleep 1
read -r bx0 by0 bx1 by1 _ < <(views | head -1)
box_rect="$bx0 $by0 $((bx1 - bx0)) $((by1 - by0))"
e2e_log "the quit question at $bx0,$by0 (title bar included); stacking: $(stacking)"
# Its middle over the title window (with Xwayland; natively weston puts it
# where it puts any new window).
bcx=$(((bx0 + bx1) / 2)) bcy=$(((by0 + by1) / 2))
if [ "$ROUTE" = x11 ]; then
    inside "$bcx" "$bcy" "$title_rect" || e2e_fail "the quit question is not over the title window"
fi
if [ "$ROUTE" = wayland ]; then
    # Its maximise button too.
    click $((bx1 - 40)) $((by0 + 15))
    sleep 1.5
    running "the maximise button of the quit question"
    e2e_wait_for 10 box_on_top || e2e_fail "the quit question went: $(views)"
    read -r bx0 by0 bx1 by1 _ < <(views | head -1)
    box_rect="$bx0 $by0 $((bx1 - bx0)) $((by1 - by0))"
    e2e_log "the maximise button of the quit question: it kept its size, $((bx1 - bx0))x$((by1 - by0))"
fi
if [ "$ROUTE" = x11 ]; then
    main_xid=$(x_window_of "$MAIN_W" "$MAIN_H") || e2e_fail "the game screen's X window not found"
fi
for target in game title game; do
    if [ "$target" = game ]; then
        # shellcheck disable=SC2086
        click $(free_point $main_rect "$box_rect" "$title_rect")
        sleep 0.1
        at_once=$(stacking)
        if [ "$ROUTE" = x11 ]; then
            # A Return typed into the game screen.
            DISPLAY=$INNER "$E2E_XHELPERS/xkey" "$main_xid" 0xff0d
        fi
    else
        # shellcheck disable=SC2086
        click $(free_point $title_rect "$box_rect" "$main_rect")
        sleep 0.1
        at_once=$(stacking)
    fi
    e2e_wait_for 10 box_on_top || e2e_fail "after a click on the $target window: $(stacking)"
    sleep 0.5 # the box shown anew, the old one gone
    running "a key to the game screen"
    read -r bx0 by0 bx1 by1 _ < <(views | head -1)
    box_rect="$bx0 $by0 $((bx1 - bx0)) $((by1 - by0))"
    e2e_log "after a click on the $target window: at once $at_once; then $(stacking)"
    if [ "$ROUTE" = x11 ]; then
        inside $(((bx0 + bx1) / 2)) $(((by0 + by1) / 2)) "$title_rect" ||
            e2e_fail "the quit question shown anew is not over the title window"
    fi
done
key Escape
e2e_wait_for 10 eval '! box_on_top' || e2e_fail "Escape did not answer the quit question"
sleep 1
running "No"

# --- the colour dialog in the middle of the screen ----------------------------------
# shellcheck disable=SC2046
click $(desktop_centre PILIHWARNA MAIN "$mx" "$my")
e2e_wait_for 20 has_client "Kavrisu Classic" "$DIALOG_W" "$DIALOG_H" || e2e_fail "no colour dialog: $(views)"
sleep 1
read -r dx dy < <(client_of "Kavrisu Classic" "$DIALOG_W" "$DIALOG_H")
dcx=$((dx + DIALOG_W / 2)) dcy=$((dy + DIALOG_H / 2))
e2e_log "the colour dialog at $dx,$dy, its middle $dcx,$dcy"
if [ "$ROUTE" = x11 ]; then
    # (the screen is 1280 x 1024; weston puts its frame, not the client
    # area, at the place asked for: its title bar moves the client down)
    [ $((dcx > 640 ? dcx - 640 : 640 - dcx)) -le 10 ] && [ $((dcy > 512 ? dcy - 512 : 512 - dcy)) -le 32 ] ||
        e2e_fail "the colour dialog is not in the middle of the screen"
fi
key Escape
e2e_wait_for 10 eval '! has_client "Kavrisu Classic" "$DIALOG_W" "$DIALOG_H"' ||
    e2e_fail "Escape did not close the colour dialog"
sleep 0.5
running "Kembali"

# --- the game screen's Keluar ends the program ---------------------------------------
# shellcheck disable=SC2086
click $(free_point $main_rect "$title_rect")
end_by_keluar "$mx" "$my"
e2e_log "weston ($ROUTE): all checks passed; nothing printed"
