// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows lie: the title window's and the game screen's places,
// windows kept wholly on their screen, and the fixed size asked of the
// window manager.
#pragma once

#include <QRect>

class QWidget;

namespace kavrisu {

// The places of the title window and the game screen: their client areas on
// the screen. Their sizes are the windows' fixed sizes.
inline constexpr QRect LetakDepan{249, 229, 311, 310};
inline constexpr QRect LetakMain{566, 229, 552, 398};

// The least move that puts the rectangle JENDELA within LUAS: unchanged when
// it lies within already. One larger than LUAS keeps its top left inside
// (where the title bar is).
QRect GeserKeDalam(QRect jendela, const QRect& luas);

// Where the title window and the game screen go (window rectangles, frames
// included, given at their own places): each moved the least distance into
// LUAS. Where the game screen had to move left, the title window moves left
// with it, as far as LUAS allows, so that it stays at its own distance left
// of the game screen.
struct LetakJendela {
    QRect depan;
    QRect main;
};
LetakJendela AturLetak(const QRect& depan, const QRect& main, const QRect& luas);

enum class PeranJendela {
    Depan, // the title window, at LetakDepan
    Main,  // the game screen, at LetakMain
    Lain,  // dialogs and message boxes, where their owner puts them
};

// Keeps a top-level window of fixed size wholly on its screen's available
// area, by the rules above: placed when it is first shown, and checked again
// once the window manager has framed it. It asks the window manager for a
// fixed size (no maximise, no full screen; moving, minimising and closing
// stay), and a maximise or full-screen request that is carried out anyway
// is undone (on Wayland the window takes the compositor's size for that
// moment, as the protocol wants). Under sway, which centres floating
// windows, the place is asked for through sway's own commands; a message
// box then goes over its owner's window.
void JagaJendela(QWidget* jendela, PeranJendela peran);

} // namespace kavrisu
