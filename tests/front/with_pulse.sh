#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program with a private sound server (tests/e2e/pulse.sh),
# named to it by KAVRISU_TEST_PULSE_SERVER, and a private runtime folder, so
# that no desktop's sound server is touched. Where the pulseaudio programs
# are missing the program runs without a server (its tests that need one
# skip), or, with --required, the run fails.
# Usage: with_pulse.sh [--required] PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
required=""
if [ "${1:-}" = --required ]; then
    required=1
    shift
fi
program=$(readlink -f "${1:?usage: $0 [--required] PROGRAM [ARGUMENT...]}")
shift
. "$here/../e2e/lib.sh"
. "$here/../e2e/pulse.sh"
trap 'rc=$?; e2e_stop_pulse; (exit $rc); e2e_cleanup' EXIT
if e2e_pulse_available; then
    e2e_start_pulse
    export KAVRISU_TEST_PULSE_SERVER="$E2E_PULSE_SERVER" PULSE_COOKIE="$E2E_PULSE_COOKIE"
elif [ -n "$required" ]; then
    e2e_fail "pulseaudio, pactl and parec are needed"
else
    e2e_log "pulseaudio, pactl or parec missing: no sound server"
fi
mkdir -m 700 "$E2E_DIR/runtime"
XDG_RUNTIME_DIR="$E2E_DIR/runtime" "$program" "$@"
