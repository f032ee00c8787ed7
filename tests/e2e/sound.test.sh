#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The music through a real sound server: a private PulseAudio server whose
# sink discards the sound but lets it be recorded. The program's stream must
# be running and not silent; PauseM and StopM silence it, PlayM brings it
# back (both after a pause and after a stop). The program ends through the
# title window's close box, with status 0 and nothing printed.
#
# Usage: sound.test.sh PATH-TO-PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/lib.sh"
. "$here/pulse.sh"

program=$(readlink -f "${1:?usage: $0 PATH-TO-PROGRAM}")
if ! e2e_pulse_available; then
    e2e_log "pulseaudio, pactl or parec missing: skipped"
    exit 77
fi
trap 'rc=$?; e2e_stop_pulse; (exit $rc); e2e_cleanup' EXIT

PLAY=$(e2e_centre TITLE_PLAYM)
PAUSE=$(e2e_centre TITLE_PAUSEM)
STOP=$(e2e_centre TITLE_STOPM)

e2e_start_x
e2e_start_pulse
cd "$E2E_DIR" || exit 1
mkdir -p prog
cp "$program" prog/kavrisu
e2e_start_program env -u DBUS_SESSION_BUS_ADDRESS PULSE_SERVER="$E2E_PULSE_SERVER" \
    HOME="$E2E_DIR/home" prog/kavrisu
title=$(e2e_wait_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y" 20)

stream() { e2e_pulse_stream "$E2E_PID"; }
stream_is() { [ "$(stream)" = "$1" ]; }
# Sound: a peak above 1000 of 32767 (the track at volume 50 peaks far higher).
LEVEL=""
level() { LEVEL=$(e2e_sound_level 1); }
loud() { level; [ "${LEVEL%% *}" -gt 1000 ]; }
silent() { level; [ "${LEVEL%% *}" -eq 0 ]; }

e2e_wait_for 20 stream_is running || e2e_fail "no running stream (stream: $(stream))"
e2e_wait_for 10 loud || e2e_fail "playing, but the sink hears nothing (peak, RMS: $LEVEL)"
e2e_log "playing: peak, RMS $LEVEL"

# shellcheck disable=SC2086
e2e_click $PAUSE
e2e_wait_for 10 silent || e2e_fail "paused, but the sink still hears sound ($LEVEL)"
e2e_log "paused: peak, RMS $LEVEL (stream $(stream))"

# shellcheck disable=SC2086
e2e_click $PLAY
e2e_wait_for 10 loud || e2e_fail "resumed, but the sink hears nothing ($LEVEL)"
e2e_log "resumed: peak, RMS $LEVEL"

# shellcheck disable=SC2086
e2e_click $STOP
e2e_wait_for 10 silent || e2e_fail "stopped, but the sink still hears sound ($LEVEL)"
e2e_log "stopped: peak, RMS $LEVEL (stream $(stream || echo none))"

# shellcheck disable=SC2086
e2e_click $PLAY
e2e_wait_for 10 loud || e2e_fail "played again after the stop, but the sink hears nothing ($LEVEL)"
e2e_wait_for 10 stream_is running || e2e_fail "no running stream after PlayM"
e2e_log "played again: peak, RMS $LEVEL"

e2e_close_window "$title"
e2e_wait_exit 20
e2e_expect_status 0
e2e_expect_quiet
e2e_log "music through a sound server: all checks passed"
