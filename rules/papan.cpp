// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "papan.h"

namespace kavrisu {

namespace {

constexpr i16 ArahXAwal[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
constexpr i16 ArahYAwal[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};

// Value of field c (1..8) of a weight row text: the characters from 3c - 2.
i16 BacaBobot(const char* teks, int c) {
    const char* p = teks + (3 * c - 3);
    return static_cast<i16>((p[0] - '0') * 10 + (p[1] - '0'));
}

} // namespace

void MulaiPapan(Permainan& g) {
    for (int i = 0; i < UkuranGrid; ++i) {
        g.Petak[0][i] = PetakKosong;
        g.Petak[i][0] = PetakKosong;
        g.Petak[i][9] = PetakKosong;
        g.Petak[9][i] = PetakKosong;
    }
    g.JendelaCari[SisiAtas] = 2;
    g.JendelaCari[SisiKiri] = 2;
    g.JendelaCari[SisiBawah] = 7;
    g.JendelaCari[SisiKanan] = 7;
    for (int d = 1; d <= 8; ++d) {
        g.ArahX[d] = ArahXAwal[d];
        g.ArahY[d] = ArahYAwal[d];
    }
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c) {
            g.BobotPetak[r][c] = BacaBobot(TeksBobotAwal[r - 1], c);
            g.Petak[r][c] = PetakKosong;
        }
    }
    g.Petak[4][4] = WarnaHitam;
    g.Petak[4][5] = WarnaPutih;
    g.Petak[5][4] = WarnaPutih;
    g.Petak[5][5] = WarnaHitam;
    g.JumlahLangkah = 0;
}

} // namespace kavrisu
