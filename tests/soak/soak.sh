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

[ -x "$E2E_XHELPERS/xping" ] || fail "no xping in $E2E_XHELPERS (build the tests first)"
e2e_start_x

# Copy the program into a folder of its own: it writes its music file beside it.
mkdir -p "$work/app" "$work/home"
cp "$program" "$work/app/"
HOME="$work/home" "$work/app/$(basename "$program")" >"$work/stdout" 2>"$work/stderr" &
app_pid=$!
E2E_PID=$app_pid # stopped by the helpers' exit trap

# Places on the screen come from the program's window geometry (lib.sh).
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
        if [ "$geo" = "${DIALOG_W}x${DIALOG_H}" ]; then
          # Without a window manager nothing keeps the dialog above its owner.
          xdotool windowraise "$w" 2>/dev/null
          eval "$(xdotool getwindowgeometry --shell "$w")"
          # shellcheck disable=SC2046
          case $(( RANDOM % 5 )) in
            0) click $(e2e_centre DIALOG_HITAM "$X" "$Y") 1 ;;
            1) click $(e2e_centre DIALOG_PUTIH "$X" "$Y") 1 ;;
            2|3) click $(e2e_centre DIALOG_OK "$X" "$Y") 1 ;;
            4) click $(e2e_centre DIALOG_KEMBALI "$X" "$Y") 1 ;;
          esac
          return 0
        fi ;;
    esac
  done
  return 1
}

# A random point inside control NAME, at least M pixels from its border.
inside() {
  local x=$1_X y=$1_Y w=$1_W h=$1_H m=$2
  echo "$(( ${!x} + $(pick "$m" $(( ${!w} - m - 1 ))) )) $(( ${!y} + $(pick "$m" $(( ${!h} - m - 1 ))) ))"
}

random_action() {
  local x y
  case $(( RANDOM % 12 )) in
    0|1|2|3) # a board square, any button
      click $((BOARD_X + SQUARE * $(pick 1 8) + SQUARE / 2)) \
        $((BOARD_Y + SQUARE * $(pick 1 8) + SQUARE / 2)) "$(pick 1 3)" ;;
    4) # anywhere on the board surface, margins and label strip included
      # shellcheck disable=SC2046
      click $(inside BOARD 0) 1 ;;
    5) # peek: hold a button on the turn label for a moment
      # shellcheck disable=SC2046
      xdotool mousemove $(inside PESAN 3) \
        mousedown "$(pick 1 3)" sleep 0.$(pick 1 6) mouseup 1 mouseup 2 mouseup 3 2>/dev/null ;;
    6) # the colour / quit button
      # shellcheck disable=SC2046
      click $(inside PILIHWARNA 5) 1 ;;
    7) # title commands except Keluar: Mulai, Tentang, Cara Main, Info
      # shellcheck disable=SC2046
      case $(pick 0 3) in
        0) click $(inside TITLE_MULAI 3) 1 ;;
        1) click $(inside TITLE_TENTANG 3) 1 ;;
        2) click $(inside TITLE_CARAMAIN 3) 1 ;;
        3) click $(inside TITLE_INFO 2) 1 ;;
      esac ;;
    8) # music controls
      local musik=(TITLE_PLAYM TITLE_PAUSEM TITLE_STOPM)
      # shellcheck disable=SC2046
      click $(e2e_centre "${musik[RANDOM % 3]}") 1 ;;
    9) # the title window's Keluar: its question is answered No
      # shellcheck disable=SC2046
      click $(e2e_centre TITLE_KELUAR) 1 ;;
    10) # elsewhere on the two windows, away from the game screen's Keluar
      x=$((MAIN_X + $(pick 0 $((MAIN_W - 1))))); y=$((MAIN_Y + $(pick 0 $((MAIN_H - 1)))))
      if (( x >= MAIN_KELUAR_X - 12 && x <= MAIN_KELUAR_X + MAIN_KELUAR_W + 12 &&
            y >= MAIN_KELUAR_Y - 10 && y <= MAIN_KELUAR_Y + MAIN_KELUAR_H + 10 )); then
        y=$((MAIN_Y + 20))
      fi
      click "$x" "$y" 1 ;;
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
    "$E2E_XHELPERS/xping" "$title_window" 1000 || fail "no answer to a ping within 1 s"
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
# shellcheck disable=SC2046
click $(e2e_centre TITLE_KELUAR) 1
for _ in $(seq 50); do
  w=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Kavrisu Classic - Petak Version$' 2>/dev/null | head -n1)
  [ -n "$w" ] && break
  answer_boxes >/dev/null || true
  # shellcheck disable=SC2046
  click $(e2e_centre TITLE_KELUAR) 1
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
