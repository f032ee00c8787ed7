// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The computer opponent: weight adjustment, the greedy move choice over the
// search window, and the random pick among tied squares.
#pragma once

#include <array>

#include "opponent/acak.h"
#include "rules/papan.h"

namespace kavrisu {

// Search window indices into JendelaCari.
enum Sisi : int { SisiAtas = 0, SisiKiri = 1, SisiBawah = 2, SisiKanan = 3 };

// Tie list of the computer's move choice. Holds every tied square (a board
// has at most 60 empty squares), in scan order.
struct DaftarLangkah {
    static constexpr int Kapasitas = 64;
    std::array<i16, Kapasitas> baris{};
    std::array<i16, Kapasitas> kolom{};
    i16 indeksAkhir = 0; // index of the last entry in use
};

// What the computer keeps between its turns: the square weights, the search
// window, the tie list, the best weight it carries to its next turn, and the
// last move of each side that the weight adjustment reads (both survive
// games; the turn driver stores the player's click).
struct Komputer {
    i16 BobotPetak[UkuranGrid][UkuranGrid]{};
    i16 JendelaCari[4]{};
    DaftarLangkah DaftarTerbaik;
    i16 BobotTerbaik = 0;
    i16 BarisMusuh = 0;
    i16 KolomMusuh = 0;
    i16 BarisPlayer = 0;
    i16 KolomPlayer = 0;
};

// The starting weights, as eight row texts of two-digit fields.
inline constexpr std::array<const char*, 8> TeksBobotAwal = {
    "30 01 20 10 10 20 01 30", "01 01 03 03 03 03 01 01", "20 03 05 05 05 05 03 20",
    "10 03 05 00 00 05 03 10", "10 03 05 00 00 05 03 10", "20 03 05 05 05 05 03 20",
    "01 01 03 03 03 03 01 01", "30 01 20 10 10 20 01 30",
};

// Puts the weights and the search window into their starting state.
void MulaiBobot(Komputer& k);

// Rewrites entries of k.BobotPetak by the fixed corner and edge rules, reading
// the board p. bobotTerbaik is the previous computer turn's best weight; it is
// only read.
void AturBobot(const Papan& p, Komputer& k, const i16& bobotTerbaik);

// The outcome of one scan: the best weight found (below 1: no move) and the
// discs each listed square turns.
struct HasilPilih {
    i16 bobotTerbaik = 0;
    i16 balikTerbaik = 0;
};

// Widens the search window, then scans it: keeps the legal squares of the
// highest weight and, among those, of the most flips, in DaftarTerbaik. The
// computer plays the colour p.WarnaMusuh.
HasilPilih PilihLangkah(const Papan& p, Komputer& k);

// A square, row first.
struct PetakDipilih {
    i16 baris = 0;
    i16 kolom = 0;
};

// One square of the tie list; draws a random number only when the list holds
// more than one square.
PetakDipilih AmbilAcak(const Komputer& k, SumberAcak& acak);

} // namespace kavrisu
