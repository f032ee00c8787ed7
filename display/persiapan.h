// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The title window's pictures, decoded on a thread of their own while Qt
// opens the display, so that the window finds them ready when it is made.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace kavrisu {

// Starts decoding the pictures NAMA (file names under the program's
// pictures, the versions drawn at one pixel per point), once. The thread
// needs no application object and touches no state of Qt's or of the
// process (the environment included), so it may run while the application
// object is made. Where no thread can be started nothing is prepared and
// the pictures load as usual.
void MulaiPersiapan(const std::vector<QString>& nama);

// The prepared picture NAMA, waiting for the work to end if it has not yet;
// each is handed out once. A null image where NAMA was not prepared.
QImage AmbilGambarSiap(const QString& nama);

// Reads a PNG picture of the program (a resource path) without asking
// Qt's image plug-ins, none of which reads PNG.
QImage BacaPng(const QString& jalur);

} // namespace kavrisu
