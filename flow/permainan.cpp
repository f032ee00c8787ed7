// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/permainan.h"

#include <cmath>
#include <limits>

#include "rules/aturan.h"

namespace kavrisu {

namespace {

// Rounds down, then clamps to the 16-bit range. A NaN fails the first comparison and gives the
// minimum. Example: -0.5 floors to -1, where a plain cast would give 0.
i16 KeI16(float nilai) {
    const float bawah = std::floor(nilai);
    if (!(bawah >= std::numeric_limits<i16>::min())) return std::numeric_limits<i16>::min();
    if (bawah > std::numeric_limits<i16>::max()) return std::numeric_limits<i16>::max();
    return static_cast<i16>(bawah);
}

// A command with only its kind set; text, colour, square and result keep their defaults until the
// caller fills them.
Perintah Pesan(Perintah::Jenis jenis) {
    Perintah p;
    p.jenis = jenis;
    return p;
}

} // namespace

// Forwards the commands in the order they were added. The pause in k.tunda is not acted on here;
// the screen reads it itself. The result pointer refers to the driver's hasil_, so this must run
// before the driver's next entry point.
void Terapkan(const Keluaran& k, Layar& layar) {
    for (const Perintah& p : k) {
        switch (p.jenis) {
        case Perintah::Jenis::TulisPesan:
            layar.TulisPesan(p.teks, p.warna);
            break;
        case Perintah::Jenis::GambarBoard:
            layar.GambarBoard();
            break;
        case Perintah::Jenis::TandaiPetak:
            layar.TandaiPetak(p.baris, p.kolom);
            break;
        case Perintah::Jenis::SalinBoardCom:
            layar.SalinBoardCom();
            break;
        case Perintah::Jenis::PesanBukanPetak:
            layar.PesanBukanPetak();
            break;
        case Perintah::Jenis::KotakHasil:
            layar.KotakHasil(*p.hasil);
            break;
        case Perintah::Jenis::SetelTombolPilihWarna:
            layar.SetelTombolPilihWarna(p.teks);
            break;
        }
    }
}

// The column comes from x and the row from y. Example: with a square size of 40, the point (130,
// 85) gives column 3 and row 2.
void PetakDariTitik(float x, float y, i16 ukuranPetak, i16& baris, i16& kolom) {
    const float ukuran = ukuranPetak;
    kolom = KeI16(x / ukuran);
    baris = KeI16(y / ukuran);
}

// Only rows and columns 1 to 8 are counted, and empty squares count for neither side. Example: 33
// against 31 gives "Jumlah petak aku 33 petak, dan dia 31." and "Player Menang !". Equal counts
// use the fixed draw texts instead of the numbers.
HasilPermainan HitungHasil(const Permainan& g, std::string_view judul) {
    HasilPermainan h;
    h.judul = judul;
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c) {
            if (g.papan.Petak[r][c] == g.papan.WarnaMusuh)
                ++h.dia;
            else if (g.papan.Petak[r][c] == g.papan.WarnaPlayer)
                ++h.aku;
        }
    }
    if (h.aku == h.dia) {
        h.barisJumlah = teks::BarisSeri;
        h.putusan = teks::Seri;
    } else {
        h.barisJumlah = "Jumlah petak aku " + std::to_string(h.aku) + " petak, dan dia " +
                        std::to_string(h.dia) + ".";
        h.putusan = h.dia < h.aku ? teks::PlayerMenang : teks::MusuhMenang;
    }
    h.teksKotak = h.judul + "\r\n\r\n" + h.barisJumlah + "\r\n\r\n" + h.putusan;
    return h;
}

// --- Entry points ---

Keluaran JalankanPermainan::Mulai(int pilihan) {
    // Option 1 gives the player white; any other value, including 0 or a negative, gives the
    // player black.
    Keluaran k;
    if (pilihan == 1) {
        g_.papan.WarnaPlayer = WarnaPutih;
        g_.papan.WarnaMusuh = WarnaHitam;
    } else {
        g_.papan.WarnaPlayer = WarnaHitam;
        g_.papan.WarnaMusuh = WarnaPutih;
    }
    Perintah tombol = Pesan(Perintah::Jenis::SetelTombolPilihWarna);
    tombol.teks = teks::Udahan;
    k.Tambah(tombol);
    tombolUdahan_ = true;
    // Whatever the previous game was doing is dropped here.
    TandaBerhenti_ = false;
    klikDiterima_ = false;
    pemainBuntu_ = false;
    g_.komputer.BobotTerbaik = 0;
    MulaiPapan(g_);
    k.Tambah(Pesan(Perintah::Jenis::GambarBoard));
    // Black moves first, so the computer opens only when it holds black.
    if (g_.papan.WarnaMusuh == WarnaHitam)
        GiliranMusuh(k);
    else
        GiliranPlayer(k);
    return k;
}

Keluaran JalankanPermainan::LepasMouseBoard(float x, float y, i16 ukuranPetak) {
    Keluaran k;
    // A click counts only while one is awaited; it is stored even when the
    // wait has already ended through a quit.
    if (!klikDiterima_) return k;
    // These fields are what LangkahKomputer hands to the weight adjustment as the player's last
    // click. A stored click therefore affects the computer's next turn even when no move follows
    // from it.
    PetakDariTitik(x, y, ukuranPetak, g_.komputer.BarisPlayer, g_.komputer.KolomPlayer);
    klikDiterima_ = false;
    if (tempat_ != Tempat::TungguKlik) return k;

    const i16 baris = g_.komputer.BarisPlayer;
    const i16 kolom = g_.komputer.KolomPlayer;
    if (DiLuarPapan(baris, kolom)) {
        k.Tambah(Pesan(Perintah::Jenis::PesanBukanPetak));
        tempat_ = Tempat::KotakBukanPetak;
        return k;
    }
    // Only an occupied square is rejected here. Whether an empty square is legal is decided after
    // the 500 ms mark, in SesudahLangkahPlayer.
    if (g_.papan.Petak[baris][kolom] != PetakKosong) {
        if (pengamat_ != nullptr) pengamat_->CatatPetakDitolak(teks::PetakPenuh, baris, kolom);
        TulisPesan(k, teks::PetakPenuh, WarnaTeksPutih);
        Jeda(k, 1000, Lanjutan::SesudahPetakPenuh);
        return k;
    }
    Perintah tanda = Pesan(Perintah::Jenis::TandaiPetak);
    tanda.baris = baris;
    tanda.kolom = kolom;
    k.Tambah(tanda);
    Jeda(k, 500, Lanjutan::SesudahTandaPlayer);
    return k;
}

Keluaran JalankanPermainan::TundaSelesai() {
    Keluaran k;
    // GiliranMusuh asks for a zero timer but sets no Tunda place, so the computer's turn is
    // checked before the Tunda test.
    if (tempat_ == Tempat::GiliranKomputer) {
        LangkahKomputer(k);
        return k;
    }
    if (tempat_ != Tempat::Tunda) return k;
    switch (lanjutan_) {
    case Lanjutan::SesudahPetakPenuh:
        TulisPesan(k, teks::GiliranPlayer, WarnaTeksHitam);
        TungguKlik();
        break;
    case Lanjutan::SesudahTandaPlayer:
        SesudahLangkahPlayer(k);
        break;
    case Lanjutan::SesudahSalahPetak:
        k.Tambah(Pesan(Perintah::Jenis::GambarBoard));
        TulisPesan(k, teks::GiliranPlayer, WarnaTeksHitam);
        TungguKlik();
        break;
    case Lanjutan::SesudahLewat:
        // The computer has just passed, so if the player cannot move either, neither side can and
        // the game ends.
        pemainBuntu_ = CekLangkah(g_.papan) == HasilCek::Buntu;
        if (pemainBuntu_)
            TampilHasil(k, teks::AkhirBuntu);
        else
            GiliranPlayer(k);
        break;
    case Lanjutan::SesudahTandaMusuh:
        SesudahLangkahMusuh(k);
        break;
    case Lanjutan::SesudahDilewat:
        GiliranMusuh(k);
        break;
    }
    return k;
}

Keluaran JalankanPermainan::KotakDitutup() {
    Keluaran k;
    // Closing the "not a square" box only re-arms the wait; nothing is drawn.
    if (tempat_ == Tempat::KotakBukanPetak) {
        TungguKlik();
    } else if (tempat_ == Tempat::KotakHasil) {
        TulisPesan(k, hasil_.putusan, WarnaTeksPutih);
        SiapUlang(k);
        tempat_ = Tempat::Diam;
    }
    return k;
}

Keluaran JalankanPermainan::Udahan() {
    Keluaran k;
    // The raised flag makes the next TungguKlik settle in Diam, so a turn in progress ends at its
    // next wait instead of waiting for a click.
    TandaBerhenti_ = true;
    SiapUlang(k);
    TulisPesan(k, teks::Udahan, WarnaTeksPutih);
    // A wait for a click ends at once; anything else finishes its turn and
    // stops at the next wait.
    if (tempat_ == Tempat::TungguKlik) tempat_ = Tempat::Diam;
    return k;
}

// --- Steps ---

void JalankanPermainan::TulisPesan(Keluaran& k, std::string_view teks, WarnaRgb warna) {
    Perintah p = Pesan(Perintah::Jenis::TulisPesan);
    p.teks = teks;
    p.warna = warna;
    k.Tambah(p);
}

// A Keluaran holds one pause; if Jeda is called twice in a step, the later call wins.
void JalankanPermainan::Jeda(Keluaran& k, int ms, Lanjutan lanjut) {
    tempat_ = Tempat::Tunda;
    lanjutan_ = lanjut;
    k.tunda = ms;
}

void JalankanPermainan::GiliranPlayer(Keluaran& k) {
    TulisPesan(k, teks::GiliranPlayer, WarnaTeksHitam);
    TungguKlik();
}

void JalankanPermainan::TungguKlik() {
    // Clearing the square means a wait that ends without a click passes 0, 0 to the weight
    // adjustment.
    g_.komputer.BarisPlayer = 0;
    g_.komputer.KolomPlayer = 0;
    klikDiterima_ = true;
    tempat_ = TandaBerhenti_ ? Tempat::Diam : Tempat::TungguKlik;
}

void JalankanPermainan::GiliranMusuh(Keluaran& k) {
    TulisPesan(k, teks::GiliranMusuh, WarnaTeksHitam);
    // The turn itself runs from the event loop, right after the label shows.
    tempat_ = Tempat::GiliranKomputer;
    k.tunda = 0;
}

// The snapshot is taken before AturBobot, so the observer sees both the incoming and the resulting
// best weight. The best weight is carried from one computer turn into the next.
void JalankanPermainan::LangkahKomputer(Keluaran& k) {
    InfoGiliranKomputer info;
    info.bobotMasuk = g_.komputer.BobotTerbaik;
    info.barisPlayer = g_.komputer.BarisPlayer;
    info.kolomPlayer = g_.komputer.KolomPlayer;
    info.barisMusuh = g_.komputer.BarisMusuh;
    info.kolomMusuh = g_.komputer.KolomMusuh;
    AturBobot(g_.papan, g_.komputer, g_.komputer.BobotTerbaik);
    const HasilPilih pilih = PilihLangkah(g_.papan, g_.komputer);
    g_.komputer.BobotTerbaik = pilih.bobotTerbaik;
    balikTerbaik_ = pilih.balikTerbaik;
    info.bobotTerbaik = pilih.bobotTerbaik;
    info.balikTerbaik = pilih.balikTerbaik;
    // A best weight below 1, for example 0, means the computer has no move; no square is picked
    // and the random source is not drawn from.
    info.adaLangkah = pilih.bobotTerbaik >= 1;
    if (info.adaLangkah) {
        const PetakDipilih petak = AmbilAcak(g_.komputer, acak_);
        g_.komputer.BarisMusuh = petak.baris;
        g_.komputer.KolomMusuh = petak.kolom;
    }
    if (pengamat_ != nullptr) pengamat_->CatatGiliranKomputer(g_, info);

    if (!info.adaLangkah) {
        // The player was already found stuck, so both sides are stuck and the game ends instead of
        // passing.
        if (pemainBuntu_) {
            TampilHasil(k, teks::AkhirBuntu);
            return;
        }
        if (pengamat_ != nullptr) pengamat_->CatatLewat(true);
        TulisPesan(k, teks::Lewat, WarnaTeksPutih);
        Jeda(k, 2000, Lanjutan::SesudahLewat);
        return;
    }
    Perintah tanda = Pesan(Perintah::Jenis::TandaiPetak);
    tanda.baris = g_.komputer.BarisMusuh;
    tanda.kolom = g_.komputer.KolomMusuh;
    k.Tambah(tanda);
    Jeda(k, 500, Lanjutan::SesudahTandaMusuh);
}

void JalankanPermainan::SesudahLangkahPlayer(Keluaran& k) {
    const i16 baris = g_.komputer.BarisPlayer;
    const i16 kolom = g_.komputer.KolomPlayer;
    // A flip count of zero is taken as an illegal square, and no disc is placed. The disc is
    // written only after a non-zero count.
    balikTerbaik_ = BalikKeping(g_.papan, baris, kolom, g_.papan.WarnaPlayer);
    if (balikTerbaik_ == 0) {
        if (pengamat_ != nullptr) pengamat_->CatatPetakDitolak(teks::SalahPetak, baris, kolom);
        TulisPesan(k, teks::SalahPetak, WarnaTeksPutih);
        Jeda(k, 1000, Lanjutan::SesudahSalahPetak);
        return;
    }
    g_.papan.Petak[baris][kolom] = g_.papan.WarnaPlayer;
    if (pengamat_ != nullptr) pengamat_->CatatLangkahPlayer(baris, kolom, balikTerbaik_);
    k.Tambah(Pesan(Perintah::Jenis::SalinBoardCom));
    k.Tambah(Pesan(Perintah::Jenis::GambarBoard));
    // GiliranMusuh runs only when CekAkhir has not ended the game.
    if (CekAkhir(k)) GiliranMusuh(k);
}

void JalankanPermainan::SesudahLangkahMusuh(Keluaran& k) {
    // The computer's square came from its own choice, so there is no zero-flip check here, unlike
    // the player's move.
    balikTerbaik_ =
        BalikKeping(g_.papan, g_.komputer.BarisMusuh, g_.komputer.KolomMusuh, g_.papan.WarnaMusuh);
    g_.papan.Petak[g_.komputer.BarisMusuh][g_.komputer.KolomMusuh] = g_.papan.WarnaMusuh;
    k.Tambah(Pesan(Perintah::Jenis::SalinBoardCom));
    k.Tambah(Pesan(Perintah::Jenis::GambarBoard));
    if (!CekAkhir(k)) return;
    // Whether the player can still move decides between the player's turn and a forced pass back
    // to the computer.
    pemainBuntu_ = CekLangkah(g_.papan) == HasilCek::Buntu;
    if (!pemainBuntu_) {
        GiliranPlayer(k);
        return;
    }
    if (pengamat_ != nullptr) pengamat_->CatatLewat(false);
    TulisPesan(k, teks::Dilewat, WarnaTeksPutih);
    Jeda(k, 2000, Lanjutan::SesudahDilewat);
}

bool JalankanPermainan::CekAkhir(Keluaran& k) {
    // Moves by both sides are counted. The exact equality test ends the game on the step from 59
    // to 60 moves.
    ++g_.papan.JumlahLangkah;
    if (g_.papan.JumlahLangkah != LangkahMaksimum) return true;
    TampilHasil(k, teks::AkhirLangkah60);
    return false;
}

void JalankanPermainan::TampilHasil(Keluaran& k, std::string_view judul) {
    TandaBerhenti_ = true;
    // The result is kept in the member because the KotakHasil command only points at it.
    hasil_ = HitungHasil(g_, judul);
    if (pengamat_ != nullptr) pengamat_->CatatAkhir(g_, hasil_);
    Perintah kotak = Pesan(Perintah::Jenis::KotakHasil);
    kotak.hasil = &hasil_;
    k.Tambah(kotak);
    // The verdict and the idle button follow when the box is closed.
    tempat_ = Tempat::KotakHasil;
}

// The button goes back to "Pilih Warna". Callers add their message after it, so the message
// command follows the button command.
void JalankanPermainan::SiapUlang(Keluaran& k) {
    tombolUdahan_ = false;
    Perintah tombol = Pesan(Perintah::Jenis::SetelTombolPilihWarna);
    tombol.teks = teks::PilihWarna;
    k.Tambah(tombol);
}

} // namespace kavrisu
