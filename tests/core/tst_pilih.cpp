// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's move choice: window widening, the greedy pass with its tie
// list, and the random pick among tied squares.
#include <QtTest>

#include <cmath>

#include "bantu.h"

using namespace kavrisu;
using namespace bantu;

namespace {

// Weight overrides: "semua=v" sets every playing square, "(r,c)=v" one square.
void TimpaBobot(Permainan& g, const QString& bobot) {
    // Splits the override text on spaces, so an empty string changes nothing and the weights stay
    // as MulaiPapan left them; later parts overwrite earlier ones.
    for (const QString& bagian : bobot.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList kv = bagian.split(QLatin1Char('='));
        // The value is parsed as int and narrowed to i16 without a range check.
        const auto nilai = static_cast<i16>(kv[1].toInt());
        if (kv[0] == QLatin1String("semua")) {
            IsiBobot(g, nilai);
            continue;
        }
        // Drops the first and last characters, the parentheses, then splits "r,c"; the two numbers
        // index BobotPetak directly, so "(3,4)" writes BobotPetak[3][4].
        const QStringList rc = kv[0].mid(1, kv[0].size() - 2).split(QLatin1Char(','));
        g.komputer.BobotPetak[rc[0].toInt()][rc[1].toInt()] = nilai;
    }
}

// Lists the window bounds in the same top, left, bottom, right order as the jendela column, so the
// expected text compares directly, e.g. "2,2,7,7".
QString Jendela(const Permainan& g) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(g.komputer.JendelaCari[SisiAtas])
        .arg(g.komputer.JendelaCari[SisiKiri])
        .arg(g.komputer.JendelaCari[SisiBawah])
        .arg(g.komputer.JendelaCari[SisiKanan]);
}

// A tie list left over from an earlier pass.
void IsiDaftarLama(Permainan& g) {
    // indeksAkhir is the last used index, so 2 means three entries. A pass that finds no move
    // should leave these entries in place, which the DaftarLama rows check.
    g.komputer.DaftarTerbaik.indeksAkhir = 2;
    const i16 baris[3] = {7, 8, 1};
    const i16 kolom[3] = {7, 8, 1};
    for (int i = 0; i < 3; ++i) {
        g.komputer.DaftarTerbaik.baris[i] = baris[i];
        g.komputer.DaftarTerbaik.kolom[i] = kolom[i];
    }
}
// The text form of the three entries IsiDaftarLama writes, in the same order.
const QStringList DaftarLama = {"7,7", "8,8", "1,1"};

// Ten legal squares for black, each turning one disc.
const QStringList SepuluhSeri = {"........", "........", "..O.XO..", ".XXX.XXX",
                                 ".XXX....", "..OX....", "........", "........"};
// Twelve of them.
const QStringList DuaBelasSeri = {"........", "........", "..OXXO..", ".XXXXXX.",
                                  ".XXX....", "..OX....", "........", "........"};

} // namespace

class TestPilih : public QObject {
    Q_OBJECT

private slots:
    void pilihLangkah_data();
    void pilihLangkah();
    void pelebaranJendela_data();
    void pelebaranJendela();
    void pelebaranJendela_tidakMenyempit();
    void ambilAcak_pembukaan_data();
    void ambilAcak_pembukaan();
    void ambilAcak_banyakSeri_data();
    void ambilAcak_banyakSeri();
};

// Each row gives a board, the colour that moves (stored as WarnaMusuh), weight overrides, the
// expected tie list in list order, and the best weight and flip count PilihLangkah reports.
void TestPilih::pilihLangkah_data() {
    QTest::addColumn<QStringList>("posisi");
    QTest::addColumn<QString>("musuh");
    QTest::addColumn<QString>("bobot");
    QTest::addColumn<QStringList>("daftar");
    QTest::addColumn<int>("bobotTerbaik");
    QTest::addColumn<int>("balikTerbaik");

    // At the opening, default weights give all four legal squares weight 5 and one flip each, so
    // all four tie.
    QTest::newRow("pembukaan, komputer hitam")
        << PosisiAwal() << "X"
        << "" << QStringList{"3,5", "4,6", "5,3", "6,4"} << 5 << 1;
    QTest::newRow("pembukaan, komputer putih")
        << PosisiAwal() << "O"
        << "" << QStringList{"3,4", "4,3", "5,6", "6,5"} << 5 << 1;

    // (3,4) turns 1 disc, (6,8) turns 6; column 8 is open through (6,7).
    const QStringList duaLangkah = {"........", "........", ".XO.....", "........",
                                    "........", "XOOOOOO.", "........", "........"};
    // Weight is compared before flip count: (3,4) with weight 20 and one flip beats (6,8) with
    // weight 5 and six flips.
    QTest::newRow("bobot sebelum jumlah") << duaLangkah << "X"
                                          << "(3,4)=20 (6,8)=5" << QStringList{"3,4"} << 20 << 1;
    // A lighter square found after the current best is skipped even though it turns more discs.
    QTest::newRow("petak lebih ringan dilewati")
        << duaLangkah << "X"
        << "(3,4)=20 (6,8)=10" << QStringList{"3,4"} << 20 << 1;
    // A heavier square found later replaces the list, and its flip count of 6 is reported.
    QTest::newRow("petak lebih berat belakangan")
        << duaLangkah << "X"
        << "(3,4)=5 (6,8)=20" << QStringList{"6,8"} << 20 << 6;

    // (2,4) turns 1, (4,6) and (6,6) turn 3 each, all of weight 5.
    const QStringList tigaLangkah = {"........", ".XO.....", "........", ".XOOO...",
                                     "........", ".XOOO...", "........", "........"};
    // With equal weight 5, the three-flip squares displace the one-flip square, and the two that
    // tie on 3 are both kept.
    QTest::newRow("jumlah pada bobot sama") << tigaLangkah << "X"
                                            << "(2,4)=5" << QStringList{"4,6", "6,6"} << 5 << 3;
    // A best weight of 0 still produces a list, so zero-weight squares are candidates.
    QTest::newRow("hanya petak berbobot 0") << tigaLangkah << "X"
                                            << "semua=0" << QStringList{"4,6", "6,6"} << 0 << 3;

    QTest::newRow("sepuluh seri") << SepuluhSeri << "X"
                                  << "semua=5" << QStringList{"2,2", "2,3", "2,4", "2,5", "2,6",
                                                              "3,7", "6,2", "7,2", "7,3", "7,4"}
                                  << 5 << 1;
    // Twelve ties are all recorded, so DaftarLangkah holds at least twelve entries.
    QTest::newRow("dua belas seri, semua tercatat")
        << DuaBelasSeri << "X"
        << "semua=5" << QStringList{"2,2", "2,3", "2,4", "2,5", "2,6", "2,7",
                                    "3,2", "3,7", "6,2", "7,2", "7,3", "7,4"}
        << 5 << 1;

    // The disc on (2,4) opens row 1 in the same call.
    QTest::newRow("baris 1 terbuka pada panggilan yang sama")
        << QStringList{"........", "...O....", "...X....", "........",
                       "........", "........", "........", "........"}
        << "X"
        << "" << QStringList{"1,4"} << 10 << 1;
    // (1,1) would turn (2,1), but row 1 is still closed although column 1 is open.
    QTest::newRow("langkah sah di luar jendela")
        << QStringList{"........", "O.......", "X.......", "........",
                       ".X......", "........", "........", "........"}
        << "X"
        << "" << DaftarLama << 0 << 0;
    // An expected list equal to DaftarLama means the call found no move inside the window and left
    // the earlier list as it was. The previous row relies on (2,1) opening nothing, as in the
    // window rows.
    QTest::newRow("tanpa langkah sah")
        << QStringList{"........", "........", "...XX...", "...XX...",
                       "........", "........", "........", "........"}
        << "X"
        << "" << DaftarLama << 0 << 0;
}

void TestPilih::pilihLangkah() {
    QFETCH(QStringList, posisi);
    QFETCH(QString, musuh);
    QFETCH(QString, bobot);
    QFETCH(QStringList, daftar);
    QFETCH(int, bobotTerbaik);
    QFETCH(int, balikTerbaik);

    // MulaiPapan runs before the overrides so that TimpaBobot and IsiDaftarLama change the freshly
    // set state instead of being reset.
    Permainan g;
    MulaiPapan(g);
    PasangPosisi(g, posisi);
    g.papan.WarnaMusuh = KodeWarna(musuh);
    g.papan.WarnaPlayer = Lawan(g.papan.WarnaMusuh);
    TimpaBobot(g, bobot);
    IsiDaftarLama(g);

    // PilihLangkah only reads the board, so the position is compared unchanged afterwards.
    const HasilPilih hasil = PilihLangkah(g.papan, g.komputer);
    const i16 bobotKeluar = hasil.bobotTerbaik;
    const i16 balikKeluar = hasil.balikTerbaik;
    QCOMPARE(IsiDaftar(g), daftar);
    QCOMPARE(int{bobotKeluar}, bobotTerbaik);
    QCOMPARE(int{balikKeluar}, balikTerbaik);
    QCOMPARE(TulisPosisi(g), posisi);
    // After a pass, indeksAkhir stays below the list's capacity, even with twelve ties.
    QVERIFY(g.komputer.DaftarTerbaik.indeksAkhir < DaftarLangkah::Kapasitas);
    // Every listed square turns the reported number of discs.
    if (daftar != DaftarLama) {
        // The old entries are not legal moves on these boards, so this check runs only when the
        // list was rebuilt. Every listed square must turn exactly balikTerbaik discs for the
        // moving colour.
        for (int i = 0; i <= g.komputer.DaftarTerbaik.indeksAkhir; ++i)
            QCOMPARE(HitungBalik(g.papan, g.komputer.DaftarTerbaik.baris[i],
                                 g.komputer.DaftarTerbaik.kolom[i], g.papan.WarnaMusuh),
                     balikKeluar);
    }
}

void TestPilih::pelebaranJendela_data() {
    QTest::addColumn<QStringList>("tambahan");
    QTest::addColumn<QString>("jendela"); // top, left, bottom, right

    // The opening window covers rows and columns 2 to 7. Each entry in tambahan is a colour letter
    // and a square added to the start position.
    QTest::newRow("pembukaan") << QStringList{} << "2,2,7,7";
    // A disc on row 2 inside the window moves the top bound out to row 1.
    QTest::newRow("(2,4) membuka baris 1") << QStringList{"X2,4"} << "1,2,7,7";
    // (2,1) lies outside the left bound, so it widens nothing, not even the top.
    QTest::newRow("(2,1) tidak membuka apa pun") << QStringList{"X2,1"} << "2,2,7,7";
    QTest::newRow("(1,4) di tepi tidak membuka") << QStringList{"O1,4"} << "2,2,7,7";
    QTest::newRow("(8,8) tidak membuka") << QStringList{"O8,8"} << "2,2,7,7";
    QTest::newRow("(2,2) membuka atas dan kiri") << QStringList{"O2,2"} << "1,1,7,7";
    QTest::newRow("(7,7) membuka bawah dan kanan") << QStringList{"X7,7"} << "2,2,8,8";
    QTest::newRow("(7,2) membuka bawah dan kiri") << QStringList{"X7,2"} << "2,1,8,7";
    QTest::newRow("(4,7) membuka kanan") << QStringList{"O4,7"} << "2,2,7,8";
    QTest::newRow("(6,2) membuka kiri") << QStringList{"O6,2"} << "2,1,7,7";
    // Four discs, one next to each edge, open the window to the whole board.
    QTest::newRow("keempat sisi") << QStringList{"X2,3", "X5,2", "O7,6", "O3,7"} << "1,1,8,8";
}

void TestPilih::pelebaranJendela() {
    QFETCH(QStringList, tambahan);
    QFETCH(QString, jendela);

    Permainan g;
    MulaiPapan(g);
    // Widening happens inside PilihLangkah, so the call is needed even though its result is
    // ignored.
    PasangPosisi(g, PosisiAwalDengan(tambahan));
    g.papan.WarnaMusuh = WarnaHitam;
    g.papan.WarnaPlayer = WarnaPutih;
    PilihLangkah(g.papan, g.komputer);
    QCOMPARE(Jendela(g), jendela);
}

void TestPilih::pelebaranJendela_tidakMenyempit() {
    Permainan g;
    MulaiPapan(g);
    g.papan.WarnaMusuh = WarnaHitam;
    g.papan.WarnaPlayer = WarnaPutih;
    // This first call opens top and right, giving "1,2,7,8".
    g.papan.Petak[2][5] = WarnaPutih;
    g.papan.Petak[6][7] = WarnaPutih;
    PilihLangkah(g.papan, g.komputer);
    QCOMPARE(Jendela(g), QStringLiteral("1,2,7,8"));
    // With the opening discs removed, top 1 and right 8 remain after the second call, and (7,3)
    // adds bottom 8, so the window only grows.
    g.papan.Petak[2][5] = PetakKosong;
    g.papan.Petak[6][7] = PetakKosong;
    g.papan.Petak[7][3] = WarnaHitam;
    PilihLangkah(g.papan, g.komputer);
    QCOMPARE(Jendela(g), QStringLiteral("1,2,8,8"));
    // MulaiPapan is what restores the default window.
    MulaiPapan(g);
    QCOMPARE(Jendela(g), QStringLiteral("2,2,7,7"));
}

void TestPilih::ambilAcak_pembukaan_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<QString>("petak");
    const float dekat = 0.0F;
    // The four opening ties share [0,1) equally: index = floor(r * 4), so just below 0.25 is still
    // the first entry "3,5" and 0.25 is the second.
    QTest::newRow("0") << 0.0F << "3,5";
    QTest::newRow("tepat di bawah 0.25") << std::nextafter(0.25F, dekat) << "3,5";
    QTest::newRow("0.25") << 0.25F << "4,6";
    QTest::newRow("tepat di bawah 0.5") << std::nextafter(0.5F, dekat) << "4,6";
    QTest::newRow("0.5") << 0.5F << "5,3";
    QTest::newRow("tepat di bawah 0.75") << std::nextafter(0.75F, dekat) << "5,3";
    QTest::newRow("0.75") << 0.75F << "6,4";
    QTest::newRow("tepat di bawah 1") << std::nextafter(1.0F, dekat) << "6,4";
}

void TestPilih::ambilAcak_pembukaan() {
    QFETCH(float, r);
    QFETCH(QString, petak);

    Permainan g;
    MulaiPapan(g);
    g.papan.WarnaMusuh = WarnaHitam;
    g.papan.WarnaPlayer = WarnaPutih;
    PilihLangkah(g.papan, g.komputer);
    // The fixed source returns r for its draw; Jumlah reports how many numbers were taken.
    AcakTetap acak({r});
    const PetakDipilih dipilih = AmbilAcak(g.komputer, acak);
    QCOMPARE(TeksPetak(dipilih.baris, dipilih.kolom), petak);
    // Four ties use exactly one draw.
    QCOMPARE(acak.Jumlah(), std::size_t{1});
}

void TestPilih::ambilAcak_banyakSeri_data() {
    QTest::addColumn<QStringList>("posisi");
    QTest::addColumn<QString>("bobot");
    QTest::addColumn<float>("r");
    QTest::addColumn<QString>("petak");
    QTest::addColumn<int>("undian"); // random numbers drawn

    const float hampirSatu = std::nextafter(1.0F, 0.0F);
    const QStringList sepuluh = {"2,2", "2,3", "2,4", "2,5", "2,6",
                                 "3,7", "6,2", "7,2", "7,3", "7,4"};
    for (int k = 0; k < 10; ++k) {
        // r = (k + 0.5) / 10 is the middle of the k-th tenth, e.g. k = 3 gives 0.35, which maps to
        // entry 3, "2,5".
        const float r = (static_cast<float>(k) + 0.5F) / 10.0F;
        QTest::addRow("sepuluh seri, r = %.2f", static_cast<double>(r))
            << SepuluhSeri << "semua=5" << r << sepuluh[k] << 1;
    }
    QTest::newRow("sepuluh seri, r tepat di bawah 1")
        << SepuluhSeri << "semua=5" << hampirSatu << "7,4" << 1;
    // With twelve ties, r just below 1 maps to index 11, the last entry "7,4", so no index runs
    // past the list.
    QTest::newRow("dua belas seri, entri terakhir")
        << DuaBelasSeri << "semua=5" << hampirSatu << "7,4" << 1;
    // 10.5 / 12 = 0.875, and 0.875 * 12 = 10.5 falls in index 10, "7,3".
    QTest::newRow("dua belas seri, entri kesebelas")
        << DuaBelasSeri << "semua=5" << 10.5F / 12.0F << "7,3" << 1;
    // With one square in the list, AmbilAcak returns it without drawing, so r = 0.9 is never used
    // and the draw count is 0.
    QTest::newRow("satu petak, tanpa undian")
        << QStringList{"........", "........", ".XO.....", "........",
                       "........", "XOOOOOO.", "........", "........"}
        << "(3,4)=20 (6,8)=5" << 0.9F << "3,4" << 0;
}

void TestPilih::ambilAcak_banyakSeri() {
    QFETCH(QStringList, posisi);
    QFETCH(QString, bobot);
    QFETCH(float, r);
    QFETCH(QString, petak);
    QFETCH(int, undian);

    Permainan g;
    MulaiPapan(g);
    PasangPosisi(g, posisi);
    g.papan.WarnaMusuh = WarnaHitam;
    g.papan.WarnaPlayer = WarnaPutih;
    TimpaBobot(g, bobot);
    PilihLangkah(g.papan, g.komputer);
    AcakTetap acak({r});
    const PetakDipilih dipilih = AmbilAcak(g.komputer, acak);
    QCOMPARE(TeksPetak(dipilih.baris, dipilih.kolom), petak);
    // The undian column states how many numbers AmbilAcak took from the source.
    QCOMPARE(acak.Jumlah(), static_cast<std::size_t>(undian));
}

// No QApplication is created; these tests need only QObject and QtTest.
QTEST_APPLESS_MAIN(TestPilih)
#include "tst_pilih.moc"
