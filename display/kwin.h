// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window places under KWin as a Wayland compositor, for a program running
// natively on Wayland: the protocol gives a client no say in where its
// windows lie, and KWin puts each new window by its own rule (centred, over
// the windows already there); only KWin's own scripting moves them.
#pragma once

#include <QPoint>

class QWidget;

namespace kavrisu {

// Natively on Wayland under KWin (org.kde.KWin on the session bus), asks
// KWin through a small script for the window JENDELA (of this process,
// shown) to have its client area's top left at TEMPAT on the screen, or,
// where INDUK is given, centred over INDUK's client area. True when KWin
// ran the script (it does nothing while the window is not yet mapped);
// false elsewhere, at no cost beyond the first call.
bool TempatkanDiKWin(const QWidget& jendela, QPoint tempat, const QWidget* induk = nullptr);

} // namespace kavrisu
