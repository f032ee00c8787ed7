// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Things all three windows share: icon, hand pointer, fonts.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QString>

class QWidget;

namespace kavrisu {

// Registers the program's pictures and music (once); call before loading any.
void MuatSumberDaya();

// A picture of the program by its file name ("banner.png"). Where the screen
// is scaled above 1 it is the version drawn with twice the pixels
// ("banner@2x.png"), shown at the same size.
QPixmap GambarProgram(const QString& nama);

// Sets the 16 x 16 two-disc icon and the hand pointer on a window.
void PasangIkonDanKursor(QWidget* jendela);

// Fonts of the design, mapped to installed equivalents.
QFont FontArial(qreal poin, bool tebal);         // Liberation Sans
QFont FontSansSerif(qreal poin, bool tebal);     // MS Sans Serif -> a sans serif
QFont FontLucidaConsole(qreal poin, bool tebal); // a monospace

} // namespace kavrisu
