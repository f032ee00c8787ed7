// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Move rules: playing a move with its flips, whether the player can move, and
// two square-position tests.
#pragma once

#include "rules/papan.h"

namespace kavrisu {

// Turns every run of opponent discs closed by colour around (baris, kolom)
// and returns how many discs turned; 0 means an illegal move and an unchanged
// board. The move square itself is left for the caller to fill.
i16 BalikKeping(Papan& g, i16 baris, i16 kolom, i16 warna);

// Number of discs a move of colour on (baris, kolom) would turn; changes nothing.
i16 HitungBalik(const Papan& g, i16 baris, i16 kolom, i16 warna);

// Legal squares of colour as a bit set, bit (row - 1) * 8 + (column - 1):
// the squares where BalikKeping would turn at least one disc. For scripted
// players that pick among all legal moves.
std::uint64_t PetaLangkahSah(const Papan& g, i16 warna);

// Whether the human player (WarnaPlayer) can move anywhere.
enum class HasilCek : std::uint8_t {
    AdaLangkah, // at least one legal move
    Buntu,      // no legal move: the player must pass
};
HasilCek CekLangkah(const Papan& g);

// True when the pair is not a playing square.
constexpr bool DiLuarPapan(int baris, int kolom) {
    return baris < 1 || baris > 8 || kolom < 1 || kolom > 8;
}

// True when the pair lies on the outer ring (row or column 1 or 8); the pair
// itself is not checked for lying on the board.
constexpr bool DiTepi(int baris, int kolom) {
    return baris == 1 || baris == 8 || kolom == 1 || kolom == 8;
}

} // namespace kavrisu
