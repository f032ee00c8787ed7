#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on the window managers of the common desktops, each in a
# private D-Bus session: mutter as an X11 compositing window manager, kwin_x11
# compositing, xfwm4 with its compositor, and mutter's headless Wayland
# session with Xwayland (where the program is started as from a GNOME
# Wayland session and must choose X11 quietly, and is then started without an
# X display, natively on Wayland). In one start of the program:
# the title window and the game screen fade in to opaque without input and
# lie on the screen, a modal box holds the other windows, a full-screen or
# maximise request leaves both windows as they are, and Keluar answered Yes
# fades the title window out and ends with status 0, silently.
# Usage: desktops.test.sh PROGRAM XWATCH mutter|kwin|xfwm4|mutter-wayland|openbox
set -u
if [ -z "${KAVRISU_DBUS_PRIVATE:-}" ]; then
    KAVRISU_DBUS_PRIVATE=1 exec dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

PROGRAM=${1:?usage: desktops.test.sh PROGRAM XWATCH DESKTOP}
DESKTOP_XWATCH=${2:?usage: desktops.test.sh PROGRAM XWATCH DESKTOP}
DESKTOP=${3:?usage: desktops.test.sh PROGRAM XWATCH DESKTOP}
WATCH="$E2E_DIR/watch.log"
WATCH_PID=""
# No accessibility bus: nothing of this test needs one.
export NO_AT_BRIDGE=1 GTK_A11Y=none

# Services the session bus starts get the display too.
share_display() { dbus-update-activation-environment DISPLAY ${XAUTHORITY:+XAUTHORITY} 2>/dev/null; }

start_desktop() {
    case $DESKTOP in
    mutter-wayland)
        export XDG_RUNTIME_DIR="$E2E_DIR/runtime"
        mkdir -p "$XDG_RUNTIME_DIR"
        chmod 700 "$XDG_RUNTIME_DIR"
        # mutter starts Xwayland and hands its display to the command it runs.
        mutter --wayland --headless --virtual-monitor 1280x1024 \
            --wayland-display "kavrisu-$$" -- \
            sh -c 'echo $$ >"$0.pid" && env >"$0.tmp" && mv "$0.tmp" "$0" && exec sleep 600' \
            "$E2E_DIR/session.env" \
            >"$E2E_DIR/wm.log" 2>&1 &
        DESKTOP_WM_PID=$!
        e2e_wait_for 30 test -s "$E2E_DIR/session.env" || e2e_fail "mutter's Wayland session did not start"
        local v
        for v in DISPLAY XAUTHORITY WAYLAND_DISPLAY; do
            export "$v=$(sed -n "s/^$v=//p" "$E2E_DIR/session.env")"
        done
        # As GNOME's session sets them.
        export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
        ;;
    openbox)
        # As the other desktop tests have it (not registered twice).
        desktop_start 1280x1024
        return
        ;;
    *)
        e2e_start_x 1280x1024
        share_display
        case $DESKTOP in
        mutter) mutter --x11 --replace --sm-disable >"$E2E_DIR/wm.log" 2>&1 & ;;
        # QPainter compositing: Xvfb has no OpenGL.
        kwin) KWIN_COMPOSE=Q kwin_x11 --replace >"$E2E_DIR/wm.log" 2>&1 & ;;
        xfwm4) xfwm4 --compositor=on --replace --sm-client-disable >"$E2E_DIR/wm.log" 2>&1 & ;;
        *) e2e_fail "unknown desktop $DESKTOP" ;;
        esac
        DESKTOP_WM_PID=$!
        ;;
    esac
    share_display
    e2e_wait_for 30 desktop_wm_ready || e2e_fail "$DESKTOP did not start"
    e2e_wait_for 30 desktop_compositing || e2e_fail "$DESKTOP does not composite"
    e2e_log "$DESKTOP $DESKTOP_WM_PID on $DISPLAY"
}

levels() {
    awk -v w="$(printf '0x%x' "$1")" '$2 == w && $3 == "opacity" { print $4 }' "$WATCH"
}
reached() { levels "$1" | grep -qx "$2"; }
# "level@ms" of window ID's opacity changes from the Nth on, the times from
# the first of them, shortened to the first and last few.
excerpt() {
    awk -v w="$(printf '0x%x' "$1")" -v from="$2" '$2 == w && $3 == "opacity" && ++n >= from {
        if (t0 == "") t0 = $1; s[++k] = $4 "@" ($1 - t0) }
        END { for (i = 1; i <= k; i++) if (i <= 4 || i > k - 3) printf "%s%s", s[i], (i < k ? " " : "");
              else if (i == 5) printf "... " }' "$WATCH"
}
# The levels from the Nth change on go one way (up or down) through at least
# 20 levels between 0 and 255 and end at END.
check_fade() {
    local what=$1 id=$2 from=$3 direction=$4 end=$5
    local all
    all=$(levels "$id" | tail -n +"$from" | tr '\n' ' ')
    awk -v d="$direction" -v e="$end" '{
        for (i = 1; i <= NF; i++) {
            if ($i == "none") exit 1
            if (i > 1 && ((d == "up" && $i < $(i - 1)) || (d == "down" && $i > $(i - 1)))) exit 1
            if ($i > 0 && $i < 255) n++
        }
        exit !(n >= 20 && $NF == e) }' <<<"$all" || e2e_fail "$what: levels $all"
    e2e_log "$what: $(excerpt "$id" "$from")"
}

opacity() {
    local v
    v=$(xprop -id "$1" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/.*= *\([0-9]*\).*/\1/p')
    echo $(((${v:-4294967295} * 255 + 2147483647) / 4294967295))
}

# (mutter's command, which only keeps its session open, goes as well)
trap 'kill "$WATCH_PID" $(cat "$E2E_DIR/session.env.pid" 2>/dev/null) 2>/dev/null; desktop_stop; e2e_cleanup' EXIT
start_desktop
"$DESKTOP_XWATCH" 300 >"$WATCH" 2>"$E2E_DIR/watch.err" &
WATCH_PID=$!
e2e_wait_for 20 grep -qx ready "$WATCH" || e2e_fail "the opacity watcher did not start"

# --- the fades in, the windows on the screen ----------------------------------
e2e_start_program "$PROGRAM"
desktop_wait_window "$TITLE_W" "$TITLE_H" 30
title=$WIN tx=$WX ty=$WY
e2e_wait_for 30 reached "$title" 255 || e2e_fail "the title window never became opaque: $(levels "$title" | tr '\n' ' ')"
check_fade "title window fade-in" "$title" 1 up 255
desktop_expect_on_screen "$title" "the title window"
# shellcheck disable=SC2046
e2e_click $(desktop_centre TITLE_MULAI TITLE "$tx" "$ty")
desktop_wait_window "$MAIN_W" "$MAIN_H" 30
main=$WIN mx=$WX my=$WY
e2e_wait_for 30 reached "$main" 255 || e2e_fail "the game screen never became opaque: $(levels "$main" | tr '\n' ' ')"
check_fade "game screen fade-in" "$main" 1 up 255
desktop_expect_on_screen "$main" "the game screen"
e2e_log "places on the 1280x1024 screen: title window $tx,$ty, game screen $mx,$my"

# --- a modal box holds ----------------------------------------------------------
# shellcheck disable=SC2046
e2e_click $(desktop_centre TITLE_INFO TITLE "$tx" "$ty")
box=$(e2e_wait_window "Info" "" "" 20)
desktop_expect_on_screen "$box" "the credits box"
# shellcheck disable=SC2046
e2e_click $(desktop_centre TITLE_KELUAR TITLE "$tx" "$ty")
e2e_close_window "$title"
e2e_close_window "$main"
sleep 1.5
e2e_running || e2e_fail "the program ended behind the credits box"
e2e_find_window "Kavrisu Classic - Petak Version" >/dev/null && e2e_fail "Keluar answered behind the credits box"
[ "$(opacity "$title")" = 255 ] || e2e_fail "the title window began to fade out behind the credits box"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus "$box" 2>/dev/null
sleep 0.3
e2e_key Return
e2e_wait_window_gone "Info" "" "" 20
e2e_log "the credits box held the other windows"

# --- fixed size ------------------------------------------------------------------
desktop_expect_fixed "$main" "the game screen"
desktop_expect_fixed "$title" "the title window"
if [ "$DESKTOP" = xfwm4 ]; then
    # xfwm4's own key for full screen.
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    before=$(desktop_frame "$main")
    e2e_key alt+F11
    sleep 1.5
    [ "$(desktop_frame "$main")" = "$before" ] || e2e_fail "Alt+F11 changed the game screen"
    e2e_log "Alt+F11 left the game screen as it was"
fi

# --- Keluar answered Yes (the default button, whatever the order) ----------------
fade_in_count=$(levels "$title" | wc -l)
# shellcheck disable=SC2046
e2e_click $(desktop_centre TITLE_KELUAR TITLE "$tx" "$ty")
box=$(e2e_wait_window "Kavrisu Classic - Petak Version" "" "" 20)
desktop_expect_on_screen "$box" "the exit question"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus "$box" 2>/dev/null
sleep 0.3
e2e_key Return
e2e_wait_exit 30
e2e_expect_status 0
e2e_expect_quiet
check_fade "title window fade-out" "$title" $((fade_in_count + 1)) down 0

if [ "$DESKTOP" = mutter-wayland ]; then
    # Without an X display the program runs natively on Wayland, as quietly
    # (where Qt's Wayland plug-in is installed; else it says so in one line).
    E2E_NATIVE_DISPLAY=$DISPLAY
    unset DISPLAY
    e2e_start_program "$PROGRAM"
    sleep 3
    if e2e_running; then
        kill "$E2E_PID"
        e2e_wait_exit 10
        e2e_expect_quiet
        e2e_log "native Wayland: the program ran and printed nothing"
    else
        e2e_wait_exit 1
        e2e_expect_status 1
        grep -q "needs Qt's Wayland plug-in" "$E2E_DIR/stderr" ||
            e2e_fail "native Wayland: $(cat "$E2E_DIR/stderr")"
        e2e_log "native Wayland: Qt's Wayland plug-in is not installed, said in one line"
    fi
    export DISPLAY=$E2E_NATIVE_DISPLAY
fi
e2e_log "$DESKTOP: all checks passed; nothing printed"
