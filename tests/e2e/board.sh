# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The board as the game screen shows it, read from the screen's pixels, and
# the flip rule to check moves against, and moves played and checked. Source
# after lib.sh. The caller may set MX and MY where the game screen is not at
# its own place, and ROWS and COLS (default 8) when only part of the
# board is on the screen; for player_move it defines play_square ROW COLUMN
# (how the player plays a square: a click, keys).
#
# BOARD[r*10+c]: B black, W white, E empty, M marker, ? anything else.

ROWS=${ROWS:-8}
COLS=${COLS:-8}
declare -a BOARD

# The screen centre of a square's column or row: square_x COLUMN, square_y ROW.
square_x() { echo $((${MX:-$MAIN_X} - MAIN_X + BOARD_X + SQUARE * $1 + SQUARE / 2)); }
square_y() { echo $((${MY:-$MAIN_Y} - MAIN_Y + BOARD_Y + SQUARE * $1 + SQUARE / 2)); }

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

# Number of squares of one kind (B, W, E) on the board read last.
count() {
    local n=0 r c
    for r in 1 2 3 4 5 6 7 8; do
        for c in 1 2 3 4 5 6 7 8; do [ "${BOARD[r * 10 + c]}" = "$1" ] && n=$((n + 1)); done
    done
    echo "$n"
}

# First legal square of colour on the board read last, as "r c".
legal_square() {
    local r c copy=()
    for r in 1 2 3 4 5 6 7 8; do
        for c in 1 2 3 4 5 6 7 8; do
            if [ "${BOARD[r * 10 + c]}" = E ]; then
                copy_board BOARD copy
                play "$r" "$c" "$1" copy && { echo "$r $c"; return 0; }
            fi
        done
    done
    return 1
}

# Waits until the board shows no marker and has not changed for a while:
# board_settles [TIMEOUT [STOP...]]. Returns 0 then, 1 at once when the
# command STOP succeeds (say, a box that covers the board has opened), and 2
# when TIMEOUT seconds (default 15) pass first.
board_settles() {
    local timeout=${1:-15} deadline last="" same=0 now
    shift $(($# > 0 ? 1 : 0))
    deadline=$((SECONDS + timeout))
    while :; do
        [ $# -gt 0 ] && "$@" && return 1
        read_board
        now=$(board_text)
        if [ "$now" = "$last" ] && [[ $now != *M* ]] && [[ $now != *\?* ]]; then
            same=$((same + 1))
            [ "$same" -ge 3 ] && return 0
        else
            same=0
        fi
        last=$now
        [ "$SECONDS" -ge "$deadline" ] && return 2
        sleep 0.4
    done
}

# The same, failing the test on the timeout.
wait_board_settled() {
    local status=0
    board_settles "$@" || status=$?
    [ "$status" -eq 2 ] && e2e_fail "board did not settle: $(board_text)"
    return "$status"
}

LAST_COMPUTER=""
COMPUTER_MOVES=0

# The board array named $1 as one string, square by square.
board_string() {
    local -n bs=$1
    local r c s=""
    for r in $(seq 1 "$ROWS"); do
        for c in $(seq 1 "$COLS"); do s+=${bs[r * 10 + c]:-.}; done
    done
    echo "$s"
}

# Fills the board array named $2 from a string made by board_string.
string_board() {
    local -n sb=$2
    local i
    sb=()
    for ((i = 0; i < ROWS * COLS; i++)); do sb[(i / COLS + 1) * 10 + i % COLS + 1]=${1:i:1}; done
}

# An order of legal moves of colour $3 that turns the position $1 into $2
# (both board strings): prints the moves as "r,c r,c ..." (nothing when the
# two agree already) and fails when no order does. A player who had to pass
# lets the computer move several times, and which of its new discs came
# first changes what the others turned, so every order is tried.
computer_moves() {
    local from=$1 to=$2 colour=$3 i rest
    [ "$from" = "$to" ] && return 0
    for ((i = 0; i < ROWS * COLS; i++)); do
        [ "${from:i:1}" = E ] && [ "${to:i:1}" = "$colour" ] || continue
        local -a _coba=()
        string_board "$from" _coba
        play $((i / COLS + 1)) $((i % COLS + 1)) "$colour" _coba || continue
        if rest=$(computer_moves "$(board_string _coba)" "$to" "$colour"); then
            echo "$((i / COLS + 1)),$((i % COLS + 1)) $rest"
            return 0
        fi
    done
    return 1
}

# Explains the board array named $2 (what the screen shows) from the one
# named $1 (the position after the player's move) by moves of colour $3 that
# are legal in turn, applies them to $1 and checks that every square then
# agrees. COMPUTER_MOVES counts them; LAST_COMPUTER is the last one, "r c".
replay_computer() {
    local -n _rc_exp=$1
    local other=$3 moves m i
    COMPUTER_MOVES=0
    moves=$(computer_moves "$(board_string "$1")" "$(board_string "$2")" "$other") ||
        e2e_fail "no computer moves explain the board: $(board_text "$2")"
    for m in $moves; do
        play "${m%,*}" "${m#*,}" "$other" "$1" || e2e_fail "own rules disagree at $m"
        COMPUTER_MOVES=$((COMPUTER_MOVES + 1))
        e2e_log "computer played $m"
        LAST_COMPUTER="${m%,*} ${m#*,}"
    done
    local -n _rc_shown=$2
    for i in "${!_rc_exp[@]}"; do
        [ "${_rc_exp[i]}" = "${_rc_shown[i]}" ] ||
            e2e_fail "square $((i / 10)),$((i % 10)) shows ${_rc_shown[i]}, expected ${_rc_exp[i]}: $(board_text "$2")"
    done
}

# Plays one move of colour me through play_square and checks the whole board
# after it and after the computer's reply (one or more computer moves).
player_move() {
    local me=$1 other expected=() r c before_empty
    other=$(opponent "$me")
    wait_board_settled
    read -r r c < <(legal_square "$me") || e2e_fail "no legal square for $me: $(board_text)"
    copy_board BOARD expected
    play "$r" "$c" "$me" expected || e2e_fail "own rules disagree at $r,$c"
    before_empty=$(count E)
    e2e_log "player $me plays $r,$c"
    play_square "$r" "$c"
    # The marker shows first, then the disc.
    local want
    [ "$me" = B ] && want="0 0 0" || want="255 255 255"
    e2e_wait_pixel "$(square_x "$c")" "$(square_y "$r")" "$want" 5
    # Replay the computer's moves found on the screen with the same rules.
    wait_board_settled
    local seen=() empties
    copy_board BOARD seen
    empties=$(count E)
    [ "$empties" -le $((before_empty - 2)) ] || e2e_fail "the computer did not answer: $(board_text)"
    replay_computer expected seen "$other"
    [ "$COMPUTER_MOVES" -ge 1 ] || e2e_fail "no computer move seen"
}

# Plays black on the first square shown to be legal, then waits for the
# computer's white reply, where only ROWS x COLS squares may be on the
# screen. With the whole board shown the reply must be one legal move; on a
# cut board every visible change must be white's (a new white disc or a
# black one turned). player_move_visible MUST_SEE: 1 = the reply must be seen.
player_move_visible() {
    local must_see=$1 r c found="" expected=()
    wait_board_settled
    for r in $(seq 1 "$ROWS"); do
        for c in $(seq 1 "$COLS"); do
            [ -n "$found" ] && continue
            copy_board BOARD expected
            play "$r" "$c" B expected && found="$r $c"
        done
    done
    [ -n "$found" ] || e2e_fail "no square shown to be legal: $(board_text)"
    read -r r c <<<"$found"
    e2e_log "player plays $r,$c"
    play_square "$r" "$c"
    e2e_wait_pixel "$(square_x "$c")" "$(square_y "$r")" "0 0 0" 5

    local deadline=$((SECONDS + 20)) seen=() i news
    while :; do
        if board_settles 5 && [ "$(board_text)" != "$(board_text expected)" ]; then
            copy_board BOARD seen
            break
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            [ "$must_see" = 1 ] && e2e_fail "no reply of the computer seen: $(board_text)"
            e2e_log "the computer's reply is off the screen"
            return 0
        fi
    done
    news=()
    for i in "${!expected[@]}"; do
        case "${expected[i]}${seen[i]}" in
        BB | WW | EE) ;;
        EW) news+=("$((i / 10)) $((i % 10))") ;;
        BW) ;;
        *) e2e_fail "square $((i / 10)),$((i % 10)) went from ${expected[i]} to ${seen[i]}: $(board_text)" ;;
        esac
    done
    if [ "$COLS" -eq 8 ] && [ "$ROWS" -eq 8 ]; then
        [ ${#news[@]} -eq 1 ] || e2e_fail "${#news[@]} new white discs: $(board_text)"
        # shellcheck disable=SC2086
        play ${news[0]} W expected || e2e_fail "white's ${news[0]} is not legal"
        [ "$(board_text expected)" = "$(board_text)" ] ||
            e2e_fail "white's ${news[0]} turned the wrong discs: $(board_text)"
    fi
    e2e_log "computer replied${news[0]:+ at ${news[0]}}"
}
