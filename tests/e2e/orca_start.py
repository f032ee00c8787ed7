# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the installed Orca with its debug log written line by line.

What Orca's own launcher does, less two things that do not fit a test: its
debug file is block-buffered (the test reads the log while Orca runs), and it
refuses to start while another Orca of the same user runs anywhere on the
machine (other sessions on a shared machine may run one).

Usage: orca_start.py LOG PREFERENCES-FOLDER
"""

import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca  # noqa: E402  (after the debug settings, as Orca does)

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
