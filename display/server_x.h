// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows ask of the X server over Qt's own X connection. Off X11
// each of these does nothing.
#pragma once

#include <QtGlobal>
#include <array>
#include <cstdint>

class QWidget;

namespace kavrisu {

// Sends what Qt has queued on its X connection to the X server now.
void KirimKeServerX();

// On X11, whether the key with this X key code (a key event's native scan
// code) is down at the X server now: a release that arrives while its key is
// still down is one of the key's repeats, which Qt takes for a real release
// where the repeat's press has not reached it yet. False off X11.
bool KunciMasihDitekan(quint32 kodeX);

// Sets the window's _MOTIF_WM_HINTS property (flags, functions, decorations,
// input mode, status), which every X11 window manager reads.
void TulisPetunjukMotif(QWidget* jendela, const std::array<std::uint32_t, 5>& petunjuk);

} // namespace kavrisu
