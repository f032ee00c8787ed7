// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows' controls share: their colours, the command buttons, and
// Return pressing the focused button.
#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>

class QAbstractButton;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace kavrisu {

// Sets one colour of a widget's palette, the others kept.
void SetelWarna(QWidget* w, QPalette::ColorRole peran, QColor warna);

// A command button at TEMPAT in INDUK: bold 8.25-point sans serif, black on
// MUKA. It is never a default button: Return presses the focused button.
QPushButton* BuatTombol(QWidget* induk, const QString& caption, QRect tempat, QColor muka);

// Return and Enter press TOMBOL, the focused button, as Space does: true
// where E is one of those two (E accepted; a repeat of the key presses
// nothing). Any of the three marks TOMBOL's window as used by keyboard, so
// that focus marks show.
bool TekanDenganKeyboard(QAbstractButton* tombol, QKeyEvent* e);

} // namespace kavrisu
