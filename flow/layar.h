// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the turn driver asks of the screen it runs on, and the game texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/papan.h"
#include "rules/warna.h"

namespace kavrisu {

inline constexpr WarnaRgb WarnaTeksHitam = 0x000000;
inline constexpr WarnaRgb WarnaTeksPutih = 0xFFFFFF;

// Texts the game shows.
namespace teks {
inline constexpr std::string_view GiliranPlayer = "Giliran Player";
inline constexpr std::string_view GiliranMusuh = "Giliran Musuh";
inline constexpr std::string_view PetakPenuh = "Petak penuh!";
inline constexpr std::string_view SalahPetak = "Salah petak!";
inline constexpr std::string_view Lewat = "Lewat!";
inline constexpr std::string_view Dilewat = "Dilewat aja";
inline constexpr std::string_view Udahan = "Udahan";
inline constexpr std::string_view PilihWarna = "Pilih Warna";
inline constexpr std::string_view AkhirLangkah60 = "Permainan Berakhir.";
inline constexpr std::string_view AkhirBuntu = "Permainan Berakhir!";
inline constexpr std::string_view PlayerMenang = "Player Menang !";
inline constexpr std::string_view MusuhMenang = "Musuh Menang!";
inline constexpr std::string_view Seri = "Tidak ada pilihan lain";
inline constexpr std::string_view BarisSeri = "DRAW, keduanya memiliki jumlah petak yang sama.";
} // namespace teks

// The outcome of a finished game as the result box shows it.
struct HasilPermainan {
    std::string judul; // "Permainan Berakhir." or "Permainan Berakhir!"
    int aku = 0;       // squares holding the player's discs
    int dia = 0;       // squares holding the computer's discs
    std::string barisJumlah;
    std::string putusan;   // the verdict
    std::string teksKotak; // title, blank line, count line, blank line, verdict (CR LF)
};

// The drawing, messages and boxes a step of the turn driver asks for. The
// game screen and the tests implement it; none of these calls waits.
class Layar {
public:
    virtual ~Layar() = default;
    virtual void TulisPesan(std::string_view teks, WarnaRgb warna) = 0;
    virtual void GambarBoard() = 0;
    // Marks the square on the board; the driver then pauses 500 ms.
    virtual void TandaiPetak(i16 baris, i16 kolom) = 0;
    virtual void SalinBoardCom() = 0;
    // Shows the "Kamu gak milih petak!" box; closing it calls KotakDitutup.
    virtual void PesanBukanPetak() = 0;
    // Shows the result box; closing it calls KotakDitutup.
    virtual void KotakHasil(const HasilPermainan& hasil) = 0;
    // Caption of the colour/quit button.
    virtual void SetelTombolPilihWarna(std::string_view caption) = 0;
};

} // namespace kavrisu
