// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board model: cell codes, the 10 x 10 board with its frame, square weights,
// direction tables, the computer's search window and the game data object.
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

// All game data of one game screen. Created zeroed; MulaiPapan gives it the
// starting state.
struct Permainan {
    i16 Petak[UkuranGrid][UkuranGrid]{};
    i16 BobotPetak[UkuranGrid][UkuranGrid]{};
    i16 ArahX[9]{};
    i16 ArahY[9]{};
    i16 JendelaCari[4]{};
    i16 JumlahLangkah = 0;

    i16 WarnaPlayer = 0;
    i16 WarnaMusuh = 0;

    // Player input (written by the board's mouse-up handler).
    bool MenungguKlik = false;
    bool TandaBerhenti = false;
    i16 BarisPlayer = 0;
    i16 KolomPlayer = 0;

    // The computer's last move; survives games.
    i16 BarisMusuh = 0;
    i16 KolomMusuh = 0;

    DaftarLangkah DaftarTerbaik;

    // Raised by every game start; a driver whose game number is no longer the
    // current one has been superseded and must not touch the game data.
    std::uint32_t NomorPermainan = 0;
};

// The starting weights, as eight row texts of two-digit fields.
inline constexpr std::array<const char*, 8> TeksBobotAwal = {
    "30 01 20 10 10 20 01 30", "01 01 03 03 03 03 01 01", "20 03 05 05 05 05 03 20",
    "10 03 05 00 00 05 03 10", "10 03 05 00 00 05 03 10", "20 03 05 05 05 05 03 20",
    "01 01 03 03 03 03 01 01", "30 01 20 10 10 20 01 30",
};

// Puts the board, weights, directions, search window and move count into
// their starting state with the four opening discs. Leaves the colours, the
// flags, the last moves and the tie list alone.
void MulaiPapan(Permainan& g);

// Opponent of a disc code: white for black, black for anything else.
constexpr i16 Lawan(i16 warna) {
    return warna == WarnaHitam ? WarnaPutih : WarnaHitam;
}

} // namespace kavrisu
