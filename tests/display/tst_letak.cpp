// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the title window and the game screen go on screens of every size:
// unchanged where they fit at their own places, else moved the least
// distance into the available area, the title window staying left of the
// game screen where there is room; and the same rule run again when the
// screen changes while the windows are shown (on an offscreen screen of
// 800 x 600, whose change signals the test gives).
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "display/letak_jendela.h"

using namespace kavrisu;

namespace {

// The windows' own places with a frame of 1 pixel and a 20-pixel title bar.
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
    void layarBerubah_data();
    void layarBerubah();
};

void TesLetak::aturLetak_data() {
    QTest::addColumn<QRect>("luas");
    QTest::addColumn<QPoint>("depan");
    QTest::addColumn<QPoint>("main");

    QTest::newRow("1280x1024: the windows' own places")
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

void TesLetak::layarBerubah_data() {
    QTest::addColumn<QString>("sinyal");
    QTest::addColumn<bool>("diLuar"); // the windows were left partly off the screen

    for (const char* sinyal : {"geometryChanged", "availableGeometryChanged",
                               "logicalDotsPerInchChanged", "primaryScreenChanged"})
        QTest::newRow(sinyal) << QString::fromLatin1(sinyal) << true;
    QTest::newRow("all on the screen: left where they are")
        << QStringLiteral("geometryChanged") << false;
}

void TesLetak::layarBerubah() {
    QFETCH(QString, sinyal);
    QFETCH(bool, diLuar);
    QScreen* layar = QGuiApplication::primaryScreen();
    QVERIFY(layar != nullptr);
    const QRect luas = layar->availableGeometry();
    QVERIFY(!luas.contains(LetakMain)); // a screen too small for the windows' own places

    // The title window, the game screen and a dialog, without frames here.
    const auto buat = [](const QRect& tempat, PeranJendela peran) {
        auto w = std::make_unique<QWidget>();
        w->setFixedSize(tempat.size());
        w->setGeometry(tempat);
        JagaJendela(w.get(), peran);
        w->show();
        return w;
    };
    const auto depan = buat(LetakDepan, PeranJendela::Depan);
    const auto main = buat(LetakMain, PeranJendela::Main);
    const auto dialog = buat(QRect(300, 200, 200, 150), PeranJendela::Lain);
    // The platform's frames, as a window manager's would be.
    QTRY_VERIFY(main->windowHandle() != nullptr && main->windowHandle()->isExposed());
    const QMargins m = main->windowHandle()->frameMargins();
    const LetakJendela bingkai =
        AturLetak(LetakDepan.marginsAdded(m), LetakMain.marginsAdded(m), luas);
    const LetakJendela aturan{bingkai.depan.marginsRemoved(m), bingkai.main.marginsRemoved(m)};
    QTRY_COMPARE(main->geometry(), aturan.main);
    QCOMPARE(depan->geometry(), aturan.depan);
    // The checks of newly shown windows are over.
    QTest::qWait(1700);

    // Where the windows were on a larger screen, or where a user put them.
    const QRect dialogDulu = diLuar ? QRect(700, 500, 200, 150) : QRect(10, 10, 200, 150);
    const QRect depanDulu = diLuar ? LetakDepan : QRect(QPoint(20, 30), LetakDepan.size());
    const QRect mainDulu =
        diLuar ? LetakMain.translated(-200, 0) : QRect(QPoint(240, 190), LetakMain.size());
    depan->setGeometry(depanDulu);
    main->setGeometry(mainDulu);
    dialog->setGeometry(dialogDulu);
    QVERIFY(luas.contains(mainDulu.marginsAdded(m)) != diLuar);

    if (sinyal == QLatin1String("primaryScreenChanged"))
        emit qGuiApp->primaryScreenChanged(layar);
    else if (sinyal == QLatin1String("logicalDotsPerInchChanged"))
        emit layar->logicalDotsPerInchChanged(layar->logicalDotsPerInch());
    else if (sinyal == QLatin1String("availableGeometryChanged"))
        emit layar->availableGeometryChanged(luas);
    else
        emit layar->geometryChanged(layar->geometry());

    if (diLuar) {
        // Both by the rule as at the start; the dialog the least distance in.
        QTRY_COMPARE(main->geometry(), aturan.main);
        QCOMPARE(depan->geometry(), aturan.depan);
        QCOMPARE(dialog->geometry(),
                 GeserKeDalam(dialogDulu.marginsAdded(m), luas).marginsRemoved(m));
    } else {
        QTest::qWait(200);
        QCOMPARE(main->geometry(), mainDulu);
        QCOMPARE(depan->geometry(), depanDulu);
        QCOMPARE(dialog->geometry(), dialogDulu);
    }
}

QTEST_MAIN(TesLetak)
#include "tst_letak.moc"
