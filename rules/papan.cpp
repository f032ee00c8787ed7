// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/papan.h"

namespace kavrisu {

namespace {

// Index 0 is unused; entries 1..8 pair with ArahYAwal as column and row steps, e.g. d = 2 moves
// one row down and one column right.
constexpr i16 ArahXAwal[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
constexpr i16 ArahYAwal[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};

} // namespace

void MulaiPapan(Papan& g) {
    // Frame cells stay PetakKosong, so a run walk that reaches the edge ends there and counts as
    // open.
    for (int i = 0; i < UkuranGrid; ++i) {
        g.Petak[0][i] = PetakKosong;
        g.Petak[i][0] = PetakKosong;
        g.Petak[i][9] = PetakKosong;
        g.Petak[9][i] = PetakKosong;
    }
    for (int d = 1; d <= 8; ++d) {
        g.ArahX[d] = ArahXAwal[d];
        g.ArahY[d] = ArahYAwal[d];
    }
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) g.Petak[r][c] = PetakKosong;
    g.Petak[4][4] = WarnaHitam;
    g.Petak[4][5] = WarnaPutih;
    g.Petak[5][4] = WarnaPutih;
    g.Petak[5][5] = WarnaHitam;
    g.JumlahLangkah = 0;
}

} // namespace kavrisu
