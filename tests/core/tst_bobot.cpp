// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Weight adjustment before the computer's move choice. Every expected table
// is worked out by hand from the rules, not read back from the program.
#include <QtTest>

#include "bantu.h"

using namespace kavrisu;
using namespace bantu;

namespace {

i16 Bagian(const QString& petak, int i) {
    return static_cast<i16>(petak.split(QLatin1Char(','))[i].toInt());
}

// A board at the opening state with the given position and colours and the
// two last moves ("r,c").
void Siapkan(Permainan& g, const QStringList& posisi, const QString& musuh,
             const QString& akhirPlayer, const QString& akhirMusuh) {
    MulaiPapan(g);
    PasangPosisi(g, posisi);
    g.papan.WarnaMusuh = KodeWarna(musuh);
    g.papan.WarnaPlayer = Lawan(g.papan.WarnaMusuh);
    g.komputer.BarisPlayer = Bagian(akhirPlayer, 0);
    g.komputer.KolomPlayer = Bagian(akhirPlayer, 1);
    g.komputer.BarisMusuh = Bagian(akhirMusuh, 0);
    g.komputer.KolomMusuh = Bagian(akhirMusuh, 1);
}

} // namespace

class TestBobot : public QObject {
    Q_OBJECT

private slots:
    void aturBobot_data();
    void aturBobot();
    void aturBobot_bertahanAntarGiliran();
};

void TestBobot::aturBobot_data() {
    QTest::addColumn<QStringList>("posisi");
    QTest::addColumn<QString>("musuh");       // the computer's colour
    QTest::addColumn<QString>("akhirPlayer"); // the player's last move
    QTest::addColumn<QString>("akhirMusuh");  // the computer's last move
    QTest::addColumn<int>("bobotMasuk");
    QTest::addColumn<QString>("perubahan"); // every weight that differs from the starting table

    const auto p = [](const QStringList& tambahan) { return PosisiAwalDengan(tambahan); };
    // Last moves inside the board, off the outer ring: only step 1 runs.
    const QString dalamP = QStringLiteral("4,6");
    const QString dalamM = QStringLiteral("3,5");

    // First computer turn of a game.
    QTest::newRow("pembukaan, langkah terakhir di tepi") << PosisiAwal() << "X"
                                                         << "8,8"
                                                         << "1,1" << 0 << "";
    QTest::newRow("pembukaan, belum ada langkah") << PosisiAwal() << "X"
                                                  << "0,0"
                                                  << "0,0" << 0 << "";

    // Step 1 and its grouping: (1,3) alone is enough, (3,1) needs (2,2).
    QTest::newRow("1.1 komputer di (1,3)")
        << p({"X1,3"}) << "X" << dalamP << dalamM << 5 << "(1,3)=1 (3,1)=1";
    QTest::newRow("1.1 (3,1) tanpa pemain di (2,2)")
        << p({"X3,1"}) << "X" << dalamP << dalamM << 5 << "";
    QTest::newRow("1.1 (3,1) dengan pemain di (2,2)")
        << p({"X3,1", "O2,2"}) << "X" << dalamP << dalamM << 5 << "(1,3)=1 (3,1)=1";
    QTest::newRow("1.2 (6,8) tanpa pemain di (7,7)")
        << p({"X6,8"}) << "X" << dalamP << dalamM << 5 << "";
    QTest::newRow("1.2 (8,6) dan (7,7)")
        << p({"X8,6", "O7,7"}) << "X" << dalamP << dalamM << 5 << "(6,8)=1 (8,6)=1";
    QTest::newRow("1.3 (1,6) dan (2,7)")
        << p({"X1,6", "O2,7"}) << "X" << dalamP << dalamM << 5 << "(1,6)=1 (3,8)=1";
    QTest::newRow("1.4 (6,1) dan (7,2)")
        << p({"X6,1", "O7,2"}) << "X" << dalamP << dalamM << 5 << "(6,1)=1 (8,3)=1";

    // Step 2: with no last move on the ring nothing but step 1 runs.
    QTest::newRow("tanpa tepi: hanya langkah 1")
        << p({"X8,6", "O8,5", "O8,4", "X1,1", "O7,7"}) << "X" << dalamP << dalamM << 5
        << "(6,8)=1 (8,6)=1";

    // Step 3: on the top and bottom edges the square right of a player disc
    // takes the input value; on the side edges both neighbours take 2.
    QTest::newRow("3 tepi atas, kanan = masukan") << p({"O1,4", "X2,4"}) << "X"
                                                  << "1,4" << dalamM << 5 << "(1,3)=2 (1,5)=5";
    QTest::newRow("3 kolom kiri, kedua tetangga 2") << p({"O4,1"}) << "X"
                                                    << "4,1" << dalamM << 5 << "(3,1)=2 (5,1)=2";
    QTest::newRow("3 kolom kanan, kedua tetangga 2") << p({"O5,8"}) << "X"
                                                     << "5,8" << dalamM << 5 << "(4,8)=2 (6,8)=2";
    QTest::newRow("3 komputer di kolom kanan")
        << p({"X4,8"}) << "X" << dalamP << "4,8" << 5 << "(1,7)=4 (3,8)=21 (5,8)=21";
    QTest::newRow("3 masukan 0 di (1,4)") << p({"O1,3"}) << "X"
                                          << "1,3" << dalamM << 0 << "(1,4)=0";
    QTest::newRow("3 masukan 0 di (8,6)") << p({"O8,5"}) << "X"
                                          << "8,5" << dalamM << 0 << "(8,4)=2 (8,6)=0";
    QTest::newRow("3 masukan 0 di (1,7) ditimpa langkah 4") << p({"O1,6"}) << "X"
                                                            << "1,6" << dalamM << 0 << "(1,5)=2";

    // Step 5: (1,7) lies between two player discs; step 4 had set it to 1.
    QTest::newRow("5 di antara dua keping pemain")
        << p({"O1,6", "O1,8"}) << "X"
        << "1,8" << dalamM << 5 << "(1,5)=2 (1,7)=2 (2,7)=5";

    // Step 6: captures along an edge.
    QTest::newRow("6 tangkapan ke kiri di baris 1")
        << p({"X1,6", "O1,5", "O1,4"}) << "X" << dalamP << "1,6" << 5
        << "(1,3)=26 (1,4)=2 (1,5)=5 (1,6)=5 (2,6)=4";
    QTest::newRow("6 batal: pemain di seberang dan (1,2) kosong")
        << p({"X1,6", "O1,5", "O1,4", "O1,7"}) << "X" << dalamP << "1,6" << 5
        << "(1,3)=2 (1,4)=2 (1,5)=5 (1,6)=2 (2,6)=4";
    QTest::newRow("6 tangkapan ke kiri di baris 8")
        << p({"X8,6", "O8,5", "O8,4"}) << "X" << dalamP << "8,6" << 5
        << "(7,1)=4 (8,3)=26 (8,4)=2 (8,5)=5 (8,6)=5";
    QTest::newRow("6 berhenti di kolom 1, baris 8 tidak diperiksa")
        << p({"X8,6", "O8,5", "O8,4", "X1,1"}) << "X" << dalamP << "8,6" << 5
        << "(1,2)=20 (1,4)=20 (1,5)=20 (2,1)=20 (2,2)=5 (4,1)=20 (5,1)=20 (7,1)=4 (8,3)=2 "
           "(8,4)=2 (8,5)=5 (8,6)=5";
    QTest::newRow("6 tangkapan ke kanan di baris 1")
        << p({"X1,3", "O1,4", "O1,5"}) << "X"
        << "1,5" << dalamM << 5 << "(1,3)=2 (1,4)=2 (1,5)=5 (1,6)=26 (2,3)=4 (3,1)=1";
    QTest::newRow("6 tangkapan ke bawah di kolom 1")
        << p({"X3,1", "O4,1", "O5,1"}) << "X"
        << "5,1" << dalamM << 5 << "(1,2)=4 (3,1)=2 (4,1)=2 (5,1)=2 (6,1)=26";

    // Steps 7 to 10: corners and the fixed squares of step 10.
    QTest::newRow("7 sudut (1,1), langkah 10 menurunkan (1,2)")
        << p({"X1,1", "X2,1", "X4,1"}) << "X" << dalamP << "4,1" << 5
        << "(1,2)=4 (1,4)=20 (1,5)=20 (2,1)=20 (2,2)=5 (4,1)=20 (5,1)=20";
    QTest::newRow("7 sudut (8,8), (7,8) dan (8,7) tetap 1")
        << p({"X8,8"}) << "X" << dalamP << "8,8" << 5
        << "(4,8)=20 (5,8)=20 (7,7)=5 (8,4)=20 (8,5)=20";

    QTest::newRow("8 sudut milik pemain") << p({"O1,1"}) << "X"
                                          << "1,1" << dalamM << 5 << "(2,2)=5";

    // Step 11.
    QTest::newRow("11.4") << p({"X1,5", "O1,2"}) << "X" << dalamP << "1,5" << 5
                          << "(1,3)=26 (1,4)=21 (1,6)=21 (2,5)=4";
    QTest::newRow("11.5") << p({"X8,5", "O8,2"}) << "X" << dalamP << "8,5" << 5
                          << "(7,1)=4 (8,3)=26 (8,4)=21 (8,6)=21";
    QTest::newRow("11.8 memeriksa sudut, bukan (5,8)")
        << p({"X4,8", "X5,8", "O7,8"}) << "X" << dalamP << "5,8" << 5
        << "(1,7)=4 (3,8)=21 (4,8)=21 (5,8)=21 (6,8)=26";
    QTest::newRow("11.8 batal bila sudut terisi")
        << p({"X4,8", "X5,8", "O7,8", "O8,8"}) << "X" << dalamP << "5,8" << 5
        << "(1,7)=4 (3,8)=21 (4,8)=21 (5,8)=21 (6,8)=2 (7,7)=5";

    // The rules follow the colours, not black and white.
    QTest::newRow("11.4 dengan komputer putih") << p({"O1,5", "X1,2"}) << "O" << dalamP << "1,5"
                                                << 5 << "(1,3)=26 (1,4)=21 (1,6)=21 (2,5)=4";
    QTest::newRow("6 tangkapan dengan komputer putih")
        << p({"O8,6", "X8,5", "X8,4"}) << "O" << dalamP << "8,6" << 5
        << "(7,1)=4 (8,3)=26 (8,4)=2 (8,5)=5 (8,6)=5";
}

void TestBobot::aturBobot() {
    QFETCH(QStringList, posisi);
    QFETCH(QString, musuh);
    QFETCH(QString, akhirPlayer);
    QFETCH(QString, akhirMusuh);
    QFETCH(int, bobotMasuk);
    QFETCH(QString, perubahan);

    Permainan g;
    Siapkan(g, posisi, musuh, akhirPlayer, akhirMusuh);
    const i16 masuk = static_cast<i16>(bobotMasuk);
    AturBobot(g.papan, g.komputer, masuk);

    QCOMPARE(PerubahanBobot(g), perubahan);
    QCOMPARE(TulisPosisi(g), posisi);
    QCOMPARE(g.komputer.BarisPlayer, Bagian(akhirPlayer, 0));
    QCOMPARE(g.komputer.BarisMusuh, Bagian(akhirMusuh, 0));
}

// A weight once written stays for the rest of the game unless a later rule
// writes the same square.
void TestBobot::aturBobot_bertahanAntarGiliran() {
    {
        Permainan g;
        Siapkan(g, PosisiAwalDengan({"X1,3"}), "X", "4,6", "3,5");
        AturBobot(g.papan, g.komputer, 5);
        QCOMPARE(PerubahanBobot(g), QStringLiteral("(1,3)=1 (3,1)=1"));
        g.papan.Petak[1][3] = PetakKosong;
        AturBobot(g.papan, g.komputer, 5);
        QCOMPARE(PerubahanBobot(g), QStringLiteral("(1,3)=1 (3,1)=1"));
    }
    {
        Permainan g;
        Siapkan(g, PosisiAwalDengan({"X1,5", "O1,2"}), "X", "4,6", "1,5");
        AturBobot(g.papan, g.komputer, 5);
        QCOMPARE(PerubahanBobot(g), QStringLiteral("(1,3)=26 (1,4)=21 (1,6)=21 (2,5)=4"));
        // The pattern is gone, the later steps still run, and none of them
        // writes (1,3).
        g.papan.Petak[1][2] = PetakKosong;
        AturBobot(g.papan, g.komputer, 5);
        QCOMPARE(PerubahanBobot(g), QStringLiteral("(1,3)=26 (1,4)=21 (1,6)=21 (2,5)=4"));
        // A new game loads the starting table again.
        MulaiPapan(g);
        QCOMPARE(PerubahanBobot(g), QString());
    }
}

QTEST_APPLESS_MAIN(TestBobot)
#include "tst_bobot.moc"
