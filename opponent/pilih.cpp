// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "lawan.h"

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

// Discs the computer would turn on (r, c): runs of player discs closed by
// anything that is not empty.
int HitungTotal(const Permainan& g, int r, int c) {
    int total = 0;
    for (int d = 1; d <= 8; ++d) {
        const int dx = g.ArahX[d];
        const int dy = g.ArahY[d];
        int y = r + dy;
        int x = c + dx;
        int jumlah = 0;
        while (g.Petak[y][x] == g.WarnaPlayer) {
            ++jumlah;
            y += dy;
            x += dx;
        }
        if (g.Petak[y][x] != PetakKosong && jumlah != 0) total += jumlah;
    }
    return total;
}

} // namespace

bool PilihLangkah(Permainan& g, i16& bobotTerbaik, i16& balikTerbaik, PenyerahKendali* penyerah) {
    LebarkanJendela(g);

    bobotTerbaik = 0;
    balikTerbaik = 0;
    auto& daftar = g.DaftarTerbaik;
    const int atas = g.JendelaCari[SisiAtas];
    const int kiri = g.JendelaCari[SisiKiri];
    const int bawah = g.JendelaCari[SisiBawah];
    const int kanan = g.JendelaCari[SisiKanan];
    for (int r = atas; r <= bawah; ++r) {
        for (int c = kiri; c <= kanan; ++c) {
            const i16 bobot = g.BobotPetak[r][c];
            if (g.Petak[r][c] == PetakKosong && bobot >= bobotTerbaik) {
                const int total = HitungTotal(g, r, c);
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
            if (penyerah != nullptr && !penyerah->SerahkanKendali()) return false;
        }
    }
    return true;
}

void AmbilAcak(Permainan& g, SumberAcak& acak) {
    const auto& daftar = g.DaftarTerbaik;
    int k = 0;
    if (daftar.indeksAkhir > 0) {
        const int n = daftar.indeksAkhir + 1;
        const float r = acak.Berikut();
        k = static_cast<int>(r * static_cast<float>(n));
        if (k >= n) k = n - 1; // guards a generator that returns 1.0
        if (k < 0) k = 0;
    }
    g.BarisMusuh = daftar.baris[k];
    g.KolomMusuh = daftar.kolom[k];
}

} // namespace kavrisu
