// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surfaces on a screen scaled by 2 (run with QT_SCALE_FACTOR=2):
// coordinates stay in window pixels, the image has 2 x 2 device pixels per
// pixel, dots cover whole pixels, block copies move the right device pixels,
// the board is drawn finer than a doubled picture and clicks map to squares.
#include <QtTest>

#include "bantu.h"
#include "display/gambar.h"
#include "display/huruf.h"
#include "display/main_window.h"
#include "display/permukaan.h"
#include "flow/permainan.h"

using namespace kavrisu;

namespace {

// Every 2 x 2 block of device pixels inside the rectangle (in pixels) has
// one colour.
bool BlokSeragam(const QImage& g, QRect daerah) {
    for (int y = daerah.top(); y <= daerah.bottom(); ++y) {
        for (int x = daerah.left(); x <= daerah.right(); ++x) {
            const QRgb a = g.pixel(2 * x, 2 * y);
            if (g.pixel(2 * x + 1, 2 * y) != a || g.pixel(2 * x, 2 * y + 1) != a ||
                g.pixel(2 * x + 1, 2 * y + 1) != a) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TesSkala : public QObject {
    Q_OBJECT
private slots:
    void init() { QTest::failOnWarning(uji::SemuaPeringatan()); }

    void ukuranDalamPikselJendela() {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        Permukaan s(nullptr, Qt::black);
        s.Tempatkan(0, 0, 50, 40);
        QCOMPARE(s.RasioPiksel(), 2.0);
        QCOMPARE(s.LebarGambar(), 50);
        QCOMPARE(s.TinggiGambar(), 40);
        QCOMPARE(s.Gambar().size(), QSize(100, 80));
        QCOMPARE(s.Gambar().devicePixelRatio(), 2.0);
        s.SetelBingkai(true);
        QCOMPARE(s.LebarGambar(), 48);
        QCOMPARE(s.Gambar().size(), QSize(96, 76));
    }

    // A dot covers its whole pixel: 2 x 2 device pixels, nothing around.
    void titikSatuPiksel() {
        Permukaan s(nullptr, Qt::black);
        s.Tempatkan(0, 0, 10, 10);
        s.Titik(3, 4, Qt::red);
        s.Titik(10, 2, Qt::red); // outside: dropped
        const QImage& g = s.Gambar();
        QCOMPARE(uji::HitungWarna(g, Qt::red), 4);
        QCOMPARE(uji::HitungWarna(g, Qt::red, QRect(6, 8, 2, 2)), 4);
    }

    // Block copies in window pixels, from a point inside the source and to a
    // place partly outside the destination, copy whole device pixels.
    void salinBlok_data() {
        QTest::addColumn<QPoint>("tujuan");
        QTest::addColumn<QPoint>("sumber");
        QTest::newRow("seluruh ubin") << QPoint(10, 20) << QPoint(0, 0);
        QTest::newRow("dari dalam ubin") << QPoint(0, 0) << QPoint(4, 6);
        QTest::newRow("sebagian di luar") << QPoint(58, 55) << QPoint(0, 0);
    }
    void salinBlok() {
        QFETCH(QPoint, tujuan);
        QFETCH(QPoint, sumber);
        Permukaan ubin(nullptr, Qt::gray);
        ubin.Tempatkan(0, 0, 16, 16);
        ubin.Titik(5, 7, Qt::red);
        ubin.SetelLebarPena(2);
        ubin.Garis(0, 15, 15, -15, Qt::green); // a line finer than a pixel
        Permukaan latar(nullptr, Qt::black);
        latar.Tempatkan(0, 0, 64, 64);
        SalinBlok(latar, tujuan.x(), tujuan.y(), 16, 16, ubin, sumber.x(), sumber.y());
        const QImage& a = ubin.Gambar();
        const QImage& b = latar.Gambar();
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                const QPoint dari = QPoint(x, y) - 2 * tujuan + 2 * sumber;
                const bool disalin = x >= 2 * tujuan.x() && y >= 2 * tujuan.y() &&
                                     x < 2 * (tujuan.x() + 16) && y < 2 * (tujuan.y() + 16) &&
                                     a.valid(dari);
                const QRgb harapan = disalin ? a.pixel(dari) : QColor(Qt::black).rgb();
                if (b.pixel(x, y) != harapan)
                    QFAIL(qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }

    // The board at 2x: squares and grid where the window pixels say, labels
    // drawn finer than a doubled picture, the texture in the label strip in
    // whole pixels.
    void papanDuaKali() {
        Permukaan latar(nullptr, Qt::black);
        latar.Tempatkan(0, 0, 552, 398);
        Permukaan ubin(nullptr, KeQColor(warna::AbuMuda));
        ubin.Tempatkan(0, 0, UkuranUbin, UkuranUbin);
        uji::AcakTetap acak({0.25, 0.5});
        BuatUbinLatar(ubin, acak);
        UbinkanLatar(latar, ubin);
        Permukaan board(nullptr, Qt::black);
        board.Tempatkan(48, 88, 290, 278);
        board.SetelFont(FontArial(8.25, true));
        board.SetelLebarPena(2);
        Permainan g;
        MulaiPapan(g);
        kavrisu::GambarBoard(board, latar, g.papan, 30);
        const QImage& b = board.Gambar();
        QCOMPARE(b.size(), QSize(580, 556));
        // Square centres and the grid line between squares 1 and 2.
        QCOMPARE(b.pixelColor(2 * 135, 2 * 135), QColor(0, 0, 0));       // 4,4
        QCOMPARE(b.pixelColor(2 * 165, 2 * 135), QColor(255, 255, 255)); // 4,5
        QCOMPARE(b.pixelColor(2 * 45, 2 * 45), QColor(33, 94, 33));      // 1,1
        QCOMPARE(b.pixelColor(2 * 60, 2 * 45), QColor(192, 192, 192));
        QCOMPARE(b.pixelColor(2 * 60 - 2, 2 * 45), QColor(192, 192, 192));
        QCOMPARE(b.pixelColor(2 * 60 - 3, 2 * 45), QColor(33, 94, 33));
        // The label strip: text finer than whole pixels; the corner cell
        // (texture only) in whole pixels, as the window's texture.
        QVERIFY(!BlokSeragam(b, QRect(30, 0, 240, 30)));
        QVERIFY(!BlokSeragam(b, QRect(0, 30, 30, 240)));
        QVERIFY(BlokSeragam(b, QRect(0, 0, 29, 29)));
        QVERIFY(BlokSeragam(latar.Gambar(), QRect(0, 0, 552, 398)));
        QCOMPARE(b.copy(0, 0, 58, 58), latar.Gambar().copy(96, 176, 58, 58));
    }

    // Mouse positions are window pixels: a click in the middle of a square
    // gives that square.
    void klikKePetak() {
        Main m;
        m.Muat();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        for (const QPoint petak : {QPoint(5, 3), QPoint(1, 1), QPoint(8, 8)}) {
            m.Jalankan(m.Mesin().Mulai(0));
            QTest::mouseClick(&m.BoardAktif(), Qt::LeftButton, {},
                              QPoint(30 * petak.x() + 15, 30 * petak.y() + 15));
            QCOMPARE(int(m.Data().komputer.KolomPlayer), petak.x());
            QCOMPARE(int(m.Data().komputer.BarisPlayer), petak.y());
        }
    }
};

QTEST_MAIN(TesSkala)
#include "tst_skala.moc"
