// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The computer opponent: weight adjustment, the greedy move choice over the
// search window, and the random pick among tied squares.
#pragma once

#include "acak.h"
#include "papan.h"

namespace kavrisu {

// Rewrites entries of BobotPetak by the fixed corner and edge rules.
// bobotTerbaik is the previous computer turn's best weight; it is only read.
void AturBobot(Permainan& g, const i16& bobotTerbaik);

// One hand-over to the event dispatch, offered after every square the move
// choice scans. Returns false when the game the scan belongs to has been
// superseded; the scan then stops at once and writes nothing more.
class PenyerahKendali {
public:
    virtual ~PenyerahKendali() = default;
    virtual bool SerahkanKendali() = 0;
};

// Widens the search window, then scans it: keeps the legal squares of the
// highest weight and, among those, of the most flips, in DaftarTerbaik.
// Returns false only when the scan was cut short by a superseded game.
bool PilihLangkah(Permainan& g, i16& bobotTerbaik, i16& balikTerbaik,
                  PenyerahKendali* penyerah = nullptr);

// Takes one square of the tie list into BarisMusuh/KolomMusuh; draws a
// random number only when the list holds more than one square.
void AmbilAcak(Permainan& g, SumberAcak& acak);

} // namespace kavrisu
