// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows, connected as main() runs them.
#pragma once

#include <memory>

#include "front/depan.h"
#include "front/layar_main.h"

namespace kavrisu {

// The title window and the game screen its Mulai opens (made the first
// time, later only brought forward). The program ends in two ways: the
// title window's fade-out reaching zero, and the game screen's close box or
// Keluar. Both leave the event loop at once; nothing of the game runs after
// that. Needs the application object; Muat then starts the title window.
class JendelaProgram {
public:
    JendelaProgram();
    JendelaProgram(const JendelaProgram&) = delete;
    JendelaProgram& operator=(const JendelaProgram&) = delete;
    ~JendelaProgram();

    // The title window's load: it fades in and starts the music.
    void Muat() { depan_.Muat(); }

    Depan& JendelaDepan() { return depan_; }
    // The game screen, null before the first Mulai.
    Main* LayarMain() const { return layarMain_.get(); }

private:
    std::unique_ptr<Main> layarMain_;
    Depan depan_;
    PembukaMain pembuka_;
};

} // namespace kavrisu
