// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colour dialog: layout, the option group, Pilihanmu and TombolOK over
// several showings.
#include <QtTest>

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "bantu.h"
#include "display/dialog.h"

using namespace kavrisu;

namespace {

// Returns 0 when Hitam is checked, 1 when Putih is checked, or -1 when neither is. A fresh Dialog
// gives -1, which tataLetak checks.
int Terpilih(Dialog& d) {
    if (d.Pilihan(0).isChecked()) return 0;
    if (d.Pilihan(1).isChecked()) return 1;
    return -1;
}

} // namespace

// Each slot builds its own Dialog. Only pilihanDanTombol carries one Dialog through several
// showings.
class TesDialog : public QObject {
    Q_OBJECT
private slots:
    // Any warning fails, except the offscreen platform's note on size hints
    // that every message box causes there.
    void init() { QTest::failOnWarning(uji::SemuaPeringatan()); }

    // Before the first showing, TombolOK is false and Pilihanmu is 0 even though no option is
    // checked. TampilkanModal returns with the window still shown, so the checks run from the
    // answerer once QTRY_VERIFY spins the event loop.
    void tataLetak() {
        Dialog d;
        QCOMPARE(d.TombolOK(), false);
        QCOMPARE(d.Pilihanmu(), std::int16_t(0));
        bool diperiksa = false;
        // A failing QCOMPARE only returns from this lambda. diperiksa then stays false, Kembali is
        // never clicked, and the QTRY_VERIFY below fails after its timeout.
        uji::PenjawabModal penjawab([&](QWidget* modal) {
            QCOMPARE(modal, &d);
            QCOMPARE(d.windowTitle(), QStringLiteral("Kavrisu Classic"));
            QCOMPARE(d.size(), QSize(312, 186));
            QCOMPARE(d.minimumSize(), d.maximumSize());
            QVERIFY(d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!d.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!d.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            // The dialog must sit centred on the screen it is shown on.
            QCOMPARE(d.geometry().center(), d.screen()->geometry().center());
            QCOMPARE(d.palette().color(QPalette::Window), QColor(Qt::black));
            QVERIFY(!d.windowIcon().isNull());
            QCOMPARE(d.Label1().text(), QStringLiteral("M a u  p i l i h  w a r n a  a p a  ?"));
            QCOMPARE(d.Label1().geometry(), QRect(32, 24, 265, 25));
            QCOMPARE(d.Label1().palette().color(QPalette::WindowText), QColor(0, 192, 0));
            QCOMPARE(d.Label1().font().pointSizeF(), 9.0);
            QCOMPARE(d.Pilihan(0).text(), QStringLiteral("Hitam"));
            QCOMPARE(d.Pilihan(1).text(), QStringLiteral("Putih"));
            QCOMPARE(d.Pilihan(0).geometry(), QRect(56, 48, 89, 25));
            QCOMPARE(d.Pilihan(1).geometry(), QRect(184, 48, 89, 25));
            QCOMPARE(d.Pilihan(1).font().pointSizeF(), 12.0);
            QVERIFY(d.Pilihan(1).font().bold());
            QCOMPARE(d.DialogOk().text(), QStringLiteral("OK"));
            QCOMPARE(d.DialogOk().geometry(), QRect(120, 96, 73, 25));
            QCOMPARE(d.DialogOk().palette().color(QPalette::Button), QColor(Qt::white));
            QCOMPARE(d.DialogKembali().text(), QStringLiteral("Kembali"));
            QCOMPARE(d.DialogKembali().geometry(), QRect(120, 128, 73, 25));
            QCOMPARE(d.DialogKembali().palette().color(QPalette::Button), QColor(192, 192, 192));
            QCOMPARE(d.Image1().geometry(), QRect(0, 64, 312, 128));
            QCOMPARE(d.Image1().pixmap().size(), QSize(312, 128));
            // The picture lies behind the buttons.
            const QObjectList anak = d.children();
            // Earlier siblings are painted below later ones, so Image1 must come before the
            // options and OK among the children.
            QVERIFY(anak.indexOf(&d.Image1()) < anak.indexOf(&d.Pilihan(0)));
            QVERIFY(anak.indexOf(&d.Image1()) < anak.indexOf(&d.DialogOk()));
            // The focus chain is Hitam, Putih, OK, Kembali. The Tab rows of keyboard rely on this
            // order.
            QCOMPARE(d.Pilihan(0).nextInFocusChain(), &d.Pilihan(1));
            QCOMPARE(d.Pilihan(1).nextInFocusChain(), &d.DialogOk());
            QCOMPARE(d.DialogOk().nextInFocusChain(), &d.DialogKembali());
            QCOMPARE(Terpilih(d), -1);
            diperiksa = true;
            // Clicking Kembali hides the dialog, so the check below can pass.
            d.DialogKembali().click();
        });
        d.TampilkanModal();
        QTRY_VERIFY(diperiksa);
        QVERIFY(!d.isVisible());
    }

    // Each showing runs its actions; what the caller reads afterwards and
    // which option the next showing starts with.
    void pilihanDanTombol_data() {
        // Each list has one entry per showing of the same Dialog. The entries are the option
        // checked as that showing opens, whether TombolOK is true (1) afterwards, and Pilihanmu
        // afterwards.
        QTest::addColumn<QList<QStringList>>("tampilan");
        QTest::addColumn<QList<int>>("terpilihAwal");
        QTest::addColumn<QList<int>>("tombolOk");
        QTest::addColumn<QList<int>>("pilihanmu");
        using L = QList<int>;
        // OK with nothing checked still reads as Pilihanmu 0.
        QTest::newRow("OK tanpa pilihan") << QList<QStringList>{{"ok"}} << L{-1} << L{1} << L{0};
        QTest::newRow("Putih lalu Hitam lalu OK")
            << QList<QStringList>{{"putih", "hitam", "ok"}} << L{-1} << L{1} << L{0};
        // Traced: the first showing checks Putih and leaves by Kembali, giving TombolOK false and
        // Pilihanmu 1. The second opens with Putih still checked, and OK gives true and 1.
        QTest::newRow("Putih, Kembali, lalu lagi")
            << QList<QStringList>{{"putih", "kembali"}, {"ok"}} << L{-1, 1} << L{0, 1} << L{1, 1};
        QTest::newRow("Putih, OK, lalu lagi")
            << QList<QStringList>{{"putih", "ok"}, {"ok"}} << L{-1, 1} << L{1, 1} << L{1, 1};
        // Closing the window on its first showing reads like Kembali: TombolOK false, Pilihanmu 0.
        QTest::newRow("tutup pertama") << QList<QStringList>{{"tutup"}} << L{-1} << L{0} << L{0};
        // Closing counts as Kembali even after an earlier OK; the next
        // showing is a fresh window.
        QTest::newRow("OK lalu tutup") << QList<QStringList>{{"putih", "ok"}, {"tutup"}, {"ok"}}
                                       << L{-1, 1, -1} << L{1, 0, 1} << L{1, 1, 0};
        // Escape is Kembali: the window and its choice stay for the next
        // showing.
        QTest::newRow("Escape seperti Kembali")
            << QList<QStringList>{{"putih", "esc"}, {"ok"}} << L{-1, 1} << L{0, 1} << L{1, 1};
    }
    // A new PenjawabModal is made each pass and destroyed at the end of it. Its timer stops there,
    // so it cannot act on a later showing with the captured i.
    void pilihanDanTombol() {
        QFETCH(QList<QStringList>, tampilan);
        QFETCH(QList<int>, terpilihAwal);
        QFETCH(QList<int>, tombolOk);
        QFETCH(QList<int>, pilihanmu);
        Dialog d;
        for (qsizetype i = 0; i < tampilan.size(); ++i) {
            // Terpilih never yields -2, so a -2 here shows the answerer never ran.
            int awal = -2;
            // All actions of a showing run in one call. Every row ends with one that hides the
            // dialog; otherwise the whole list would run again every 5 ms.
            uji::PenjawabModal penjawab([&](QWidget*) {
                awal = Terpilih(d);
                for (const QString& aksi : tampilan.at(i)) {
                    if (aksi == QStringLiteral("putih")) d.Pilihan(1).click();
                    if (aksi == QStringLiteral("hitam")) d.Pilihan(0).click();
                    if (aksi == QStringLiteral("ok")) d.DialogOk().click();
                    if (aksi == QStringLiteral("kembali")) d.DialogKembali().click();
                    if (aksi == QStringLiteral("tutup")) d.close();
                    if (aksi == QStringLiteral("esc")) QTest::keyClick(&d, Qt::Key_Escape);
                }
            });
            d.TampilkanModal();
            QVERIFY(d.isVisible());
            // While this waits, the event loop runs and the answerer fires.
            QTRY_VERIFY(!d.isVisible());
            QCOMPARE(awal, terpilihAwal.at(i));
            QCOMPARE(d.TombolOK(), tombolOk.at(i) == 1);
            QCOMPARE(int(d.Pilihanmu()), pilihanmu.at(i));
        }
    }

    // A mouse click anywhere in an option's 89 x 25 rectangle selects it,
    // also right of its caption and in the corners.
    void klikDiSeluruhKotakPilihan_data() {
        // Points are local to the option's 89 x 25 rectangle, so (88, 24) is its bottom-right
        // pixel.
        QTest::addColumn<QPoint>("titik");
        QTest::newRow("tengah") << QPoint(44, 12);
        QTest::newRow("ujung kanan") << QPoint(88, 12);
        QTest::newRow("kanan atas") << QPoint(88, 0);
        QTest::newRow("kanan bawah") << QPoint(88, 24);
        QTest::newRow("kiri bawah") << QPoint(0, 24);
    }
    void klikDiSeluruhKotakPilihan() {
        QFETCH(QPoint, titik);
        Dialog d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The order 1, 0, 1 makes each click switch from the other option. A click that missed
        // would leave the wrong one checked.
        for (const int i : {1, 0, 1}) {
            QTest::mouseClick(&d.Pilihan(i), Qt::LeftButton, {}, titik);
            QVERIFY(d.Pilihan(i).isChecked());
            QVERIFY(!d.Pilihan(1 - i).isChecked());
            QCOMPARE(int(d.Pilihanmu()), i);
        }
        // Just outside the rectangle (on the window) nothing changes.
        QTest::mouseClick(&d, Qt::LeftButton, {},
                          d.Pilihan(0).geometry().topRight() + QPoint(1, 12));
        // Hitam lies at (56, 48, 89, 25), so topRight is (144, 48) and the click lands at (145,
        // 60) on the window. Pilihanmu keeps the 1 from the last loop click.
        QCOMPARE(int(d.Pilihanmu()), 1);
        d.hide();
    }

    // The dialog by keyboard alone, from its first showing with the focus on
    // Hitam: the arrows move between the options and select them, Return
    // presses OK (or Kembali when it has the focus), Escape is Kembali.
    void keyboard_data() {
        // The columns are key names looked up in the map below, then the expected TombolOK,
        // Pilihanmu and checked option once the dialog has closed.
        QTest::addColumn<QStringList>("kunci");
        QTest::addColumn<bool>("tombolOk");
        QTest::addColumn<int>("pilihanmu");
        QTest::addColumn<int>("terpilih");
        // The focus starts on Hitam without checking it. Return alone therefore presses OK with
        // nothing checked: Pilihanmu 0, Terpilih -1.
        QTest::newRow("Return saja") << QStringList{"Return"} << true << 0 << -1;
        QTest::newRow("Kanan, Return") << QStringList{"Right", "Return"} << true << 1 << 1;
        QTest::newRow("Bawah, Enter") << QStringList{"Down", "Enter"} << true << 1 << 1;
        QTest::newRow("Kanan, Kiri, Return")
            << QStringList{"Right", "Left", "Return"} << true << 0 << 0;
        QTest::newRow("Kanan, Escape") << QStringList{"Right", "Escape"} << false << 1 << 1;
        // After Right the focus is on Putih. One Tab reaches OK and two reach Kembali, following
        // the chain checked in tataLetak.
        QTest::newRow("Tab ke Kembali, Return")
            << QStringList{"Right", "Tab", "Tab", "Return"} << false << 1 << 1;
        QTest::newRow("Tab ke OK, Space") << QStringList{"Right", "Tab", "Space"} << true << 1 << 1;
    }
    void keyboard() {
        QFETCH(QStringList, kunci);
        QFETCH(bool, tombolOk);
        QFETCH(int, pilihanmu);
        QFETCH(int, terpilih);
        const QMap<QString, Qt::Key> nama = {{"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter},
                                             {"Escape", Qt::Key_Escape}, {"Left", Qt::Key_Left},
                                             {"Right", Qt::Key_Right},   {"Down", Qt::Key_Down},
                                             {"Tab", Qt::Key_Tab},       {"Space", Qt::Key_Space}};
        Dialog d;
        d.TampilkanModal();
        // The window must be active before keys are sent, or the first ones could reach no widget
        // of the dialog.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.focusWidget(), &d.Pilihan(0));
        // Each key goes to whichever widget has the focus at that moment, so a key that moves the
        // focus sets where the next one lands.
        for (const QString& k : kunci) QTest::keyClick(d.focusWidget(), nama.value(k));
        QTRY_VERIFY(!d.isVisible());
        QCOMPARE(d.TombolOK(), tombolOk);
        QCOMPARE(int(d.Pilihanmu()), pilihanmu);
        QCOMPARE(Terpilih(d), terpilih);
    }

    // Without any showing, the two options still exclude each other, and Pilihanmu follows the
    // last one clicked.
    void pilihanSatuKelompok() {
        Dialog d;
        d.Pilihan(0).click();
        d.Pilihan(1).click();
        QVERIFY(!d.Pilihan(0).isChecked());
        QVERIFY(d.Pilihan(1).isChecked());
        QCOMPARE(d.Pilihanmu(), std::int16_t(1));
        d.Pilihan(0).click();
        QCOMPARE(d.Pilihanmu(), std::int16_t(0));
        QVERIFY(!d.Pilihan(1).isChecked());
    }
};

// The generated main creates the application object that the dialogs and message boxes need before
// any slot runs.
QTEST_MAIN(TesDialog)
#include "tst_dialog.moc"
