#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under KDE's Wayland compositor, kwin_wayland, in a private X
# server through its X11 back end (so pointer and keys reach it as real
# input) and a private D-Bus session; with Xwayland (the route the program
# takes where an X display answers) or natively on Wayland. The installed
# kwin_wayland carries a file capability that containers refuse; a copy
# without it runs. The stacking and places are read through kwin's own
# scripting:
#   - the windows' places and their overlap: the windows' own places, side
#     by side, on both routes;
#   - the quit question stays on top after a click on the game screen and on
#     the title window (logged at once and after); on X11 a Return typed into
#     the game screen does not answer it; the question lies over the title
#     window;
#   - the colour dialog opens in the middle of the screen; Escape closes it;
#   - a maximise request through kwin leaves both windows at their size;
#   - Keluar ends the program with status 0, silently.
# Usage: kwin-wayland.test.sh PROGRAM XWATCH x11|wayland
set -u
if [ -z "${KAVRISU_DBUS_PRIVATE:-}" ]; then
    KAVRISU_DBUS_PRIVATE=1 exec dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
. "$(dirname "${BASH_SOURCE[0]}")/nested.sh"

PROGRAM=${1:?usage: kwin-wayland.test.sh PROGRAM XWATCH x11|wayland}
ROUTE=${3:?usage: kwin-wayland.test.sh PROGRAM XWATCH x11|wayland}
export NO_AT_BRIDGE=1 GTK_A11Y=none LANG=C.UTF-8

e2e_start_x 1300x1100
OUTER=$DISPLAY
mkdir -p "$E2E_DIR/bin" "$E2E_DIR/home"
cp "$(command -v kwin_wayland)" "$E2E_DIR/bin/kwin_wayland"
export HOME="$E2E_DIR/home"
SOCKET="kavrisu-$$"
xwayland_option=()
[ "$ROUTE" = x11 ] && xwayland_option=(--xwayland)
# kwin starts the command after it: it writes the session's environment and
# keeps the session open. QPainter compositing: Xvfb has no OpenGL. Script
# output goes to kwin's log.
printf '#!/bin/sh\necho $$ >"%s.pid" && env >"%s.tmp" && mv "%s.tmp" "%s" && exec sleep 600\n' \
    "$E2E_DIR/session.env" "$E2E_DIR/session.env" "$E2E_DIR/session.env" "$E2E_DIR/session.env" \
    >"$E2E_DIR/session.sh"
chmod +x "$E2E_DIR/session.sh"
QT_LOGGING_RULES="kwin_scripting.debug=true" KWIN_COMPOSE=Q \
    "$E2E_DIR/bin/kwin_wayland" --x11-display "$OUTER" --width 1280 --height 1024 \
    --socket "$SOCKET" "${xwayland_option[@]}" --no-lockscreen "$E2E_DIR/session.sh" \
    >"$E2E_DIR/kwin.log" 2>&1 &
KWIN_PID=$!
# (the program first, which would say that its compositor went; kwin's
# command, which only keeps its session open, goes as well)
trap 'rc=$?; kill "$E2E_PID" $(cat "$E2E_DIR/session.env.pid" 2>/dev/null) 2>/dev/null
      wait "$E2E_PID" 2>/dev/null; kill "$KWIN_PID" 2>/dev/null; wait "$KWIN_PID" 2>/dev/null
      (exit "$rc"); e2e_cleanup' EXIT
e2e_wait_for 60 test -s "$E2E_DIR/session.env" || e2e_fail "kwin_wayland did not start: $(tail -3 "$E2E_DIR/kwin.log")"
export WAYLAND_DISPLAY=$SOCKET
INNER=""
[ "$ROUTE" = x11 ] && INNER=$(sed -n 's/^DISPLAY=//p' "$E2E_DIR/session.env")
e2e_log "kwin_wayland $KWIN_PID on $OUTER: $SOCKET ${INNER:+X display $INNER}"

# The program's windows in kwin's stacking order, top first, one line each:
# "x y w h active|- caption" (the client area: the surface kwin shows
# inside its own frame).
windows() {
    local name mark id
    name="kavrisu$(date +%s%N)"
    mark=${name^^}
    cat >"$E2E_DIR/$name.js" <<JS
var w = workspace.clientList();
for (var i = 0; i < w.length; i++) {
    var c = w[i];
    if (c.caption.indexOf("Kavrisu") < 0) continue;
    var g = c.bufferGeometry;
    print("$mark " + c.stackingOrder + " " + g.x + " " + g.y + " " + g.width + " " + g.height + " " +
          (c.active ? "active" : "-") + " " + c.caption);
}
JS
    id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript string:"$E2E_DIR/$name.js" string:"$name" |
        awk '/int32/ { print $2 }')
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null
    e2e_wait_for 5 grep -q "$mark " "$E2E_DIR/kwin.log"
    sleep 0.2
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript string:"$name" >/dev/null
    # An X11 window's surface includes kwin's title bar above the client.
    sed -n "s/^js: $mark //p" "$E2E_DIR/kwin.log" | sort -k1,1nr | cut -d' ' -f2- |
        awk -v tw="$TITLE_W" -v th="$TITLE_H" -v mw="$MAIN_W" -v mh="$MAIN_H" \
            -v dw="$DIALOG_W" -v dh="$DIALOG_H" '{
            if ($3 == tw && $4 > th) { $2 += $4 - th; $4 = th }
            if ($3 == mw && $4 > mh) { $2 += $4 - mh; $4 = mh }
            if ($3 == dw && $4 > dh) { $2 += $4 - dh; $4 = dh }
            printf "%d %d %d %d", $1, $2, $3, $4; for (i = 5; i <= NF; i++) printf " %s", $i; print "" }'
}
window_of() { windows | awk -v w="$1" -v h="$2" '$3 == w && $4 == h' | head -1; }
has_window() { [ -n "$(window_of "$1" "$2")" ]; }
is_box() { awk -v tw="$TITLE_W" -v mw="$MAIN_W" '!($3 == tw && $4 == '"$TITLE_H"') && !($3 == mw && $4 == '"$MAIN_H"')'; }
box_on_top() { windows | head -1 | is_box | grep -q .; }
stacking() {
    windows | awk -v tw="$TITLE_W" -v th="$TITLE_H" -v mw="$MAIN_W" -v mh="$MAIN_H" '{
        n = ($3 == tw && $4 == th ? "title" : $3 == mw && $4 == mh ? "game" : "box")
        if ($5 == "active") n = n "(active)"; s = s (s == "" ? "" : " > ") n } END { print s }'
}
running() { e2e_running || e2e_fail "$1: the program ended"; }

if [ "$ROUTE" = x11 ]; then
    e2e_start_program env DISPLAY="$INNER" "$PROGRAM"
else
    e2e_start_program env -u DISPLAY "$PROGRAM"
fi
e2e_wait_for 30 has_window "$TITLE_W" "$TITLE_H" || e2e_fail "no title window: $(windows)"
sleep 2
read -r tx ty _ < <(window_of "$TITLE_W" "$TITLE_H")
# shellcheck disable=SC2046
click $(desktop_centre TITLE_MULAI TITLE "$tx" "$ty")
e2e_wait_for 30 has_window "$MAIN_W" "$MAIN_H" || e2e_fail "no game screen: $(windows)"
sleep 2
read -r mx my _ < <(window_of "$MAIN_W" "$MAIN_H")
read -r tx ty _ < <(window_of "$TITLE_W" "$TITLE_H")
title_rect="$tx $ty $TITLE_W $TITLE_H" main_rect="$mx $my $MAIN_W $MAIN_H"
ox=$(($(((tx + TITLE_W) < (mx + MAIN_W) ? tx + TITLE_W : mx + MAIN_W)) - $((tx > mx ? tx : mx))))
oy=$(($(((ty + TITLE_H) < (my + MAIN_H) ? ty + TITLE_H : my + MAIN_H)) - $((ty > my ? ty : my))))
[ "$ox" -gt 0 ] && [ "$oy" -gt 0 ] || ox=0 oy=0
e2e_log "places: title window $tx,$ty, game screen $mx,$my; the game screen covers $((100 * ox * oy / (TITLE_W * TITLE_H)))% of the title window"
# (natively on Wayland the program asks kwin's scripting for them)
[ "$tx,$ty" = "$TITLE_X,$TITLE_Y" ] && [ "$mx,$my" = "$MAIN_X,$MAIN_Y" ] ||
    e2e_fail "the windows are not at their places $TITLE_X,$TITLE_Y and $MAIN_X,$MAIN_Y"

# --- the quit question stays on top ------------------------------------------------
ask_quit
e2e_wait_for 20 box_on_top || e2e_fail "no quit question on top: $(windows)"
sleep 1
read -r bx by bw bh _ < <(windows | head -1)
box_rect="$bx $by $bw $bh"
e2e_log "the quit question at $bx,$by; stacking: $(stacking)"
inside $((bx + bw / 2)) $((by + bh / 2)) "$title_rect" || e2e_fail "the quit question is not over the title window"
if [ "$ROUTE" = x11 ]; then
    main_xid=$(x_window_of "$MAIN_W" "$MAIN_H") || e2e_fail "the game screen's X window not found"
fi
for target in game title game; do
    if [ "$target" = game ]; then
        # shellcheck disable=SC2086
        click $(free_point $main_rect "$box_rect" "$title_rect")
        at_once=$(stacking)
        if [ "$ROUTE" = x11 ]; then
            # A Return typed into the game screen.
            DISPLAY=$INNER "$E2E_XHELPERS/xkey" "$main_xid" 0xff0d
        fi
    else
        # shellcheck disable=SC2086
        click $(free_point $title_rect "$box_rect" "$main_rect")
        at_once=$(stacking)
    fi
    e2e_wait_for 10 box_on_top || e2e_fail "after a click on the $target window: $(stacking)"
    sleep 0.5
    running "a key to the game screen"
    read -r bx by bw bh _ < <(windows | head -1)
    box_rect="$bx $by $bw $bh"
    e2e_log "after a click on the $target window: at once $at_once; then $(stacking)"
done
key Escape
e2e_wait_for 10 eval '! box_on_top' || e2e_fail "Escape did not answer the quit question"
sleep 1
running "No"

# --- the colour dialog in the middle of the screen ----------------------------------
# shellcheck disable=SC2046
click $(desktop_centre PILIHWARNA MAIN "$mx" "$my")
e2e_wait_for 20 has_window "$DIALOG_W" "$DIALOG_H" || e2e_fail "no colour dialog: $(windows)"
sleep 1
read -r dx dy _ < <(window_of "$DIALOG_W" "$DIALOG_H")
dcx=$((dx + DIALOG_W / 2)) dcy=$((dy + DIALOG_H / 2))
e2e_log "the colour dialog at $dx,$dy, its middle $dcx,$dcy"
# (the screen is 1280 x 1024; kwin's title bar may move the client down)
[ $((dcx > 640 ? dcx - 640 : 640 - dcx)) -le 10 ] && [ $((dcy > 512 ? dcy - 512 : 512 - dcy)) -le 32 ] ||
    e2e_fail "the colour dialog is not in the middle of the screen"
key Escape
e2e_wait_for 10 eval '! has_window "$DIALOG_W" "$DIALOG_H"' || e2e_fail "Escape did not close the colour dialog"
sleep 0.5
running "Kembali"

# --- maximise through kwin ------------------------------------------------------------
cat >"$E2E_DIR/maximise.js" <<'JS'
var w = workspace.clientList();
for (var i = 0; i < w.length; i++)
    if (w[i].caption.indexOf("Kavrisu") >= 0) w[i].setMaximize(true, true);
JS
id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript string:"$E2E_DIR/maximise.js" string:maximise | awk '/int32/ { print $2 }')
dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null
sleep 2
running "a maximise request"
has_window "$TITLE_W" "$TITLE_H" && has_window "$MAIN_W" "$MAIN_H" ||
    e2e_fail "a maximise request changed a window: $(windows)"
e2e_log "a maximise request through kwin: both windows kept their size ($(windows | cut -d' ' -f1-4 | tr '\n' ';'))"

# --- the game screen's Keluar ends the program ---------------------------------------
read -r mx my _ < <(window_of "$MAIN_W" "$MAIN_H")
read -r tx ty _ < <(window_of "$TITLE_W" "$TITLE_H")
# shellcheck disable=SC2086
click $(free_point $mx $my $MAIN_W $MAIN_H "$tx $ty $TITLE_W $TITLE_H")
end_by_keluar "$mx" "$my"
e2e_log "kwin_wayland ($ROUTE): all checks passed; nothing printed"
