// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Game flow: the game's data, the turn driver as a state machine, the
// player's click, game end and result. The driver never waits itself: every
// entry point returns at once with what the screen must do (a Keluaran) and,
// where the game pauses, how long until the screen calls TundaSelesai; the
// screen carries it out, waits as it says (a timer, a click or a box) and
// calls the driver again.
//
// The driver's contract: what each entry point does in each place (Tempat),
// and the place it leaves the driver in. "msg" writes the turn label; a
// wait for a click entered while the stop flag is raised is Diam instead of
// TungguKlik.
//
// entry point     place            what it does                           -> place
// --------------- ---------------- -------------------------------------- ---------------
// Mulai(pilihan)  any              colours (1 = player white, else        GiliranKomputer
//                                  black); button "Udahan"; stop flag,    (computer black,
//                                  pending click, "player stuck" and the  timer 0) or
//                                  carried best weight cleared; board and TungguKlik
//                                  computer weights reloaded (MulaiPapan; (player black)
//                                  the last moves and the tie list stay);
//                                  redraw; msg "Giliran Musuh" or
//                                  "Giliran Player". Whatever the previous
//                                  game had pending is dropped.
// LepasMouseBoard any, while       stores the square under the point as   unchanged
//   (x, y)        KlikDiterima()   the player's click (read by the next
//                                  weight adjustment), lowers the flag
//                 TungguKlik       outside the squares: the "Kamu gak     KotakBukanPetak
//                                  milih petak!" box
//                                  occupied: msg "Petak penuh!"           Tunda 1000
//                                  empty: mark the square                 Tunda 500
//                 other places     nothing more
// TundaSelesai()  GiliranKomputer  weights, choice, random pick; a move:  Tunda 500
//                                  mark its square
//                                  no move, player stuck too: result box  KotakHasil
//                                  "Permainan Berakhir!"
//                                  no move: msg "Lewat!"                  Tunda 2000
//                 Tunda, after     msg "Giliran Player"                   TungguKlik
//                 "Petak penuh!"
//                 Tunda, after     illegal: msg "Salah petak!"            Tunda 1000
//                 the player's     legal: disc, copy for the peek,
//                 mark             redraw, count the move; 60th move:     KotakHasil
//                                  result box "Permainan Berakhir."
//                                  else msg "Giliran Musuh"               GiliranKomputer
//                 Tunda, after     redraw, msg "Giliran Player"           TungguKlik
//                 "Salah petak!"
//                 Tunda, after     the move, copy, redraw, count; 60th    KotakHasil
//                 the computer's   move: result box "Permainan Berakhir."
//                 mark             player can move: "Giliran Player"      TungguKlik
//                                  else msg "Dilewat aja"                 Tunda 2000
//                 Tunda, after     msg "Giliran Musuh"                    GiliranKomputer
//                 "Dilewat aja"
//                 Tunda, after     player stuck: result box "Permainan    KotakHasil
//                 "Lewat!"         Berakhir!"; else msg "Giliran Player"  or TungguKlik
//                 Diam, TungguKlik, the boxes: nothing                    unchanged
// KotakDitutup()  KotakBukanPetak  the wait for the click again           TungguKlik
//                 KotakHasil       msg the verdict (white); button        Diam
//                                  "Pilih Warna"
//                 other places     nothing                                unchanged
// Udahan()        any              stop flag raised; button "Pilih        TungguKlik: Diam;
//                                  Warna"; msg "Udahan"                   else unchanged
//
// A quit during a pause or a computer turn lets that step finish as above,
// so it may still play a move and write its messages ("Giliran Player"
// over "Udahan" included); the wait for a click it ends in is Diam. A
// result box raises the stop flag too.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "flow/layar.h"
#include "opponent/lawan.h"

namespace kavrisu {

// All game data of one game screen, by owner: the board with the colours and
// the move count, and what the computer keeps between its turns.
struct Permainan {
    Papan papan;
    Komputer komputer;
};

// The board and the computer's tables at the start of a game. Leaves the
// colours, the last moves, the tie list and the carried best weight alone.
inline void MulaiPapan(Permainan& g) {
    MulaiPapan(g.papan);
    MulaiBobot(g.komputer);
}

// One computer turn as the driver saw it, for observers such as the
// self-play trace.
struct InfoGiliranKomputer {
    i16 bobotMasuk = 0; // best weight handed to the weight adjustment
    i16 barisPlayer = 0, kolomPlayer = 0;
    i16 barisMusuh = 0, kolomMusuh = 0;
    i16 bobotTerbaik = 0;
    i16 balikTerbaik = 0;
    bool adaLangkah = false; // false: the computer has no move
};

// Observers of a game, for the self-play trace and the tests.
class Pengamat {
public:
    virtual ~Pengamat() = default;
    virtual void CatatLangkahPlayer(i16 /*baris*/, i16 /*kolom*/, i16 /*balik*/) {}
    virtual void CatatGiliranKomputer(const Permainan& /*g*/, const InfoGiliranKomputer& /*info*/) {
    }
    virtual void CatatLewat(bool /*komputer*/) {}
    virtual void CatatPetakDitolak(std::string_view /*teks*/, i16 /*baris*/, i16 /*kolom*/) {}
    virtual void CatatAkhir(const Permainan& /*g*/, const HasilPermainan& /*hasil*/) {}
};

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
    WarnaRgb warna = 0;
    i16 baris = 0;
    i16 kolom = 0;
    const HasilPermainan* hasil = nullptr; // KotakHasil only
};

// What one step of the driver asks of the screen, in order, and how long the
// screen waits before it calls TundaSelesai (-1: no timer; the driver waits
// for a click, a box or nothing).
//
// A Keluaran does not own what it shows: the texts and the result its
// commands point at live in the driver (or are constants), and stay valid
// only until the driver's next entry point is called. Carry it out, then
// call the driver again.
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
    // True while the colour/quit command means quit ("Udahan"): from a start
    // until the button is set back to "Pilih Warna" by a quit or by closing
    // the result box. After a quit the turn under way may still be running.
    bool TombolUdahan() const { return tombolUdahan_; }
    // The game is to stop at its next wait for a click (a quit, or its end).
    bool TandaBerhenti() const { return TandaBerhenti_; }
    // A mouse-up on the board is taken as the player's click. Raised at every
    // wait for a click and lowered by the next mouse-up; unlike
    // Tempat::TungguKlik it stays raised when a quit ends the wait, so a late
    // click is still stored for the computer's next weight adjustment.
    bool KlikDiterima() const { return klikDiterima_; }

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

    // Counts the move; at the 60th move shows the result and returns false.
    bool CekAkhir(Keluaran& k);
    // Ends the game: raises the stop flag and shows the result box; the
    // verdict and the idle button follow when the box is closed.
    void TampilHasil(Keluaran& k, std::string_view judul);
    void TulisPesan(Keluaran& k, std::string_view teks, WarnaRgb warna);
    void Jeda(Keluaran& k, int ms, Lanjutan lanjut);
    void GiliranPlayer(Keluaran& k);
    // The wait for a click (none once the game is to stop).
    void TungguKlik();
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
    bool tombolUdahan_ = false;
    bool klikDiterima_ = false; // MenungguKlik
    bool pemainBuntu_ = false;  // the player could not move at the last check
    i16 balikTerbaik_ = 0;
    HasilPermainan hasil_;
};

// Plays a started game on no screen until the driver rests: pauses end at
// once and boxes are closed. Every wait for a click goes to the penggerak,
// which answers it through mesin.LepasMouseBoard (or Udahan). A plain
// callable is taken as that answer; an object may also have
//   void Klik();                     the answer to a wait for a click
//   void GiliranKomputer();          called just before each computer turn
//   void Terap(const Keluaran&);     sees every step the loop itself takes
//   bool Berhenti(Tempat);           true: return now, with the game still on
// For tools, tests and benchmarks.
template <class Penggerak> void TerapBila(Penggerak& p, const Keluaran& k) {
    if constexpr (requires { p.Terap(k); }) p.Terap(k);
}
template <class Penggerak> void MainkanTanpaLayar(JalankanPermainan& mesin, Penggerak&& p) {
    const auto terap = [&p](const Keluaran& k) { TerapBila(p, k); };
    for (;;) {
        const Tempat t = mesin.Posisi();
        if (t == Tempat::Diam) return;
        if constexpr (requires { p.Berhenti(t); }) {
            if (p.Berhenti(t)) return;
        }
        switch (t) {
        case Tempat::Diam:
            return;
        case Tempat::TungguKlik:
            if constexpr (requires { p.Klik(); })
                p.Klik();
            else
                p();
            break;
        case Tempat::GiliranKomputer:
            if constexpr (requires { p.GiliranKomputer(); }) p.GiliranKomputer();
            terap(mesin.TundaSelesai());
            break;
        case Tempat::Tunda:
            terap(mesin.TundaSelesai());
            break;
        case Tempat::KotakBukanPetak:
        case Tempat::KotakHasil:
            terap(mesin.KotakDitutup());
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
