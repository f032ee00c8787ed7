// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the title window and the game screen go on screens of every size:
// unchanged where they fit at their designed places, else moved the least
// distance into the available area, the title window staying left of the
// game screen where there is room.
#include <QtTest>

#include "display/tampilan.h"

using namespace kavrisu;

namespace {

// The designed places with a frame of 1 pixel and a 20-pixel title bar.
const QMargins Bingkai(1, 20, 1, 1);
const QRect Depan = LetakDepan.marginsAdded(Bingkai); // 248, 209, 313 x 331
const QRect Main = LetakMain.marginsAdded(Bingkai);   // 565, 209, 554 x 419

} // namespace

class TesLetak : public QObject {
    Q_OBJECT
private slots:
    void aturLetak_data();
    void aturLetak();
    void geserKeDalam_data();
    void geserKeDalam();
};

void TesLetak::aturLetak_data() {
    QTest::addColumn<QRect>("luas");
    QTest::addColumn<QPoint>("depan");
    QTest::addColumn<QPoint>("main");

    QTest::newRow("1280x1024: the designed places")
        << QRect(0, 0, 1280, 1024) << Depan.topLeft() << Main.topLeft();
    QTest::newRow("1280x1024 with a panel at the top")
        << QRect(0, 32, 1280, 992) << Depan.topLeft() << Main.topLeft();
    QTest::newRow("1024x768: both left by 95")
        << QRect(0, 0, 1024, 768) << QPoint(153, 209) << QPoint(470, 209);
    QTest::newRow("1366x768 at 1.25: left, the game screen also up")
        << QRect(0, 0, 1093, 614) << QPoint(222, 209) << QPoint(539, 195);
    QTest::newRow("1920x1080 at 2 with a top bar")
        << QRect(0, 27, 960, 513) << QPoint(89, 209) << QPoint(406, 121);
    QTest::newRow("800x600: no room side by side, the title window at the edge")
        << QRect(0, 0, 800, 600) << QPoint(0, 209) << QPoint(246, 181);
    QTest::newRow("640x480: both moved up as well")
        << QRect(0, 0, 640, 480) << QPoint(0, 149) << QPoint(86, 61);
    QTest::newRow("area starting right of the title window's place")
        << QRect(300, 0, 980, 1024) << QPoint(300, 209) << Main.topLeft();
}

void TesLetak::aturLetak() {
    QFETCH(QRect, luas);
    QFETCH(QPoint, depan);
    QFETCH(QPoint, main);
    const LetakJendela l = AturLetak(Depan, Main, luas);
    QCOMPARE(l.depan, QRect(depan, Depan.size()));
    QCOMPARE(l.main, QRect(main, Main.size()));
    // Wholly within the area wherever the area can hold them.
    QVERIFY(luas.contains(l.depan));
    QVERIFY(luas.contains(l.main));
}

void TesLetak::geserKeDalam_data() {
    QTest::addColumn<QRect>("jendela");
    QTest::addColumn<QRect>("luas");
    QTest::addColumn<QPoint>("hasil");

    const QRect layar(0, 0, 1024, 768);
    QTest::newRow("inside stays") << QRect(10, 20, 300, 200) << layar << QPoint(10, 20);
    QTest::newRow("touching every edge stays") << QRect(0, 0, 1024, 768) << layar << QPoint(0, 0);
    QTest::newRow("off the right by one") << QRect(725, 20, 300, 200) << layar << QPoint(724, 20);
    QTest::newRow("off the left and the top") << QRect(-40, -5, 300, 200) << layar << QPoint(0, 0);
    QTest::newRow("off the bottom right corner")
        << QRect(900, 700, 300, 200) << layar << QPoint(724, 568);
    QTest::newRow("larger than the area: top left inside")
        << QRect(500, 500, 1100, 900) << layar << QPoint(0, 0);
    QTest::newRow("no area: unchanged") << QRect(900, 700, 300, 200) << QRect() << QPoint(900, 700);
}

void TesLetak::geserKeDalam() {
    QFETCH(QRect, jendela);
    QFETCH(QRect, luas);
    QFETCH(QPoint, hasil);
    QCOMPARE(GeserKeDalam(jendela, luas), QRect(hasil, jendela.size()));
}

QTEST_APPLESS_MAIN(TesLetak)
#include "tst_letak.moc"
