// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "permainan.h"

#include <cmath>
#include <limits>

#include "aturan.h"

namespace kavrisu {

namespace {

// The driver's view of the screen: every call that may serve events is
// followed by a check that this game is still the current one.
class Penjaga final : public PenyerahKendali {
public:
    Penjaga(Permainan& g, Layar& layar) : g_(g), layar_(layar), nomor_(++g.NomorPermainan) {}

    bool Berlaku() const { return g_.NomorPermainan == nomor_; }
    bool SerahkanKendali() override { return layar_.SerahkanKendali() && Berlaku(); }

private:
    Permainan& g_;
    Layar& layar_;
    std::uint32_t nomor_;
};

i16 KeI16(float nilai) {
    const float bawah = std::floor(nilai);
    if (!(bawah >= std::numeric_limits<i16>::min())) return std::numeric_limits<i16>::min();
    if (bawah > std::numeric_limits<i16>::max()) return std::numeric_limits<i16>::max();
    return static_cast<i16>(bawah);
}

bool TampilHasilTerjaga(Permainan& g, Layar& layar, std::string_view judul, const Penjaga* jaga);

} // namespace

bool TungguKlik(Permainan& g, Layar& layar) {
    const std::uint32_t nomor = g.NomorPermainan;
    for (;;) {
        g.BarisPlayer = 0;
        g.KolomPlayer = 0;
        g.MenungguKlik = true;
        while (g.MenungguKlik && !g.TandaBerhenti) {
            layar.TungguPeristiwa();
            if (g.NomorPermainan != nomor) return false;
        }
        if (g.TandaBerhenti) return true;
        if (!DiLuarPapan(g.BarisPlayer, g.KolomPlayer)) return true;
        layar.PesanBukanPetak();
        if (g.NomorPermainan != nomor) return false;
    }
}

void LepasMouseBoard(Permainan& g, float x, float y, i16 ukuranPetak) {
    if (!g.MenungguKlik) return;
    const float ukuran = ukuranPetak;
    g.KolomPlayer = KeI16(x / ukuran);
    g.BarisPlayer = KeI16(y / ukuran);
    g.MenungguKlik = false;
}

HasilPermainan HitungHasil(const Permainan& g, std::string_view judul) {
    HasilPermainan h;
    h.judul = judul;
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c) {
            if (g.Petak[r][c] == g.WarnaMusuh)
                ++h.dia;
            else if (g.Petak[r][c] == g.WarnaPlayer)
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

namespace {

bool TampilHasilTerjaga(Permainan& g, Layar& layar, std::string_view judul, const Penjaga* jaga) {
    g.TandaBerhenti = true;
    const HasilPermainan hasil = HitungHasil(g, judul);
    layar.CatatAkhir(g, hasil);
    layar.KotakHasil(hasil);
    if (jaga != nullptr && !jaga->Berlaku()) return false;
    layar.TulisPesan(hasil.putusan, WarnaTeksPutih);
    return true;
}

bool CekAkhirTerjaga(Permainan& g, Layar& layar, const Penjaga* jaga) {
    ++g.JumlahLangkah;
    if (g.JumlahLangkah == LangkahMaksimum) {
        if (TampilHasilTerjaga(g, layar, teks::AkhirLangkah60, jaga)) SiapUlang(layar);
        return false;
    }
    return true;
}

} // namespace

void TampilHasil(Permainan& g, Layar& layar, std::string_view judul) {
    TampilHasilTerjaga(g, layar, judul, nullptr);
}

bool CekAkhir(Permainan& g, Layar& layar) {
    return CekAkhirTerjaga(g, layar, nullptr);
}

void SiapUlang(Layar& layar) {
    layar.SetelTombolPilihWarna(teks::PilihWarna);
}

void JalankanPermainan(Permainan& g, Layar& layar, SumberAcak& acak) {
    Penjaga jaga(g, layar);
    i16 bobotTerbaik = 0;
    i16 balikTerbaik = 0;
    bool pemainBuntu = false; // the last answer of CekLangkah

    auto akhirBuntu = [&] {
        if (TampilHasilTerjaga(g, layar, teks::AkhirBuntu, &jaga)) SiapUlang(layar);
    };

    MulaiPapan(g);
    layar.GambarBoard();
    bool giliranKomputer = g.WarnaMusuh == WarnaHitam;

    for (;;) {
        if (!giliranKomputer) {
            // Player's turn.
            layar.TulisPesan(teks::GiliranPlayer, WarnaTeksHitam);
            for (;;) {
                if (!TungguKlik(g, layar) || g.TandaBerhenti) return;
                const i16 baris = g.BarisPlayer;
                const i16 kolom = g.KolomPlayer;
                if (g.Petak[baris][kolom] != PetakKosong) {
                    layar.CatatPetakDitolak(teks::PetakPenuh, baris, kolom);
                    layar.TulisPesan(teks::PetakPenuh, WarnaTeksPutih);
                    layar.Tunda(1000);
                    if (!jaga.Berlaku()) return;
                    layar.TulisPesan(teks::GiliranPlayer, WarnaTeksHitam);
                    continue;
                }
                layar.TandaiPetak(baris, kolom);
                if (!jaga.Berlaku()) return;
                balikTerbaik = BalikKeping(g, baris, kolom, g.WarnaPlayer);
                if (balikTerbaik == 0) {
                    layar.CatatPetakDitolak(teks::SalahPetak, baris, kolom);
                    layar.TulisPesan(teks::SalahPetak, WarnaTeksPutih);
                    layar.Tunda(1000);
                    if (!jaga.Berlaku()) return;
                    layar.GambarBoard();
                    layar.TulisPesan(teks::GiliranPlayer, WarnaTeksHitam);
                    continue;
                }
                g.Petak[baris][kolom] = g.WarnaPlayer;
                layar.CatatLangkahPlayer(baris, kolom, balikTerbaik);
                layar.SalinBoardCom();
                layar.GambarBoard();
                break;
            }
            if (!CekAkhirTerjaga(g, layar, &jaga)) return;
            giliranKomputer = true;
            continue;
        }

        // Computer's turn.
        layar.TulisPesan(teks::GiliranMusuh, WarnaTeksHitam);
        InfoGiliranKomputer info;
        info.bobotMasuk = bobotTerbaik;
        info.barisPlayer = g.BarisPlayer;
        info.kolomPlayer = g.KolomPlayer;
        info.barisMusuh = g.BarisMusuh;
        info.kolomMusuh = g.KolomMusuh;
        AturBobot(g, bobotTerbaik);
        if (!PilihLangkah(g, bobotTerbaik, balikTerbaik, &jaga)) return;
        info.bobotTerbaik = bobotTerbaik;
        info.balikTerbaik = balikTerbaik;
        info.adaLangkah = bobotTerbaik >= 1;
        if (info.adaLangkah) AmbilAcak(g, acak);
        layar.CatatGiliranKomputer(g, info);

        if (!info.adaLangkah) {
            if (pemainBuntu) {
                akhirBuntu();
                return;
            }
            layar.CatatLewat(true);
            layar.TulisPesan(teks::Lewat, WarnaTeksPutih);
            layar.Tunda(2000);
            if (!jaga.Berlaku()) return;
            pemainBuntu = CekLangkah(g);
            if (pemainBuntu) {
                akhirBuntu();
                return;
            }
            giliranKomputer = false;
            continue;
        }

        layar.TandaiPetak(g.BarisMusuh, g.KolomMusuh);
        if (!jaga.Berlaku()) return;
        balikTerbaik = BalikKeping(g, g.BarisMusuh, g.KolomMusuh, g.WarnaMusuh);
        g.Petak[g.BarisMusuh][g.KolomMusuh] = g.WarnaMusuh;
        layar.SalinBoardCom();
        layar.GambarBoard();
        if (!CekAkhirTerjaga(g, layar, &jaga)) return;
        pemainBuntu = CekLangkah(g);
        if (!pemainBuntu) {
            giliranKomputer = false;
            continue;
        }
        layar.CatatLewat(false);
        layar.TulisPesan(teks::Dilewat, WarnaTeksPutih);
        layar.Tunda(2000);
        if (!jaga.Berlaku()) return;
    }
}

void MulaiPermainan(Permainan& g, Layar& layar, SumberAcak& acak, int pilihan) {
    if (pilihan == 1) {
        g.WarnaPlayer = WarnaPutih;
        g.WarnaMusuh = WarnaHitam;
    } else {
        g.WarnaPlayer = WarnaHitam;
        g.WarnaMusuh = WarnaPutih;
    }
    layar.SetelTombolPilihWarna(teks::Udahan);
    g.TandaBerhenti = false;
    JalankanPermainan(g, layar, acak);
}

void HentikanPermainan(Permainan& g, Layar& layar) {
    g.TandaBerhenti = true;
    SiapUlang(layar);
    layar.TulisPesan(teks::Udahan, WarnaTeksPutih);
}

} // namespace kavrisu
