#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under sway, headless, with Xwayland (the route the program
# takes where an X display answers) or natively on Wayland. sway floats the
# fixed-size windows and would centre each on the screen; it raises whichever
# window has the focus and never raises a window on request. Checked through
# sway's own commands and tree, with clicks through sway's seat:
#   - the title window and the game screen lie at their own places,
#     side by side (no overlap);
#   - the quit question lies over the title window; clicking the game screen
#     or the title window while it is open leaves the box on top with the
#     focus (the stacking is logged after each click); on X11 a Return typed
#     into the game screen meanwhile does not answer it;
#   - a full-screen request on the game screen leaves it at its size;
#   - Keluar ends the program with status 0, silently.
# sway refuses to run as root: as root, sway and the program run as the
# unprivileged user nobody.
# Usage: sway.test.sh PROGRAM XWATCH x11|wayland
set -u
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

PROGRAM=${1:?usage: sway.test.sh PROGRAM XWATCH x11|wayland}
ROUTE=${3:?usage: sway.test.sh PROGRAM XWATCH x11|wayland}
export NO_AT_BRIDGE=1 GTK_A11Y=none

AS=()
if [ "$(id -u)" = 0 ]; then
    AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 711 "$E2E_DIR"
fi
RUN="$E2E_DIR/sway-run"
mkdir -p "$RUN" "$E2E_DIR/home" "$E2E_DIR/bin"
chmod 700 "$RUN"
# The program, the key sender and the leak checker's suppressions are
# copied where that user can read them (the build may lie in root's home).
cp "$PROGRAM" "$E2E_XHELPERS/xkey" "$E2E_DIR/bin/"
PROGRAM="$E2E_DIR/bin/$(basename "$PROGRAM")"
XKEY="$E2E_DIR/bin/xkey"
if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]] && [ -r "${BASH_REMATCH[1]}" ]; then
    cp "${BASH_REMATCH[1]}" "$E2E_DIR/bin/lsan.supp"
    LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[1]}/suppressions=$E2E_DIR/bin/lsan.supp}
fi
chmod -R a+rX "$E2E_DIR/bin"
[ "${#AS[@]}" -eq 0 ] || chown 65534:65534 "$RUN" "$E2E_DIR/home"
cat >"$E2E_DIR/sway.conf" <<CONF
output HEADLESS-1 resolution 1280x1024 position 0 0
xwayland $([ "$ROUTE" = x11 ] && echo enable || echo disable)
focus_follows_mouse no
exec env >$E2E_DIR/home/session.env
CONF
chmod 644 "$E2E_DIR/sway.conf"

# A command in sway's session, as its user (exec_in_session: in place of
# the shell, for commands started in the background), with the sanitizers'
# options where the build has them.
session_env() {
    SESSION_ENV=(env -i PATH="$PATH" HOME="$E2E_DIR/home" XDG_RUNTIME_DIR="$RUN" LANG=C.UTF-8
        NO_AT_BRIDGE=1 ${SWAY_WAYLAND:+WAYLAND_DISPLAY=$SWAY_WAYLAND}
        ${SWAY_SOCK:+SWAYSOCK=$SWAY_SOCK} ${SWAY_X:+DISPLAY=$SWAY_X}
        ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS}
        ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS})
}
in_session() {
    session_env
    "${AS[@]}" "${SESSION_ENV[@]}" "$@"
}
exec_in_session() {
    session_env
    exec "${AS[@]}" "${SESSION_ENV[@]}" "$@"
}
msg() { in_session swaymsg "$@" >/dev/null; }

SWAY_PID=""
stop_sway() {
    if [ -n "$SWAY_PID" ] && kill -0 "$SWAY_PID" 2>/dev/null; then
        [ -z "${SWAY_SOCK:-}" ] || msg exit 2>/dev/null
        e2e_wait_for 10 eval '! kill -0 "$SWAY_PID" 2>/dev/null'
        kill "$SWAY_PID" 2>/dev/null
        wait "$SWAY_PID" 2>/dev/null
    fi
}
trap 'rc=$?; stop_sway; (exit "$rc"); e2e_cleanup' EXIT

exec_in_session env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    dbus-run-session -- sway -c "$E2E_DIR/sway.conf" >"$E2E_DIR/sway.log" 2>&1 &
SWAY_PID=$!
e2e_wait_for 30 grep -q '^SWAYSOCK=.' "$E2E_DIR/home/session.env" 2>/dev/null ||
    e2e_fail "sway did not start: $(tail -3 "$E2E_DIR/sway.log")"
SWAY_SOCK=$(sed -n 's/^SWAYSOCK=//p' "$E2E_DIR/home/session.env")
SWAY_WAYLAND=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$E2E_DIR/home/session.env")
SWAY_X=$(sed -n 's/^DISPLAY=//p' "$E2E_DIR/home/session.env")
[ "$ROUTE" = wayland ] && SWAY_X=""
e2e_log "sway $SWAY_PID: $SWAY_WAYLAND ${SWAY_X:+X display $SWAY_X}"

# The program's windows in sway's stacking order, bottom first, one line
# each: "id x y w h focused|- title" (the client area).
windows() {
    in_session swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n, out):
    for c in n.get("nodes", []): walk(c, out)
    for c in n.get("floating_nodes", []):
        if c.get("pid"):
            r, w = c["rect"], c["window_rect"]
            out.append("%d %d %d %d %d %s %s" % (c["id"], r["x"] + w["x"], r["y"] + w["y"],
                       w["width"], w["height"], "focused" if c.get("focused") else "-", c.get("name")))
        walk(c, out)
out = []
walk(json.load(sys.stdin), out)
print("\n".join(out))'
}
# The line of the window of client size W x H (empty when none).
window_of() { windows | awk -v w="$1" -v h="$2" '$4 == w && $5 == h' | tail -1; }
has_window() { [ -n "$(window_of "$1" "$2")" ]; }
# sway's headless seat has no pointer: on X11 clicks go through Xwayland;
# natively the program is driven by keys typed through sway's virtual
# keyboard. A window gets the focus as a click on it would give it.
click() { in_session xdotool mousemove "$1" "$2" sleep 0.1 click 1; }
# (A new virtual keyboard's first key may go while its keymap is sent: a
# Shift goes first.)
keys() { in_session wtype -k Shift_L "$@"; }
focus() { msg "[con_id=$1] focus"; }
# The stacking as names, bottom first: title, game, box.
stacking() {
    windows | awk -v tw="$TITLE_W" -v mw="$MAIN_W" '{
        n = ($4 == tw ? "title" : $4 == mw ? "game" : "box"); if ($6 == "focused") n = n "(focused)"
        s = s (s == "" ? "" : " < ") n } END { print s }'
}
# The X window of the program whose client area is W x H.
x_window_of() {
    local w
    for w in $(in_session xdotool search --onlyvisible --name '^Kavrisu Classic$' 2>/dev/null); do
        in_session xwininfo -id "$w" | awk -v w="$1" -v h="$2" '/^ *Width:/ { a = $NF }
            /^ *Height:/ { b = $NF } END { exit !(a == w && b == h) }' && { echo "$w"; return 0; }
    done
    return 1
}
top_is_box() { windows | tail -1 | awk -v tw="$TITLE_W" -v mw="$MAIN_W" '$4 != tw && $4 != mw && $6 == "focused"' | grep -q .; }

e2e_start_program exec_in_session "$PROGRAM"
e2e_wait_for 30 has_window "$TITLE_W" "$TITLE_H" || e2e_fail "no title window: $(windows)"
sleep 2 # the fade-in and the first places
read -r _ tx ty _ < <(window_of "$TITLE_W" "$TITLE_H")
if [ "$ROUTE" = x11 ]; then
    # shellcheck disable=SC2046
    click $(desktop_centre TITLE_MULAI TITLE "$tx" "$ty")
else
    # Mulai has the focus (once the window has been given the keyboard).
    for _ in 1 2 3 4 5; do
        keys -k Return
        e2e_wait_for 4 has_window "$MAIN_W" "$MAIN_H" && break
    done
fi
e2e_wait_for 30 has_window "$MAIN_W" "$MAIN_H" || e2e_fail "no game screen: $(windows)"
sleep 2
read -r main mx my _ < <(window_of "$MAIN_W" "$MAIN_H")
read -r title tx ty _ < <(window_of "$TITLE_W" "$TITLE_H")
e2e_log "places: title window $tx,$ty, game screen $mx,$my"
[ "$tx,$ty" = "$TITLE_X,$TITLE_Y" ] && [ "$mx,$my" = "$MAIN_X,$MAIN_Y" ] ||
    e2e_fail "the windows are not at their places $TITLE_X,$TITLE_Y and $MAIN_X,$MAIN_Y"

# --- the quit question stays on top ----------------------------------------
if [ "$ROUTE" = x11 ]; then
    # shellcheck disable=SC2046
    click $(desktop_centre TITLE_KELUAR TITLE "$tx" "$ty")
else
    focus "$title"
    keys -k Tab -k Tab -k Return # Mulai, Tentang, Keluar
fi
e2e_wait_for 20 top_is_box || e2e_fail "no quit question on top: $(windows)"
# Centred over the title window (sway first centres it on the screen).
box_over_title() {
    read -r _ bx by bw bh _ < <(windows | tail -1)
    [ $((bx + bw / 2 - tx - TITLE_W / 2)) -ge -1 ] && [ $((bx + bw / 2 - tx - TITLE_W / 2)) -le 1 ] &&
        [ $((by + bh / 2 - ty - TITLE_H / 2)) -ge -1 ] && [ $((by + bh / 2 - ty - TITLE_H / 2)) -le 1 ]
}
e2e_wait_for 10 box_over_title || e2e_fail "the quit question is not over the title window: $(windows)"
e2e_log "the quit question at $bx,$by (${bw}x$bh); stacking: $(stacking)"
if [ "$ROUTE" = x11 ]; then
    main_xid=$(x_window_of "$MAIN_W" "$MAIN_H") || e2e_fail "the game screen's X window not found"
fi
for target in game title game; do
    if [ "$target" = game ]; then
        focus "$main"
        at_once=$(stacking)
        if [ "$ROUTE" = x11 ]; then
            # A Return typed into the game screen.
            in_session "$XKEY" "$main_xid" 0xff0d
        fi
    else
        focus "$title"
        at_once=$(stacking)
    fi
    e2e_wait_for 10 top_is_box || e2e_fail "after focusing the $target window: $(stacking)"
    e2e_running || e2e_fail "a key to the game screen answered the quit question"
    e2e_log "after focusing the $target window: at once $at_once; then $(stacking)"
done
if [ "$ROUTE" = x11 ]; then
    in_session xdotool key Escape
else
    keys -k Escape
fi
e2e_wait_for 10 eval '! top_is_box' || e2e_fail "Escape did not answer the quit question"
sleep 1
e2e_running || e2e_fail "No ended the program"

# --- full screen -------------------------------------------------------------
msg "[con_id=$main] fullscreen enable"
sleep 1
# The program answers the request by keeping its size; the state it ends in
# is what counts, however long a loaded machine takes to get there.
e2e_wait_for 10 has_window "$MAIN_W" "$MAIN_H"
e2e_running || e2e_fail "the program ended after a full-screen request"
read -r _ fx fy fw fh _ < <(window_of "$MAIN_W" "$MAIN_H")
[ -n "${fw:-}" ] || e2e_fail "the game screen changed its size after a full-screen request: $(windows)"
e2e_log "after a full-screen request the game screen is ${fw}x$fh at $fx,$fy"
msg "[con_id=$main] fullscreen disable"
sleep 1

# --- the game screen's Keluar ends the program ---------------------------------
read -r _ mx my _ < <(window_of "$MAIN_W" "$MAIN_H")
if [ "$ROUTE" = x11 ]; then
    # shellcheck disable=SC2046
    click $(desktop_centre MAIN_KELUAR MAIN "$mx" "$my")
else
    focus "$main"
    keys -k Tab -k Return # Pilih Warna has the focus
fi
e2e_wait_exit 20
e2e_expect_status 0
e2e_expect_quiet
e2e_log "sway ($ROUTE): all checks passed; nothing printed"
