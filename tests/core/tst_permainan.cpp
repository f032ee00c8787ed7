// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The turn driver on a scripted screen, the click wait and its mouse-up
// mapping, and the game-end texts.
#include <QtTest>

#include <map>
#include <random>

#include "bantu.h"

using namespace kavrisu;
using namespace bantu;

namespace {

// Trace entries as LayarSkrip::Jejak lists them; the expected traces are built from these and
// compared as whole lists, so order and exact wording both count.
const QString TombolUdahan = QStringLiteral("Tombol Udahan");
const QString Gambar = QStringLiteral("GambarBoard");
const QString Salin = QStringLiteral("SalinBoardCom");
const QString Tunggu = QStringLiteral("TungguPeristiwa");
const QString GiliranPlayer = QStringLiteral("TulisPesan Giliran Player hitam");
const QString GiliranMusuh = QStringLiteral("TulisPesan Giliran Musuh hitam");
const QString TombolPilih = QStringLiteral("Tombol Pilih Warna");
const QString PesanUdahan = QStringLiteral("TulisPesan Udahan putih");

// Positions used by several tests.
// Computer black: (6,6) turns two, then the player (white) is stuck twice
// and the computer takes (3,5); after that nobody can move.
const QStringList PosisiDilewat = {"........", "........", "XXXO....", "........",
                                   "........", "..XOO...", "........", "........"};
// Player black takes (4,5); the computer then has no move, the player still
// has (6,5).
const QStringList PosisiLewat = {"........", "........", "........", "..XO....",
                                 "........", "XXXO....", "........", "........"};
// As above without the second group: after (4,5) nobody can move.
const QStringList PosisiLewatBuntu = {"........", "........", "........", "..XO....",
                                      "........", "........", "........", "........"};
// One empty square left, (8,8); black takes it by turning (8,7).
const QStringList PosisiSatuKosong = {"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
                                      "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXO."};

// Lays out a position (and a move count) right after the driver's MulaiPapan.
void PasangSetelahMulai(LayarSkrip& layar, const QStringList& posisi, int jumlahLangkah = 0) {
    // An empty list keeps the opening. The hook fires at the first GambarBoard, the driver's first
    // drawing after its MulaiPapan, so the position replaces the fresh board before anyone moves;
    // posisi and the count are captured by value because the hook runs after this function has
    // returned.
    if (posisi.isEmpty()) return;
    layar.Saat(Gambar, 1, [&layar, posisi, jumlahLangkah] {
        PasangPosisi(layar.g, posisi);
        layar.g.papan.JumlahLangkah = static_cast<i16>(jumlahLangkah);
    });
}

// Everything the driver could touch, as text.
QString Potret(const LayarSkrip& layar) {
    // Collects board, all 100 weights, every slot of the best-move list, window, move count,
    // colours, last moves, driver flags, game number and the screen's label, button and counters
    // into one string, so two snapshots are equal only if none of these changed.
    const Permainan& g = layar.g;
    QStringList s;
    s << TulisPosisi(g);
    QStringList bobot;
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c <= 9; ++c) bobot << QString::number(g.komputer.BobotPetak[r][c]);
    s << bobot.join(QLatin1Char(','));
    QStringList daftar;
    for (int i = 0; i < DaftarLangkah::Kapasitas; ++i)
        daftar << TeksPetak(g.komputer.DaftarTerbaik.baris[i], g.komputer.DaftarTerbaik.kolom[i]);
    s << daftar.join(QLatin1Char(' ')) << QString::number(g.komputer.DaftarTerbaik.indeksAkhir);
    s << QStringLiteral("jendela %1 %2 %3 %4 langkah %5")
             .arg(g.komputer.JendelaCari[0])
             .arg(g.komputer.JendelaCari[1])
             .arg(g.komputer.JendelaCari[2])
             .arg(g.komputer.JendelaCari[3])
             .arg(g.papan.JumlahLangkah);
    s << QStringLiteral("warna %1 %2 player %3 musuh %4 klik %5 berhenti %6 nomor %7")
             .arg(g.papan.WarnaPlayer)
             .arg(g.papan.WarnaMusuh)
             .arg(TeksPetak(g.komputer.BarisPlayer, g.komputer.KolomPlayer),
                  TeksPetak(g.komputer.BarisMusuh, g.komputer.KolomMusuh))
             .arg(layar.mesin->KlikDiterima())
             .arg(layar.mesin->TandaBerhenti())
             .arg(layar.nomorPermainan);
    s << QStringLiteral("label %1 %2 tombol %3 hasil %4 panggilan %5 pengamat %6")
             .arg(layar.label)
             .arg(layar.warnaLabel, 0, 16)
             .arg(layar.tombol)
             .arg(layar.hasil.size())
             .arg(layar.log.size())
             .arg(layar.jumlahPengamat);
    return s.join(QLatin1Char('\n'));
}

// A random legal square for the player, clicked through the mouse-up handler.
void KlikAcakSah(LayarSkrip& layar, std::mt19937& acak) {
    // Legal squares are the empty ones where HitungBalik finds at least one disc to turn for
    // WarnaPlayer, gathered row by row from (1,1).
    Permainan& g = layar.g;
    std::vector<std::pair<int, int>> sah;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            if (g.papan.Petak[r][c] == PetakKosong &&
                HitungBalik(g.papan, static_cast<i16>(r), static_cast<i16>(c),
                            g.papan.WarnaPlayer) > 0)
                sah.emplace_back(r, c);
    if (sah.empty()) {
        // The driver only waits when the player has a move.
        layar.kehabisan = true;
        // kehabisan stays set, and every test that installs this helper asserts it is false
        // afterwards, so a wait with no legal move fails the test.
        HentikanPermainan(g, layar);
        return;
    }
    // Picks an index uniformly from 0 to size-1; with three legal squares each has one chance in
    // three.
    const auto [r, c] = sah[std::uniform_int_distribution<std::size_t>(0, sah.size() - 1)(acak)];
    layar.Klik(r, c);
}

} // namespace

// Most slots run a game on a LayarSkrip and compare its recorded trace, board and result boxes
// with hand-written expectations.
class TestPermainan : public QObject {
    Q_OBJECT

private slots:
    void pesanPertama_data();
    void pesanPertama();
    void klikPemain_data();
    void klikPemain();
    void skenario_data();
    void skenario();
    void berhenti_data();
    void berhenti();
    void tumpangTindih_data();
    void tumpangTindih();
    void bobotTerbaikNolTiapPermainan();
    void permainanAcak();

    void tungguKlik_data();
    void tungguKlik();
    void lepasMouse_data();
    void lepasMouse();
    void lepasMouse_jauhDiLuar();
    void lepasMouse_tanpaTunggu();

    void hasil_data();
    void hasil();
    void cekAkhir_data();
    void cekAkhir();
};

// pilihan 1 makes the player white; 0, and also 7, make the player black, as the colour checks in
// pesanPertama confirm.
void TestPermainan::pesanPertama_data() {
    QTest::addColumn<int>("pilihan");
    QTest::addColumn<QStringList>("jejak");
    QTest::addColumn<QStringList>("posisi");

    const QStringList pemainHitam = {TombolUdahan, Gambar,      GiliranPlayer,
                                     Tunggu,       TombolPilih, PesanUdahan};
    QTest::newRow("pemain hitam mulai") << 0 << pemainHitam << PosisiAwal();
    QTest::newRow("pilihan lain berarti hitam") << 7 << pemainHitam << PosisiAwal();
    // With the player white the computer, black, opens: it takes (3,5) with the fixed generator,
    // marks it, copies and redraws the board, and only then does the player's first wait come.
    QTest::newRow("pemain putih: komputer mulai")
        << 1 << QStringList{TombolUdahan,  Gambar, GiliranMusuh, "TandaiPetak 3,5", Salin, Gambar,
                            GiliranPlayer, Tunggu, TombolPilih,  PesanUdahan}
        << PosisiAwalDengan({"X3,5", "X4,5"});
}

void TestPermainan::pesanPertama() {
    QFETCH(int, pilihan);
    QFETCH(QStringList, jejak);
    QFETCH(QStringList, posisi);

    Permainan g;
    LayarSkrip layar(g);
    // The only scripted action quits at the player's first wait, so each game stops right after
    // its opening.
    layar.skrip = {"udahan"};
    AcakTetap acak;
    MulaiPermainan(g, layar, acak, pilihan);

    QCOMPARE(layar.Jejak(), jejak);
    QCOMPARE(TulisPosisi(g), posisi);
    QCOMPARE(g.papan.WarnaPlayer, pilihan == 1 ? WarnaPutih : WarnaHitam);
    QCOMPARE(g.papan.WarnaMusuh, pilihan == 1 ? WarnaHitam : WarnaPutih);
    // The computer's turn runs from the event loop, once per turn.
    QCOMPARE(layar.log.count(QStringLiteral("Serah")), pilihan == 1 ? 1 : 0);
    QVERIFY(!layar.kehabisan);
}

void TestPermainan::klikPemain_data() {
    QTest::addColumn<QStringList>("skrip");
    QTest::addColumn<QStringList>("jejak");
    QTest::addColumn<QStringList>("posisi");

    // Every row starts with the same first wait and ends with the wait that takes the scripted
    // quit.
    const QStringList awal = {TombolUdahan, Gambar, GiliranPlayer, Tunggu};
    const QStringList akhir = {Tunggu, TombolPilih, PesanUdahan};

    // Clicking the occupied (4,4) gives a message and a one-second pause but no marker and no
    // redraw; then the player waits again.
    QTest::newRow("petak penuh: tanpa tanda, tanpa gambar ulang")
        << QStringList{"klik 4,4", "udahan"}
        << awal + QStringList{"TulisPesan Petak penuh! putih", "Tunda 1000", GiliranPlayer} + akhir
        << PosisiAwal();
    // (1,1) is empty but turns nothing, so it is marked, the message and pause follow, and the
    // board is redrawn before the next wait.
    QTest::newRow("salah petak: tanda, jeda, gambar ulang")
        << QStringList{"klik 1,1", "udahan"}
        << awal +
               QStringList{"TandaiPetak 1,1", "TulisPesan Salah petak! putih", "Tunda 1000", Gambar,
                           GiliranPlayer} +
               akhir
        << PosisiAwal();
    // Black (3,5) turns (4,5); white answers (3,4), the first of its three
    // tied squares, turning (4,4).
    QTest::newRow("bukan petak, lalu langkah sah")
        << QStringList{"titik 45,270", "kosong", "klik 3,5", "udahan"}
        << awal + QStringList{"PesanBukanPetak",
                              Tunggu,
                              Tunggu,
                              "TandaiPetak 3,5",
                              Salin,
                              Gambar,
                              GiliranMusuh,
                              "TandaiPetak 3,4",
                              Salin,
                              Gambar,
                              GiliranPlayer} +
               akhir
        << QStringList{"........", "........", "...OX...", "...OX...",
                       "...OX...", "........", "........", "........"};
}

// In the third row titik 45,270 falls on row 9 (270 / 30), outside the board, and is answered with
// PesanBukanPetak; kosong takes a wait with no click. Every row ends by quitting, so no result box
// may appear.
void TestPermainan::klikPemain() {
    QFETCH(QStringList, skrip);
    QFETCH(QStringList, jejak);
    QFETCH(QStringList, posisi);

    Permainan g;
    LayarSkrip layar(g);
    layar.skrip.assign(skrip.begin(), skrip.end());
    AcakTetap acak;
    MulaiPermainan(g, layar, acak, 0);

    QCOMPARE(layar.Jejak(), jejak);
    QCOMPARE(TulisPosisi(g), posisi);
    QVERIFY(!layar.kehabisan);
    QVERIFY(layar.hasil.empty());
}

// A row may lay out a position and move count after the driver's MulaiPapan; an empty teksHasil
// means the game must end without a result box.
void TestPermainan::skenario_data() {
    QTest::addColumn<int>("pilihan");
    QTest::addColumn<QStringList>("posisi");
    QTest::addColumn<int>("jumlahLangkah");
    QTest::addColumn<QStringList>("skrip");
    QTest::addColumn<QStringList>("jejak");
    QTest::addColumn<QString>("teksHasil");

    // From PosisiDilewat black has 4 discs and white 3; (6,6) turns (6,4) and (6,5), then (3,5)
    // turns (3,4), leaving black 9 and white 0. White has no move after either, hence Dilewat aja
    // twice; when black is stuck too the game ends without Lewat!.
    QTest::newRow("dilewat dua kali, lalu buntu tanpa Lewat!")
        << 1 << PosisiDilewat << 0 << QStringList{}
        << QStringList{TombolUdahan,
                       Gambar,
                       GiliranMusuh,
                       "TandaiPetak 6,6",
                       Salin,
                       Gambar,
                       "TulisPesan Dilewat aja putih",
                       "Tunda 2000",
                       GiliranMusuh,
                       "TandaiPetak 3,5",
                       Salin,
                       Gambar,
                       "TulisPesan Dilewat aja putih",
                       "Tunda 2000",
                       GiliranMusuh,
                       "KotakHasil Permainan Berakhir!",
                       "TulisPesan Musuh Menang! putih",
                       TombolPilih}
        << "Permainan Berakhir!\r\n\r\nJumlah petak aku 0 petak, dan dia 9.\r\n\r\nMusuh Menang!";
    // Black's (4,5) turns (4,4); white's only remaining disc, (6,4), closes no run, so the
    // computer passes with Lewat! and the player, who still has (6,5), moves again.
    QTest::newRow("Lewat!, lalu giliran pemain")
        << 0 << PosisiLewat << 0 << QStringList{"klik 4,5", "udahan"}
        << QStringList{TombolUdahan,
                       Gambar,
                       GiliranPlayer,
                       Tunggu,
                       "TandaiPetak 4,5",
                       Salin,
                       Gambar,
                       GiliranMusuh,
                       "TulisPesan Lewat! putih",
                       "Tunda 2000",
                       GiliranPlayer,
                       Tunggu,
                       TombolPilih,
                       PesanUdahan}
        << "";
    // After (4,5) white has no disc at all, so after Lewat! neither side can move and the box
    // reports 3 against 0.
    QTest::newRow("Lewat!, lalu pemain juga buntu")
        << 0 << PosisiLewatBuntu << 0 << QStringList{"klik 4,5"}
        << QStringList{TombolUdahan,
                       Gambar,
                       GiliranPlayer,
                       Tunggu,
                       "TandaiPetak 4,5",
                       Salin,
                       Gambar,
                       GiliranMusuh,
                       "TulisPesan Lewat! putih",
                       "Tunda 2000",
                       "KotakHasil Permainan Berakhir!",
                       "TulisPesan Player Menang ! putih",
                       TombolPilih}
        << "Permainan Berakhir!\r\n\r\nJumlah petak aku 3 petak, dan dia 0.\r\n\r\nPlayer Menang !";
    // A move count of 59 makes (8,8) the 60th move, which ends the game at once with the title
    // ending in a full stop instead of the stuck title with an exclamation mark; all 64 squares
    // end black.
    QTest::newRow("langkah ke-60 oleh pemain")
        << 0 << PosisiSatuKosong << 59 << QStringList{"klik 8,8"}
        << QStringList{TombolUdahan,
                       Gambar,
                       GiliranPlayer,
                       Tunggu,
                       "TandaiPetak 8,8",
                       Salin,
                       Gambar,
                       "KotakHasil Permainan Berakhir.",
                       "TulisPesan Player Menang ! putih",
                       TombolPilih}
        << "Permainan Berakhir.\r\n\r\nJumlah petak aku 64 petak, dan dia 0.\r\n\r\nPlayer Menang "
           "!";
    // The same ending when the computer, as black, makes the 60th move: the box counts 0 for the
    // player against 64.
    QTest::newRow("langkah ke-60 oleh komputer")
        << 1 << PosisiSatuKosong << 59 << QStringList{}
        << QStringList{TombolUdahan,
                       Gambar,
                       GiliranMusuh,
                       "TandaiPetak 8,8",
                       Salin,
                       Gambar,
                       "KotakHasil Permainan Berakhir.",
                       "TulisPesan Musuh Menang! putih",
                       TombolPilih}
        << "Permainan Berakhir.\r\n\r\nJumlah petak aku 0 petak, dan dia 64.\r\n\r\nMusuh Menang!";
}

// Every row must end stopped with the button set back to Pilih Warna; a row with a result text
// gets exactly one box, and the label shows that box's verdict in white.
void TestPermainan::skenario() {
    QFETCH(int, pilihan);
    QFETCH(QStringList, posisi);
    QFETCH(int, jumlahLangkah);
    QFETCH(QStringList, skrip);
    QFETCH(QStringList, jejak);
    QFETCH(QString, teksHasil);

    Permainan g;
    LayarSkrip layar(g);
    layar.skrip.assign(skrip.begin(), skrip.end());
    PasangSetelahMulai(layar, posisi, jumlahLangkah);
    AcakTetap acak;
    MulaiPermainan(g, layar, acak, pilihan);

    QCOMPARE(layar.Jejak(), jejak);
    QVERIFY(!layar.kehabisan);
    QVERIFY(layar.mesin->TandaBerhenti());
    QCOMPARE(layar.tombol, QStringLiteral("Pilih Warna"));
    if (teksHasil.isEmpty()) {
        QVERIFY(layar.hasil.empty());
        return;
    }
    QCOMPARE(layar.hasil.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(layar.hasil[0].teksKotak), teksHasil);
    QCOMPARE(layar.label, QString::fromStdString(layar.hasil[0].putusan));
    QCOMPARE(layar.warnaLabel, WarnaTeksPutih);
}

// A confirmed quit is noticed at the player's next wait; a computer turn
// under way is finished first. No result is shown.
void TestPermainan::berhenti_data() {
    QTest::addColumn<int>("pilihan");
    QTest::addColumn<QStringList>("skrip");
    QTest::addColumn<QString>("saat"); // the call inside which the player quits
    QTest::addColumn<int>("ke");       // ... at its n-th occurrence
    QTest::addColumn<QStringList>("jejak");

    // An empty saat means no hook: the quit comes from the scripted udahan at the first wait.
    QTest::newRow("saat menunggu klik")
        << 0 << QStringList{"udahan"} << "" << 0
        << QStringList{TombolUdahan, Gambar, GiliranPlayer, Tunggu, TombolPilih, PesanUdahan};
    // Quitting at the first Serah, inside the computer's opening scan: the button reset and Udahan
    // message come first in the trace, yet the scan's move (3,5) is still played and drawn, and no
    // wait follows.
    QTest::newRow("saat komputer memindai")
        << 1 << QStringList{} << "Serah" << 1
        << QStringList{TombolUdahan,      Gambar, GiliranMusuh, TombolPilih,  PesanUdahan,
                       "TandaiPetak 3,5", Salin,  Gambar,       GiliranPlayer};
    // Quitting during the Petak penuh! pause: the driver still writes the turn message afterwards
    // but waits no more.
    QTest::newRow("saat jeda Petak penuh!") << 0 << QStringList{"klik 4,4"} << "Tunda 1000" << 1
                                            << QStringList{TombolUdahan,
                                                           Gambar,
                                                           GiliranPlayer,
                                                           Tunggu,
                                                           "TulisPesan Petak penuh! putih",
                                                           "Tunda 1000",
                                                           TombolPilih,
                                                           PesanUdahan,
                                                           GiliranPlayer};
    // titik -1,50 maps to column -1, off the board; quitting while its box is open ends the run
    // without another wait.
    QTest::newRow("saat kotak Kamu gak milih petak!")
        << 0 << QStringList{"titik -1,50"} << "PesanBukanPetak" << 1
        << QStringList{TombolUdahan,      Gambar,      GiliranPlayer, Tunggu,
                       "PesanBukanPetak", TombolPilih, PesanUdahan};
}

void TestPermainan::berhenti() {
    QFETCH(int, pilihan);
    QFETCH(QStringList, skrip);
    QFETCH(QString, saat);
    QFETCH(int, ke);
    QFETCH(QStringList, jejak);

    Permainan g;
    LayarSkrip layar(g);
    layar.skrip.assign(skrip.begin(), skrip.end());
    // The hook calls HentikanPermainan from inside the named call, as if the quit were confirmed
    // at that moment.
    if (!saat.isEmpty()) layar.Saat(saat, ke, [&] { HentikanPermainan(g, layar); });
    AcakTetap acak;
    MulaiPermainan(g, layar, acak, pilihan);

    QCOMPARE(layar.Jejak(), jejak);
    QVERIFY(!layar.kehabisan);
    QVERIFY(layar.hasil.empty());
    QVERIFY(layar.mesin->TandaBerhenti());
    QCOMPARE(layar.tombol, QStringLiteral("Pilih Warna"));
    // In two of the hooked rows a turn message follows the Udahan message, so the label is checked
    // only for the quit at the wait.
    if (saat.isEmpty()) {
        QCOMPARE(layar.label, QStringLiteral("Udahan"));
        QCOMPARE(layar.warnaLabel, WarnaTeksPutih);
    }
}

// A game quit and replaced by a new one from inside one of its waits: the
// new game runs from a fresh board, and what the old game still had pending
// (its pause, its box) does nothing once it arrives.
void TestPermainan::tumpangTindih_data() {
    QTest::addColumn<int>("pilihan");
    QTest::addColumn<QStringList>("posisi");
    QTest::addColumn<int>("jumlahLangkah");
    QTest::addColumn<QStringList>("skrip");
    QTest::addColumn<QString>("saat");
    QTest::addColumn<int>("ke");

    const QStringList tanpa;
    QTest::newRow("pindaian komputer")
        << 0 << tanpa << 0 << QStringList{"klik 3,5"} << "Serah" << 1;
    QTest::newRow("tanda langkah pemain")
        << 0 << tanpa << 0 << QStringList{"klik 3,5"} << "TandaiPetak 3,5" << 1;
    QTest::newRow("tanda langkah komputer")
        << 0 << tanpa << 0 << QStringList{"klik 3,5"} << "TandaiPetak 3,4" << 1;
    QTest::newRow("jeda Petak penuh!")
        << 0 << tanpa << 0 << QStringList{"klik 4,4"} << "Tunda 1000" << 1;
    QTest::newRow("jeda Salah petak!")
        << 0 << tanpa << 0 << QStringList{"klik 1,1"} << "Tunda 1000" << 1;
    QTest::newRow("kotak Kamu gak milih petak!")
        << 0 << tanpa << 0 << QStringList{"titik 45,270"} << "PesanBukanPetak" << 1;
    QTest::newRow("menunggu klik") << 0 << tanpa << 0 << QStringList{"baru"} << "" << 0;
    QTest::newRow("jeda Lewat!") << 0 << PosisiLewat << 0 << QStringList{"klik 4,5"} << "Tunda 2000"
                                 << 1;
    // Only this row lets the computer move first, so its restart happens inside a Dilewat aja
    // pause of the old game.
    QTest::newRow("jeda Dilewat aja") << 1 << PosisiDilewat << 0 << tanpa << "Tunda 2000" << 1;
    QTest::newRow("kotak hasil langkah ke-60")
        << 0 << PosisiSatuKosong << 59 << QStringList{"klik 8,8"}
        << "KotakHasil Permainan Berakhir." << 1;
    QTest::newRow("kotak hasil buntu") << 0 << PosisiLewatBuntu << 0 << QStringList{"klik 4,5"}
                                       << "KotakHasil Permainan Berakhir!" << 1;
}

void TestPermainan::tumpangTindih() {
    QFETCH(int, pilihan);
    QFETCH(QStringList, posisi);
    QFETCH(int, jumlahLangkah);
    QFETCH(QStringList, skrip);
    QFETCH(QString, saat);
    QFETCH(int, ke);

    Permainan g;
    LayarSkrip layar(g);
    AcakTetap acak;
    layar.skrip.assign(skrip.begin(), skrip.end());
    PasangSetelahMulai(layar, posisi, jumlahLangkah);

    std::uint32_t nomorBaru = 0;
    int giliranBaru = -1;
    // Stands for the player quitting and choosing white at once; giliranBaru is the size of
    // layar.giliran before the new game, which is the index its first computer turn takes.
    layar.mulaiBaru = [&] {
        // The player quits and starts again at once, as white: the computer
        // moves, then the player quits the new game at its first wait.
        HentikanPermainan(g, layar);
        layar.skrip = {"udahan"};
        giliranBaru = static_cast<int>(layar.giliran.size());
        MulaiPermainan(g, layar, acak, 1);
        nomorBaru = layar.nomorPermainan;
    };
    if (!saat.isEmpty()) layar.Saat(saat, ke, [&] { layar.mulaiBaru(); });
    MulaiPermainan(g, layar, acak, pilihan);

    QVERIFY2(nomorBaru != 0, "the new game never started");
    // The old game's timer and box answers arriving late change nothing.
    const QString sesudahBaru = Potret(layar);
    // The old game's pause end and box close arrive after the new game has stopped; Potret must
    // stay identical, so neither may act on the new game's state.
    layar.Terap(layar.mesin->TundaSelesai());
    layar.Terap(layar.mesin->KotakDitutup());
    QCOMPARE(Potret(layar), sesudahBaru);
    QVERIFY(!layar.kehabisan);
    // The new game ran normally: the computer moved first from a fresh board.
    QCOMPARE(nomorBaru, 2U);
    QCOMPARE(layar.giliran.at(static_cast<std::size_t>(giliranBaru)).nomor, 2U);
    QCOMPARE(layar.giliran.at(static_cast<std::size_t>(giliranBaru)).info.bobotMasuk, i16{0});
    // The new game began on a fresh board: black's (3,5) turned (4,5) and nothing of the old
    // position is left.
    QCOMPARE(TulisPosisi(g), PosisiAwalDengan({"X3,5", "X4,5"}));
    // The new game was quit at its first wait, so Udahan is the last label.
    QCOMPARE(layar.label, QStringLiteral("Udahan"));
}

// Every game starts with BobotTerbaik 0, also after earlier games on the same
// data and for a game started from inside another; within a game
// each computer turn gets the previous turn's best weight.
void TestPermainan::bobotTerbaikNolTiapPermainan() {
    Permainan g;
    LayarSkrip layar(g);
    std::mt19937 klik(7);
    // Once the script is empty each wait gets a random legal click, so games play through to their
    // end.
    layar.saatHabis = [&] { KlikAcakSah(layar, klik); };
    Pembangkit acak(11);

    MulaiPermainan(g, layar, acak, 1);
    MulaiPermainan(g, layar, acak, 0);
    // The third game is replaced during the scan of a later computer turn.
    layar.Saat(QStringLiteral("Serah"), 4, [&] {
        HentikanPermainan(g, layar);
        MulaiPermainan(g, layar, acak, 0);
    });
    MulaiPermainan(g, layar, acak, 1);
    QVERIFY(!layar.kehabisan);
    // Games 1 and 2 run through and game 3, player white, is replaced by game 4, so four numbers
    // are used.
    QCOMPARE(layar.nomorPermainan, 4U);

    // Computer turns grouped by game number, in the order they were recorded.
    std::map<std::uint32_t, std::vector<const LayarSkrip::Giliran*>> perPermainan;
    for (const auto& gl : layar.giliran) perPermainan[gl.nomor].push_back(&gl);
    QCOMPARE(perPermainan.size(), std::size_t{4});
    bool bobotDibawa = false;
    for (const auto& [nomor, daftar] : perPermainan) {
        // At least two turns per game are needed for the carry-over check to test anything.
        QVERIFY2(daftar.size() >= 2, qPrintable(QString::number(nomor)));
        QCOMPARE(daftar.front()->info.bobotMasuk, i16{0});
        for (std::size_t i = 1; i < daftar.size(); ++i) {
            // Within a game each turn's input weight is the best weight chosen on the turn before.
            QCOMPARE(daftar[i]->info.bobotMasuk, daftar[i - 1]->info.bobotTerbaik);
            bobotDibawa = bobotDibawa || daftar[i]->info.bobotMasuk > 0;
        }
    }
    // At least one carried weight must be above 0; otherwise the equality could hold with zeros
    // only.
    QVERIFY(bobotDibawa);
}

// Whole games with random legal clicks: every game ends with one result box,
// the texts match the board, and nothing follows the result.
void TestPermainan::permainanAcak() {
    // One click generator for all games plus a driver generator seeded n + 1 per game give 200
    // different but repeatable games; n % 2 alternates the player's colour.
    std::mt19937 klik(2024);
    int enamPuluh = 0;
    int buntu = 0;
    for (int n = 0; n < 200; ++n) {
        Permainan g;
        LayarSkrip layar(g);
        layar.saatHabis = [&] { KlikAcakSah(layar, klik); };
        Pembangkit acak(static_cast<std::uint64_t>(n) + 1);
        MulaiPermainan(g, layar, acak, n % 2);

        const QString ctx = QStringLiteral("permainan %1").arg(n);
        QVERIFY2(!layar.kehabisan, qPrintable(ctx));
        QVERIFY2(layar.hasil.size() == 1, qPrintable(ctx));
        const HasilPermainan& h = layar.hasil[0];
        const QStringList jejak = layar.Jejak();
        const qsizetype iKotak =
            jejak.indexOf(QStringLiteral("KotakHasil ") + QString::fromStdString(h.judul));
        // After the result box the trace must hold exactly the verdict message and the button
        // reset.
        QCOMPARE(jejak.mid(iKotak + 1),
                 (QStringList{
                     QStringLiteral("TulisPesan %1 putih").arg(QString::fromStdString(h.putusan)),
                     TombolPilih}));
        // Random clicks are always legal, so neither error message may appear.
        QVERIFY(!jejak.contains(QStringLiteral("TulisPesan Salah petak! putih")));
        QVERIFY(!jejak.contains(QStringLiteral("TulisPesan Petak penuh! putih")));

        int aku = 0, dia = 0, kosong = 0;
        for (int r = 1; r <= 8; ++r) {
            for (int c = 1; c <= 8; ++c) {
                aku += g.papan.Petak[r][c] == g.papan.WarnaPlayer;
                dia += g.papan.Petak[r][c] == g.papan.WarnaMusuh;
                kosong += g.papan.Petak[r][c] == PetakKosong;
            }
        }
        QCOMPARE(h.aku, aku);
        QCOMPARE(h.dia, dia);
        // The opening has four discs and each move fills one square, so after k moves 60 - k
        // squares are empty, e.g. 45 moves leave 15.
        QCOMPARE(int{g.papan.JumlahLangkah}, 60 - kosong);
        // Each move, by either side, logs exactly one SalinBoardCom.
        QCOMPARE(int{g.papan.JumlahLangkah}, int(jejak.count(Salin)));
        // LangkahMaksimum gives the full-stop title; any earlier end must be a stuck board with
        // the exclamation title.
        if (g.papan.JumlahLangkah == LangkahMaksimum) {
            ++enamPuluh;
            QCOMPARE(h.judul, std::string("Permainan Berakhir."));
        } else {
            ++buntu;
            QCOMPARE(h.judul, std::string("Permainan Berakhir!"));
            QCOMPARE(CekLangkah(g.papan), HasilCek::Buntu);
        }

        // Every computer move turns what the scan promised.
        QVERIFY(!layar.giliran.empty());
        // The first computer turn of a game starts with input weight 0.
        QCOMPARE(layar.giliran.front().info.bobotMasuk, i16{0});
        for (const auto& gl : layar.giliran) {
            // Turns where the computer had no move are skipped; for the rest the best weight and
            // flip count are at least 1, and the discs actually turned equal the count the scan
            // chose.
            if (!gl.info.adaLangkah) continue;
            QVERIFY(gl.info.bobotTerbaik >= 1);
            QVERIFY(gl.info.balikTerbaik >= 1);
            QCOMPARE(gl.balikDiPapan, gl.info.balikTerbaik);
        }
    }
    // Both endings occur.
    QVERIFY(enamPuluh > 0);
    QVERIFY(buntu > 0);
}

// petak is BarisPlayer and KolomPlayer as row,column when the wait returns; 0,0 means no square
// was taken.
void TestPermainan::tungguKlik_data() {
    QTest::addColumn<QStringList>("skrip");
    QTest::addColumn<bool>("berhenti"); // TandaBerhenti on return
    QTest::addColumn<QString>("petak"); // BarisPlayer, KolomPlayer on return
    QTest::addColumn<int>("pesan");     // "Kamu gak milih petak!" boxes

    // With 30-pixel squares, (239.9, 30) is column 7, row 1.
    QTest::newRow("langsung sah") << QStringList{"titik 239.9,30"} << false << "1,7" << 0;
    // (45, 270) is row 9, off the board, so the box appears once and the next point is taken.
    QTest::newRow("baris 9 ditolak")
        << QStringList{"titik 45,270", "titik 239.9,30"} << false << "1,7" << 1;
    QTest::newRow("X negatif ditolak")
        << QStringList{"titik -1,50", "kosong", "titik 75,237"} << false << "7,2" << 1;
    // (10, 10) is row and column 0, the frame band, and is refused; (269.9, 269.9) is (8,8).
    QTest::newRow("pita koordinat ditolak")
        << QStringList{"titik 10,10", "titik 269.9,269.9"} << false << "8,8" << 1;
    // (270, 100) is column 9 and (100, 0) row 0, both refused, before (31, 31) gives (1,1).
    QTest::newRow("dua kali ditolak")
        << QStringList{"titik 270,100", "titik 100,0", "titik 31,31"} << false << "1,1" << 2;
    // The wait accepts an occupied square; the click stands as given.
    QTest::newRow("petak terisi diterima") << QStringList{"klik 4,4"} << false << "4,4" << 0;
    QTest::newRow("berhenti tanpa klik") << QStringList{"kosong", "udahan"} << true << "0,0" << 0;
}

// BarisPlayer and KolomPlayer start at 5,6, so a wait that did not reset them to 0,0 would be
// counted in tungguSalah.
void TestPermainan::tungguKlik() {
    QFETCH(QStringList, skrip);
    QFETCH(bool, berhenti);
    QFETCH(QString, petak);
    QFETCH(int, pesan);

    Permainan g;
    MulaiPapan(g);
    g.komputer.BarisPlayer = 5;
    g.komputer.KolomPlayer = 6;
    LayarSkrip layar(g);
    AcakTetap acak;
    JalankanPermainan& mesin = layar.Mesin(acak);
    layar.skrip.assign(skrip.begin(), skrip.end());
    // Every wait starts from 0, 0 with a click awaited.
    int tungguSalah = 0;
    for (int i = 1; i <= skrip.size(); ++i) {
        // One hook per scripted action; each counts a wait that starts with a non-zero square or
        // without a click being awaited.
        layar.Saat(Tunggu, 1, [&] {
            tungguSalah +=
                g.komputer.BarisPlayer != 0 || g.komputer.KolomPlayer != 0 || !mesin.KlikDiterima();
        });
    }

    layar.Terap(mesin.Mulai(0)); // the player (black) waits for a click
    layar.Putar(true);
    QCOMPARE(mesin.TandaBerhenti(), berhenti);
    QCOMPARE(TeksPetak(g.komputer.BarisPlayer, g.komputer.KolomPlayer), petak);
    QCOMPARE(layar.log.count(QStringLiteral("PesanBukanPetak")), pesan);
    QCOMPARE(tungguSalah, 0);
    // One wait per scripted action, no more.
    QVERIFY(layar.skrip.empty());
    // Exactly one wait per scripted action: a refused point starts a new wait rather than ending
    // the loop.
    QCOMPARE(layar.log.count(Tunggu), skrip.size());
    QVERIFY(!layar.kehabisan);
}

// Expected column is floor(x / ukuran) and row floor(y / ukuran), rounding down also below zero.
void TestPermainan::lepasMouse_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("ukuran");
    QTest::addColumn<int>("kolom");
    QTest::addColumn<int>("baris");

    // 75 / 30 = 2.5 gives column 2, 237 / 30 = 7.9 gives row 7.
    QTest::newRow("(2.5, 7.9) petak") << 75.0F << 237.0F << 30 << 2 << 7;
    QTest::newRow("(45, 270)") << 45.0F << 270.0F << 30 << 1 << 9;
    QTest::newRow("(239.9, 30)") << 239.9F << 30.0F << 30 << 7 << 1;
    // -1 / 30 rounds down to -1, not towards 0.
    QTest::newRow("X = -1 turun ke -1") << -1.0F << 50.0F << 30 << -1 << 1;
    QTest::newRow("Y sedikit di bawah 0") << 50.0F << -0.01F << 30 << 1 << -1;
    // -30 / 30 is exactly -1; -30.5 / 30 is about -1.02 and rounds down to -2.
    QTest::newRow("-30 dan -30.5") << -30.0F << -30.5F << 30 << -1 << -2;
    // 29.99 and 59.99 stay just under the borders at 30 and 60.
    QTest::newRow("tepat di bawah batas") << 29.99F << 59.99F << 30 << 0 << 1;
    // With 40-pixel squares, 85 / 40 = 2.1 gives column 2 and 39.9 / 40 row 0.
    QTest::newRow("petak 40") << 85.0F << 39.9F << 40 << 2 << 0;
}

void TestPermainan::lepasMouse() {
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, ukuran);
    QFETCH(int, kolom);
    QFETCH(int, baris);

    Permainan g;
    MulaiPapan(g);
    AcakTetap acak;
    JalankanPermainan mesin(g, acak);
    mesin.Mulai(0);
    mesin.LepasMouseBoard(x, y, static_cast<i16>(ukuran));
    QCOMPARE(int{g.komputer.KolomPlayer}, kolom);
    QCOMPARE(int{g.komputer.BarisPlayer}, baris);
    // The click is used up: none is awaited after the mouse-up.
    QVERIFY(!mesin.KlikDiterima());
}

// Quotients such as 1e6 / 30, about 33333, and 1e9 / 30 lie beyond the i16 range, yet the square
// must still come out off the board.
void TestPermainan::lepasMouse_jauhDiLuar() {
    for (const auto& [x, y] :
         {std::pair{1.0e6F, 40.0F}, std::pair{40.0F, -1.0e6F}, std::pair{-1.0e9F, 1.0e9F}}) {
        i16 baris = 0;
        i16 kolom = 0;
        PetakDariTitik(x, y, 30, baris, kolom);
        QVERIFY(DiLuarPapan(baris, kolom));
    }
}

// Without Mulai no click is awaited, so a mouse-up produces no output and leaves the stored square
// as it was.
void TestPermainan::lepasMouse_tanpaTunggu() {
    Permainan g;
    g.komputer.BarisPlayer = 3;
    g.komputer.KolomPlayer = 4;
    AcakTetap acak;
    JalankanPermainan mesin(g, acak);
    const Keluaran k = mesin.LepasMouseBoard(200.0F, 200.0F, 30);
    QCOMPARE(k.jumlah, 0);
    QCOMPARE(g.komputer.BarisPlayer, i16{3});
    QCOMPARE(g.komputer.KolomPlayer, i16{4});
    QVERIFY(!mesin.KlikDiterima());
}

// dia is the computer's disc count and aku the player's; the title is passed in, while the verdict
// and box text follow from the counts.
void TestPermainan::hasil_data() {
    QTest::addColumn<QString>("musuh");
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("aku");
    QTest::addColumn<QString>("judul");
    QTest::addColumn<QString>("putusan");
    QTest::addColumn<QString>("teks");

    const QString akhir60 = QStringLiteral("Permainan Berakhir.");
    const QString buntu = QStringLiteral("Permainan Berakhir!");
    QTest::newRow("penuh, komputer 30") << "X" << 30 << 34 << akhir60 << "Player Menang !"
                                        << "Permainan Berakhir.\r\n\r\nJumlah petak aku 34 petak, "
                                           "dan dia 30.\r\n\r\nPlayer Menang !";
    QTest::newRow("penuh, komputer putih 30") << "O" << 30 << 34 << akhir60 << "Player Menang !"
                                              << "Permainan Berakhir.\r\n\r\nJumlah petak aku 34 "
                                                 "petak, dan dia 30.\r\n\r\nPlayer Menang !";
    // Equal counts give the DRAW line in place of the counts.
    QTest::newRow("penuh, 32 sama")
        << "X" << 32 << 32 << akhir60 << "Tidak ada pilihan lain"
        << "Permainan Berakhir.\r\n\r\nDRAW, keduanya memiliki jumlah petak yang "
           "sama.\r\n\r\nTidak ada pilihan lain";
    QTest::newRow("penuh, komputer 40")
        << "O" << 40 << 24 << akhir60 << "Musuh Menang!"
        << "Permainan Berakhir.\r\n\r\nJumlah petak aku 24 petak, dan dia 40.\r\n\r\nMusuh Menang!";
    // Empty squares count for nobody.
    QTest::newRow("buntu, 15 lawan 20, 29 kosong")
        << "X" << 20 << 15 << buntu << "Musuh Menang!"
        << "Permainan Berakhir!\r\n\r\nJumlah petak aku 15 petak, dan dia 20.\r\n\r\nMusuh Menang!";
    // A tie also holds with 44 squares empty.
    QTest::newRow("buntu, sama dengan petak kosong")
        << "O" << 10 << 10 << buntu << "Tidak ada pilihan lain"
        << "Permainan Berakhir!\r\n\r\nDRAW, keduanya memiliki jumlah petak yang "
           "sama.\r\n\r\nTidak ada pilihan lain";
    QTest::newRow("buntu, komputer tanpa keping")
        << "X" << 0 << 3 << buntu << "Player Menang !"
        << "Permainan Berakhir!\r\n\r\nJumlah petak aku 3 petak, dan dia 0.\r\n\r\nPlayer Menang !";
}

// Fills squares row by row: with dia 30 and aku 34 the computer's discs take (1,1) to (4,6) and
// the player's the 34 squares after.
void TestPermainan::hasil() {
    QFETCH(QString, musuh);
    QFETCH(int, dia);
    QFETCH(int, aku);
    QFETCH(QString, judul);
    QFETCH(QString, putusan);
    QFETCH(QString, teks);

    Permainan g;
    MulaiPapan(g);
    g.papan.WarnaMusuh = KodeWarna(musuh);
    g.papan.WarnaPlayer = Lawan(g.papan.WarnaMusuh);
    // Row by row: the computer's discs, then the player's, then empty squares.
    for (int i = 0; i < 64; ++i) {
        g.papan.Petak[i / 8 + 1][i % 8 + 1] = i < dia         ? g.papan.WarnaMusuh
                                              : i < dia + aku ? g.papan.WarnaPlayer
                                                              : PetakKosong;
    }

    const HasilPermainan h = HitungHasil(g, judul.toStdString());
    QCOMPARE(h.aku, aku);
    QCOMPARE(h.dia, dia);
    QCOMPARE(QString::fromStdString(h.judul), judul);
    QCOMPARE(QString::fromStdString(h.putusan), putusan);
    QCOMPARE(QString::fromStdString(h.teksKotak), teks);
}

// sebelum is the move count before the player's click at (3,5).
void TestPermainan::cekAkhir_data() {
    QTest::addColumn<int>("sebelum");
    QTest::addColumn<bool>("lanjut");
    QTest::addColumn<QStringList>("jejak");

    // The move marks, copies and redraws; what follows depends on whether that was the 60th move.
    const QStringList langkah{"TandaiPetak 3,5", "SalinBoardCom", "GambarBoard"};
    QTest::newRow("langkah pertama")
        << 0 << true << langkah + QStringList{"TulisPesan Giliran Musuh hitam"};
    QTest::newRow("langkah ke-59")
        << 58 << true << langkah + QStringList{"TulisPesan Giliran Musuh hitam"};
    // The result box stops the game; closing it shows the verdict in white
    // and sets the button back.
    QTest::newRow("langkah ke-60")
        << 59 << false
        << langkah + QStringList{"KotakHasil Permainan Berakhir.",
                                 "TulisPesan Player Menang ! putih", TombolPilih};
}

// The player's move is counted; the 60th ends the game.
void TestPermainan::cekAkhir() {
    QFETCH(int, sebelum);
    QFETCH(bool, lanjut);
    QFETCH(QStringList, jejak);

    Permainan g;
    LayarSkrip layar(g);
    AcakTetap acak;
    JalankanPermainan& mesin = layar.Mesin(acak);
    layar.Terap(mesin.Mulai(0)); // the player (black) waits for a click
    g.papan.JumlahLangkah = static_cast<i16>(sebelum);
    // Clearing the log makes the trace start at the click.
    layar.log.clear();
    layar.Klik(3, 5);                  // legal for black: turns 4,5
    layar.Terap(mesin.TundaSelesai()); // the marker's pause ends: the move
    QCOMPARE(int{g.papan.JumlahLangkah}, sebelum + 1);
    // Below 60 the computer's turn comes next; at 60 the driver stops on the result box.
    QCOMPARE(mesin.Posisi(), lanjut ? Tempat::GiliranKomputer : Tempat::KotakHasil);
    QCOMPARE(mesin.TandaBerhenti(), !lanjut);
    if (!lanjut) {
        // Closing the box leaves the driver idle with the quit button off; the counts 4 and 1 are
        // the opening after black's (3,5) turned (4,5).
        layar.Terap(mesin.KotakDitutup());
        QCOMPARE(mesin.Posisi(), Tempat::Diam);
        QVERIFY(!mesin.TombolUdahan());
        QCOMPARE(QString::fromStdString(layar.hasil.at(0).teksKotak),
                 QStringLiteral("Permainan Berakhir.\r\n\r\nJumlah petak aku 4 petak, dan dia "
                                "1.\r\n\r\nPlayer Menang !"));
    }
    QCOMPARE(layar.Jejak(), jejak);
}

QTEST_APPLESS_MAIN(TestPermainan)
#include "tst_permainan.moc"
