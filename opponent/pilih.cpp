// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "opponent/lawan.h"

#include "rules/aturan.h"

namespace kavrisu {

namespace {

// Opens a side of the search window once a disc reaches the second row or
// column from that side (squares 2..7 only).
void LebarkanJendela(Permainan& g) {
    auto& J = g.JendelaCari;
    if (J[SisiBawah] * J[SisiKanan] == 64 && J[SisiAtas] * J[SisiKiri] == 1) return;
    for (int k = 2; k <= 7; ++k) {
        if (g.Petak[2][k] != PetakKosong) J[SisiAtas] = 1;
        if (g.Petak[7][k] != PetakKosong) J[SisiBawah] = 8;
        if (g.Petak[k][2] != PetakKosong) J[SisiKiri] = 1;
        if (g.Petak[k][7] != PetakKosong) J[SisiKanan] = 8;
    }
}

// Value of field c (1..8) of a weight row text: the characters from 3c - 2.
i16 BacaBobot(const char* teks, int c) {
    const char* p = teks + (3 * c - 3);
    return static_cast<i16>((p[0] - '0') * 10 + (p[1] - '0'));
}

} // namespace

void MulaiBobot(Komputer& k) {
    k.JendelaCari[SisiAtas] = 2;
    k.JendelaCari[SisiKiri] = 2;
    k.JendelaCari[SisiBawah] = 7;
    k.JendelaCari[SisiKanan] = 7;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) k.BobotPetak[r][c] = BacaBobot(TeksBobotAwal[r - 1], c);
}

HasilPilih PilihLangkah(Permainan& g) {
    LebarkanJendela(g);

    HasilPilih hasil;
    i16& bobotTerbaik = hasil.bobotTerbaik;
    i16& balikTerbaik = hasil.balikTerbaik;
    auto& daftar = g.DaftarTerbaik;
    const int atas = g.JendelaCari[SisiAtas];
    const int kiri = g.JendelaCari[SisiKiri];
    const int bawah = g.JendelaCari[SisiBawah];
    const int kanan = g.JendelaCari[SisiKanan];
    for (int r = atas; r <= bawah; ++r) {
        for (int c = kiri; c <= kanan; ++c) {
            const i16 bobot = g.BobotPetak[r][c];
            if (g.Petak[r][c] == PetakKosong && bobot >= bobotTerbaik) {
                // The computer turns runs of player discs closed by its own.
                const int total =
                    HitungBalik(g, static_cast<i16>(r), static_cast<i16>(c), g.WarnaMusuh);
                if (total != 0) {
                    bool mulaiBaru = false;
                    if (bobot > bobotTerbaik) {
                        bobotTerbaik = bobot;
                        balikTerbaik = static_cast<i16>(total);
                        mulaiBaru = true;
                    } else if (total > balikTerbaik) {
                        balikTerbaik = static_cast<i16>(total);
                        mulaiBaru = true;
                    } else if (total == balikTerbaik &&
                               daftar.indeksAkhir + 1 < DaftarLangkah::Kapasitas) {
                        ++daftar.indeksAkhir;
                        daftar.baris[daftar.indeksAkhir] = static_cast<i16>(r);
                        daftar.kolom[daftar.indeksAkhir] = static_cast<i16>(c);
                    }
                    if (mulaiBaru) {
                        daftar.indeksAkhir = 0;
                        daftar.baris[0] = static_cast<i16>(r);
                        daftar.kolom[0] = static_cast<i16>(c);
                    }
                }
            }
        }
    }
    return hasil;
}

PetakDipilih AmbilAcak(const Komputer& g, SumberAcak& acak) {
    const auto& daftar = g.DaftarTerbaik;
    int k = 0;
    if (daftar.indeksAkhir > 0) {
        const int n = daftar.indeksAkhir + 1;
        const float r = acak.Berikut();
        k = static_cast<int>(r * static_cast<float>(n));
        if (k >= n) k = n - 1; // guards a generator that returns 1.0
        if (k < 0) k = 0;
    }
    return {daftar.baris[k], daftar.kolom[k]};
}

} // namespace kavrisu
