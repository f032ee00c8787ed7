// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Things all three windows share: icon, hand pointer, fonts, where the
// windows lie and that they keep their size.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QtGlobal>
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

// Fonts of the design, mapped to installed equivalents.
QFont FontArial(qreal poin, bool tebal);         // Liberation Sans
QFont FontSansSerif(qreal poin, bool tebal);     // MS Sans Serif -> a sans serif
QFont FontLucidaConsole(qreal poin, bool tebal); // a monospace

// The designed places of the title window and the game screen: their
// client areas on the screen.
inline constexpr QRect LetakDepan{249, 229, 311, 310};
inline constexpr QRect LetakMain{566, 229, 552, 398};

// The least move that puts the rectangle JENDELA within LUAS: unchanged when
// it lies within already. One larger than LUAS keeps its top left inside
// (where the title bar is).
QRect GeserKeDalam(QRect jendela, const QRect& luas);

// Where the title window and the game screen go (window rectangles, frames
// included, given at their designed places): each moved the least distance
// into LUAS. Where the game screen had to move left, the title window moves
// left with it, as far as LUAS allows, so that it stays at its designed
// distance left of the game screen.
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

// Sends what Qt has queued on its X connection to the X server now; does
// nothing off X11.
void KirimKeServerX();

// On X11, whether the key with this X key code (a key event's native scan
// code) is down at the X server now: a release that arrives while its key is
// still down is one of the key's repeats, which Qt takes for a real release
// where the repeat's press has not reached it yet. False off X11.
bool KunciMasihDitekan(quint32 kodeX);

} // namespace kavrisu
