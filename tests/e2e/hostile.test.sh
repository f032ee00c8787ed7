#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in hostile surroundings. Each case starts it from a private copy,
# plays a game (the colour dialog, two moves of the player each answered by
# the computer, the game quit through Udahan), ends it through the title
# window's Keluar answered Yes, and checks exit status 0, silence on both
# streams and where the music file went:
#   readonly_folder   the program's folder cannot be written: the music file
#                     goes to the cache folder under HOME;
#   readonly_file     "Kavrisu.mp3" already there, mode 0444 (once as root,
#                     once as its owner, a plain user): it is replaced;
#   music_name_taken  a folder named "Kavrisu.mp3" beside the program: left
#                     alone, the music file goes to XDG_CACHE_HOME;
#   no_audio_server   PULSE_SERVER names no server: no player, nothing
#                     printed;
#   home_unwritable   HOME cannot be written, XDG_CACHE_HOME unset: with a
#                     writable program folder the music is played from there,
#                     without one nothing is written anywhere;
#   small_screen      an 800 x 600 screen: the windows keep their places, the
#                     game screen reaches past the right edge; only what is
#                     on the screen is clicked or read, the rest by keyboard.
# Read-only and unwritable need a user that permissions apply to: run as
# root, those cases run the program as nobody (setpriv); without setpriv
# they are skipped.
#
# Every other case plays to a private sound server (pulse.sh); whether the
# program made a player is read from that server's list of streams.
# Without the pulseaudio programs no case expects music. One more case (left out with KAVRISU_E2E_SILENT_AUDIO=0) has an audio
# server that accepts the connection and never answers: the title window must
# still come up within 20 s, and the program plays without music.
#
# Usage: hostile.test.sh PATH-TO-PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/lib.sh"
. "$here/pulse.sh"

program=$(readlink -f "${1:?usage: $0 PATH-TO-PROGRAM}")
track="$here/../../resources/music/kavrisu.mp3"
[ -f "$track" ] || e2e_fail "no track at $track"

# Scratch folders of the plain user are made inside $E2E_DIR: it must let
# that user through. At the exit the stand-in audio server is stopped and
# folders made read-only are made writable again, so that they can be removed.
chmod 711 "$E2E_DIR"
SILENT_PID=""
hostile_cleanup() {
    local rc=$?
    if [ -n "$SILENT_PID" ]; then
        kill "$SILENT_PID" 2>/dev/null
        wait "$SILENT_PID" 2>/dev/null
    fi
    e2e_stop_pulse
    chmod -R u+w "$E2E_DIR" 2>/dev/null
    (exit "$rc")
    e2e_cleanup
}
trap hostile_cleanup EXIT

# --- the plain user ------------------------------------------------------
AS_USER=()
PLAIN_USER=""
if [ "$(id -u)" -ne 0 ]; then
    PLAIN_USER=$(id -u) # permissions already hold for us
elif command -v setpriv >/dev/null &&
    setpriv --reuid=65534 --regid=65534 --clear-groups -- true 2>/dev/null; then
    AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    PLAIN_USER=65534
else
    e2e_log "setpriv unusable: the cases that need a plain user are skipped"
fi

# Gives a path to the plain user.
own() { [ ${#AS_USER[@]} -eq 0 ] || chown -R 65534:65534 "$@"; }

# A sanitizer suppression file named in LSAN_OPTIONS may lie where the plain
# user cannot read it: the program gets a readable copy.
if [ ${#AS_USER[@]} -gt 0 ] && [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]+) ]] &&
    [ -f "${BASH_REMATCH[1]}" ]; then
    cp "${BASH_REMATCH[1]}" "$E2E_DIR/lsan.supp"
    chmod 644 "$E2E_DIR/lsan.supp"
    export LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[1]}/suppressions=$E2E_DIR/lsan.supp}
fi

# --- screen places ---------------------------------------------------------
# From the program's window geometry (lib.sh), the windows at their own
# places (TX TY: the title window, MX MY: the game screen, as use_screen sets
# them); the colour dialog is centred on the screen.
SCREEN_W=1280 SCREEN_H=1024 TX=$TITLE_X TY=$TITLE_Y MX=$MAIN_X MY=$MAIN_Y
title_point() { e2e_centre "$1" $((TX - TITLE_X)) $((TY - TITLE_Y)); }
main_point() { e2e_centre "$1" $((MX - MAIN_X)) $((MY - MAIN_Y)); }
dialog_x() { echo $(((SCREEN_W - DIALOG_W) / 2)); }
dialog_y() { echo $(((SCREEN_H - DIALOG_H) / 2)); }
# Board rows and columns whose centres are on the screen.
ROWS=8 COLS=8
# use_screen WxH TX TY MX MY: a screen of that size, where the windows are
# expected at those places (moved onto the screen).
use_screen() {
    SCREEN_W=${1%x*} SCREEN_H=${1#*x} TX=$2 TY=$3 MX=$4 MY=$5
    COLS=$(((SCREEN_W - (MX - MAIN_X + BOARD_X) - SQUARE / 2 - 1) / SQUARE))
    ROWS=$(((SCREEN_H - (MY - MAIN_Y + BOARD_Y) - SQUARE / 2 - 1) / SQUARE))
    [ "$COLS" -gt 8 ] && COLS=8
    [ "$ROWS" -gt 8 ] && ROWS=8
}
set_points() {
    MULAI=$(title_point TITLE_MULAI)
    KELUAR=$(title_point TITLE_KELUAR)
    PILIH_WARNA=$(main_point PILIHWARNA)
    BACKDROP="$((MX + 10)) $((MY + 10))" # the game screen's background, left of the banner
}
set_points

# --- the board as the screen shows it ---------------------------------------
. "$here/board.sh"

# The player's click on a square.
play_square() { e2e_click "$(square_x "$2")" "$(square_y "$1")"; }

pixel_is() { [ "$(e2e_pixel "$1" "$2")" = "$3" ]; }

# --- one run -----------------------------------------------------------------
# launch AS FOLDER [VAR=VALUE]...: starts FOLDER/kavrisu as root or as the
# plain user ("user"), in a set environment: the private sound server (or
# none), no session bus, HOME and XDG_RUNTIME_DIR in the case's folder
# unless given, XDG_CACHE_HOME unset unless given.
launch() {
    local as=$1 folder=$2 cmd=()
    shift 2
    [ "$as" = user ] && cmd+=("${AS_USER[@]}")
    local base
    base=$(dirname "$folder")
    cmd+=(env -u XDG_CACHE_HOME -u DBUS_SESSION_BUS_ADDRESS
        PULSE_SERVER="${E2E_PULSE_SERVER:-unix:/nonexistent}"
        ${E2E_PULSE_COOKIE:+"PULSE_COOKIE=$E2E_PULSE_COOKIE"}
        HOME="$base/home" XDG_RUNTIME_DIR="$base/runtime" "$@"
        "$folder/kavrisu")
    e2e_start_program "${cmd[@]}"
}

# A fresh case folder with a copy of the program in prog/, an empty home/ and
# a private runtime/ for the runner (root or, with "user", the plain user).
# Prints the program's folder.
new_case() {
    local name=$1 as=$2 base="$E2E_DIR/$1"
    mkdir -p "$base/prog" "$base/home" "$base/runtime"
    cp "$program" "$base/prog/kavrisu"
    chmod 755 "$base" "$base/prog" "$base/prog/kavrisu"
    chmod 700 "$base/runtime"
    if [ "$as" = user ]; then own "$base/home" "$base/runtime"; fi
    echo "$base/prog"
}

# Whether the program plays to the sound server, i.e. made a music player.
MEDIA=""
check_media() {
    if [ -n "$E2E_PULSE_SERVER" ] && e2e_pulse_stream "$E2E_PID" >/dev/null; then
        MEDIA=player
    else
        MEDIA=none
    fi
}

# The game and the end: title window, Mulai, colour dialog with Hitam, two
# moves, Udahan, Keluar on the title window answered Yes.
play_and_end() {
    e2e_wait_window "Kavrisu Classic" "$TX" "$TY" 20 >/dev/null
    sleep 1 # the fade-in
    # shellcheck disable=SC2086
    e2e_open_game_screen $MULAI "$MX" "$MY" >/dev/null
    e2e_wait_for 10 pixel_is "$(square_x 4)" "$(square_y 4)" "0 0 0" ||
        e2e_fail "the opening position is not shown"
    sleep 1

    local dx dy
    dx=$(dialog_x) dy=$(dialog_y)
    if [ "$COLS" -eq 8 ]; then
        # shellcheck disable=SC2086
        e2e_click $PILIH_WARNA
    else
        # Pilih Warna is off the screen but holds the focus once the game
        # screen is active.
        # shellcheck disable=SC2086
        e2e_click $BACKDROP
        sleep 0.3
        e2e_key space
    fi
    e2e_wait_window "Kavrisu Classic" "$dx" "$dy" 10 >/dev/null
    # shellcheck disable=SC2046
    e2e_click $(e2e_centre DIALOG_HITAM "$dx" "$dy")
    # shellcheck disable=SC2046
    e2e_click $(e2e_centre DIALOG_OK "$dx" "$dy")
    e2e_wait_window_gone "Kavrisu Classic" "$dx" "$dy"

    player_move_visible 1
    if [ "$COLS" -eq 8 ]; then player_move_visible 1; else player_move_visible 0; fi
    e2e_running || e2e_fail "the program ended during the game"
    e2e_screenshot "$CASE" >/dev/null

    # Udahan, answered OK.
    if [ "$COLS" -eq 8 ]; then
        # shellcheck disable=SC2086
        e2e_click $PILIH_WARNA
    else
        # The last click gave the board the focus; the button comes next.
        # shellcheck disable=SC2086
        e2e_click $BACKDROP
        sleep 0.3
        e2e_key Tab space
    fi
    e2e_wait_window "Udahan" "" "" 10 >/dev/null
    sleep 0.3
    e2e_key Return
    e2e_wait_window_gone "Udahan"
    check_media

    # Keluar on the title window, answered Yes (the default).
    # shellcheck disable=SC2086
    e2e_click $KELUAR
    e2e_wait_window "Kavrisu Classic - Petak Version" "" "" 10 >/dev/null
    sleep 0.3
    e2e_key Return
    e2e_wait_exit 15
    e2e_expect_status 0
    e2e_expect_quiet
}

# run_case NAME AS SETUP CHECK [VAR=VALUE]...: SETUP gets the program's
# folder before the start, CHECK after the end.
CASE=""
run_case() {
    local name=$1 as=$2 setup=$3 check=$4 folder started=$SECONDS
    shift 4
    CASE=$name
    if [ "$as" = user ] && [ -z "$PLAIN_USER" ]; then
        e2e_log "$name: skipped (no plain user)"
        return 0
    fi
    folder=$(new_case "$name" "$as")
    "$setup" "$folder"
    if [ "$as" = user ] && ! "${AS_USER[@]}" test -x "$folder/kavrisu"; then
        e2e_fail "$name: the plain user cannot reach $folder (a TMPDIR it may not enter?)"
    fi
    launch "$as" "$folder" "$@"
    play_and_end
    "$check" "$folder"
    e2e_log "$name: ok (music: $MEDIA, $((SECONDS - started)) s)"
}

expect_track() { cmp -s "$track" "$1" || e2e_fail "$CASE: $1 is not the track"; }
expect_absent() { [ ! -e "$1" ] || e2e_fail "$CASE: $1 should not exist"; }
# A player is expected only where the private sound server runs.
expect_media() {
    local want=$1
    [ -n "$E2E_PULSE_SERVER" ] || want=none
    [ "$MEDIA" = "$want" ] || e2e_fail "$CASE: music player $MEDIA, expected $want"
}
nothing() { :; }

# --- the cases ---------------------------------------------------------------
e2e_start_x
if e2e_pulse_available; then
    e2e_start_pulse
else
    e2e_log "pulseaudio, pactl or parec missing: no case expects music"
fi

# The program's folder stays root's (or is made read-only): the music file goes
# to HOME's cache folder.
check_readonly_folder() {
    expect_absent "$1/Kavrisu.mp3"
    expect_track "$(dirname "$1")/home/.cache/KavrisuProject/Kavrisu.mp3"
    expect_media player
}
make_readonly() { chmod 555 "$1"; }
run_case readonly_folder user make_readonly check_readonly_folder

# An old read-only copy of the music file is replaced, by root and by a plain
# user owning it.
old_copy() {
    echo "an old copy" >"$1/Kavrisu.mp3"
    chmod 444 "$1/Kavrisu.mp3"
}
old_copy_of_user() {
    old_copy "$1"
    own "$1" "$1/Kavrisu.mp3"
}
check_replaced() {
    expect_track "$1/Kavrisu.mp3"
    expect_absent "$(dirname "$1")/home/.cache/KavrisuProject"
    expect_media player
}
run_case readonly_file_root root old_copy check_replaced
run_case readonly_file_user user old_copy_of_user check_replaced

# A folder named like the music file is not the program's to remove.
folder_in_the_way() {
    mkdir "$1/Kavrisu.mp3"
    echo keep >"$1/Kavrisu.mp3/note"
    own "$1" "$(dirname "$1")/cache-parent"
}
check_folder_kept() {
    if [ ! -d "$1/Kavrisu.mp3" ] || [ "$(cat "$1/Kavrisu.mp3/note")" != keep ]; then
        e2e_fail "$CASE: the folder named Kavrisu.mp3 was touched"
    fi
    expect_track "$(dirname "$1")/cache-parent/cache/KavrisuProject/Kavrisu.mp3"
    expect_media player
}
mkdir -p "$E2E_DIR/music_name_taken/cache-parent"
music_as=user
[ -n "$PLAIN_USER" ] || music_as=root
run_case music_name_taken "$music_as" folder_in_the_way check_folder_kept \
    XDG_CACHE_HOME="$E2E_DIR/music_name_taken/cache-parent/cache"

# No audio server: the file is written, no player is made, nothing is printed.
check_beside() {
    expect_track "$1/Kavrisu.mp3"
    expect_media player
}
check_no_player() {
    expect_track "$1/Kavrisu.mp3"
    expect_media none
}
run_case no_audio_server root nothing check_no_player PULSE_SERVER=unix:/nonexistent

# HOME belongs to someone else. With the program's folder writable the music
# plays from there; without it no file is
# written anywhere and no player is made.
mkdir -p "$E2E_DIR/locked-home"
chmod 555 "$E2E_DIR/locked-home"
own_folder() { own "$1"; }
check_home_unwritable() {
    expect_track "$1/Kavrisu.mp3"
    expect_media player
}
check_nothing_written() {
    expect_absent "$1/Kavrisu.mp3"
    [ -z "$(find "$E2E_DIR/locked-home" -mindepth 1)" ] || e2e_fail "$CASE: HOME was written"
    expect_media none
}
run_case home_unwritable user own_folder check_home_unwritable HOME="$E2E_DIR/locked-home"
run_case home_and_folder_unwritable user make_readonly check_nothing_written \
    HOME="$E2E_DIR/locked-home"

# An audio server that accepts the connection and never answers.
if [ "${KAVRISU_E2E_SILENT_AUDIO:-1}" = 1 ]; then
    perl -MIO::Socket::UNIX -e '
        my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM, Local => $ARGV[0], Listen => 5) or die;
        my @held; while (1) { push @held, $s->accept }' "$E2E_DIR/silent-audio" \
        </dev/null >/dev/null 2>&1 &
    SILENT_PID=$!
    e2e_wait_for 5 test -S "$E2E_DIR/silent-audio" || e2e_fail "no silent audio server"
    chmod 777 "$E2E_DIR/silent-audio"
    run_case silent_audio_server root nothing check_no_player \
        PULSE_SERVER="unix:$E2E_DIR/silent-audio"
    kill "$SILENT_PID"
    wait "$SILENT_PID" 2>/dev/null
    SILENT_PID=""
fi

# A small screen: the game screen moved onto it (the least distance left and
# up), the title window as far left as it goes, and the whole game played there.
e2e_stop_x
e2e_start_x 800x600
use_screen 800x600 0 "$TITLE_Y" $((800 - MAIN_W)) $((600 - MAIN_H))
set_points
run_case small_screen root nothing check_beside

e2e_log "hostile environments: all checks passed"
