// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "opponent/lawan.h"

#include "rules/aturan.h"

namespace kavrisu {

namespace {

// Opens a side of the search window once a disc reaches the second row or
// column from that side (squares 2..7 only).
void LebarkanJendela(const Papan& p, Komputer& k) {
    auto& J = k.JendelaCari;
    // Returns at once when the window is fully open: the bottom times right product is 64 only
    // when both are 8, and the top times left product is 1 only when both are 1.
    if (J[SisiBawah] * J[SisiKanan] == 64 && J[SisiAtas] * J[SisiKiri] == 1) return;
    for (int i = 2; i <= 7; ++i) {
        if (p.Petak[2][i] != PetakKosong) J[SisiAtas] = 1;
        if (p.Petak[7][i] != PetakKosong) J[SisiBawah] = 8;
        if (p.Petak[i][2] != PetakKosong) J[SisiKiri] = 1;
        if (p.Petak[i][7] != PetakKosong) J[SisiKanan] = 8;
    }
}

// Value of field c (1..8) of a weight row text: the characters from 3c - 2.
i16 BacaBobot(const char* teks, int c) {
    // The field's two digits start at the zero-based offset 3c - 3. For c = 3 that is offset 6, so
    // the digits are at 6 and 7.
    const char* p = teks + (3 * c - 3);
    return static_cast<i16>((p[0] - '0') * 10 + (p[1] - '0'));
}

} // namespace

void MulaiBobot(Komputer& k) {
    // The scan starts on the inner rows and columns 2..7. LebarkanJendela later widens each side
    // to 1 or 8.
    k.JendelaCari[SisiAtas] = 2;
    k.JendelaCari[SisiKiri] = 2;
    k.JendelaCari[SisiBawah] = 7;
    k.JendelaCari[SisiKanan] = 7;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) k.BobotPetak[r][c] = BacaBobot(TeksBobotAwal[r - 1], c);
}

HasilPilih PilihLangkah(const Papan& p, Komputer& k) {
    LebarkanJendela(p, k);

    HasilPilih hasil;
    i16& bobotTerbaik = hasil.bobotTerbaik;
    i16& balikTerbaik = hasil.balikTerbaik;
    auto& daftar = k.DaftarTerbaik;
    const int atas = k.JendelaCari[SisiAtas];
    const int kiri = k.JendelaCari[SisiKiri];
    const int bawah = k.JendelaCari[SisiBawah];
    const int kanan = k.JendelaCari[SisiKanan];
    for (int r = atas; r <= bawah; ++r) {
        for (int c = kiri; c <= kanan; ++c) {
            const i16 bobot = k.BobotPetak[r][c];
            // The best weight starts at 0, so squares with lower weights are skipped before
            // HitungBalik is called.
            if (p.Petak[r][c] == PetakKosong && bobot >= bobotTerbaik) {
                // The computer turns runs of player discs closed by its own.
                const int total =
                    HitungBalik(p, static_cast<i16>(r), static_cast<i16>(c), p.WarnaMusuh);
                // Zero flips means the square is not a legal move.
                if (total != 0) {
                    bool mulaiBaru = false;
                    // Ranking goes by weight first, then by flips. Say weight 20 with 3 flips is
                    // listed. Then weight 20 with 5 flips restarts the list, and a later weight 20
                    // square with 5 flips is appended at index 1.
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
    // With no legal square the result stays 0 and 0, and DaftarTerbaik keeps its earlier contents.
    return hasil;
}

PetakDipilih AmbilAcak(const Komputer& kom, SumberAcak& acak) {
    const auto& daftar = kom.DaftarTerbaik;
    int k = 0;
    // With one entry, index 0 is taken without a draw, which leaves the generator's sequence
    // untouched.
    if (daftar.indeksAkhir > 0) {
        const int n = daftar.indeksAkhir + 1;
        const float r = acak.Berikut();
        // The conversion truncates. With indeksAkhir 2, n is 3, and a draw of 0.7 gives 2.1, so k
        // is 2.
        k = static_cast<int>(r * static_cast<float>(n));
        if (k >= n) k = n - 1; // guards a generator that returns 1.0
        if (k < 0) k = 0;
    }
    return {daftar.baris[k], daftar.kolom[k]};
}

} // namespace kavrisu
