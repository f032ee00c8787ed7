# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A private PulseAudio server for end-to-end tests, sourced after lib.sh:
#
#   e2e_start_pulse             # sets E2E_PULSE_SERVER ("unix:...") and
#                               # E2E_PULSE_COOKIE, or fails
#   e2e_pulse_stream PID        # the playback stream of PID: "corked" or "running"
#   e2e_sound_level 1           # "PEAK RMS" of what the sink played for 1 s
#   e2e_stop_pulse              # (also call it from the test's exit trap)
#
# The server loads nothing but a sink that discards what it gets ("diam") and
# a socket in $E2E_DIR that any local user may use, so the desktop's own
# server (if any) is never touched. e2e_pulse_available says whether the
# programs are installed.

E2E_PULSE_PID=""
E2E_PULSE_SERVER=""
E2E_PULSE_COOKIE=""

e2e_pulse_available() { command -v pulseaudio >/dev/null && command -v pactl >/dev/null &&
    command -v parec >/dev/null; }

e2e_start_pulse() {
    local d="$E2E_DIR/pulse"
    mkdir -p "$d/home"
    chmod 755 "$d"
    HOME="$d/home" PULSE_RUNTIME_PATH="$d/runtime" PULSE_STATE_PATH="$d/state" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --log-target=file:"$d/log" \
        -L "module-null-sink sink_name=diam rate=44100 channels=2" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$d/socket" \
        </dev/null >/dev/null 2>&1 &
    E2E_PULSE_PID=$!
    E2E_PULSE_SERVER="unix:$d/socket"
    e2e_wait_for 15 pactl -s "$E2E_PULSE_SERVER" info >/dev/null 2>&1 ||
        e2e_fail "the private sound server did not start (log: $d/log)"
    chmod 777 "$d/socket"
    # The server's cookie, readable by any user: a client whose HOME holds no
    # cookie and cannot be written complains on the terminal otherwise (a
    # desktop session hands its clients the cookie of its server the same way).
    E2E_PULSE_COOKIE="$d/home/.config/pulse/cookie"
    chmod 755 "$d/home" "$d/home/.config" "$d/home/.config/pulse"
    chmod 644 "$E2E_PULSE_COOKIE"
    e2e_log "sound server on $E2E_PULSE_SERVER"
}

e2e_stop_pulse() {
    if [ -n "$E2E_PULSE_PID" ]; then
        kill "$E2E_PULSE_PID" 2>/dev/null
        wait "$E2E_PULSE_PID" 2>/dev/null
        E2E_PULSE_PID=""
    fi
}

# "running" or "corked" for the stream the process PID plays to the server;
# nothing (status 1) when it has none.
e2e_pulse_stream() {
    LC_ALL=C pactl -s "$E2E_PULSE_SERVER" list sink-inputs 2>/dev/null | awk -v pid="$1" '
        /^Sink Input #/ { corked = "" }
        /^[[:space:]]*Corked:/ { corked = $2 }
        $1 == "application.process.id" && $3 == "\"" pid "\"" { found = corked }
        END { if (found == "") exit 1; print (found == "no" ? "running" : "corked") }'
}

# Records the sink's monitor for SECONDS and prints the peak and the RMS of
# the 16-bit samples (0 0 for silence).
e2e_sound_level() {
    timeout "$1" parec -s "$E2E_PULSE_SERVER" -d diam.monitor --raw --format=s16le \
        --rate=44100 --channels=2 2>/dev/null | od -An -v -td2 -w2 |
        awk '{ v = $1 < 0 ? -$1 : $1; s += v * v; n++; if (v > m) m = v }
            END { printf "%d %.0f\n", m, n ? sqrt(s / n) : 0 }'
}
