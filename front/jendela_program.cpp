// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "front/jendela_program.h"

#include <QCoreApplication>

#include "display/main_window.h"
#include "front/pudar.h"

namespace kavrisu {

namespace {

// Both ways out of the program leave the event loop here, with status 0.
void Akhiri() {
    QCoreApplication::exit(0);
}

} // namespace

JendelaProgram::JendelaProgram()
    : pembuka_([this] {
          // The maker stores the screen in layarMain_, which owns it; PembukaMain only watches it.
          layarMain_.reset(BuatMain());
          QObject::connect(layarMain_.get(), &Main::TutupDiminta, QCoreApplication::instance(),
                           Akhiri);
          return layarMain_.get();
      }) {
    // Habis, sent at the fade-out's last step, ends the program.
    QObject::connect(&depan_.Fade(), &Pemudar::Habis, QCoreApplication::instance(), Akhiri);
    QObject::connect(&depan_, &Depan::MulaiDiminta, &pembuka_, &PembukaMain::Buka);
}

JendelaProgram::~JendelaProgram() = default;

} // namespace kavrisu
