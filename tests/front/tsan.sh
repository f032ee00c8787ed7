#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The music's unit tests under ThreadSanitizer, with their private sound
# server (with_pulse.sh). ThreadSanitizer cannot follow the way Qt starts
# processes, so the test functions that start child programs are left out
# (their children run the same code as the functions run here).
# Usage: tsan.sh PATH-TO-tst_front_musik
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
test_program=$(readlink -f "${1:?usage: $0 PATH-TO-tst_front_musik}")
# Qt, GLib and the sound libraries are not built with ThreadSanitizer: the
# tool sees neither their futex-based locks nor how their own threads (Qt
# Test's watchdog among them) meet, and reported races between those threads
# inside Qt's QWaitCondition now and then. ignore_noninstrumented_modules
# leaves out what the interceptors see when called from such a library; every
# memory access and every lock, atomic and descriptor of this program's own
# (instrumented) code is still checked.
TSAN_OPTIONS="ignore_noninstrumented_modules=1:suppressions=$here/../tsan.supp:halt_on_error=1:second_deadlock_stack=1" \
  QT_QPA_PLATFORM=offscreen \
  "$here/with_pulse.sh" --required "$test_program" \
  tulisBerkas sumberTakTerbaca putarJedaHenti laguBerakhir alsa
