// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/aturan.h"

namespace kavrisu {

namespace {

// Length of the run of opponent discs from (baris, kolom) in direction d when
// a disc that is neither the opponent nor empty closes it; 0 when it is open.
int RunTertutup(const Papan& g, int baris, int kolom, int d, i16 lawan) {
    const int dx = g.ArahX[d];
    const int dy = g.ArahY[d];
    int r = baris + dy;
    int c = kolom + dx;
    int jumlah = 0;
    while (g.Petak[r][c] == lawan) {
        ++jumlah;
        r += dy;
        c += dx;
    }
    return g.Petak[r][c] != PetakKosong ? jumlah : 0;
}

} // namespace

i16 BalikKeping(Papan& g, i16 baris, i16 kolom, i16 warna) {
    const i16 lawan = Lawan(warna);
    int total = 0;
    for (int d = 1; d <= 8; ++d) {
        const int jumlah = RunTertutup(g, baris, kolom, d, lawan);
        // Turn the closed run; the move square itself stays empty.
        for (int i = 1; i <= jumlah; ++i)
            g.Petak[baris + i * g.ArahY[d]][kolom + i * g.ArahX[d]] = warna;
        total += jumlah;
    }
    return static_cast<i16>(total);
}

i16 HitungBalik(const Papan& g, i16 baris, i16 kolom, i16 warna) {
    const i16 lawan = Lawan(warna);
    int total = 0;
    for (int d = 1; d <= 8; ++d) total += RunTertutup(g, baris, kolom, d, lawan);
    return static_cast<i16>(total);
}

HasilCek CekLangkah(const Papan& g) {
    for (i16 i = 1; i <= 8; ++i)
        for (i16 j = 1; j <= 8; ++j)
            if (g.Petak[i][j] == PetakKosong && HitungBalik(g, i, j, g.WarnaPlayer) > 0)
                return HasilCek::AdaLangkah;
    return HasilCek::Buntu;
}

std::uint64_t PetaLangkahSah(const Papan& g, i16 warna) {
    std::uint64_t milik = 0;
    std::uint64_t lawan = 0;
    const i16 warnaLawan = Lawan(warna);
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c) {
            const std::uint64_t bit = std::uint64_t{1} << ((r - 1) * 8 + (c - 1));
            milik |= g.Petak[r][c] == warna ? bit : 0;
            lawan |= g.Petak[r][c] == warnaLawan ? bit : 0;
        }
    }
    const std::uint64_t kosong = ~(milik | lawan);
    // Runs that move sideways may not contain column 1 or 8, so a shift never
    // wraps into the next row. Runs are grown in all eight directions at once.
    const std::uint64_t sisi = lawan & 0x7E7E7E7E7E7E7E7EULL;
    const auto geser = [](std::uint64_t x, int n) { return n > 0 ? x << n : x >> -n; };
    const struct {
        int n;
        std::uint64_t topeng;
    } arah[8] = {{1, sisi}, {-1, sisi}, {8, lawan}, {-8, lawan},
                 {7, sisi}, {-7, sisi}, {9, sisi},  {-9, sisi}};
    std::uint64_t hasil = 0;
    for (const auto& [n, topeng] : arah) {
        std::uint64_t deret = topeng & geser(milik, n);
        for (int i = 0; i < 5; ++i) deret |= topeng & geser(deret, n);
        hasil |= kosong & geser(deret, n);
    }
    return hasil;
}

} // namespace kavrisu
