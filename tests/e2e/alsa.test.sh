#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The music without a sound server, straight to ALSA's default device: an
# ALSA set-up whose default device writes the raw samples into a pipe that
# this script reads, a second of sound each second. The sound read must not
# be silent; PauseM and StopM stop it, PlayM brings it back. The program
# ends through the title window's close box, with status 0 and nothing
# printed.
#
# Usage: alsa.test.sh PATH-TO-PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/lib.sh"

program=$(readlink -f "${1:?usage: $0 PATH-TO-PROGRAM}")

PLAY=$(e2e_centre TITLE_PLAYM)
PAUSE=$(e2e_centre TITLE_PAUSEM)
STOP=$(e2e_centre TITLE_STOPM)

e2e_start_x
cd "$E2E_DIR" || exit 1
mkdir -p prog
cp "$program" prog/kavrisu
e2e_alsa_to_pipe asound.conf
# Held open for reading and writing: opening it never waits, and the
# program's writes never meet a pipe without a reader.
exec 3<>pipe

e2e_start_program env -u DBUS_SESSION_BUS_ADDRESS PULSE_SERVER="unix:$E2E_DIR/no-server" \
    ALSA_CONFIG_PATH="$E2E_DIR/asound.conf" HOME="$E2E_DIR/home" prog/kavrisu
title=$(e2e_wait_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y" 20)

# One second of 44.1 kHz 16-bit stereo at most, as far as the program has
# written it within that second: its peak and the number of bytes.
LEVEL=""
level() {
    local bytes
    timeout 1 head -c 176400 <&3 >second.raw
    bytes=$(stat -c %s second.raw)
    LEVEL="$(od -An -v -td2 -w2 second.raw |
        awk '{ v = $1 < 0 ? -$1 : $1; if (v > p) p = v } END { print p + 0 }') $bytes"
    sleep 0.5
}
loud() { level; [ "${LEVEL%% *}" -gt 1000 ]; }
silent() { level; [ "${LEVEL##* }" -eq 0 ]; }

e2e_wait_for 20 loud || e2e_fail "no sound written to the device (peak, bytes: $LEVEL)"
e2e_log "playing: peak, bytes $LEVEL"

# shellcheck disable=SC2086
e2e_click $PAUSE
e2e_wait_for 10 silent || e2e_fail "paused, but sound is still written ($LEVEL)"
e2e_log "paused: peak, bytes $LEVEL"

# shellcheck disable=SC2086
e2e_click $PLAY
e2e_wait_for 10 loud || e2e_fail "resumed, but no sound is written ($LEVEL)"
e2e_log "resumed: peak, bytes $LEVEL"

# shellcheck disable=SC2086
e2e_click $STOP
e2e_wait_for 10 silent || e2e_fail "stopped, but sound is still written ($LEVEL)"
e2e_log "stopped: peak, bytes $LEVEL"

# shellcheck disable=SC2086
e2e_click $PLAY
e2e_wait_for 10 loud || e2e_fail "played again after the stop, but no sound is written ($LEVEL)"
e2e_log "played again: peak, bytes $LEVEL"

# shellcheck disable=SC2086
e2e_click $STOP
e2e_wait_for 10 silent || e2e_fail "stopped again, but sound is still written ($LEVEL)"
e2e_close_window "$title"
e2e_wait_exit 20
e2e_expect_status 0
e2e_expect_quiet
e2e_log "music through ALSA without a sound server: all checks passed"
