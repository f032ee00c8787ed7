# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The board as the game screen shows it, read from the screen's pixels, and
# the flip rule to check moves against. Source after lib.sh. The caller
# defines square_x COLUMN and square_y ROW (screen centre of a square) and may
# set ROWS and COLS (default 8) when only part of the board is on the screen.
#
# BOARD[r*10+c]: B black, W white, E empty, M marker, ? anything else.

ROWS=${ROWS:-8}
COLS=${COLS:-8}
declare -a BOARD

# Reads the squares on the screen into BOARD.
read_board() {
    local args=() r c line i=0
    for r in $(seq 1 "$ROWS"); do
        for c in $(seq 1 "$COLS"); do args+=("$(square_x "$c")" "$(square_y "$r")"); done
    done
    BOARD=()
    while read -r line; do
        r=$((i / COLS + 1)) c=$((i % COLS + 1))
        case "$line" in
        "0 0 0") BOARD[r * 10 + c]=B ;;
        "255 255 255") BOARD[r * 10 + c]=W ;;
        "33 94 33") BOARD[r * 10 + c]=E ;;
        "0 255 0") BOARD[r * 10 + c]=M ;;
        *) BOARD[r * 10 + c]="?" ;;
        esac
        i=$((i + 1))
    done < <(e2e_pixels "${args[@]}")
    [ "$i" -eq $((ROWS * COLS)) ] || e2e_fail "read $i squares instead of $((ROWS * COLS))"
}

# The board array named $1 (default BOARD) as text, one word a row.
board_text() {
    local -n b=${1:-BOARD}
    local r c s=""
    for r in $(seq 1 "$ROWS"); do
        for c in $(seq 1 "$COLS"); do s+=${b[r * 10 + c]:-.}; done
        s+=" "
    done
    echo "$s"
}

# Copies the board array named $1 into the array named $2, keeping indices.
# shellcheck disable=SC2034 # the target is used through its name
copy_board() {
    local -n from=$1 to=$2
    local i
    to=()
    for i in "${!from[@]}"; do to[i]=${from[i]}; done
}

opponent() { [ "$1" = B ] && echo W || echo B; }

# Plays colour $3 on ($1, $2) in the board array named $4 with the usual
# flips; sets PLAYED to the number of discs turned (0: illegal, array
# unchanged) and succeeds when it is above 0. Only lines that stay within
# ROWS x COLS count, so a move found legal on part of the board is legal on
# the whole board.
PLAYED=0
play() {
    local r=$1 c=$2 me=$3
    local -n b=$4
    local other total=0 dr dc rr cc n k
    other=$(opponent "$me")
    PLAYED=0
    [ "${b[r * 10 + c]}" = E ] || return 1
    for dr in -1 0 1; do
        for dc in -1 0 1; do
            [ "$dr" -eq 0 ] && [ "$dc" -eq 0 ] && continue
            rr=$((r + dr)) cc=$((c + dc)) n=0
            while [ "$rr" -ge 1 ] && [ "$rr" -le "$ROWS" ] && [ "$cc" -ge 1 ] &&
                [ "$cc" -le "$COLS" ] && [ "${b[rr * 10 + cc]}" = "$other" ]; do
                rr=$((rr + dr)) cc=$((cc + dc)) n=$((n + 1))
            done
            if [ "$n" -gt 0 ] && [ "$rr" -ge 1 ] && [ "$rr" -le "$ROWS" ] && [ "$cc" -ge 1 ] &&
                [ "$cc" -le "$COLS" ] && [ "${b[rr * 10 + cc]}" = "$me" ]; then
                for ((k = 1; k <= n; k++)); do b[(r + k * dr) * 10 + c + k * dc]=$me; done
                total=$((total + n))
            fi
        done
    done
    PLAYED=$total
    [ "$total" -gt 0 ] || return 1
    b[r * 10 + c]=$me
}
