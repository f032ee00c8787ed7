// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the core tests: positions written as eight row strings,
// the starting weight table, fixed random draws and a scripted screen.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "flow/permainan.h"
#include "opponent/lawan.h"
#include "rules/aturan.h"
#include "tests/acak_tetap.h"

namespace bantu {

using namespace kavrisu;

// Positions: eight strings for rows 1..8, one character per column:
// 'X' black, 'O' white, '.' empty.
inline i16 KodeSel(QChar ch) {
    if (ch == QLatin1Char('X')) return WarnaHitam;
    if (ch == QLatin1Char('O')) return WarnaPutih;
    return PetakKosong;
}

inline i16 KodeWarna(const QString& huruf) {
    return KodeSel(huruf.at(0));
}

inline void PasangPosisi(Permainan& g, const QStringList& baris) {
    QCOMPARE_EQ(baris.size(), 8);
    for (int r = 1; r <= 8; ++r) {
        QCOMPARE_EQ(baris[r - 1].size(), 8);
        for (int c = 1; c <= 8; ++c) g.papan.Petak[r][c] = KodeSel(baris[r - 1].at(c - 1));
    }
}

inline QStringList TulisPosisi(const Permainan& g) {
    QStringList hasil;
    for (int r = 1; r <= 8; ++r) {
        QString s;
        for (int c = 1; c <= 8; ++c) {
            const i16 v = g.papan.Petak[r][c];
            s += v == WarnaHitam   ? QLatin1Char('X')
                 : v == WarnaPutih ? QLatin1Char('O')
                                   : QLatin1Char('.');
        }
        hasil << s;
    }
    return hasil;
}

// The opening position as row strings.
inline QStringList PosisiAwal() {
    return {"........", "........", "........", "...XO...",
            "...OX...", "........", "........", "........"};
}

// The opening position with extra discs, e.g. {"X1,3", "O2,2"}.
inline QStringList PosisiAwalDengan(const QStringList& tambahan) {
    QStringList p = PosisiAwal();
    for (const QString& t : tambahan) {
        const QStringList rc = t.mid(1).split(QLatin1Char(','));
        p[rc[0].toInt() - 1][rc[1].toInt() - 1] = t.at(0);
    }
    return p;
}

// The starting weights, written out independently of the program's own table.
inline constexpr int BobotAwal[8][8] = {
    {30, 1, 20, 10, 10, 20, 1, 30}, {1, 1, 3, 3, 3, 3, 1, 1},       {20, 3, 5, 5, 5, 5, 3, 20},
    {10, 3, 5, 0, 0, 5, 3, 10},     {10, 3, 5, 0, 0, 5, 3, 10},     {20, 3, 5, 5, 5, 5, 3, 20},
    {1, 1, 3, 3, 3, 3, 1, 1},       {30, 1, 20, 10, 10, 20, 1, 30},
};

// Weights that differ from the starting table, "(r,c)=v" in row-major order;
// frame entries are listed too when they are not 0.
inline QString PerubahanBobot(const Permainan& g) {
    QStringList hasil;
    for (int r = 0; r <= 9; ++r) {
        for (int c = 0; c <= 9; ++c) {
            const bool main = r >= 1 && r <= 8 && c >= 1 && c <= 8;
            const int awal = main ? BobotAwal[r - 1][c - 1] : 0;
            if (g.komputer.BobotPetak[r][c] != awal)
                hasil
                    << QStringLiteral("(%1,%2)=%3").arg(r).arg(c).arg(g.komputer.BobotPetak[r][c]);
        }
    }
    return hasil.join(QLatin1Char(' '));
}

inline void IsiBobot(Permainan& g, i16 nilai) {
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) g.komputer.BobotPetak[r][c] = nilai;
}

// Squares as "r,c".
inline QString TeksPetak(int r, int c) {
    return QStringLiteral("%1,%2").arg(r).arg(c);
}

inline QStringList IsiDaftar(const Permainan& g) {
    QStringList hasil;
    for (int i = 0; i <= g.komputer.DaftarTerbaik.indeksAkhir; ++i)
        hasil << TeksPetak(g.komputer.DaftarTerbaik.baris[i], g.komputer.DaftarTerbaik.kolom[i]);
    return hasil;
}

using uji::AcakTetap;

inline QString Teks(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A screen that records every call in order and drives the turn driver the
// way the game screen does: pauses end at once, boxes are closed, and every
// wait for a click takes the next action of a script ("klik r,c",
// "titik x,y", "udahan", "baru", "kosong"). Triggers act inside a chosen call
// (quit, start a new game, set up a position right after the driver's
// MulaiPapan); like the events of the real window they run once the step
// that made the call is done, while the driver waits.
class LayarSkrip final : public Layar, public Pengamat {
public:
    explicit LayarSkrip(Permainan& game) : g(game) {}

    Permainan& g;
    std::optional<JalankanPermainan> mesin;
    QStringList log;                 // every screen call, "Serah" included
    std::deque<QString> skrip;       // "klik r,c", "titik x,y", "udahan", "baru", "kosong"
    std::function<void()> mulaiBaru; // what "baru" does, e.g. start another game
    std::function<void()> saatHabis; // runs when the script is exhausted
    bool kehabisan = false;
    std::uint32_t nomorPermainan = 0; // games started on this screen

    QString label;
    WarnaRgb warnaLabel = 0x123456;
    QString tombol;
    std::vector<HasilPermainan> hasil;

    struct Giliran {
        std::uint32_t nomor;
        InfoGiliranKomputer info;
        i16 balikDiPapan; // flips of the picked square on the board as the driver left it
        i16 warnaMusuh;
    };
    std::vector<Giliran> giliran;
    int jumlahPengamat = 0;

    static constexpr i16 Ukuran = 30;

    JalankanPermainan& Mesin(SumberAcak& acak) {
        if (!mesin) {
            mesin.emplace(g, acak);
            mesin->SetelPengamat(this);
        }
        return *mesin;
    }

    // Carries out one step: its calls, then its pause ("Tunda ms"; the
    // marker's pause belongs to "TandaiPetak"; the computer's turn is one
    // hand-over, "Serah"), then the triggers it set off.
    void Terap(const Keluaran& k) {
        Terapkan(k, *this);
        if (k.tunda == 0) {
            Catat(QStringLiteral("Serah"));
        } else if (k.tunda > 0 &&
                   !(k.jumlah > 0 && k.perintah.at(static_cast<std::size_t>(k.jumlah - 1)).jenis ==
                                         Perintah::Jenis::TandaiPetak)) {
            Catat(QStringLiteral("Tunda %1").arg(k.tunda));
        }
        JalankanPemicu();
    }

    void Klik(int baris, int kolom) {
        Terap(mesin->LepasMouseBoard((static_cast<float>(kolom) + 0.5F) * Ukuran,
                                     (static_cast<float>(baris) + 0.5F) * Ukuran, Ukuran));
    }

    void Udahan() { Terap(mesin->Udahan()); }

    void Jalankan(const QString& aksi) {
        const QStringList bagian = aksi.split(QLatin1Char(' '));
        if (bagian[0] == QLatin1String("klik")) {
            const QStringList rc = bagian[1].split(QLatin1Char(','));
            Klik(rc[0].toInt(), rc[1].toInt());
        } else if (bagian[0] == QLatin1String("titik")) {
            const QStringList xy = bagian[1].split(QLatin1Char(','));
            Terap(mesin->LepasMouseBoard(xy[0].toFloat(), xy[1].toFloat(), Ukuran));
        } else if (bagian[0] == QLatin1String("udahan")) {
            Udahan();
        } else if (bagian[0] == QLatin1String("baru")) {
            QVERIFY(mulaiBaru);
            mulaiBaru();
        } else {
            QCOMPARE(bagian[0], QLatin1String("kosong"));
        }
    }

    // Runs aksi once, after the n-th recorded call equal to panggilan.
    void Saat(const QString& panggilan, int ke, std::function<void()> aksi) {
        pemicu_.push_back({panggilan, ke, std::move(aksi)});
    }

    // The recorded calls without the hand-overs to the computer's turn.
    QStringList Jejak() const {
        QStringList j;
        for (const QString& s : log)
            if (s != QLatin1String("Serah")) j << s;
        return j;
    }

    // Plays until the driver rests, as the event loop would: a wait for a
    // click takes the next scripted action, pauses end, boxes are closed.
    // With hanyaKlik it stops once the driver leaves the wait for a click.
    void Putar(bool hanyaKlik = false) {
        if (berputar_) return; // a game started from inside goes on in this loop
        berputar_ = true;
        struct Penggerak {
            LayarSkrip& l;
            bool hanyaKlik;
            bool Berhenti(Tempat t) const {
                return hanyaKlik && t != Tempat::TungguKlik && t != Tempat::KotakBukanPetak;
            }
            void Klik() { l.JawabTunggu(); }
            void Terap(const Keluaran& k) { l.Terap(k); }
        };
        MainkanTanpaLayar(*mesin, Penggerak{*this, hanyaKlik});
        berputar_ = false;
    }

    // A wait for a click takes the next scripted action (after the triggers
    // set off by the wait itself, which may already have ended it).
    void JawabTunggu() {
        Catat(QStringLiteral("TungguPeristiwa"));
        JalankanPemicu();
        if (mesin->Posisi() != Tempat::TungguKlik) return;
        if (!skrip.empty()) {
            const QString aksi = skrip.front();
            skrip.pop_front();
            Jalankan(aksi);
        } else if (saatHabis) {
            saatHabis();
        } else {
            kehabisan = true;
            Udahan();
        }
    }

    void TulisPesan(std::string_view teks, WarnaRgb warna) override {
        label = Teks(teks);
        warnaLabel = warna;
        Catat(QStringLiteral("TulisPesan %1 %2")
                  .arg(label, warna == WarnaTeksHitam   ? QStringLiteral("hitam")
                              : warna == WarnaTeksPutih ? QStringLiteral("putih")
                                                        : QString::number(warna, 16)));
    }
    void GambarBoard() override { Catat(QStringLiteral("GambarBoard")); }
    void TandaiPetak(i16 baris, i16 kolom) override {
        Catat(QStringLiteral("TandaiPetak ") + TeksPetak(baris, kolom));
    }
    void SalinBoardCom() override { Catat(QStringLiteral("SalinBoardCom")); }
    void PesanBukanPetak() override { Catat(QStringLiteral("PesanBukanPetak")); }
    void KotakHasil(const HasilPermainan& h) override {
        hasil.push_back(h);
        Catat(QStringLiteral("KotakHasil ") + QString::fromStdString(h.judul));
    }
    void SetelTombolPilihWarna(std::string_view caption) override {
        tombol = Teks(caption);
        Catat(QStringLiteral("Tombol ") + tombol);
    }

    void CatatLangkahPlayer(i16, i16, i16) override { ++jumlahPengamat; }
    void CatatGiliranKomputer(const Permainan& game, const InfoGiliranKomputer& info) override {
        ++jumlahPengamat;
        const i16 balik = info.adaLangkah
                              ? HitungBalik(game.papan, game.komputer.BarisMusuh,
                                            game.komputer.KolomMusuh, game.papan.WarnaMusuh)
                              : i16{0};
        giliran.push_back({nomorPermainan, info, balik, game.papan.WarnaMusuh});
    }
    void CatatLewat(bool) override { ++jumlahPengamat; }
    void CatatPetakDitolak(std::string_view, i16, i16) override { ++jumlahPengamat; }
    void CatatAkhir(const Permainan&, const HasilPermainan&) override { ++jumlahPengamat; }

private:
    struct Pemicu {
        QString panggilan;
        int ke;
        std::function<void()> aksi;
    };
    std::vector<Pemicu> pemicu_;
    std::vector<std::function<void()>> siap_; // set off, waiting for the step to end
    bool berputar_ = false;

    void Catat(const QString& s) {
        log << s;
        for (std::size_t i = 0; i < pemicu_.size(); ++i) {
            if (pemicu_[i].panggilan != s || --pemicu_[i].ke != 0) continue;
            siap_.push_back(std::move(pemicu_[i].aksi));
            pemicu_.erase(pemicu_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    void JalankanPemicu() {
        while (!siap_.empty()) {
            auto aksi = std::move(siap_.front());
            siap_.erase(siap_.begin());
            aksi();
        }
    }
};

// Starts a game on the scripted screen as the colour command does after the
// dialog, and plays it until the driver rests. Called from inside a running
// game, it replaces that game and returns at once; the running loop goes on
// with the new one.
inline void MulaiPermainan(Permainan& /*g*/, LayarSkrip& layar, SumberAcak& acak, int pilihan) {
    JalankanPermainan& mesin = layar.Mesin(acak);
    ++layar.nomorPermainan;
    layar.Terap(mesin.Mulai(pilihan));
    layar.Putar();
}

// The quit branch after the player confirmed.
inline void HentikanPermainan(Permainan& /*g*/, LayarSkrip& layar) {
    layar.Udahan();
}

} // namespace bantu
