// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board by keyboard and through its accessible table: the cursor, Return,
// Space and the cells' press action playing through the same path as a click,
// the cell names before and after a move, the headers, the computer's move as
// the board's description, and the peek by key.
#include <QtTest>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include "bantu.h"
#include "display/main_window.h"
#include "display/papan_aktif.h"
#include "flow/permainan.h"

using namespace kavrisu;

namespace {

QAccessibleInterface* Tabel(Main& m) {
    return QAccessible::queryAccessibleInterface(&m.BoardAktif());
}

QString NamaSel(Main& m, int baris, int kolom) {
    QAccessibleInterface* sel = Tabel(m)->tableInterface()->cellAt(baris - 1, kolom - 1);
    return sel == nullptr ? QString() : sel->text(QAccessible::Name);
}

// A game screen, shown and focused on the board, with a game started as
// black: the player moves first from the opening position.
struct LayarBermain {
    Main m;
    LayarBermain() {
        m.Muat();
        m.activateWindow();
        if (!QTest::qWaitForWindowActive(&m)) qWarning("the game screen did not become active");
        m.BoardAktif().setFocus(Qt::TabFocusReason);
        m.Jalankan(m.Mesin().Mulai(0));
    }
};

} // namespace

class TesPapanAktif : public QObject {
    Q_OBJECT
private slots:
    void init() { QTest::failOnWarning(uji::SemuaPeringatan()); }

    // The board as a table: 8 x 8 cells named by row, column and content,
    // headers 1-8, each cell pressable, its place the square on the screen.
    void tabel() {
        Main m;
        m.Muat();
        QAccessibleInterface* tabel = Tabel(m);
        QVERIFY(tabel != nullptr);
        QCOMPARE(tabel->role(), QAccessible::Table);
        QCOMPARE(tabel->text(QAccessible::Name), QStringLiteral("Papan"));
        QAccessibleTableInterface* t = tabel->tableInterface();
        QVERIFY(t != nullptr);
        QCOMPARE(t->rowCount(), 8);
        QCOMPARE(t->columnCount(), 8);
        QCOMPARE(t->cellAt(8, 0), nullptr);
        QCOMPARE(NamaSel(m, 4, 4), QStringLiteral("baris 4, kolom 4: hitam"));
        QCOMPARE(NamaSel(m, 4, 5), QStringLiteral("baris 4, kolom 5: putih"));
        QCOMPARE(NamaSel(m, 5, 4), QStringLiteral("baris 5, kolom 4: putih"));
        QCOMPARE(NamaSel(m, 5, 5), QStringLiteral("baris 5, kolom 5: hitam"));
        QCOMPARE(NamaSel(m, 1, 8), QStringLiteral("baris 1, kolom 8: kosong"));

        QAccessibleInterface* sel = t->cellAt(2, 6); // row 3, column 7
        QCOMPARE(sel->role(), QAccessible::Cell);
        QCOMPARE(sel->parent(), tabel);
        QCOMPARE(tabel->indexOfChild(sel), 2 * 8 + 6);
        QAccessibleTableCellInterface* c = sel->tableCellInterface();
        QVERIFY(c != nullptr);
        QCOMPARE(c->rowIndex(), 2);
        QCOMPARE(c->columnIndex(), 6);
        QCOMPARE(c->table(), tabel);
        QCOMPARE(c->columnHeaderCells().size(), 1);
        QCOMPARE(c->columnHeaderCells().at(0)->text(QAccessible::Name), QStringLiteral("7"));
        QCOMPARE(c->columnHeaderCells().at(0)->role(), QAccessible::ColumnHeader);
        QCOMPARE(c->rowHeaderCells().at(0)->text(QAccessible::Name), QStringLiteral("3"));
        QCOMPARE(c->rowHeaderCells().at(0)->role(), QAccessible::RowHeader);
        QVERIFY(sel->actionInterface() != nullptr);
        QCOMPARE(sel->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        const int u = m.UkuranPetak();
        QCOMPARE(sel->rect(), QRect(m.BoardAktif().mapToGlobal(QPoint(7 * u, 3 * u)), QSize(u, u)));
        QCOMPARE(tabel->childAt(sel->rect().center().x(), sel->rect().center().y()), sel);
        QCOMPARE(tabel->childCount(), 64 + 16);
        QCOMPARE(t->columnDescription(0), QStringLiteral("1"));
        QCOMPARE(t->rowDescription(7), QStringLiteral("8"));
    }

    // Keys and the press action on the board, from the opening position with
    // the player as black and the cursor on row 4, column 4. A legal square
    // is played (the cell names show the flips before the computer answers);
    // an occupied or illegal one gives the notice a click would give.
    void main_data() {
        QTest::addColumn<QStringList>("aksi");
        QTest::addColumn<QPoint>("kursor");   // column, row
        QTest::addColumn<QString>("pesan");   // status label after the action
        QTest::addColumn<QStringList>("sel"); // "row column content" after it

        QTest::newRow("Return pada petak sah")
            << QStringList{"Up", "Right", "Return"} << QPoint(5, 3) << QString()
            << QStringList{"3 5 hitam", "4 5 hitam", "5 5 hitam"};
        QTest::newRow("Space pada petak sah")
            << QStringList{"Down", "Down", "Space"} << QPoint(4, 6) << QString()
            << QStringList{"6 4 hitam", "5 4 hitam"};
        QTest::newRow("aksi tekan sel") << QStringList{"tekan 4 6"} << QPoint(6, 4) << QString()
                                        << QStringList{"4 6 hitam", "4 5 hitam", "4 4 hitam"};
        QTest::newRow("Return pada petak penuh")
            << QStringList{"Return"} << QPoint(4, 4) << QStringLiteral("Petak penuh!")
            << QStringList{"4 4 hitam", "4 5 putih"};
        QTest::newRow("Return pada petak salah")
            << QStringList{"Up", "Up", "Up", "Left", "Left", "Left", "Return"} << QPoint(1, 1)
            << QStringLiteral("Salah petak!") << QStringList{"1 1 kosong"};
        QTest::newRow("aksi tekan sel salah")
            << QStringList{"tekan 8 8"} << QPoint(8, 8) << QStringLiteral("Salah petak!")
            << QStringList{"8 8 kosong"};
        QTest::newRow("kursor berhenti di tepi")
            << QStringList{"Left", "Left", "Left", "Left", "Left",
                           "Down", "Down", "Down", "Down", "Down"}
            << QPoint(1, 8) << QStringLiteral("Giliran Player") << QStringList{"8 1 kosong"};
    }
    void main() {
        QFETCH(QStringList, aksi);
        QFETCH(QPoint, kursor);
        QFETCH(QString, pesan);
        QFETCH(QStringList, sel);
        LayarBermain l;
        Main& m = l.m;
        PapanAktif& papan = m.BoardAktif();
        QTRY_COMPARE(m.Mesin().Posisi(), Tempat::TungguKlik);
        QCOMPARE(papan.BarisKursor(), 4);
        QCOMPARE(papan.KolomKursor(), 4);

        for (const QString& a : aksi) {
            if (a.startsWith(QLatin1String("tekan"))) {
                const QStringList p = a.split(QLatin1Char(' '));
                Tabel(m)
                    ->tableInterface()
                    ->cellAt(p.at(1).toInt() - 1, p.at(2).toInt() - 1)
                    ->actionInterface()
                    ->doAction(QAccessibleActionInterface::pressAction());
                continue;
            }
            const QMap<QString, Qt::Key> kunci = {
                {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},     {"Left", Qt::Key_Left},
                {"Right", Qt::Key_Right}, {"Return", Qt::Key_Return}, {"Space", Qt::Key_Space}};
            QTest::keyClick(&papan, kunci.value(a));
        }
        QCOMPARE(QPoint(papan.KolomKursor(), papan.BarisKursor()), kursor);
        QVERIFY(papan.KursorTampak());

        if (pesan.isEmpty()) {
            // The move goes through the marker's pause like a click: the
            // driver waits, then plays the square and hands over.
            QCOMPARE(m.Mesin().Posisi(), Tempat::Tunda);
            QTRY_VERIFY(m.PesanGiliran(1).text() == QStringLiteral("Giliran Musuh"));
        } else {
            QTRY_COMPARE(m.PesanGiliran(1).text(), pesan);
        }
        for (const QString& s : sel) {
            const QStringList p = s.split(QLatin1Char(' '));
            QCOMPARE(NamaSel(m, p.at(0).toInt(), p.at(1).toInt()),
                     QStringLiteral("baris %1, kolom %2: %3").arg(p.at(0), p.at(1), p.at(2)));
        }
        if (!pesan.isEmpty()) return;

        // The computer's answer is told as the board's description, and its
        // cell reads white.
        QTRY_VERIFY_WITH_TIMEOUT(m.Mesin().Posisi() == Tempat::TungguKlik, 10000);
        const i16 br = m.Data().komputer.BarisMusuh;
        const i16 kl = m.Data().komputer.KolomMusuh;
        QCOMPARE(Tabel(m)->text(QAccessible::Description),
                 QStringLiteral("Musuh main di baris %1, kolom %2").arg(br).arg(kl));
        QCOMPARE(NamaSel(m, br, kl), QStringLiteral("baris %1, kolom %2: putih").arg(br).arg(kl));
    }

    // The cursor shows only once the keyboard was used on the board: a
    // mouse player's board looks as it always did.
    void kursorHanyaDenganKeyboard() {
        Main m;
        m.Muat();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        PapanAktif& papan = m.BoardAktif();
        papan.setFocus(Qt::MouseFocusReason);
        QVERIFY(papan.hasFocus());
        QVERIFY(!papan.KursorTampak());
        const QImage tanpa = papan.grab().toImage();
        QTest::keyClick(&papan, Qt::Key_Right);
        QVERIFY(papan.KursorTampak());
        const QImage dengan = papan.grab().toImage();
        // The frame lies inside square (4, 5) and nowhere else; the board's
        // own picture is untouched.
        const int u = m.UkuranPetak();
        const QRect petak(5 * u, 4 * u, u, u);
        QVERIFY(uji::HitungWarna(dengan, KeQColor(WarnaKursor), petak) > 0);
        QCOMPARE(uji::HitungWarna(dengan, KeQColor(WarnaKursor)),
                 uji::HitungWarna(dengan, KeQColor(WarnaKursor), petak));
        QCOMPARE(uji::HitungWarna(tanpa, KeQColor(WarnaKursor)), 0);
        QCOMPARE(uji::HitungWarna(papan.Gambar(), KeQColor(WarnaKursor)), 0);
        m.PilihWarna().setFocus(Qt::TabFocusReason);
        QVERIFY(!papan.KursorTampak());
    }

    // Holding I hides the board (the peek board shows) and gives the focus
    // back to the board when released.
    void intipDenganKunci() {
        Main m;
        m.Muat();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        PapanAktif& papan = m.BoardAktif();
        papan.setFocus(Qt::TabFocusReason);
        QTest::keyPress(&papan, Qt::Key_I);
        QVERIFY(!papan.isVisible());
        QVERIFY(m.BoardCom().isVisible());
        QTest::keyRelease(m.focusWidget(), Qt::Key_I);
        QVERIFY(papan.isVisible());
        QVERIFY(papan.hasFocus());
    }

    // The turn label reads as text: the upper label carries the message, the
    // lower one that it covers reads as invisible.
    void labelStatus() {
        Main m;
        m.Muat();
        m.TulisPesan("Salah petak!", WarnaTeksPutih);
        QAccessibleInterface* atas = QAccessible::queryAccessibleInterface(&m.PesanGiliran(1));
        QAccessibleInterface* bawah = QAccessible::queryAccessibleInterface(&m.PesanGiliran(0));
        QVERIFY(atas != nullptr && bawah != nullptr);
        QVERIFY(atas->textInterface() != nullptr);
        QCOMPARE(atas->textInterface()->text(0, -1), QStringLiteral("Salah petak!"));
        QCOMPARE(atas->textInterface()->characterCount(), 12);
        QCOMPARE(atas->text(QAccessible::Name), QStringLiteral("Salah petak!"));
        QVERIFY(!atas->state().invisible);
        QVERIFY(bawah->state().invisible);
        QAccessibleInterface* status = QAccessible::queryAccessibleInterface(&m.Frame1());
        QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Status"));
    }

    // Return presses the focused button of the game screen.
    void returnMenekanTombol() {
        Main m;
        m.Muat();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        QSignalSpy keluar(&m, &Main::TutupDiminta);
        m.Keluar().setFocus(Qt::TabFocusReason);
        QTest::keyClick(&m.Keluar(), Qt::Key_Return);
        QCOMPARE(keluar.size(), 1);
    }
};

QTEST_MAIN(TesPapanAktif)
#include "tst_papan_aktif.moc"
