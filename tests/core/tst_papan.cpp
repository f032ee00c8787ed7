// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board set-up and move rules.
#include <QtTest>

#include <random>

#include "bantu.h"

using namespace kavrisu;
using namespace bantu;

namespace {

// Everything MulaiPapan is responsible for, and everything it must leave alone.
bool SamaPapan(const Permainan& a, const Permainan& b) {
    // Compares the whole 10 by 10 grid, frame included, as 100 contiguous cells, plus all 100
    // weights, both direction tables, the four window values and the move count. Colours, last
    // moves, the best-move list and the best weight are not compared, so
    // mulaiPapan_tengahPermainan can check separately that MulaiPapan keeps them.
    return std::equal(&a.papan.Petak[0][0], &a.papan.Petak[0][0] + 100, &b.papan.Petak[0][0]) &&
           std::equal(&a.komputer.BobotPetak[0][0], &a.komputer.BobotPetak[0][0] + 100,
                      &b.komputer.BobotPetak[0][0]) &&
           std::equal(a.papan.ArahX, a.papan.ArahX + 9, b.papan.ArahX) &&
           std::equal(a.papan.ArahY, a.papan.ArahY + 9, b.papan.ArahY) &&
           std::equal(a.komputer.JendelaCari, a.komputer.JendelaCari + 4, b.komputer.JendelaCari) &&
           a.papan.JumlahLangkah == b.papan.JumlahLangkah;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name without the suffix reads with QFETCH.
class TestPapan : public QObject {
    Q_OBJECT

private slots:
    void mulaiPapan_keadaanAwal();
    void mulaiPapan_duaKaliSamaDenganSekali();
    void mulaiPapan_tengahPermainan_data();
    void mulaiPapan_tengahPermainan();
    void bingkai_selaluKosong();

    void balikKeping_data();
    void balikKeping();
    void hitungBalik_samaDenganBalikKeping();

    void cekLangkah_data();
    void cekLangkah();

    void diLuarPapan_data();
    void diLuarPapan();
    void diTepi_data();
    void diTepi();
};

// Checks the state right after MulaiPapan on a fresh Permainan: the opening discs, an empty
// zero-weight frame, sample weights, the direction tables, the search window and a zero move
// count.
void TestPapan::mulaiPapan_keadaanAwal() {
    Permainan g;
    MulaiPapan(g);

    QCOMPARE(TulisPosisi(g), PosisiAwal());
    int bingkai = 0;
    for (int r = 0; r <= 9; ++r) {
        for (int c = 0; c <= 9; ++c) {
            if (DiLuarPapan(r, c)) {
                QCOMPARE(g.papan.Petak[r][c], PetakKosong);
                QCOMPARE(g.komputer.BobotPetak[r][c], i16{0});
                ++bingkai;
            }
        }
    }
    // A 10 by 10 grid minus the 64 playing squares leaves 36 frame cells.
    QCOMPARE(bingkai, 36);
    // An empty change list means every weight equals the starting table; the four samples pin a
    // corner (30), the square beside it (1), a centre square (0) and an inner diagonal square (5).
    QCOMPARE(PerubahanBobot(g), QString());
    QCOMPARE(g.komputer.BobotPetak[1][1], i16{30});
    QCOMPARE(g.komputer.BobotPetak[1][2], i16{1});
    QCOMPARE(g.komputer.BobotPetak[4][4], i16{0});
    QCOMPARE(g.komputer.BobotPetak[3][3], i16{5});

    // Index 0 is no direction; 1 to 8 go clockwise starting rightwards, with rows growing
    // downwards, so direction 2 is one step right and one down and direction 7 is straight up.
    const i16 arahX[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
    const i16 arahY[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
    for (int d = 0; d <= 8; ++d) {
        QCOMPARE(g.papan.ArahX[d], arahX[d]);
        QCOMPARE(g.papan.ArahY[d], arahY[d]);
    }
    // mulaiPapan_tengahPermainan widens the window to 1 and 8 and expects MulaiPapan to bring
    // these starting values back.
    QCOMPARE(g.komputer.JendelaCari[SisiAtas], i16{2});
    QCOMPARE(g.komputer.JendelaCari[SisiKiri], i16{2});
    QCOMPARE(g.komputer.JendelaCari[SisiBawah], i16{7});
    QCOMPARE(g.komputer.JendelaCari[SisiKanan], i16{7});
    QCOMPARE(g.papan.JumlahLangkah, i16{0});
}

// MulaiPapan must overwrite everything it sets rather than build on the previous state, so a
// second call gives the same result as one.
void TestPapan::mulaiPapan_duaKaliSamaDenganSekali() {
    Permainan sekali;
    MulaiPapan(sekali);
    Permainan duaKali;
    MulaiPapan(duaKali);
    MulaiPapan(duaKali);
    QVERIFY(SamaPapan(sekali, duaKali));
}

// One row per player colour, so the restart is checked with the computer on either side.
void TestPapan::mulaiPapan_tengahPermainan_data() {
    QTest::addColumn<int>("warnaPlayer");
    QTest::newRow("pemain hitam") << int{WarnaHitam};
    QTest::newRow("pemain putih") << int{WarnaPutih};
}

// A game under way is reset: board, weights, window and move count must equal a fresh game's,
// while colours, both last moves, the best-move list and the best weight stay exactly as set
// before the call.
void TestPapan::mulaiPapan_tengahPermainan() {
    QFETCH(int, warnaPlayer);
    Permainan g;
    MulaiPapan(g);
    g.papan.WarnaPlayer = static_cast<i16>(warnaPlayer);
    g.papan.WarnaMusuh = Lawan(g.papan.WarnaPlayer);

    // A game under way: moves played, weights rewritten, window opened.
    PasangPosisi(g, {"XXO.....", ".XO.....", "..XXO...", "...XOO..", "...OXX..", "......O.",
                     "........", ".......X"});
    g.komputer.BobotPetak[1][3] = 26;
    g.komputer.BobotPetak[2][2] = 5;
    g.komputer.JendelaCari[SisiAtas] = 1;
    g.komputer.JendelaCari[SisiKanan] = 8;
    g.papan.JumlahLangkah = 17;
    g.komputer.BarisPlayer = 3;
    g.komputer.KolomPlayer = 5;
    g.komputer.BarisMusuh = 8;
    g.komputer.KolomMusuh = 8;
    g.komputer.BobotTerbaik = 20;
    g.komputer.DaftarTerbaik.indeksAkhir = 2;
    g.komputer.DaftarTerbaik.baris[2] = 6;
    g.komputer.DaftarTerbaik.kolom[2] = 7;

    MulaiPapan(g);

    Permainan baru;
    MulaiPapan(baru);
    QVERIFY(SamaPapan(g, baru));
    // These fields lie outside SamaPapan, so each is compared with the value set before
    // MulaiPapan.
    QCOMPARE(g.papan.WarnaPlayer, static_cast<i16>(warnaPlayer));
    QCOMPARE(g.papan.WarnaMusuh, Lawan(static_cast<i16>(warnaPlayer)));
    QCOMPARE(g.komputer.BarisPlayer, i16{3});
    QCOMPARE(g.komputer.KolomPlayer, i16{5});
    QCOMPARE(g.komputer.BarisMusuh, i16{8});
    QCOMPARE(g.komputer.KolomMusuh, i16{8});
    QCOMPARE(g.komputer.DaftarTerbaik.indeksAkhir, i16{2});
    QCOMPARE(g.komputer.DaftarTerbaik.baris[2], i16{6});
    QCOMPARE(g.komputer.DaftarTerbaik.kolom[2], i16{7});
    QCOMPARE(g.komputer.BobotTerbaik, i16{20});
}

// With every playing square holding a disc, a walk from any square in any
// direction still meets an empty cell within eight steps: the frame.
void TestPapan::bingkai_selaluKosong() {
    Permainan g;
    MulaiPapan(g);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) g.papan.Petak[r][c] = (r + c) % 2 ? WarnaHitam : WarnaPutih;
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c) {
            for (int d = 1; d <= 8; ++d) {
                int y = r;
                int x = c;
                int langkah = 0;
                // The step comes before the test, so the starting square, never empty here, is not
                // checked.
                do {
                    y += g.papan.ArahY[d];
                    x += g.papan.ArahX[d];
                    ++langkah;
                } while (g.papan.Petak[y][x] != PetakKosong);
                // The longest walk is eight steps, for example from (1,1) rightwards past (1,8) to
                // the frame cell (1,9).
                QVERIFY2(langkah <= 8 && DiLuarPapan(y, x),
                         qPrintable(QStringLiteral("(%1,%2) arah %3").arg(r).arg(c).arg(d)));
            }
        }
    }
}

// Each row gives a move square, the mover's colour, the number of discs that move should turn and
// the board afterwards.
void TestPapan::balikKeping_data() {
    QTest::addColumn<QStringList>("posisi");
    QTest::addColumn<int>("baris");
    QTest::addColumn<int>("kolom");
    QTest::addColumn<QString>("warna");
    QTest::addColumn<int>("jumlah");
    QTest::addColumn<QStringList>("sesudah");

    const QStringList awal = PosisiAwal();
    auto ubah = [&](const QStringList& tambahan) { return PosisiAwalDengan(tambahan); };

    // The opening moves of both colours; the move square stays empty.
    QTest::newRow("hitam 3,5") << awal << 3 << 5 << "X" << 1 << ubah({"X4,5"});
    QTest::newRow("hitam 4,6") << awal << 4 << 6 << "X" << 1 << ubah({"X4,5"});
    QTest::newRow("hitam 5,3") << awal << 5 << 3 << "X" << 1 << ubah({"X5,4"});
    QTest::newRow("hitam 6,4") << awal << 6 << 4 << "X" << 1 << ubah({"X5,4"});
    QTest::newRow("putih 3,4") << awal << 3 << 4 << "O" << 1 << ubah({"O4,4"});
    QTest::newRow("putih 4,3") << awal << 4 << 3 << "O" << 1 << ubah({"O4,4"});
    QTest::newRow("putih 5,6") << awal << 5 << 6 << "O" << 1 << ubah({"O5,5"});
    QTest::newRow("putih 6,5") << awal << 6 << 5 << "O" << 1 << ubah({"O5,5"});

    // (1,1) touches no disc, so nothing turns and the board stays as it was.
    QTest::newRow("jauh dari keping") << awal << 1 << 1 << "X" << 0 << awal;
    // (3,3) touches only the black (4,4), the mover's own colour, so no run of the other colour
    // starts.
    QTest::newRow("hanya bertetangga warna sendiri") << awal << 3 << 3 << "X" << 0 << awal;
    const QStringList keTepi = {"OOO.....", "........", "........", ".....OOO",
                                "........", "........", "........", "........"};
    // From (1,4) leftwards the row is white up to (1,1) and then the frame: a run with no closing
    // disc of the mover turns nothing, at either end of the row.
    QTest::newRow("deret sampai tepi kiri") << keTepi << 1 << 4 << "X" << 0 << keTepi;
    QTest::newRow("deret sampai tepi kanan") << keTepi << 4 << 5 << "X" << 0 << keTepi;
    const QStringList keKosong = {"X.OO....", "........", "........", "........",
                                  "........", "........", "........", "........"};
    // From (1,5) leftwards two white discs end at the empty (1,2), so the black (1,1) beyond the
    // gap does not close the run.
    QTest::newRow("deret sampai petak kosong") << keKosong << 1 << 5 << "X" << 0 << keKosong;

    // Right 2, up-left 2, down 1; the down-left run ends at an empty square.
    QTest::newRow("beberapa arah")
        << QStringList{"X.......", ".O......", "..O.....", "....OOX.",
                       "..OO....", ".O.X....", "........", "........"}
        << 4 << 4 << "X" << 5 << QStringList{"X.......", ".X......", "..X.....", "....XXX.",
                                             "..OX....", ".O.X....", "........", "........"};
    // Eight directions at once, runs of different lengths.
    QTest::newRow("delapan arah") << QStringList{"X..X..X.", ".O.O.O..", "..OOO...", "XOO.OOOX",
                                                 "..OOO...", ".O.O.O..", "X..X..X.", "........"}
                                  << 4 << 4 << "X" << 17
                                  << QStringList{"X..X..X.", ".X.X.X..", "..XXX...", "XXX.XXXX",
                                                 "..XXX...", ".X.X.X..", "X..X..X.", "........"};
}

// HitungBalik runs first and must leave the board untouched; BalikKeping on the same board must
// then report the same count and produce the expected board.
void TestPapan::balikKeping() {
    QFETCH(QStringList, posisi);
    QFETCH(int, baris);
    QFETCH(int, kolom);
    QFETCH(QString, warna);
    QFETCH(int, jumlah);
    QFETCH(QStringList, sesudah);

    Permainan g;
    MulaiPapan(g);
    PasangPosisi(g, posisi);
    const auto r = static_cast<i16>(baris);
    const auto c = static_cast<i16>(kolom);
    QCOMPARE(HitungBalik(g.papan, r, c, KodeWarna(warna)), static_cast<i16>(jumlah));
    QCOMPARE(TulisPosisi(g), posisi);
    QCOMPARE(BalikKeping(g.papan, r, c, KodeWarna(warna)), static_cast<i16>(jumlah));
    QCOMPARE(TulisPosisi(g), sesudah);
}

// On random positions, the counting rule agrees with the flipping rule, the
// flipping rule changes exactly the discs it reports, all to the mover, and
// the bit map of legal squares marks exactly the squares that turn a disc.
void TestPapan::hitungBalik_samaDenganBalikKeping() {
    std::mt19937 acak(20240611);
    std::uniform_int_distribution<int> sel(0, 2);
    const i16 kode[3] = {WarnaHitam, WarnaPutih, PetakKosong};
    for (int n = 0; n < 300; ++n) {
        Permainan g;
        MulaiPapan(g);
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c) g.papan.Petak[r][c] = kode[sel(acak)];
        const std::uint64_t peta[2] = {PetaLangkahSah(g.papan, WarnaHitam),
                                       PetaLangkahSah(g.papan, WarnaPutih)};
        for (int r = 1; r <= 8; ++r) {
            for (int c = 1; c <= 8; ++c) {
                // Bit (r-1)*8 + (c-1) of the legal-move map: (1,1) is bit 0, (3,5) is bit 20 and
                // (8,8) is bit 63.
                const int bit = (r - 1) * 8 + (c - 1);
                if (g.papan.Petak[r][c] != PetakKosong) {
                    // An occupied square is never marked legal for either colour.
                    QVERIFY(((peta[0] | peta[1]) >> bit & 1U) == 0);
                    continue;
                }
                for (const i16 warna : {WarnaHitam, WarnaPutih}) {
                    const bool sah = (peta[warna == WarnaHitam ? 0 : 1] >> bit & 1U) != 0;
                    QCOMPARE(sah, HitungBalik(g.papan, static_cast<i16>(r), static_cast<i16>(c),
                                              warna) > 0);
                    // The move is played on a copy, so a cell-by-cell comparison with g shows
                    // exactly what BalikKeping changed.
                    Permainan h = g;
                    const auto br = static_cast<i16>(r);
                    const auto bc = static_cast<i16>(c);
                    const i16 hitung = HitungBalik(h.papan, br, bc, warna);
                    const i16 balik = BalikKeping(h.papan, br, bc, warna);
                    QCOMPARE(balik, hitung);
                    int berubah = 0;
                    for (int y = 0; y <= 9; ++y) {
                        for (int x = 0; x <= 9; ++x) {
                            if (h.papan.Petak[y][x] == g.papan.Petak[y][x]) continue;
                            ++berubah;
                            // Every changed cell, frame included, must go from the opponent's
                            // colour to the mover's; nothing else may change.
                            QCOMPARE(g.papan.Petak[y][x], Lawan(warna));
                            QCOMPARE(h.papan.Petak[y][x], warna);
                        }
                    }
                    QCOMPARE(berubah, int{balik});
                    // The move square itself stays empty, as BalikKeping only turns discs.
                    QCOMPARE(h.papan.Petak[r][c], PetakKosong);
                }
            }
        }
    }
}

// buntu is whether CekLangkah reports HasilCek::Buntu with the given colour as the player.
void TestPapan::cekLangkah_data() {
    QTest::addColumn<QStringList>("posisi");
    QTest::addColumn<QString>("pemain");
    QTest::addColumn<bool>("buntu");

    QTest::newRow("pembukaan, pemain hitam") << PosisiAwal() << "X" << false;
    QTest::newRow("pembukaan, pemain putih") << PosisiAwal() << "O" << false;

    // The player's only line of computer discs runs into the frame.
    const QStringList keBingkai = {"OX......", "........", "........", "........",
                                   "........", "........", "........", "........"};
    // White, the computer here, could still play (1,3), yet the result is Buntu: a computer move
    // does not prevent it.
    QTest::newRow("deret komputer terbuka ke bingkai") << keBingkai << "X" << true;
    // With colours swapped the player is white and can play (1,3), closing the run through (1,2)
    // with the white (1,1).
    QTest::newRow("warna ditukar, deret tertutup") << keBingkai << "O" << false;
    QTest::newRow("pemain tanpa keping")
        << QStringList{"........", "........", "...OO...", "...OO...",
                       "........", "........", "........", "........"}
        << "X" << true;
    QTest::newRow("papan kosong") << QStringList(8, QStringLiteral("........")) << "X" << true;
    // A full board has no empty square, so no move exists.
    QTest::newRow("papan penuh") << QStringList(8, QStringLiteral("XOXOXOXO")) << "X" << true;
    // The only move lies on the last playing square, and in the next row on the first, (1,1),
    // reached through six white discs; both must still be found.
    QTest::newRow("satu-satunya langkah di 8,8")
        << QStringList{"........", "........", "........", "........",
                       "........", "........", "........", ".....XO."}
        << "X" << false;
    QTest::newRow("satu-satunya langkah di 1,1")
        << QStringList{".OOOOOOX", "........", "........", "........",
                       "........", "........", "........", "........"}
        << "X" << false;
}

// Also checks that CekLangkah leaves the board as it found it.
void TestPapan::cekLangkah() {
    QFETCH(QStringList, posisi);
    QFETCH(QString, pemain);
    QFETCH(bool, buntu);

    Permainan g;
    MulaiPapan(g);
    PasangPosisi(g, posisi);
    g.papan.WarnaPlayer = KodeWarna(pemain);
    g.papan.WarnaMusuh = Lawan(g.papan.WarnaPlayer);
    QCOMPARE(CekLangkah(g.papan) == HasilCek::Buntu, buntu);
    QCOMPARE(TulisPosisi(g), posisi);
}

// Row or column 0 or 9 is the frame and negative values are outside too; 1 to 8 on both axes is
// inside.
void TestPapan::diLuarPapan_data() {
    QTest::addColumn<int>("baris");
    QTest::addColumn<int>("kolom");
    QTest::addColumn<bool>("luar");
    QTest::newRow("0,5") << 0 << 5 << true;
    QTest::newRow("9,9") << 9 << 9 << true;
    QTest::newRow("1,8") << 1 << 8 << false;
    QTest::newRow("8,1") << 8 << 1 << false;
    QTest::newRow("1,1") << 1 << 1 << false;
    QTest::newRow("5,0") << 5 << 0 << true;
    QTest::newRow("5,9") << 5 << 9 << true;
    QTest::newRow("-1,4") << -1 << 4 << true;
    QTest::newRow("4,-1") << 4 << -1 << true;
}

void TestPapan::diLuarPapan() {
    QFETCH(int, baris);
    QFETCH(int, kolom);
    QFETCH(bool, luar);
    QCOMPARE(DiLuarPapan(baris, kolom), luar);
}

// A square counts as edge when its row or its column is 1 or 8, whatever the other coordinate, so
// (8,9) counts while frame cells such as (0,5) and (0,0) do not.
void TestPapan::diTepi_data() {
    QTest::addColumn<int>("baris");
    QTest::addColumn<int>("kolom");
    QTest::addColumn<bool>("tepi");
    QTest::newRow("1,5") << 1 << 5 << true;
    QTest::newRow("8,9 (bukan petak, tetap tepi)") << 8 << 9 << true;
    QTest::newRow("5,1") << 5 << 1 << true;
    QTest::newRow("4,8") << 4 << 8 << true;
    QTest::newRow("0,0") << 0 << 0 << false;
    QTest::newRow("2,7") << 2 << 7 << false;
    QTest::newRow("0,5 (bingkai)") << 0 << 5 << false;
    QTest::newRow("9,4 (bingkai)") << 9 << 4 << false;
}

void TestPapan::diTepi() {
    QFETCH(int, baris);
    QFETCH(int, kolom);
    QFETCH(bool, tepi);
    QCOMPARE(DiTepi(baris, kolom), tepi);
}

QTEST_APPLESS_MAIN(TestPapan)
#include "tst_papan.moc"
