// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, read before any window exists.
#pragma once

#include <QString>

namespace kavrisu {

// Answers --help (whatever else is given) and --version, refuses unknown
// options and arguments (also after --version), and chooses the platform
// (PilihPlatform, front/pilih_layar.h). Accepts Qt's own options (-platform,
// -display, -style, -reverse, ...) and leaves them for QApplication; -style
// must name an installed style, while an unknown one in QT_STYLE_OVERRIDE is
// dropped quietly. Needs no display and no application object. Returns the
// exit status to end with (0 after the help or version text, 1 without a
// usable platform, style or display, or without a thread for the X check, 2
// for a bad command line), or -1 to go on starting the game.
int BacaBarisPerintah(int argc, char** argv);

// One line of the program's own for the terminal: "kavrisu: TEKS" and a
// newline.
QString BarisProgram(const QString& teks);

// The one line (newline included) that ends the start where a thread the
// program or Qt needs cannot be started; SEBAB is the system's reason
// ("Resource temporarily unavailable").
QString PesanTanpaBenang(const QString& sebab);

} // namespace kavrisu
