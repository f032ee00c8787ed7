# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Helpers for the desktop tests, on top of the end-to-end helpers. Source it
# from a *.test.sh script:
#
#   . "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
#   DESKTOP_XWATCH=PATH-TO-xwatch
#   desktop_start              # Xvfb + openbox + picom; sets DISPLAY
#   desktop_wait_window "$TITLE_W" "$TITLE_H"   # client window by size: sets WIN, WX, WY
#   desktop_centre TITLE_MULAI TITLE "$WX" "$WY"  # "x y" of a control of that window
#   desktop_square 3 5 "$MX" "$MY"                # "x y" of a square of the game screen
#   desktop_mean x y w h          # mean brightness (0..255) of a screen rectangle
#
# The window manager places the windows and frames them, so windows are found
# by their client size and every point is taken from where they really are:
# the sizes and the places inside the windows come from the geometry that
# lib.sh loads (TITLE_*, MAIN_*, BOARD_*, SQUARE, DIALOG_*, ...).

. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

[ -r "$E2E_GEOMETRI" ] || e2e_fail "no window geometry: $E2E_GEOMETRI"

# "x y" of the centre of control NAME of a window now at (X, Y), its own
# layout place being WINDOW (TITLE or MAIN; DIALOG, whose controls are given
# inside it). SCALE (default 1) multiplies the distances inside the window.
desktop_centre() {
    local x=$1_X y=$1_Y w=$1_W h=$1_H ox=0 oy=0 s=${5:-1}
    if [ "$2" != DIALOG ]; then
        local wx=$2_X wy=$2_Y
        ox=${!wx} oy=${!wy}
    fi
    echo "$(($3 + s * (${!x} - ox + ${!w} / 2))) $(($4 + s * (${!y} - oy + ${!h} / 2)))"
}

# "x y" of the centre of square (ROW, COLUMN) of the game screen now at
# (X, Y); SCALE as for desktop_centre.
desktop_square() {
    local s=${5:-1}
    echo "$(($3 + s * (BOARD_X - MAIN_X + SQUARE * $2 + SQUARE / 2))) $(($4 + s * (BOARD_Y - MAIN_Y + SQUARE * $1 + SQUARE / 2)))"
}

DESKTOP_WM_PID=""
DESKTOP_COMPOSITOR_PID=""

desktop_stop() {
    local p
    for p in "$DESKTOP_COMPOSITOR_PID" "$DESKTOP_WM_PID"; do
        if [ -n "$p" ] && kill -0 "$p" 2>/dev/null; then
            kill "$p" 2>/dev/null
            wait "$p" 2>/dev/null
        fi
    done
    DESKTOP_WM_PID=""
    DESKTOP_COMPOSITOR_PID=""
}

# The end-to-end exit trap, with the window manager and compositor stopped
# before their X server.
trap 'desktop_stop; e2e_cleanup' EXIT

# A window manager has taken the screen: _NET_SUPPORTING_WM_CHECK is set.
desktop_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A compositor has taken the screen: it owns the selection _NET_WM_CM_S0.
desktop_compositing() { "$DESKTOP_XWATCH" --compositor; }

# Starts a private X server, openbox and picom (xrender, as Xvfb has no GL).
desktop_start() {
    e2e_start_x "${1:-1280x1024}"
    # The packaged configuration, not the user's.
    XDG_CONFIG_HOME="$E2E_DIR/config" openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 &
    DESKTOP_WM_PID=$!
    e2e_wait_for 20 desktop_wm_ready || e2e_fail "openbox did not start"
    picom --backend xrender --config /dev/null --no-fading-openclose \
        >"$E2E_DIR/picom.log" 2>&1 &
    DESKTOP_COMPOSITOR_PID=$!
    e2e_wait_for 20 desktop_compositing || e2e_fail "picom did not start"
    e2e_log "openbox $DESKTOP_WM_PID and picom $DESKTOP_COMPOSITOR_PID on $DISPLAY"
}

# The visible window "Kavrisu Classic" whose client area is W x H: sets
# WIN to its id and WX WY to its client area's top-left on the screen.
desktop_find_window() {
    local w info
    for w in $(xdotool search --onlyvisible --name '^Kavrisu Classic$' 2>/dev/null); do
        # xwininfo gives the client area's place under a reparenting window
        # manager (xdotool gives the frame's).
        info=$(xwininfo -id "$w" 2>/dev/null | awk '
            /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
            /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
            END { print x, y, w, h }')
        # shellcheck disable=SC2086
        set -- "$1" "$2" $info
        if [ "$#" -eq 6 ] && [ "$5" = "$1" ] && [ "$6" = "$2" ]; then
            # shellcheck disable=SC2034 # read by the scripts that source this
            WIN=$w WX=$3 WY=$4
            return 0
        fi
        set -- "$1" "$2"
    done
    return 1
}

# Like desktop_find_window, waiting up to TIMEOUT seconds (default 20).
desktop_wait_window() {
    e2e_wait_for "${3:-20}" desktop_find_window "$1" "$2" || e2e_fail "no ${1}x$2 window"
}

# No visible window "Kavrisu Classic" of client size W x H.
desktop_no_window() { ! desktop_find_window "$1" "$2"; }

# Mean brightness of a screen rectangle, 0..255.
desktop_mean() { "$DESKTOP_XWATCH" --brightness "$1" "$2" "$3" "$4" 0 | awk '{ print $2 }'; }

# "x y w h" of the frame of window ID (its client area and the frame the
# window manager reports in _NET_FRAME_EXTENTS).
desktop_frame() {
    local x y w h l r t b
    read -r x y w h < <(xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}

# Window ID (WHAT names it) lies wholly on the screen, frame included.
desktop_expect_on_screen() {
    local sw sh x y w h
    read -r sw sh < <(xwininfo -root | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }')
    read -r x y w h < <(desktop_frame "$1")
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$sw" ] || [ $((y + h)) -gt "$sh" ]; then
        e2e_fail "$2 is not wholly on the ${sw}x$sh screen: frame $w x $h at $x,$y"
    fi
    e2e_log "$2: frame $w x $h at $x,$y on the ${sw}x$sh screen"
}

# Asks the window manager to make window ID full screen and maximised (as
# its keys and menus would), then checks that it kept its place and size.
desktop_expect_fixed() {
    local before after state
    before=$(desktop_frame "$1")
    wmctrl -i -r "$1" -b add,fullscreen 2>/dev/null
    sleep 0.7
    wmctrl -i -r "$1" -b add,maximized_vert,maximized_horz 2>/dev/null
    sleep 1.3
    after=$(desktop_frame "$1")
    state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)
    [ "$after" = "$before" ] || e2e_fail "$2 went from $before to $after after a full-screen or maximise request"
    [[ $state != *FULLSCREEN* && $state != *MAXIMIZED* ]] || e2e_fail "$2 stayed $state"
    e2e_log "$2 kept its place and size after full-screen and maximise requests"
}
