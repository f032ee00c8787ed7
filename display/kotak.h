// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes and the colour dialog: modal for the whole program on every
// desktop, with their standard buttons in the desktop's language.
#pragma once

#include <QMessageBox>
#include <QString>

class QTranslator;
class QWidget;

namespace kavrisu {

// Installs, the first time, the translation of the standard buttons (Yes,
// No, OK, Cancel) for the desktop's language: Qt's own where it is
// installed, else the program's own words for Indonesian ("Ya", "Tidak",
// "Batal"; OK stays OK). Buttons take their text when they are made: call
// it before a box is made. Nothing is loaded before the first box.
void PasangBahasaTombol();

// The program's own translation of the standard buttons for LOCALE (a name
// such as "id_ID"), or null where it has none.
QTranslator* TerjemahanTombolSendiri(const QString& locale);

// Shows KOTAK modally for the whole program and returns at once; KOTAK's
// parent is the window it belongs to, which the desktop keeps it over.
// While it is open it stays above every window of the program: when
// another window of the program gets the focus (a click on it, the
// compositor's choice), the box is brought over it again, shown anew where
// the desktop does not raise it on request; a key that reaches another
// window of the program is dropped, never passed on to the box.
void BukaModal(QWidget* kotak);

// A message box of INDUK's, to be opened with BukaModal: its buttons in the
// desktop's language, kept on its screen, and gone by itself once closed.
QMessageBox* BuatKotak(QMessageBox::Icon ikon, const QString& judul, const QString& teks,
                       QMessageBox::StandardButtons tombol, QWidget* induk);

} // namespace kavrisu
