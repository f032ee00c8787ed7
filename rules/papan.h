// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board model: cell codes, the 10 x 10 board with its frame, direction tables
// and the move count.
#pragma once

#include <array>
#include <cstdint>

namespace kavrisu {

using i16 = std::int16_t;

// Cell codes. Frame cells hold PetakKosong too, so every walk stops there.
inline constexpr i16 WarnaPutih = 0;
inline constexpr i16 WarnaHitam = 3;
inline constexpr i16 PetakKosong = 6;

inline constexpr int UkuranGrid = 10; // rows/columns 0..9; 0 and 9 are the frame
inline constexpr i16 LangkahMaksimum = 60;

// The board of one game screen: cells, directions, the move count and the two
// colours. Created zeroed; MulaiPapan gives it the starting state.
struct Papan {
    i16 Petak[UkuranGrid][UkuranGrid]{};
    i16 ArahX[9]{};
    i16 ArahY[9]{};
    i16 JumlahLangkah = 0;

    i16 WarnaPlayer = 0;
    i16 WarnaMusuh = 0;
};

// Puts the cells, directions and move count into their starting state with
// the four opening discs. Leaves the colours alone.
void MulaiPapan(Papan& p);

// Opponent of a disc code: white for black, black for anything else.
constexpr i16 Lawan(i16 warna) {
    return warna == WarnaHitam ? WarnaPutih : WarnaHitam;
}

} // namespace kavrisu
