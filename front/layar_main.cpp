// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "front/layar_main.h"

#include "display/main_window.h"
#include "front/pudar.h"

namespace kavrisu {

Main* BuatMain() {
    auto* main = new Main;
    auto* pudar = new Pemudar(main);
    pudar->setObjectName(QStringLiteral("PudarMain"));
    // SiapkanSaatMuat comes before main->Muat because that load ends by showing the screen.
    pudar->SiapkanSaatMuat();
    main->Muat();
    return main;
}

void PembukaMain::Buka() {
    const bool baru = main_.isNull();
    if (baru) main_ = buat_();
    // If buat_ returns null, nothing is shown; a screen deleted elsewhere nulls the QPointer, so
    // the next Buka makes another.
    if (main_.isNull()) return;
    main_->show();
    if (!baru) {
        main_->raise();
        main_->activateWindow();
    }
}

} // namespace kavrisu
