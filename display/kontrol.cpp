// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/kontrol.h"

#include "display/huruf.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace kavrisu {

// The widget's palette is copied and written back whole, so only this role changes.
void SetelWarna(QWidget* w, QPalette::ColorRole peran, QColor warna) {
    QPalette palet = w->palette();
    palet.setColor(peran, warna);
    w->setPalette(palet);
}

QPushButton* BuatTombol(QWidget* induk, const QString& caption, QRect tempat, QColor muka) {
    // The parent takes ownership of the button and deletes it with itself.
    auto* tombol = new QPushButton(caption, induk);
    tombol->setGeometry(tempat);
    tombol->setFont(FontSansSerif(8.25, true));
    SetelWarna(tombol, QPalette::Button, muka);
    SetelWarna(tombol, QPalette::ButtonText, Qt::black);
    tombol->setAutoDefault(false);
    return tombol;
}

bool TekanDenganKeyboard(QAbstractButton* tombol, QKeyEvent* e) {
    const int kunci = e->key();
    if (kunci == Qt::Key_Return || kunci == Qt::Key_Enter || kunci == Qt::Key_Space) {
        // Setting this attribute makes Qt draw focus marks in the window; the update repaints the
        // button so its mark appears at once.
        if (!tombol->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            tombol->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            tombol->update();
        }
    }
    if (kunci == Qt::Key_Return || kunci == Qt::Key_Enter) {
        e->accept();
        // A held key is still accepted, but only its first press clicks, so the button fires once
        // per keystroke.
        if (!e->isAutoRepeat()) tombol->click();
        return true;
    }
    return false;
}

} // namespace kavrisu
