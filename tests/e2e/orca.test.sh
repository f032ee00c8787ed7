#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole game by ear with the real screen reader: Orca, speech-dispatcher
# and espeak-ng speaking into a private sound server's null sink, in a
# private D-Bus session and X server, the program played by keyboard alone
# and checked by what Orca spoke (orca_game.py).
# Usage: orca.test.sh PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/lib.sh"
. "$here/pulse.sh"
PROGRAM=$(readlink -f "${1:?usage: orca.test.sh PROGRAM}")
# Debian's own interpreter, which has Orca and the distribution's modules.
PYTHON=/usr/bin/python3

for need in /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd \
    /usr/lib/speech-dispatcher-modules/sd_espeak-ng; do
    [ -x "$need" ] || { echo "SKIP: $need missing"; exit 77; }
done
for need in dbus-run-session speech-dispatcher; do
    command -v "$need" >/dev/null || { echo "SKIP: $need missing"; exit 77; }
done
"$PYTHON" -c 'import orca.orca_platform' 2>/dev/null || { echo "SKIP: orca missing"; exit 77; }
e2e_pulse_available || { echo "SKIP: pulseaudio, pactl or parec missing"; exit 77; }
trap 'rc=$?; e2e_stop_pulse; (exit $rc); e2e_cleanup' EXIT

e2e_start_x
e2e_start_pulse
# A home of its own: Orca, speech-dispatcher and the settings store write
# there, as for a new user.
export HOME="$E2E_DIR/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" \
    XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
mkdir -p "$HOME"
export PULSE_SERVER="$E2E_PULSE_SERVER" PULSE_COOKIE="$E2E_PULSE_COOKIE"
unset QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
# Under the sanitizers, this one run has no leak check at exit. Qt's
# screen-reader bridge holds a copy of each key event until the screen
# reader says whether it takes the key (up to 100 ms); a key pressed that
# close to the end is still held when the program ends. The copy is made
# inside Qt Gui by code that has no symbol, so only a suppression of all of
# Qt Gui would hide it. The same accessibility code runs with the leak check
# in the tree-reading game (e2e_a11y), where no screen reader takes keys.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
fi
cd "$E2E_DIR" || exit 1
timeout 420 dbus-run-session -- "$PYTHON" "$here/orca_game.py" "$PROGRAM" "$E2E_DIR" ||
    e2e_fail "the game by ear failed (Orca's log: $E2E_DIR/orca.log)"
e2e_log "game by ear: all checks passed"
