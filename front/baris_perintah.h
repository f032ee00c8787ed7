// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, read before any window exists.
#pragma once

namespace kavrisu {

// Answers --help and --version, refuses unknown options and arguments, and
// checks that a display can be reached unless a platform that needs none
// (offscreen, minimal, ...) was chosen. Accepts Qt's own options (-platform,
// -display, -style, -reverse, ...) and leaves them for QApplication. Needs
// no display and no application object. Returns the exit status to end with
// (0 after the help or version text, 1 without a display, 2 for a bad
// command line), or -1 to go on starting the game.
int BacaBarisPerintah(int argc, char** argv);

} // namespace kavrisu
