// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window places under sway, which floats windows of a fixed size and centres
// each on the screen, whatever place the window asked for (on X11 as on
// Wayland); only its own command socket moves them.
#pragma once

#include <QPoint>

class QWidget;

namespace kavrisu {

// Under sway (its command socket named by SWAYSOCK), asks for the floating
// window JENDELA (of this process, shown) to have its client area's top
// left at TEMPAT on the screen, or, where INDUK is given, centred over
// INDUK's client area. True when the window is there now; false elsewhere,
// while sway has not yet mapped the window, or when it tiles it.
bool TempatkanDiSway(const QWidget& jendela, QPoint tempat, const QWidget* induk = nullptr);

} // namespace kavrisu
