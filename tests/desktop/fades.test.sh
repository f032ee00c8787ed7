#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The fades on a compositing desktop (openbox + picom): the title window and
# the game screen fade in to fully opaque without any input, the title
# window's fade-out is shown in steps, and the program then ends with status
# 0, silently. The opacity levels are read from the X server as they arrive,
# the screen's pixels from screenshots taken during the fades.
# Usage: fades.test.sh PROGRAM XWATCH
set -u
. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

PROGRAM=${1:?usage: fades.test.sh PROGRAM XWATCH}
DESKTOP_XWATCH=${2:?usage: fades.test.sh PROGRAM XWATCH}
WATCH="$E2E_DIR/watch.log"

# Opacity levels of window ID (decimal) in the order the server received them.
levels() {
    local hex
    hex=$(printf '0x%x' "$1")
    awk -v w="$hex" '$2 == w && $3 == "opacity" { print $4 }' "$WATCH"
}
# Milliseconds (watcher time) of the first line of window ID with LEVEL.
time_of_level() {
    local hex
    hex=$(printf '0x%x' "$1")
    awk -v w="$hex" -v l="$2" '$2 == w && $3 == "opacity" && $4 == l { print $1; exit }' "$WATCH"
}
reached() { levels "$1" | grep -qx "$2"; }
# How many opacity changes of window ID reached the server at least 4 ms
# after the one before: steps sent one by one, not held back and sent in a
# burst.
spread_changes() {
    local hex
    hex=$(printf '0x%x' "$1")
    awk -v w="$hex" -v from="$2" -v to="$3" '$2 == w && $3 == "opacity" && NF == 5 {
        n++; if (n >= from && n <= to) { if (prev != "" && $5 - prev >= 4) s++; prev = $5 } }
        END { print s + 0 }' "$WATCH"
}

# Checks one fade in the levels L1 L2 ... (a direction: up or down): every
# level in 0..255, the order right, at least MIN levels strictly between.
check_fade() {
    local what=$1 direction=$2 min=$3
    shift 3
    local prev="" l between=0 seen=" "
    for l in "$@"; do
        [ "$l" != none ] && [ "$l" -ge 0 ] && [ "$l" -le 255 ] || e2e_fail "$what: level $l"
        if [ -n "$prev" ]; then
            if [ "$direction" = up ] && [ "$l" -lt "$prev" ]; then e2e_fail "$what: $prev then $l"; fi
            if [ "$direction" = down ] && [ "$l" -gt "$prev" ]; then e2e_fail "$what: $prev then $l"; fi
        fi
        if [ "$l" -gt 0 ] && [ "$l" -lt 255 ] && [[ $seen != *" $l "* ]]; then
            between=$((between + 1))
            seen="$seen$l "
        fi
        prev=$l
    done
    [ "$between" -ge "$min" ] || e2e_fail "$what: only $between levels between 0 and 255: $*"
    e2e_log "$what: $# levels, $between between 0 and 255: $*"
}

check_spread() {
    local n
    n=$(spread_changes "$2" "$3" "$4")
    [ "$n" -ge 25 ] || e2e_fail "$1: only $n of the steps reached the X server apart from the others"
    e2e_log "$1: $n steps reached the X server apart from the step before"
}

# Brightness samples of a screen rectangle, every 10 ms, while COMMAND
# succeeds (at most TIMEOUT seconds); prints them on one line.
sample_while() {
    local x=$1 y=$2 w=$3 h=$4 timeout=$5
    shift 5
    local file="$E2E_DIR/brightness.log" pid deadline=$((SECONDS + timeout))
    "$DESKTOP_XWATCH" --brightness "$x" "$y" "$w" "$h" "$timeout" >"$file" &
    pid=$!
    while "$@" && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    awk '{ print $2 }' "$file" | tr '\n' ' '
}

# Some sample lies clearly between the two ends of a fade (brightness A and B).
check_between() {
    local what=$1 a=$2 b=$3 s lo hi
    shift 3
    lo=$((a < b ? a : b)) hi=$((a < b ? b : a))
    [ $((hi - lo)) -ge 20 ] || e2e_fail "$what: the window and its background look alike ($a, $b)"
    for s in "$@"; do
        if [ "$s" -gt $((lo + 3)) ] && [ "$s" -lt $((hi - 3)) ]; then
            e2e_log "$what: brightness $s seen between $a and $b ($# samples: $(printf '%s\n' "$@" | uniq | tr '\n' ' '))"
            return 0
        fi
    done
    e2e_fail "$what: no screen brightness between $a and $b (samples:$*)"
}

desktop_start

"$DESKTOP_XWATCH" 360 >"$WATCH" 2>"$E2E_DIR/watch.err" &
WATCH_PID=$!
trap 'kill "$WATCH_PID" 2>/dev/null; desktop_stop; e2e_cleanup' EXIT
e2e_wait_for 20 grep -qx ready "$WATCH" || e2e_fail "the opacity watcher did not start"

# --- the title window fades in without input ------------------------------
e2e_start_program "$PROGRAM"
desktop_wait_window "$TITLE_W" "$TITLE_H"
title=$WIN tx=$WX ty=$WY
not_opaque() { ! reached "$1" 255; }
samples=$(sample_while "$tx" "$ty" "$TITLE_W" "$TITLE_H" 60 not_opaque "$title")
e2e_wait_for 60 reached "$title" 255 || e2e_fail "the title window never became opaque: $(levels "$title" | tr '\n' ' ')"
sleep 0.5
opaque_title=$(desktop_mean "$tx" "$ty" "$TITLE_W" "$TITLE_H")
# shellcheck disable=SC2046
check_fade "title window fade-in" up 10 $(levels "$title")
check_spread "title window fade-in" "$title" 1 51
# From the first sample, taken as the window appeared (nearly transparent),
# through levels between to the opaque window.
# shellcheck disable=SC2086
check_between "title window fade-in" "$(awk '{ print $1 }' <<<"$samples")" "$opaque_title" $samples
# It is mapped already translucent: the first step's level 5 reached the
# server before the window was mapped (the server reports events in order;
# the level read at the map may be a later one).
read -r first_level at_map < <(awk -v w="$(printf '0x%x' "$title")" '
    $2 == w && $3 == "opacity" && first == "" { first = $4 }
    $2 == w && $3 == "map" { print (first == "" ? "none" : first), $4; exit }' "$WATCH")
[ "${first_level:-}" = 5 ] ||
    e2e_fail "the title window was mapped before its first step (level before the map: ${first_level:-none})"
e2e_log "title window mapped at level $at_map; fade-in took $(($(time_of_level "$title" 255) - $(time_of_level "$title" "$(levels "$title" | head -n1)"))) ms"

# --- the game screen fades in, the pointer left where Mulai was clicked -------
# shellcheck disable=SC2046
e2e_click $(desktop_centre TITLE_MULAI TITLE "$tx" "$ty")
desktop_wait_window "$MAIN_W" "$MAIN_H"
main=$WIN mx=$WX my=$WY
samples=$(sample_while "$mx" "$my" "$MAIN_W" "$MAIN_H" 60 not_opaque "$main")
e2e_wait_for 60 reached "$main" 255 || e2e_fail "the game screen never became opaque: $(levels "$main" | tr '\n' ' ')"
sleep 0.5
opaque_main=$(desktop_mean "$mx" "$my" "$MAIN_W" "$MAIN_H")
# shellcheck disable=SC2046
check_fade "game screen fade-in" up 10 $(levels "$main")
check_spread "game screen fade-in" "$main" 1 51
# shellcheck disable=SC2086
check_between "game screen fade-in" "$(awk '{ print $1 }' <<<"$samples")" "$opaque_main" $samples
e2e_log "game screen fade-in took $(($(time_of_level "$main" 255) - $(time_of_level "$main" "$(levels "$main" | head -n1)"))) ms"

# --- Keluar answered Yes: the title window fades out in steps ----------------
fade_in_count=$(levels "$title" | wc -l)
# shellcheck disable=SC2046
e2e_click $(desktop_centre TITLE_KELUAR TITLE "$tx" "$ty")
e2e_wait_window "Kavrisu Classic - Petak Version" "" "" 20 >/dev/null
e2e_key Return
samples=$(sample_while "$tx" "$ty" "$TITLE_W" "$TITLE_H" 60 e2e_running)
e2e_wait_exit 30
e2e_expect_status 0
e2e_expect_quiet
sleep 0.5
background_after=$(desktop_mean "$tx" "$ty" "$TITLE_W" "$TITLE_H")
# shellcheck disable=SC2046
check_fade "title window fade-out" down 10 $(levels "$title" | tail -n +$((fade_in_count + 1)))
check_spread "title window fade-out" "$title" $((fade_in_count + 1)) $((fade_in_count + 51))
# shellcheck disable=SC2086
check_between "title window fade-out" "$background_after" "$opaque_title" $samples

e2e_log "fades on a compositing desktop: all checks passed"
