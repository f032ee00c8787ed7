// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface, the board picture, the move marker and the background
// texture, drawn on surfaces of their own.
#include <QtTest>

#include "bantu.h"
#include "display/gambar.h"
#include "display/permukaan.h"

using namespace kavrisu;
using uji::Rgb;

namespace {

// Square size in pixels: square (row r, column c) covers x from U*c to U*c+U-1 and y from U*r to
// U*r+U-1, so row 0 and column 0 form the label strip.
constexpr i16 U = 30;

// A board surface as the game screen has it after loading, over a window
// background with a recognisable pattern.
struct PapanUji {
    // Parent of both surfaces, standing in for the game window.
    QWidget jendela;
    Permukaan latar{&jendela, Qt::black};
    Permukaan board{&jendela, Qt::black};
    Papan papan;

    PapanUji() {
        // The background fills the window from its origin, so board pixel (x, y) lies over
        // background pixel (48 + x, 88 + y), as latarDiBawahPapan compares.
        latar.Tempatkan(0, 0, 552, 398);
        // Every background pixel encodes its own position.
        QImage pola(552, 398, QImage::Format_RGB32);
        // Example: pixel (300, 100) gets (44, 100, 7); the values wrap every 256 pixels, which is
        // still enough to tell apart the points the tests sample.
        for (int y = 0; y < pola.height(); ++y)
            for (int x = 0; x < pola.width(); ++x)
                pola.setPixelColor(x, y, Rgb(x % 256, y % 256, 7));
        latar.SetelGambar(pola);
        // Same place and size as the game screen's BoardAktif checked in tst_main.
        board.Tempatkan(48, 88, 290, 278);
        board.SetelFont(QFont(QStringLiteral("Liberation Sans"), 8, QFont::Bold));
        board.SetelLebarPena(2);
        // The opening position: four occupied squares, with Petak[4][5] white, as warnaPetak
        // expects.
        MulaiPapan(papan);
    }
    // Draws the board onto its surface; the label strip and margins are taken from the background
    // surface.
    void Gambar() { GambarBoard(board, latar, papan, U); }
    const QImage& Hasil() const { return board.Gambar(); }
};

// Expected fill for a square code: any code other than white or black, such as an empty square,
// must show the board green (33, 94, 33).
QColor WarnaPetak(i16 kode) {
    switch (kode) {
    case WarnaPutih:
        return Rgb(255, 255, 255);
    case WarnaHitam:
        return Rgb(0, 0, 0);
    default:
        return Rgb(33, 94, 33);
    }
}

} // namespace

class TesGambar : public QObject {
    Q_OBJECT
private slots:
    // Any warning fails, except the offscreen platform's note on size hints
    // that every message box causes there.
    void init() { QTest::failOnWarning(uji::SemuaPeringatan()); }

    // Halves go to the even neighbour (4.5 to 4, 5.5 to 6, -1.5 to -2, -0.5 to 0); other values go
    // to the nearest integer (4.49 to 4).
    void bulatkanSetengahKeGenap_data() {
        QTest::addColumn<double>("nilai");
        QTest::addColumn<int>("hasil");
        QTest::newRow("4.5") << 4.5 << 4;
        QTest::newRow("94.5") << 94.5 << 94;
        QTest::newRow("5.5") << 5.5 << 6;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("98") << 98.0 << 98;
        QTest::newRow("4.49") << 4.49 << 4;
    }
    void bulatkanSetengahKeGenap() {
        QFETCH(double, nilai);
        QFETCH(int, hasil);
        QCOMPARE(Bulatkan(nilai), hasil);
    }

    // The example of a 14 x 21 label.
    void posisiLabelDariRumus() {
        // The expected numbers agree with centring in the square: 3*30 + (30-14)/2 = 98 across and
        // (30-21)/2 = 4.5 down, rounded half to even to 4; the row label swaps the axes, giving 8
        // and 94.5, which rounds to 94.
        QCOMPARE(PosisiLabelKolom(U, 3, 14, 21), QPoint(98, 4));
        QCOMPARE(PosisiLabelBaris(U, 3, 14, 21), QPoint(8, 94));
    }

    void bingkaiDiDalamUkuranLuar() {
        QWidget jendela;
        Permukaan s(&jendela);
        s.Tempatkan(48, 88, 290, 278);
        s.SetelBingkai(true);
        // The frame takes one pixel from each side: 290 x 278 becomes 288 x 276, and floor(288 /
        // 9.5) = 30 is the square size the game derives on load.
        QCOMPARE(s.LebarGambar(), 288);
        QCOMPARE(s.TinggiGambar(), 276);
        QCOMPARE(static_cast<int>(std::floor(s.LebarGambar() / 9.5)), 30);
        // A filled box with zero extent at the origin still colours pixel (0, 0), which the check
        // after the frame is removed relies on.
        s.Kotak(0, 0, 0, 0, Qt::red, true);
        s.SetelBingkai(false);
        QCOMPARE(s.LebarGambar(), 290);
        QCOMPARE(s.TinggiGambar(), 278);
        // The drawing keeps its place in the drawable area.
        QCOMPARE(uji::Piksel(s.Gambar(), 0, 0), QColor(Qt::red));
        // The far corner, where the frame was, keeps the black background.
        QCOMPARE(uji::Piksel(s.Gambar(), 289, 277), QColor(Qt::black));
    }

    // Text: glyphs only, the top-left of the text box at the position.
    void tulisTeksHanyaGlyph() {
        QWidget jendela;
        Permukaan s(&jendela, Qt::blue);
        s.Tempatkan(0, 0, 100, 60);
        s.SetelFont(QFont(QStringLiteral("Liberation Sans"), 18, QFont::Bold));
        s.Bersihkan();
        // 0xFF0000 is packed RGB, so the glyph is pure red.
        TulisTeks(s, QStringLiteral("8"), 20, 10, 0xFF0000);
        const QImage& g = s.Gambar();
        const QRect glyph = uji::KotakWarna(g, Qt::red, g.rect());
        QVERIFY(!glyph.isEmpty());
        QVERIFY(glyph.left() >= 20);
        QVERIFY(glyph.top() >= 10);
        // The glyph lies wholly inside the box given by LebarTeks and TinggiTeks at the position.
        QVERIFY(glyph.right() < 20 + s.LebarTeks(QStringLiteral("8")));
        QVERIFY(glyph.bottom() < 10 + s.TinggiTeks(QStringLiteral("8")));
        // No background box: everything else keeps the background colour.
        const int total = g.width() * g.height();
        // If every pixel is either blue or red, then no blended edge colours and no filled text
        // box were drawn.
        QCOMPARE(uji::HitungWarna(g, Qt::blue) + uji::HitungWarna(g, Qt::red), total);
    }

    void salinBlokMembuangDiLuar() {
        QWidget jendela;
        Permukaan sumber(&jendela, Qt::green);
        sumber.Tempatkan(0, 0, 20, 20);
        sumber.Bersihkan();
        Permukaan tujuan(&jendela, Qt::black);
        tujuan.Tempatkan(0, 0, 30, 30);
        // Copies a 20 x 20 block to (20, 20) of a 30 x 30 target; only the 10 x 10 part that fits
        // lands, so 100 green pixels and nothing else.
        SalinBlok(tujuan, 20, 20, 20, 20, sumber, 0, 0);
        QCOMPARE(uji::HitungWarna(tujuan.Gambar(), Qt::green), 100);
        // Just above and left of the target corner, untouched.
        QCOMPARE(uji::Piksel(tujuan.Gambar(), 19, 19), QColor(Qt::black));
        QCOMPARE(uji::Piksel(tujuan.Gambar(), 29, 29), QColor(Qt::green));
    }

    void warnaPetak_data() {
        QTest::addColumn<bool>("penuh");
        QTest::newRow("pembukaan") << false;
        QTest::newRow("papan penuh") << true;
    }
    void warnaPetak() {
        QFETCH(bool, penuh);
        PapanUji p;
        if (penuh) {
            // Fills all 64 squares with no empty ones, so no green may remain; for example (1, 1)
            // gives 4, which is even, so black, and (1, 2) gives 5, so white.
            for (int r = 1; r <= 8; ++r)
                for (int c = 1; c <= 8; ++c)
                    p.papan.Petak[r][c] =
                        static_cast<i16>((r * 3 + c) % 2 == 0 ? WarnaHitam : WarnaPutih);
        }
        p.Gambar();
        int hijau = 0;
        for (int r = 1; r <= 8; ++r) {
            for (int c = 1; c <= 8; ++c) {
                const QColor harus = WarnaPetak(p.papan.Petak[r][c]);
                // Columns map to x and rows to y; the centre of a square is 15 pixels in from its
                // corner.
                QCOMPARE(uji::Piksel(p.Hasil(), U * c + U / 2, U * r + U / 2), harus);
                // The whole inside of the square, up to the grid lines.
                QCOMPARE(
                    uji::HitungWarna(p.Hasil(), harus, QRect(U * c + 1, U * r + 1, U - 2, U - 2)),
                    (U - 2) * (U - 2));
                if (harus == Rgb(33, 94, 33)) ++hijau;
            }
        }
        // The opening leaves 64 - 4 = 60 empty squares.
        QCOMPARE(hijau, penuh ? 0 : 60);
        if (!penuh) {
            QCOMPARE(p.papan.Petak[4][5], WarnaPutih);
            QCOMPARE(uji::Piksel(p.Hasil(), U * 5 + 15, U * 4 + 15), Rgb(255, 255, 255));
        }
    }

    // Light grey lines two pixels wide, centred on multiples of U.
    void garisGrid() {
        PapanUji p;
        p.Gambar();
        const QColor abu = Rgb(192, 192, 192);
        for (int k = 1; k <= 9; ++k) {
            // t runs 35, 65, ..., 245, five pixels into each square, away from the crossings; each
            // line at U*k covers pixels U*k - 1 and U*k, for k from 1 to 9.
            for (int t = U + 5; t < 9 * U; t += U) {
                QCOMPARE(uji::Piksel(p.Hasil(), U * k - 1, t), abu);
                QCOMPARE(uji::Piksel(p.Hasil(), U * k, t), abu);
                QCOMPARE(uji::Piksel(p.Hasil(), t, U * k - 1), abu);
                QCOMPARE(uji::Piksel(p.Hasil(), t, U * k), abu);
            }
        }
        // (61, 65) is one pixel past the line at 60, inside square (2, 2), and must not be grey.
        QVERIFY(uji::Piksel(p.Hasil(), U * 2 + 1, U * 2 + 5) != abu);
    }

    // Label strip and margins show the window background under the board;
    // the corner cell carries no label.
    void latarDiBawahPapan() {
        PapanUji p;
        p.Gambar();
        // (0, 0), (2, 2) and (28, 28) lie in the unlabelled corner cell; (280, 100), (100, 275)
        // and (289, 277) lie in the margins past the last line at 270.
        const QList<QPoint> titik = {{0, 0}, {2, 2}, {28, 28}, {280, 100}, {100, 275}, {289, 277}};
        for (const QPoint& t : titik) {
            QCOMPARE(uji::Piksel(p.Hasil(), t.x(), t.y()),
                     uji::Piksel(p.latar.Gambar(), 48 + t.x(), 88 + t.y()));
        }
    }

    void labelPadaPosisiRumus() {
        PapanUji p;
        p.Gambar();
        // The board's font is set to the label size before measuring, so w and h are the label's
        // own text box; afterwards the font is 18 pt bold, where PapanUji set 8 pt.
        p.board.SetelUkuranFont(UkuranFontBoard);
        const QColor pucat = Rgb(240, 248, 255);
        for (int k = 1; k <= 8; ++k) {
            const QString teks = QString::number(k);
            const int w = p.board.LebarTeks(teks);
            const int h = p.board.TinggiTeks(teks);
            // Each number is checked once as a column label and once as a row label.
            for (const QPoint pos : {PosisiLabelKolom(U, k, w, h), PosisiLabelBaris(U, k, w, h)}) {
                const QRect kotak = uji::KotakWarna(p.Hasil(), pucat, QRect(pos, QSize(w, h)));
                QVERIFY2(!kotak.isEmpty(), qPrintable(teks));
                // Nothing of the label outside its text box, so it is centred
                // where the formula puts it.
                QCOMPARE(uji::HitungWarna(p.Hasil(), pucat,
                                          QRect(pos - QPoint(4, 4), QSize(w + 8, h + 8))),
                         uji::HitungWarna(p.Hasil(), pucat, QRect(pos, QSize(w, h))));
                // The white shadow one pixel down and right of the label.
                QCOMPARE(uji::Piksel(p.Hasil(), kotak.right() + 1, kotak.bottom() + 1) ==
                                 Rgb(255, 255, 255) ||
                             uji::HitungWarna(p.Hasil(), Rgb(255, 255, 255),
                                              QRect(pos + QPoint(1, 1), QSize(w, h))) > 0,
                         true);
            }
        }
        QCOMPARE(p.board.Font().pointSizeF(), 18.0);
        QVERIFY(p.board.Font().bold());
    }

    void gambarDuaKaliSama() {
        PapanUji p;
        p.Gambar();
        // copy() detaches the snapshot; Hasil returns a reference to the live image that the next
        // draw overwrites.
        const QImage pertama = p.Hasil().copy();
        p.Gambar();
        // Drawing twice gives an identical picture, so nothing builds up between draws.
        QCOMPARE(p.Hasil(), pertama);
    }

    void tandaDanPenghapusannya_data() {
        QTest::addColumn<int>("baris");
        QTest::addColumn<int>("kolom");
        // Both corners of the board and a square off the diagonal.
        QTest::newRow("1,1") << 1 << 1;
        QTest::newRow("8,8") << 8 << 8;
        QTest::newRow("3,6") << 3 << 6;
    }
    void tandaDanPenghapusannya() {
        QFETCH(int, baris);
        QFETCH(int, kolom);
        PapanUji p;
        p.Gambar();
        // Taken before the marker, to compare against after the full redraw.
        const QImage bersih = p.Hasil().copy();
        GambarTanda(p.board, U, static_cast<i16>(baris), static_cast<i16>(kolom));
        const QColor hijau = Rgb(0, 255, 0);
        // Both diagonals of the square, corner to corner.
        for (int t = 2; t <= U - 2; ++t) {
            QCOMPARE(uji::Piksel(p.Hasil(), U * kolom + t, U * baris + t), hijau);
            QCOMPARE(uji::Piksel(p.Hasil(), U * kolom + t, U * baris + U - t), hijau);
        }
        // The corner pixel (29, 29) also turns green, so the marker reaches into the grid-line
        // pixel.
        QCOMPARE(uji::Piksel(p.Hasil(), U * kolom + U - 1, U * baris + U - 1), hijau);
        // The column and row numbers turn green exactly where the pale ones
        // were, with black shadows.
        p.board.SetelUkuranFont(UkuranFontBoard);
        const QString tk = QString::number(kolom);
        const QString tb = QString::number(baris);
        const QPoint pk = PosisiLabelKolom(U, kolom, p.board.LebarTeks(tk), p.board.TinggiTeks(tk));
        const QPoint pb = PosisiLabelBaris(U, baris, p.board.LebarTeks(tb), p.board.TinggiTeks(tb));
        const QColor pucat = Rgb(240, 248, 255);
        // One pixel wider and taller than the text box, to take in the shadow down and to the
        // right.
        const QRect daerahK(pk, QSize(p.board.LebarTeks(tk) + 1, p.board.TinggiTeks(tk) + 1));
        const QRect daerahB(pb, QSize(p.board.LebarTeks(tb) + 1, p.board.TinggiTeks(tb) + 1));
        // The green bounding box equals the pale one of the clean picture: the same glyph,
        // recoloured.
        QCOMPARE(uji::KotakWarna(p.Hasil(), hijau, daerahK),
                 uji::KotakWarna(bersih, pucat, daerahK));
        QCOMPARE(uji::KotakWarna(p.Hasil(), hijau, daerahB),
                 uji::KotakWarna(bersih, pucat, daerahB));
        QCOMPARE(uji::HitungWarna(p.Hasil(), pucat, daerahK), 0);
        // The black shadow must leave at least one pixel.
        QVERIFY(uji::HitungWarna(p.Hasil(), Rgb(0, 0, 0), daerahK) > 0);
        // Other labels stay pale.
        const int lain = kolom == 1 ? 2 : 1;
        const QString tl = QString::number(lain);
        const QPoint pl = PosisiLabelKolom(U, lain, p.board.LebarTeks(tl), p.board.TinggiTeks(tl));
        QVERIFY(uji::HitungWarna(p.Hasil(), pucat, QRect(pl, QSize(20, 25))) > 0);

        // A full redraw removes the marker and restores the picture exactly.
        p.Gambar();
        QCOMPARE(uji::HitungWarna(p.Hasil(), hijau), 0);
        QCOMPARE(p.Hasil(), bersih);
    }

    // The dots of a tile: dark grey never on row 0 or column 0, white one
    // down and right (dropped past the edge), two draws per pair.
    void ubinLatar() {
        QWidget jendela;
        Permukaan ubin(&jendela, Rgb(192, 192, 192));
        ubin.Tempatkan(48, 224, 128, 128);
        uji::AcakTetap tetap({0.0F, 0.999999F, 0.5F, 0.25F});
        BuatUbinLatar(ubin, tetap);
        // Exactly 1002 values are drawn from the fixed source; any change in how many dots the
        // tile gets or how each is placed changes this count.
        QCOMPARE(tetap.Jumlah(), std::size_t(1002));
        const QImage& g = ubin.Gambar();
        // (0, 0.999999) -> dark at (1, 127), white at (2, 128) dropped.
        QCOMPARE(uji::Piksel(g, 1, 127), Rgb(128, 128, 128));
        // (0.5, 0.25) -> (64, 32) then repeated (0.25, 0.25) -> (32, 32).
        QCOMPARE(uji::Piksel(g, 64, 32), Rgb(128, 128, 128));
        QCOMPARE(uji::Piksel(g, 65, 33), Rgb(255, 255, 255));
        QCOMPARE(uji::Piksel(g, 32, 32), Rgb(128, 128, 128));
        QCOMPARE(uji::Piksel(g, 33, 33), Rgb(255, 255, 255));

        // A real generator with a fixed seed: only the rules on row 0, column 0 and the rough
        // number of dots can be checked.
        Pembangkit acak(12345);
        BuatUbinLatar(ubin, acak);
        const QImage& acakan = ubin.Gambar();
        // QRect(0, 0, 128, 1) is row 0 and QRect(0, 0, 1, 128) is column 0: no dark dot may fall
        // there.
        QCOMPARE(uji::HitungWarna(acakan, Rgb(128, 128, 128), QRect(0, 0, 128, 1)), 0);
        QCOMPARE(uji::HitungWarna(acakan, Rgb(128, 128, 128), QRect(0, 0, 1, 128)), 0);
        QVERIFY(uji::HitungWarna(acakan, Rgb(128, 128, 128)) > 400);
        QVERIFY(uji::HitungWarna(acakan, Rgb(255, 255, 255)) > 400);
    }

    void latarBerulangTiap128() {
        QWidget jendela;
        Permukaan ubin(&jendela, Rgb(192, 192, 192));
        ubin.Tempatkan(48, 224, 128, 128);
        Pembangkit acak(99);
        BuatUbinLatar(ubin, acak);
        Permukaan latar(&jendela, Qt::black);
        latar.Tempatkan(0, 0, 552, 398);
        // Repeats the tile over the whole background; sampling every 5 pixels across and 7 down
        // checks each pixel against the tile at x % 128, y % 128.
        UbinkanLatar(latar, ubin);
        const QImage& g = latar.Gambar();
        for (int y = 0; y < g.height(); y += 7)
            for (int x = 0; x < g.width(); x += 5)
                QCOMPARE(g.pixelColor(x, y), ubin.Gambar().pixelColor(x % 128, y % 128));
    }
};

QTEST_MAIN(TesGambar)
#include "tst_gambar.moc"
