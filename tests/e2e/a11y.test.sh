#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole game through the accessibility tree alone: the accessibility bus
# and registry of at-spi2-core in a private D-Bus session, the program with
# Qt's accessibility on, and a pyatspi client (a11y_game.py) that finds,
# presses and reads everything as a screen reader would.
# Usage: a11y.test.sh PROGRAM
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
PROGRAM=${1:?usage: a11y.test.sh PROGRAM}
# Debian's own interpreter, which has the distribution's Python modules.
PYTHON=/usr/bin/python3

for need in /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
    [ -x "$need" ] || { echo "SKIP: $need missing (at-spi2-core)"; exit 77; }
done
command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session missing"; exit 77; }
"$PYTHON" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi missing"; exit 77; }

e2e_start_x
# The client starts the bus, the registry and the program inside the session
# and ends them; its own output is the test's log.
timeout 300 dbus-run-session -- "$PYTHON" "$(dirname "${BASH_SOURCE[0]}")/a11y_game.py" \
    "$PROGRAM" "$E2E_DIR" || e2e_fail "the accessibility game failed"
e2e_log "accessibility game: all checks passed"
