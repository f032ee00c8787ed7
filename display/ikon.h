// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures as the windows show them: pictures by name at the
// screen's scale, and the window icon and hand pointer.
#pragma once

#include <QPixmap>
#include <QString>
#include <vector>

class QWidget;

namespace kavrisu {

// A picture of the program by its file name ("banner.png"). Where the screen
// is scaled above 1 it is the version drawn with twice the pixels
// ("banner@2x.png"), shown at the same size.
QPixmap GambarProgram(const QString& nama);

// Sets the 16 x 16 two-disc icon and the hand pointer on a window.
void PasangIkonDanKursor(QWidget* jendela);
// The pictures the icon and pointer are made of.
std::vector<QString> GambarIkonDanKursor();

} // namespace kavrisu
