#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The music when the sound output or the disk fails, driving the real
# program. One case per run (ctest runs the table in parallel):
#   pulse_killed      the sound server is killed mid-song: the program lives
#                     on, silent and idle; PauseM and StopM on the dead
#                     stream; the server comes back, PlayM plays again;
#   pulse_stopped     the server is stopped (SIGSTOP) mid-song: the game
#                     screen's close still ends the program at once;
#   alsa_speed        no server, ALSA's default device writes into a pipe
#                     read at playback speed: the close ends it at once;
#   alsa_stalled      the same pipe no longer read: the windows answer and
#                     the close ends the program at once;
#   alsa_reader_gone  the pipe's reader goes away: no SIGPIPE death, no
#                     spinning; with a new reader PlayM plays again;
#   silent_server     a server that takes the connection and never answers:
#                     the windows answer and the title window's close ends
#                     the program at the end of its fade-out;
#   symlink, dangling_symlink
#                     Kavrisu.mp3 beside the program is a symbolic link (to
#                     a user's file, or to nothing): link and target are left
#                     untouched, the music file goes to the cache folder;
#   full_disk         the program's folder is read-only and the cache folder
#                     full: nothing is written, no half file is left;
#   early_stop, early_pause
#                     StopM or PauseM before the player is ready (the server
#                     is held until then): silence; PlayM then plays;
#   nonutf8_home      HOME holds a byte that is not UTF-8 (a Latin-1 o with
#                     diaeresis) and the program's folder is unusable: the
#                     music file goes to that home's cache folder, nowhere
#                     else;
#   killed_before_rename
#                     a run is killed as it renames its temporary music file
#                     (by strace): the whole temporary file stays; the next
#                     start removes it, leaving a link of a like name and one
#                     that a running copy holds locked;
#   screen_shrink     the screen goes from 1024 x 768 to 800 x 600 (RandR)
#                     while the game screen is open: both windows move by
#                     the rule of the start (the game screen onto the
#                     screen, the title window as far left as it goes), and
#                     Pilih Warna opens the colour dialog there;
#   process_limit     two processes of its user allowed: Qt cannot start its
#                     threads, the program says so in one line and ends with
#                     status 1 at once; three: the music thread cannot start,
#                     the title window comes up silently, no music file is
#                     written, and its close ends the program.
# Every other case ends with exit status 0 and nothing printed. The time from the
# close request to the end of the process is printed for each case.
#
# Usage: faults.test.sh PATH-TO-PROGRAM CASE
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/lib.sh"
. "$here/pulse.sh"

program=$(readlink -f "${1:?usage: $0 PATH-TO-PROGRAM CASE}")
CASE=${2:?usage: $0 PATH-TO-PROGRAM CASE}
track="$here/../../resources/music/kavrisu.mp3"
[ -f "$track" ] || e2e_fail "no track at $track"

# Longest accepted time from a close request to the end of the process (the
# program takes well under 0.2 s; the margin is for a machine under load).
# Under the sanitizers the end of the process includes the leak check over
# the whole heap, 1 to 3 s on a loaded machine; there the limit only guards
# against a wait for the sound server (libpulse gives up after 30 s, a
# silent socket never answers), and the quit's own speed is held by the
# same cases without the sanitizers.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    QUIT_LIMIT_MS=${KAVRISU_QUIT_LIMIT_MS:-8000}
else
    QUIT_LIMIT_MS=${KAVRISU_QUIT_LIMIT_MS:-1000}
fi

MULAI=$(e2e_centre TITLE_MULAI)
PLAY=$(e2e_centre TITLE_PLAYM)
PAUSE=$(e2e_centre TITLE_PAUSEM)
STOP=$(e2e_centre TITLE_STOPM)

READER_PID=""
HOLDER_PID=""
faults_cleanup() {
    local rc=$?
    [ -n "$HOLDER_PID" ] && kill "$HOLDER_PID" 2>/dev/null
    [ -n "$E2E_PULSE_PID" ] && kill -CONT "$E2E_PULSE_PID" 2>/dev/null
    if [ -n "$READER_PID" ]; then
        kill "$READER_PID" 2>/dev/null
        wait "$READER_PID" 2>/dev/null
    fi
    [ -n "${SILENT_PID:-}" ] && kill "$SILENT_PID" 2>/dev/null
    e2e_stop_pulse
    (exit "$rc")
    e2e_cleanup
}
trap faults_cleanup EXIT

e2e_start_x
cd "$E2E_DIR" || exit 1
mkdir -p prog home runtime cache
chmod 700 runtime
cp "$program" prog/kavrisu

# The environment of every start: no session bus, folders of this run, no
# sound server unless a case gives one, ALSA with no devices unless a case
# gives some.
: >asound-none.conf
ENV=(env -u DBUS_SESSION_BUS_ADDRESS HOME="$E2E_DIR/home" XDG_RUNTIME_DIR="$E2E_DIR/runtime"
    XDG_CACHE_HOME="$E2E_DIR/cache" PULSE_SERVER="unix:$E2E_DIR/no-server"
    ALSA_CONFIG_PATH="$E2E_DIR/asound-none.conf")

TITLE=""
start() { # start [VAR=VALUE]... (or a command after --)
    local vars=() cmd=(prog/kavrisu)
    while [ $# -gt 0 ] && [ "$1" != -- ]; do vars+=("$1") && shift; done
    [ $# -gt 0 ] && shift && cmd=("$@")
    e2e_start_program "${ENV[@]}" "${vars[@]}" "${cmd[@]}"
    TITLE=$(e2e_wait_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y" 20)
}

# The program serves its window events (answers a ping within 2 s).
answering() {
    e2e_running || e2e_fail "the program ended (status: $(wait "$E2E_PID"; echo $?))"
    "$E2E_XHELPERS/xping" "$TITLE" 2000 || e2e_fail "the title window does not answer"
}

# CPU of the program over SECONDS, in % of one core.
cpu_pct() {
    local t0 t1 c0 c1
    ticks() { sed 's/.*) //' "/proc/$E2E_PID/stat" | awk '{ print $12 + $13 }'; }
    c0=$(ticks) t0=${EPOCHREALTIME/,/.}
    sleep "$1"
    c1=$(ticks) t1=${EPOCHREALTIME/,/.}
    awk -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v a="$t0" -v b="$t1" \
        'BEGIN { printf "%.2f", 100 * c / hz / (b - a) }'
}
idle() { # idle SECONDS: at most 1 % of a core
    local pct
    pct=$(cpu_pct "$1")
    e2e_log "CPU over $1 s: $pct %"
    awk -v p="$pct" 'BEGIN { exit !(p <= 1.0) }' || e2e_fail "the program uses $pct % of a core"
}

# Milliseconds from now until the program has ended (polled every 5 ms, for
# 20 s at most).
ms_until_gone() {
    local t0=${EPOCHREALTIME/,/.} state deadline=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$deadline" ]; do
        state=$(sed 's/.*) //' "/proc/$E2E_PID/stat" 2>/dev/null | cut -c1) || break
        [ -z "$state" ] || [ "$state" = Z ] && break
        sleep 0.005
    done
    awk -v a="$t0" -v b="${EPOCHREALTIME/,/.}" 'BEGIN { printf "%.0f", 1000 * (b - a) }'
}

# Ends the program through the game screen's close box (which ends it at
# once) and checks how long the process took to go, its status and silence.
quit_game_screen() {
    local main ms
    # shellcheck disable=SC2086
    main=$(e2e_open_game_screen $MULAI "$MAIN_X" "$MAIN_Y")
    sleep 0.5
    e2e_close_window "$main"
    ms=$(ms_until_gone)
    e2e_log "$CASE: the game screen's close to the end of the process: $ms ms"
    [ "$ms" -le "$QUIT_LIMIT_MS" ] || e2e_fail "the program took $ms ms to end"
    finish
}
finish() {
    e2e_wait_exit 20
    e2e_expect_status 0
    e2e_expect_quiet
}

# --- sound levels ----------------------------------------------------------
LEVEL=""
loud_pulse() { LEVEL=$(e2e_sound_level 1) && [ "${LEVEL%% *}" -gt 1000 ]; }
silent_pulse() { LEVEL=$(e2e_sound_level 1) && [ "${LEVEL%% *}" -eq 0 ]; }

# ALSA's default device writes raw samples into the pipe "pipe".
alsa_to_pipe() { e2e_alsa_to_pipe asound.conf; }
# A reader that takes a tenth of a second of sound every tenth of a second
# (playback speed) and appends it to got.raw.
start_reader() {
    (while head -c 17640 >>got.raw; do sleep 0.1; done) <pipe &
    READER_PID=$!
}
# Peak of what the reader got during the last second, and the byte count.
level_pipe() {
    local before after
    before=$(stat -c %s got.raw 2>/dev/null || echo 0)
    sleep 1
    after=$(stat -c %s got.raw 2>/dev/null || echo 0)
    LEVEL="$(tail -c +"$((before + 1))" got.raw 2>/dev/null | head -c "$((after - before))" |
        od -An -v -td2 -w2 | awk '{ v = $1 < 0 ? -$1 : $1; if (v > p) p = v } END { print p + 0 }') $((after - before))"
}
loud_pipe() { level_pipe && [ "${LEVEL%% *}" -gt 1000 ]; }

# --- the cases -------------------------------------------------------------
case_pulse_killed() {
    e2e_start_pulse
    start PULSE_SERVER="$E2E_PULSE_SERVER" PULSE_COOKIE="$E2E_PULSE_COOKIE"
    e2e_wait_for 20 loud_pulse || e2e_fail "no music from the sink ($LEVEL)"
    e2e_log "playing: peak, RMS $LEVEL"
    kill -KILL "$E2E_PULSE_PID"
    wait "$E2E_PULSE_PID" 2>/dev/null
    E2E_PULSE_PID=""
    sleep 1
    answering
    idle 3
    # PauseM and StopM on the dead stream, then a server again.
    # shellcheck disable=SC2086
    e2e_click $PAUSE
    # shellcheck disable=SC2086
    e2e_click $STOP
    answering
    e2e_start_pulse
    silent_pulse || e2e_fail "sound before PlayM ($LEVEL)"
    # shellcheck disable=SC2086
    e2e_click $PLAY
    e2e_wait_for 15 loud_pulse || e2e_fail "PlayM after the server came back: no music ($LEVEL)"
    e2e_log "after the server came back, PlayM: peak, RMS $LEVEL"
    quit_game_screen
}

case_pulse_stopped() {
    e2e_start_pulse
    start PULSE_SERVER="$E2E_PULSE_SERVER" PULSE_COOKIE="$E2E_PULSE_COOKIE"
    e2e_wait_for 20 loud_pulse || e2e_fail "no music from the sink ($LEVEL)"
    e2e_log "playing: peak, RMS $LEVEL"
    kill -STOP "$E2E_PULSE_PID"
    sleep 1
    answering
    quit_game_screen
}

case_alsa_speed() {
    alsa_to_pipe
    start_reader
    start ALSA_CONFIG_PATH="$E2E_DIR/asound.conf"
    e2e_wait_for 20 loud_pipe || e2e_fail "no sound in the pipe ($LEVEL)"
    e2e_log "playing: peak, bytes per second $LEVEL"
    quit_game_screen
}

case_alsa_stalled() {
    alsa_to_pipe
    exec 3<>pipe # held open, never read after the first second
    start ALSA_CONFIG_PATH="$E2E_DIR/asound.conf"
    local got
    second_read() { [ "$(timeout 1 head -c 176400 <&3 | wc -c)" -gt 100000 ]; }
    e2e_wait_for 20 second_read || e2e_fail "no sound in the pipe"
    got=$(timeout 1 head -c 176400 <&3 | od -An -v -td2 -w2 |
        awk '{ v = $1 < 0 ? -$1 : $1; if (v > p) p = v } END { print p + 0 }')
    e2e_log "playing: peak $got; the pipe is no longer read"
    sleep 3
    answering
    quit_game_screen
    exec 3<&-
}

case_alsa_reader_gone() {
    alsa_to_pipe
    start_reader
    start ALSA_CONFIG_PATH="$E2E_DIR/asound.conf"
    e2e_wait_for 20 loud_pipe || e2e_fail "no sound in the pipe ($LEVEL)"
    e2e_log "playing: peak, bytes per second $LEVEL"
    kill "$READER_PID"
    wait "$READER_PID" 2>/dev/null
    READER_PID=""
    sleep 2
    answering
    idle 3
    answering
    start_reader
    # shellcheck disable=SC2086
    e2e_click $PLAY
    e2e_wait_for 15 loud_pipe || e2e_fail "PlayM with a new reader: no sound ($LEVEL)"
    e2e_log "PlayM with a new reader: peak, bytes per second $LEVEL"
    quit_game_screen
}

case_silent_server() {
    perl -MIO::Socket::UNIX -e '
        my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM, Local => $ARGV[0], Listen => 5) or die;
        my @held; while (1) { push @held, $s->accept }' "$E2E_DIR/silent" \
        </dev/null >/dev/null 2>&1 &
    SILENT_PID=$!
    e2e_wait_for 5 test -S silent || e2e_fail "no silent server"
    start PULSE_SERVER="unix:$E2E_DIR/silent"
    # While the player waits for the server's answer, the window serves its
    # events and its close ends the program at the end of the fade-out.
    answering
    e2e_close_window "$TITLE"
    local ms
    ms=$(ms_until_gone)
    e2e_log "$CASE: the title window's close to the end of the process (fade-out included): $ms ms"
    [ "$ms" -le $((QUIT_LIMIT_MS + 1000)) ] || e2e_fail "the program took $ms ms to end"
    finish
}

# Kavrisu.mp3 beside the program links to a user's file, or to nothing.
symlink_case() {
    local target=$1 mode_before content_before
    ln -s "$target" prog/Kavrisu.mp3
    [ -e "$target" ] && mode_before=$(stat -c %a "$target") content_before=$(md5sum <"$target")
    start
    e2e_wait_for 20 cmp -s "$track" cache/KavrisuProject/Kavrisu.mp3 ||
        e2e_fail "the music file was not written to the cache folder"
    answering
    quit_game_screen
    if [ ! -L prog/Kavrisu.mp3 ] || [ "$(readlink prog/Kavrisu.mp3)" != "$target" ]; then
        e2e_fail "the link was changed"
    fi
    if [ -n "${mode_before:-}" ]; then
        if [ "$(stat -c %a "$target")" != "$mode_before" ] ||
            [ "$(md5sum <"$target")" != "$content_before" ]; then
            e2e_fail "the linked file was changed"
        fi
    else
        [ ! -e "$target" ] || e2e_fail "a file appeared at the dangling link's target"
    fi
    [ -z "$(find prog -name '.Kavrisu*')" ] || e2e_fail "a partly written file was left"
    e2e_log "$CASE: link and target untouched, music file in the cache folder"
}
case_symlink() {
    printf 'my own notes here\n' >notes.txt
    chmod 400 notes.txt
    symlink_case "$E2E_DIR/notes.txt"
}
case_dangling_symlink() { symlink_case "$E2E_DIR/nothing-here.mp3"; }

# In a mount namespace of its own: the cache folder a tiny full tmpfs, the
# program's folder mounted read-only. What the cache holds afterwards is
# listed into cache-after.txt.
case_full_disk() {
    if ! unshare -m true 2>/dev/null; then
        e2e_log "no mount namespace here: skipped"
        exit 77
    fi
    # shellcheck disable=SC2016
    start -- unshare -m sh -c '
        mount -t tmpfs -o size=64k tmpfs cache &&
        { dd if=/dev/zero of=cache/fill bs=4k 2>/dev/null; true; } &&
        mount --bind prog prog && mount -o remount,bind,ro prog || exit 99
        "$@"
        s=$?
        find cache prog >cache-after.txt
        exit $s' sh "${ENV[@]}" prog/kavrisu
    sleep 2
    answering
    quit_game_screen
    ! grep -q 'Kavrisu\.mp3' cache-after.txt ||
        e2e_fail "a music file was left: $(tr '\n' ' ' <cache-after.txt)"
    e2e_log "$CASE: nothing written; left: $(tr '\n' ' ' <cache-after.txt)"
}

# The server is held (SIGSTOP) while the program starts, so the player
# cannot be ready; the command is given; then the server goes on.
early_case() {
    local button=$1 stream
    e2e_start_pulse
    kill -STOP "$E2E_PULSE_PID"
    start PULSE_SERVER="$E2E_PULSE_SERVER" PULSE_COOKIE="$E2E_PULSE_COOKIE"
    # shellcheck disable=SC2086
    e2e_click $button
    sleep 0.3
    kill -CONT "$E2E_PULSE_PID"
    has_stream() { stream=$(e2e_pulse_stream "$E2E_PID"); }
    e2e_wait_for 10 has_stream || e2e_fail "no stream on the server"
    sleep 1
    silent_pulse || e2e_fail "music after the early command ($LEVEL)"
    silent_pulse || e2e_fail "music after the early command ($LEVEL)"
    e2e_log "after the early command: stream $stream, peak, RMS $LEVEL"
    # shellcheck disable=SC2086
    e2e_click $PLAY
    e2e_wait_for 10 loud_pulse || e2e_fail "PlayM: no music ($LEVEL)"
    e2e_log "PlayM: peak, RMS $LEVEL"
    quit_game_screen
}
case_early_stop() { early_case "$STOP"; }
case_early_pause() { early_case "$PAUSE"; }

case_nonutf8_home() {
    local home=$'home-h\xf6me'
    mkdir "$home" prog/Kavrisu.mp3
    start HOME="$E2E_DIR/$home" XDG_CACHE_HOME=
    e2e_wait_for 20 cmp -s "$track" "$home/.cache/KavrisuProject/Kavrisu.mp3" ||
        e2e_fail "the music file is not in the home's cache folder"
    answering
    quit_game_screen
    local stray
    stray=$(LC_ALL=C find "$E2E_DIR" \( -name $'*\xef\xbf\xbd*' -o -path "$E2E_DIR/cache/*" \) -print)
    [ -z "$stray" ] || e2e_fail "written elsewhere: $stray"
    e2e_log "$CASE: the music file in $(printf '%q' "$home")/.cache/KavrisuProject, nowhere else"
}

case_killed_before_rename() {
    if ! strace -qq -o /dev/null true 2>/dev/null; then
        e2e_log "strace cannot trace here: skipped"
        exit 77
    fi
    local calls=rename,renameat,renameat2 left size
    e2e_start_program strace -f -qq -o /dev/null -e trace="$calls" \
        -e inject="$calls":signal=KILL "${ENV[@]}" prog/kavrisu
    e2e_wait_exit 30
    left=$(find prog -name '.Kavrisu.mp3.*')
    size=$(stat -c %s "$left" 2>/dev/null)
    [ -n "$left" ] && [ "$size" = "$(stat -c %s "$track")" ] && [ ! -e prog/Kavrisu.mp3 ] ||
        e2e_fail "the killed run left no whole temporary file: ${left:-none}"
    e2e_log "killed at the rename (status $E2E_STATUS): $left, $size bytes"

    # Of a like name, and not the program's to remove: a link to a user's
    # file, and the temporary file of a copy writing at this moment.
    printf 'my own notes here\n' >notes.txt
    ln -s "$E2E_DIR/notes.txt" prog/.Kavrisu.mp3.zzlink
    (
        exec 9>prog/.Kavrisu.mp3.zzheld
        flock 9
        exec sleep 120
    ) </dev/null >/dev/null 2>&1 &
    HOLDER_PID=$!
    held() { ! flock -n prog/.Kavrisu.mp3.zzheld true; }
    e2e_wait_for 5 held || e2e_fail "no locked file"
    start
    e2e_wait_for 20 cmp -s "$track" prog/Kavrisu.mp3 || e2e_fail "no music file"
    [ ! -e "$left" ] || e2e_fail "the killed run's temporary file is still there"
    [ -L prog/.Kavrisu.mp3.zzlink ] && [ "$(cat notes.txt)" = "my own notes here" ] ||
        e2e_fail "the link or its target was touched"
    [ -e prog/.Kavrisu.mp3.zzheld ] || e2e_fail "the locked temporary file was removed"
    answering
    quit_game_screen
    e2e_log "$CASE: the next start removed $left, kept the link and the locked file"
}

case_screen_shrink() {
    e2e_stop_x
    e2e_start_x 1024x768
    if ! command -v xrandr >/dev/null ||
        ! { xrandr --newmode 800x600 0 800 0 0 0 600 0 0 0 && xrandr --addmode screen 800x600; } \
            >/dev/null 2>&1; then
        e2e_log "no xrandr, or the X server cannot change its size: skipped"
        exit 77
    fi
    # Without a window manager the windows have no frames: the places of
    # the start's rule, on each screen.
    local mx=$((1024 - MAIN_W)) my=$MAIN_Y tx ty=$TITLE_Y main
    tx=$((TITLE_X - (MAIN_X - mx)))
    e2e_start_program "${ENV[@]}" prog/kavrisu
    TITLE=$(e2e_wait_window "Kavrisu Classic" "$tx" "$ty" 20)
    sleep 1
    # shellcheck disable=SC2046
    e2e_click $(e2e_centre TITLE_MULAI $((tx - TITLE_X)) $((ty - TITLE_Y)))
    main=$(e2e_wait_window "Kavrisu Classic" "$mx" "$my" 10)
    # Past the checks of a newly shown window.
    sleep 2
    xrandr --output screen --mode 800x600 || e2e_fail "xrandr could not change the screen"
    mx=$((800 - MAIN_W)) my=$((600 - MAIN_H)) tx=0
    e2e_wait_window "Kavrisu Classic" "$mx" "$my" 10 >/dev/null
    e2e_wait_window "Kavrisu Classic" "$tx" "$ty" 10 >/dev/null
    e2e_log "800 x 600: title window at $tx,$ty, game screen at $mx,$my"
    e2e_screenshot shrunk >/dev/null
    # shellcheck disable=SC2046
    e2e_click $(e2e_centre PILIHWARNA $((mx - MAIN_X)) $((my - MAIN_Y)))
    local dialog
    dialog=$(e2e_wait_window "Kavrisu Classic" $(((800 - DIALOG_W) / 2)) $(((600 - DIALOG_H) / 2)) 10)
    e2e_close_window "$dialog"
    e2e_wait_window_gone "Kavrisu Classic" $(((800 - DIALOG_W) / 2)) $(((600 - DIALOG_H) / 2))
    answering
    e2e_close_window "$main"
    e2e_log "$CASE: the game screen's close to the end of the process: $(ms_until_gone) ms"
    finish
}

# Runs as a user id no other process has (as root: the limit of processes
# does not bind root), with folders of its own.
case_process_limit() {
    local as=() uid line
    if [ "$(id -u)" -eq 0 ]; then
        uid=$((200000 + RANDOM * 3 + RANDOM % 3))
        as=(setpriv --reuid="$uid" --regid="$uid" --clear-groups --)
        chmod 711 "$E2E_DIR"
    fi
    mkdir -p limited/home limited/runtime limited/cache
    chmod 700 limited/runtime
    [ ${#as[@]} -eq 0 ] || chown -R "$uid:$uid" limited prog
    # (A sanitizer's leak check at the end needs a thread the limit refuses.)
    local vars=(HOME="$E2E_DIR/limited/home" XDG_RUNTIME_DIR="$E2E_DIR/limited/runtime"
        XDG_CACHE_HOME="$E2E_DIR/limited/cache" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0")
    line='^kavrisu: cannot start a thread \(.*\); too many processes are running$'

    e2e_start_program "${ENV[@]}" "${vars[@]}" "${as[@]}" prlimit --nproc=2 prog/kavrisu
    e2e_wait_exit 20
    e2e_expect_status 1
    [ "$(wc -l <"$E2E_DIR/stderr")" -eq 1 ] && grep -Eq "$line" "$E2E_DIR/stderr" &&
        [ ! -s "$E2E_DIR/stdout" ] || e2e_fail "not the one line about threads"
    e2e_log "two processes: $(cat "$E2E_DIR/stderr")"

    # Three: Qt's threads start and the music's cannot: the title window,
    # silent, without a music file; its close ends the program. A thread of
    # the start that is still ending when Qt asks for its own (a short-lived
    # one, kept alive longer on a loaded machine) takes one of the three
    # places; Qt's thread is then refused and the program ends with the one
    # line, as it must. The start is tried again then, up to three times.
    local try
    for try in 1 2 3; do
        e2e_start_program "${ENV[@]}" "${vars[@]}" "${as[@]}" prlimit --nproc=3 prog/kavrisu
        TITLE=
        local waited=0
        while [ -z "$TITLE" ] && e2e_running && [ $((waited += 1)) -le 200 ]; do
            TITLE=$(e2e_find_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y") || sleep 0.1
        done
        [ -z "$TITLE" ] || break
        e2e_wait_exit 20
        e2e_expect_status 1
        grep -Eq "$line" "$E2E_DIR/stderr" || e2e_fail "not the one line about threads"
        e2e_log "three processes, start $try: Qt's thread refused, the one line"
    done
    [ -n "$TITLE" ] || e2e_fail "three starts under three processes, none came up"
    sleep 1
    answering
    [ -z "$(find prog limited -name '*Kavrisu*')" ] || e2e_fail "a music file was written"
    e2e_close_window "$TITLE"
    finish
    e2e_log "three processes: the title window without music, closed with status 0"
}

case $CASE in
pulse_* | early_*) e2e_pulse_available || { e2e_log "no pulseaudio: skipped"; exit 77; } ;;
esac
declare -F "case_$CASE" >/dev/null || e2e_fail "no case $CASE"
started=$SECONDS
"case_$CASE"
e2e_log "$CASE: all checks passed ($((SECONDS - started)) s)"
