#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak test of the real program: for a bounded time, clicks and presses keys at
# random over all three windows in a private X server, answering every message
# box, starting and quitting games, without ever closing the program. Checks
# that the program keeps answering pings through the X server within a second,
# never crashes, prints nothing, and that its resident memory after the first
# minute grows by at most 2 MB. Ends through the title window's Keluar and
# expects exit status 0.
#
# Usage: soak.sh PROGRAM [SECONDS] [SEED]
set -uo pipefail
program=$(realpath "$1")
seconds=${2:-120}
seed=${3:-$RANDOM}
RANDOM=$seed
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Private X server and clean-up come from the end-to-end helpers.
# shellcheck source=../e2e/lib.sh
. "$here/../e2e/lib.sh"
set +e
work=$E2E_DIR
fail() {
  echo "soak: FAIL: $*" >&2
  # SOAK_SHOT=FILE keeps a screenshot of the moment of failure.
  [ -n "${SOAK_SHOT:-}" ] && [ -n "${DISPLAY:-}" ] && import -window root "$SOAK_SHOT" 2>/dev/null
  exit 1
}
log() { echo "soak: $*"; }

cc -O2 -o "$work/xping" "$here/xping.c" -lX11 || fail "cannot build xping"
e2e_start_x

# Copy the program into a folder of its own: it writes its music file beside it.
mkdir -p "$work/app" "$work/home"
cp "$program" "$work/app/"
HOME="$work/home" "$work/app/$(basename "$program")" >"$work/stdout" 2>"$work/stderr" &
app_pid=$!
E2E_PID=$app_pid # stopped by the helpers' exit trap

# Fixed places (screen pixels): title client area at (249, 229), game screen
# client area at (566, 229).
TX=249 TY=229 MX=566 MY=229
title_window=""
for _ in $(seq 100); do
  title_window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Kavrisu Classic$' 2>/dev/null | head -n1)
  [ -n "$title_window" ] && break
  sleep 0.1
done
[ -n "$title_window" ] || fail "the title window did not appear"
sleep 1

# Running and not yet a zombie waiting to be reaped.
alive() { [ -r "/proc/$app_pid/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$app_pid/status"; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status"; }
pick() { echo $(( $1 + RANDOM % ($2 - $1 + 1) )); }
click() { xdotool mousemove "$1" "$2" click "$3" 2>/dev/null; }

# Answers an open message box or the colour dialog, if any. Returns 0 if one
# was handled.
answer_boxes() {
  local w name geo
  for w in $(xdotool search --all --onlyvisible --pid "$app_pid" --name '.' 2>/dev/null); do
    name=$(xdotool getwindowname "$w" 2>/dev/null) || continue
    case "$name" in
      "Kavrisu Classic - Petak Version") # exit question: always No
        xdotool windowfocus --sync "$w" 2>/dev/null; xdotool key Escape; return 0 ;;
      "Udahan") # quit question: either answer
        xdotool windowfocus --sync "$w" 2>/dev/null
        if (( RANDOM % 2 )); then xdotool key Return; else xdotool key Escape; fi; return 0 ;;
      "KavrisuProject"|"Cara Bermain"|"Tentang Game"|"Info")
        xdotool windowfocus --sync "$w" 2>/dev/null; xdotool key Return; return 0 ;;
      "Kavrisu Classic")
        geo=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')
        if [ "$geo" = "312x186" ]; then
          # Without a window manager nothing keeps the dialog above its owner.
          xdotool windowraise "$w" 2>/dev/null
          eval "$(xdotool getwindowgeometry --shell "$w")"
          case $(( RANDOM % 5 )) in
            0) click $((X + 100)) $((Y + 60)) 1 ;;  # Hitam
            1) click $((X + 228)) $((Y + 60)) 1 ;;  # Putih
            2|3) click $((X + 156)) $((Y + 108)) 1 ;; # OK
            4) click $((X + 156)) $((Y + 140)) 1 ;; # Kembali
          esac
          return 0
        fi ;;
    esac
  done
  return 1
}

random_action() {
  local x y
  case $(( RANDOM % 12 )) in
    0|1|2|3) # a board square, any button
      click $((MX + 48 + 30 * $(pick 1 8) + 15)) $((MY + 88 + 30 * $(pick 1 8) + 15)) "$(pick 1 3)" ;;
    4) # anywhere on the board surface, margins and label strip included
      click $((MX + 48 + $(pick 0 289))) $((MY + 88 + $(pick 0 277))) 1 ;;
    5) # peek: hold a button on the turn label for a moment
      xdotool mousemove $((MX + 352 + $(pick 10 140))) $((MY + 216 + $(pick 45 80))) \
        mousedown "$(pick 1 3)" sleep 0.$(pick 1 6) mouseup 1 mouseup 2 mouseup 3 2>/dev/null ;;
    6) # the colour / quit button
      click $((MX + 352 + $(pick 5 148))) $((MY + 104 + $(pick 5 36))) 1 ;;
    7) # title commands except Keluar: Mulai, Tentang, Cara Main, Info
      case $(pick 0 3) in
        0) click $((TX + 72 + $(pick 3 78))) $((TY + 200 + $(pick 3 22))) 1 ;;
        1) click $((TX + 72 + $(pick 3 78))) $((TY + 232 + $(pick 3 22))) 1 ;;
        2) click $((TX + 168 + $(pick 3 78))) $((TY + 200 + $(pick 3 22))) 1 ;;
        3) click $((TX + 288 + $(pick 2 13))) $((TY + 264 + $(pick 2 13))) 1 ;;
      esac ;;
    8) # music controls
      click $((TX + 176 + 24 * $(pick 0 2) + 8)) $((TY + 160)) 1 ;;
    9) # the title window's Keluar: its question is answered No
      click $((TX + 168 + 40)) $((TY + 232 + 12)) 1 ;;
    10) # elsewhere on the two windows, away from the game screen's Keluar
      x=$(pick 0 551); y=$(pick 0 397)
      if (( x >= 340 && x <= 515 && y >= 150 && y <= 210 )); then y=20; fi
      click $((MX + x)) $((MY + y)) 1 ;;
    11) # keys that cannot press a button: focus moves and arrows
      local keys=(Tab shift+Tab Left Right Up Down)
      xdotool key "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null ;;
  esac
}

start=$(date +%s)
baseline=""
peak=0
actions=0
log "display $DISPLAY, seed $seed, $seconds s"
while (( $(date +%s) - start < seconds )); do
  alive || fail "the program died (status $(wait "$app_pid"; echo $?))"
  if (( RANDOM % 3 == 0 )) || ! answer_boxes; then random_action; fi
  actions=$((actions + 1))
  sleep 0.0$(pick 2 9)
  if (( actions % 10 == 0 )); then
    "$work/xping" "$title_window" 1000 || fail "no answer to a ping within 1 s"
    rss=$(rss_kb)
    elapsed=$(( $(date +%s) - start ))
    if [ -z "$baseline" ] && (( elapsed >= 60 || elapsed >= seconds / 2 )); then
      baseline=$rss; log "resident memory at ${elapsed} s: ${rss} kB"
    fi
    (( rss > peak )) && peak=$rss
  fi
done
alive || fail "the program died"
final=$(rss_kb)
log "$actions actions; resident memory at the end: ${final} kB (peak ${peak} kB)"
if [ -n "$baseline" ] && (( final - baseline > 2048 )); then
  fail "resident memory grew by $((final - baseline)) kB after the first minute"
fi

# End through the title window's Keluar, answering Yes.
for _ in $(seq 30); do answer_boxes || break; sleep 0.3; done
click $((TX + 168 + 40)) $((TY + 232 + 12)) 1
for _ in $(seq 50); do
  w=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Kavrisu Classic - Petak Version$' 2>/dev/null | head -n1)
  [ -n "$w" ] && break
  answer_boxes >/dev/null || true
  click $((TX + 168 + 40)) $((TY + 232 + 12)) 1
  sleep 0.2
done
[ -n "$w" ] || fail "the exit question did not appear"
xdotool windowfocus --sync "$w" 2>/dev/null
xdotool key Return
for _ in $(seq 100); do alive || break; sleep 0.1; done
alive && fail "the program did not end after Keluar and Yes"
wait "$app_pid"; status=$?
E2E_PID=""
(( status == 0 )) || fail "exit status $status"
if [ -s "$work/stdout" ] || [ -s "$work/stderr" ]; then
  echo "--- stdout"; cat "$work/stdout"; echo "--- stderr"; cat "$work/stderr"
  fail "the program printed on the terminal"
fi
log "PASS"
