# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for end-to-end tests that drive the real program in a private X
# server. Source this file from a *.test.sh script:
#
#   . "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
#   e2e_start_x                 # private Xvfb (1280x1024x24); sets DISPLAY
#   e2e_start_x 800x600         # the same with another screen size
#   e2e_stop_x                  # ends it (before starting another)
#   e2e_start_program "$1"      # runs the program; sets E2E_PID, output in $E2E_DIR
#   win=$(e2e_wait_window "Kavrisu Classic" "$MAIN_X" "$MAIN_Y")   # window by name and place
#   e2e_click $(e2e_centre TITLE_MULAI)   # left click at a screen point
#   main=$(e2e_open_game_screen $(e2e_centre TITLE_MULAI) "$MAIN_X" "$MAIN_Y")
#   e2e_pixel "$BOARD_X" "$BOARD_Y"       # "r g b" of one screen pixel
#   e2e_wait_pixel "$BOARD_X" "$BOARD_Y" "0 0 0" 5
#   e2e_close_window "$win"     # polite close request (WM_DELETE_WINDOW)
#   e2e_wait_exit 10; e2e_expect_status 0; e2e_expect_quiet
#
# Everything the test starts is stopped by an exit trap; the scratch folder
# $E2E_DIR is removed unless E2E_KEEP is set. Failing checks call e2e_fail,
# which prints the reason, saves a screenshot in $E2E_DIR and exits 1.

set -u

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kavrisu-e2e.XXXXXX")
E2E_XVFB_PID=""
E2E_PID=""
E2E_STATUS=""
E2E_SHOT_COUNTER=0
# The build the program under test comes from (the script's first argument:
# the program BUILD/front/kavrisu, or the build folder itself) holds the X
# helpers; KAVRISU_XHELPERS overrides.
E2E_BUILD=""
if [ -n "${1:-}" ] && [ -f "$1" ]; then
    E2E_BUILD=$(cd "$(dirname "$1")/.." && pwd)
elif [ -n "${1:-}" ] && [ -d "$1" ]; then
    E2E_BUILD=$(cd "$1" && pwd)
fi
E2E_XHELPERS=${KAVRISU_XHELPERS:-$E2E_BUILD/tests/xhelpers}
# Where the windows and their controls lie: shell variables (TITLE_X,
# BOARD_X, PILIHWARNA_W, DIALOG_OK_Y, ...) written from the program's own
# windows at build time (tests/geometri). KAVRISU_GEOMETRI overrides.
E2E_GEOMETRI=${KAVRISU_GEOMETRI:-$E2E_BUILD/tests/geometri/geometri.sh}
if [ -r "$E2E_GEOMETRI" ]; then
    # shellcheck source=/dev/null
    . "$E2E_GEOMETRI"
fi

# "x y" of the centre of control NAME (from NAME_X, NAME_Y, NAME_W, NAME_H),
# moved by an optional origin (for the colour dialog's controls).
e2e_centre() {
    local x=$1_X y=$1_Y w=$1_W h=$1_H
    echo "$((${2:-0} + ${!x} + ${!w} / 2)) $((${3:-0} + ${!y} + ${!h} / 2))"
}

e2e_log() { printf '[%s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }

e2e_cleanup() {
    local rc=$?
    if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
        kill "$E2E_PID" 2>/dev/null
        wait "$E2E_PID" 2>/dev/null
    fi
    if [ -n "$E2E_XVFB_PID" ] && kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
    fi
    if [ -z "${E2E_KEEP:-}" ] && [ "$rc" -eq 0 ]; then
        rm -rf "$E2E_DIR"
    else
        echo "e2e files kept in $E2E_DIR" >&2
    fi
    exit "$rc"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

# Saves a screenshot of the whole screen; prints its path.
e2e_screenshot() {
    local name=${1:-shot}
    E2E_SHOT_COUNTER=$((E2E_SHOT_COUNTER + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$E2E_DIR" "$E2E_SHOT_COUNTER" "$name")
    import -window root "$file" 2>/dev/null
    echo "$file"
}

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        echo "screenshot: $(e2e_screenshot failure)" >&2
    fi
    if [ -s "$E2E_DIR/stdout" ] || [ -s "$E2E_DIR/stderr" ]; then
        echo "--- program output ---" >&2
        cat "$E2E_DIR/stdout" "$E2E_DIR/stderr" >&2 2>/dev/null
    fi
    exit 1
}

# Waits until a command succeeds: e2e_wait_for SECONDS COMMAND...
e2e_wait_for() {
    local timeout=$1
    shift
    local deadline=$((SECONDS + timeout))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# The Xvfb started last holds display N: its lock file names its pid.
e2e_x_ready() {
    local n=$1 lockpid
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || return 2
    lockpid=$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock") || return 1
    [ "$lockpid" = "$E2E_XVFB_PID" ] || return 1
    DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1
}

# Starts a private Xvfb on a free display number and exports DISPLAY. The
# number is drawn from a range that desktop sessions and fixed test displays
# do not use, and the server is checked to be our own. The optional argument
# is the screen size, WIDTHxHEIGHT (default 1280x1024; depth 24).
e2e_start_x() {
    local size=${1:-1280x1024} attempt n deadline rc
    for attempt in $(seq 1 20); do
        n=$((200 + RANDOM % 700))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        # -noreset: the server would otherwise restart itself each time its last
        # client (the readiness probe, say) disconnects, refusing connections
        # for a moment.
        Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >"$E2E_DIR/xvfb.log" 2>&1 &
        E2E_XVFB_PID=$!
        deadline=$((SECONDS + 10))
        while :; do
            e2e_x_ready "$n"
            rc=$?
            [ "$rc" -eq 0 ] && break
            if [ "$rc" -eq 2 ] || [ "$SECONDS" -ge "$deadline" ]; then
                kill "$E2E_XVFB_PID" 2>/dev/null
                wait "$E2E_XVFB_PID" 2>/dev/null
                E2E_XVFB_PID=""
                break
            fi
            sleep 0.1
        done
        [ -n "$E2E_XVFB_PID" ] && break
    done
    [ -n "$E2E_XVFB_PID" ] || e2e_fail "could not start Xvfb"
    export DISPLAY=":$n"
    # The program gets a private runtime folder, as a desktop session has.
    export XDG_RUNTIME_DIR="$E2E_DIR/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    e2e_log "Xvfb on $DISPLAY ($size)"
}

# Ends the Xvfb started by e2e_start_x.
e2e_stop_x() {
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
        E2E_XVFB_PID=""
    fi
    unset DISPLAY
}

# Starts the program with its output captured in $E2E_DIR/stdout and stderr.
e2e_start_program() {
    "$@" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" &
    E2E_PID=$!
    E2E_STATUS=""
    e2e_log "program started, pid $E2E_PID"
}

# The program is running (an ended one that was not yet waited for is a
# zombie and counts as ended).
e2e_running() {
    [ -n "$E2E_PID" ] || return 1
    local state
    state=$(ps -o stat= -p "$E2E_PID" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}
e2e_not_running() { ! e2e_running; }

# Waits for the program to end and records its exit status in E2E_STATUS.
e2e_wait_exit() {
    local timeout=${1:-10}
    e2e_wait_for "$timeout" e2e_not_running || e2e_fail "the program did not end within ${timeout}s"
    wait "$E2E_PID"
    E2E_STATUS=$?
    E2E_PID=""
}

e2e_expect_status() {
    [ "$E2E_STATUS" = "$1" ] || e2e_fail "exit status $E2E_STATUS, expected $1"
}

# The program printed nothing on either stream.
e2e_expect_quiet() {
    if [ -s "$E2E_DIR/stdout" ] || [ -s "$E2E_DIR/stderr" ]; then
        e2e_fail "the program printed something"
    fi
}

# Visible window whose name matches exactly and, if given, whose client area
# has its top-left corner at X Y. Prints the window id.
e2e_find_window() {
    local name=$1 x=${2:-} y=${3:-} w
    for w in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null); do
        if [ -z "$x" ]; then
            echo "$w"
            return 0
        fi
        local pos
        pos=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/ *Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p')
        if [ "$pos" = "$x $y" ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# Like e2e_find_window, waiting up to TIMEOUT seconds (default 10).
e2e_wait_window() {
    local name=$1 x=${2:-} y=${3:-} timeout=${4:-10} deadline w
    deadline=$((SECONDS + timeout))
    while :; do
        if w=$(e2e_find_window "$name" "$x" "$y"); then
            echo "$w"
            return 0
        fi
        [ "$SECONDS" -ge "$deadline" ] && e2e_fail "no window \"$name\" at ${x:-any},${y:-any}"
        sleep 0.1
    done
}

# Waits until no visible window of that name (and place) is left.
e2e_wait_window_gone() {
    local name=$1 x=${2:-} y=${3:-} timeout=${4:-10} deadline
    deadline=$((SECONDS + timeout))
    while e2e_find_window "$name" "$x" "$y" >/dev/null; do
        [ "$SECONDS" -ge "$deadline" ] && e2e_fail "window \"$name\" still open"
        sleep 0.1
    done
}

# Clicks Mulai at X Y until the game screen shows at MX MY (a click in the
# title window's first instants may come before it takes input), then
# prints the game screen's window: e2e_open_game_screen X Y MX MY.
e2e_open_game_screen() {
    local x=$1 y=$2 mx=$3 my=$4
    for _ in 1 2 3 4 5; do
        e2e_click "$x" "$y"
        e2e_find_window "Kavrisu Classic" "$mx" "$my" && return 0
        sleep 1
    done
    e2e_wait_window "Kavrisu Classic" "$mx" "$my" 10
}

# Left click (or BUTTON) at a screen point.
e2e_click() {
    local x=$1 y=$2 button=${3:-1}
    # (mousemove --sync would wait forever when the pointer is already there)
    xdotool mousemove "$x" "$y" sleep 0.05 click "$button"
}

# Presses or releases a mouse button at a screen point: e2e_mouse down|up X Y [BUTTON].
e2e_mouse() {
    xdotool mousemove "$2" "$3" sleep 0.05 "mouse$1" "${4:-1}"
}

# Presses a key in the focused window, e.g. Return or Escape.
e2e_key() { xdotool key "$@"; }

# "r g b" of the screen pixel at X Y.
e2e_pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# Prints "r g b" of several points from ONE screenshot: e2e_pixels x1 y1 x2 y2 ...
e2e_pixels() {
    local file="$E2E_DIR/pixels.png"
    import -window root "$file" 2>/dev/null
    local args=()
    while [ $# -ge 2 ]; do
        args+=("%[pixel:p{$1,$2}]\n")
        shift 2
    done
    convert "$file" -depth 8 -format "$(printf '%s' "${args[@]}")" info:- 2>/dev/null |
        sed 's/srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\))/\1 \2 \3/; s/^white$/255 255 255/; s/^black$/0 0 0/; s/^lime$/0 255 0/'
}

# Waits until the pixel at X Y is "r g b".
e2e_wait_pixel() {
    local x=$1 y=$2 want=$3 timeout=${4:-10} deadline got
    deadline=$((SECONDS + timeout))
    while got=$(e2e_pixel "$x" "$y") && [ "$got" != "$want" ]; do
        [ "$SECONDS" -ge "$deadline" ] && e2e_fail "pixel $x,$y is $got, expected $want"
        sleep 0.1
    done
}

# Sends the window the close request a window manager sends for its close
# box (WM_DELETE_WINDOW). Xvfb runs no window manager, so a small X client
# of the build does it.
e2e_close_window() {
    "$E2E_XHELPERS/xclose" "$1" || e2e_fail "could not send the close request"
}

# Writes an ALSA configuration whose default device writes raw samples into
# the FIFO $E2E_DIR/pipe (made here): e2e_alsa_to_pipe FILE.
e2e_alsa_to_pipe() {
    mkfifo "$E2E_DIR/pipe"
    cat >"$1" <<CONF
pcm.!default {
    type file
    slave.pcm { type null }
    file "$E2E_DIR/pipe"
    format raw
}
CONF
}
