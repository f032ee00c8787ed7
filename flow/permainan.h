// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Game flow: the turn driver as a state machine, the player's click, game end
// and result. The driver never waits itself: every entry point returns what
// the screen must do and, where the game pauses, how long until the screen
// calls TundaSelesai.
#pragma once

#include <array>

#include "flow/layar.h"

namespace kavrisu {

// Where a game stands between two calls of the driver.
enum class Tempat : std::uint8_t {
    Diam,            // no game runs
    TungguKlik,      // waiting for the player's click on a square
    KotakBukanPetak, // the "Kamu gak milih petak!" box is open
    Tunda,           // in a timed pause (also the move marker's)
    GiliranKomputer, // the computer's turn is due
    KotakHasil,      // the result box is open
};

// One thing the screen must do.
struct Perintah {
    enum class Jenis : std::uint8_t {
        TulisPesan,
        GambarBoard,
        TandaiPetak, // mark the square; the pause that follows is in Keluaran::tunda
        SalinBoardCom,
        PesanBukanPetak,
        KotakHasil,
        SetelTombolPilihWarna,
    };
    Jenis jenis = Jenis::GambarBoard;
    std::string_view teks{};
    Warna warna = 0;
    i16 baris = 0;
    i16 kolom = 0;
    const HasilPermainan* hasil = nullptr; // KotakHasil only
};

// What one step of the driver asks of the screen, in order, and how long the
// screen waits before it calls TundaSelesai (-1: no timer; the driver waits
// for a click, a box or nothing).
struct Keluaran {
    static constexpr int Kapasitas = 16;
    std::array<Perintah, Kapasitas> perintah{};
    int jumlah = 0;
    int tunda = -1;

    const Perintah* begin() const { return perintah.data(); }
    const Perintah* end() const { return perintah.data() + jumlah; }
    void Tambah(const Perintah& p) { perintah.at(static_cast<std::size_t>(jumlah++)) = p; }
};

// Carries out the drawing, messages and boxes of one step on a screen.
void Terapkan(const Keluaran& k, Layar& layar);

// The turn driver of one game screen. Works on the game data it is given and
// draws the computer's random picks from acak; both outlive it.
class JalankanPermainan {
public:
    JalankanPermainan(Permainan& g, SumberAcak& acak) : g_(g), acak_(acak) {}

    void SetelPengamat(Pengamat* pengamat) { pengamat_ = pengamat; }

    // Starts a new game with the chosen option (1 = white, anything else =
    // black), replacing whatever game was under way.
    Keluaran Mulai(int pilihan);
    // Mouse-up on the board surface at (x, y) in its own units. Only counts
    // while a click is awaited.
    Keluaran LepasMouseBoard(float x, float y, i16 ukuranPetak);
    // The pause the last step asked for has passed (also: the computer's
    // turn is due).
    Keluaran TundaSelesai();
    // The open notice box ("Kamu gak milih petak!" or the result) was closed.
    Keluaran KotakDitutup();
    // The player confirmed the quit question: the game stops at its next
    // wait for a click; a turn under way is completed first.
    Keluaran Udahan();

    Tempat Posisi() const { return tempat_; }
    // True while the colour/quit command means quit.
    // From a start until the button is set back to "Pilih Warna".
    bool Berjalan() const { return berjalan_; }
    bool TandaBerhenti() const { return TandaBerhenti_; }
    bool MenungguKlik() const { return menungguKlik_; }

    // The wait for a click, on its own: starts a wait from the top.
    Keluaran TungguKlik();
    // Counts the move; at the 60th move shows the result and returns false.
    bool CekAkhir(Keluaran& k);
    // Ends the game: raises the stop flag and shows the result box; the
    // verdict and the idle button follow when the box is closed.
    void TampilHasil(Keluaran& k, std::string_view judul);

private:
    // What happens when the current pause ends.
    enum class Lanjutan : std::uint8_t {
        SesudahPetakPenuh,
        SesudahTandaPlayer,
        SesudahSalahPetak,
        SesudahLewat,
        SesudahTandaMusuh,
        SesudahDilewat,
    };

    void TulisPesan(Keluaran& k, std::string_view teks, Warna warna);
    void Jeda(Keluaran& k, int ms, Lanjutan lanjut);
    void GiliranPlayer(Keluaran& k);
    void MasukTungguKlik(Keluaran& k);
    void GiliranMusuh(Keluaran& k);
    void LangkahKomputer(Keluaran& k);
    void SesudahLangkahPlayer(Keluaran& k);
    void SesudahLangkahMusuh(Keluaran& k);
    void SiapUlang(Keluaran& k);

    Permainan& g_;
    SumberAcak& acak_;
    Pengamat* pengamat_ = nullptr;

    Tempat tempat_ = Tempat::Diam;
    Lanjutan lanjutan_ = Lanjutan::SesudahPetakPenuh;
    bool TandaBerhenti_ = false;
    bool berjalan_ = false;
    bool menungguKlik_ = false; // MenungguKlik: a click is awaited
    bool pemainBuntu_ = false;  // the last answer of CekLangkah
    i16 balikTerbaik_ = 0;
    HasilPermainan hasil_;
};

// Plays a started game on no screen until the driver rests: pauses end at
// once, boxes are closed, and klik() answers every wait for a click (through
// mesin.LepasMouseBoard). For tools, tests and benchmarks.
template <class Klik> void MainkanTanpaLayar(JalankanPermainan& mesin, Klik&& klik) {
    for (;;) {
        switch (mesin.Posisi()) {
        case Tempat::Diam:
            return;
        case Tempat::TungguKlik:
            klik();
            break;
        case Tempat::Tunda:
        case Tempat::GiliranKomputer:
            mesin.TundaSelesai();
            break;
        case Tempat::KotakBukanPetak:
        case Tempat::KotakHasil:
            mesin.KotakDitutup();
            break;
        }
    }
}

// Counts the discs and builds the result texts.
HasilPermainan HitungHasil(const Permainan& g, std::string_view judul);

// The square under a mouse-up point, column first, rounding towards minus
// infinity; far-away points clamp to the 16-bit range.
void PetakDariTitik(float x, float y, i16 ukuranPetak, i16& baris, i16& kolom);

} // namespace kavrisu
