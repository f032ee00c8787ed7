// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board by keyboard and through its accessibility: the cursor, Return,
// Space and the squares' press action playing through the same path as a
// click, the square names before and after a move, the focus on the cursor's
// square, what is announced for moves, notices, the peek and the score, the
// computer's move as the board's description, and the windows as windows.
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

QAccessibleInterface* Daftar(Main& m) {
    return QAccessible::queryAccessibleInterface(&m.BoardAktif());
}

QAccessibleInterface* Petak(Main& m, int baris, int kolom) {
    return Daftar(m)->child((baris - 1) * 8 + kolom - 1);
}

QString NamaSel(Main& m, int baris, int kolom) {
    QAccessibleInterface* sel = Petak(m, baris, kolom);
    return sel == nullptr ? QString() : sel->text(QAccessible::Name);
}

// A board from eight rows of "B", "W" and "."; row 0 is the frame.
IsiPapan Isi(const QStringList& baris) {
    IsiPapan isi = IsiKosong();
    for (int r = 0; r < baris.size(); ++r) {
        for (int c = 0; c < baris.at(r).size(); ++c) {
            const QChar k = baris.at(r).at(c);
            isi.at(r + 1).at(c + 1) = k == 'B' ? WarnaHitam : k == 'W' ? WarnaPutih : PetakKosong;
        }
    }
    return isi;
}

const QStringList Pembukaan = {"........", "........", "........", "...BW...",
                               "...WB...", "........", "........", "........"};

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

    // The board as a list of its 64 squares, row by row, named by row,
    // column and content, each pressable, its place the square on the
    // screen. Orca reads a table's whole row at each step up or down; a
    // list's item alone.
    void daftar() {
        Main m;
        m.Muat();
        QAccessibleInterface* daftar = Daftar(m);
        QVERIFY(daftar != nullptr);
        QCOMPARE(daftar->role(), QAccessible::List);
        QCOMPARE(daftar->text(QAccessible::Name), QStringLiteral("Papan"));
        QCOMPARE(daftar->tableInterface(), nullptr);
        QCOMPARE(daftar->childCount(), 64);
        QCOMPARE(daftar->child(64), nullptr);
        QCOMPARE(NamaSel(m, 4, 4), QStringLiteral("baris 4, kolom 4: hitam"));
        QCOMPARE(NamaSel(m, 4, 5), QStringLiteral("baris 4, kolom 5: putih"));
        QCOMPARE(NamaSel(m, 5, 4), QStringLiteral("baris 5, kolom 4: putih"));
        QCOMPARE(NamaSel(m, 5, 5), QStringLiteral("baris 5, kolom 5: hitam"));
        QCOMPARE(NamaSel(m, 1, 8), QStringLiteral("baris 1, kolom 8: kosong"));

        QAccessibleInterface* sel = Petak(m, 3, 7);
        QCOMPARE(sel->role(), QAccessible::ListItem);
        QCOMPARE(sel->parent(), daftar);
        QCOMPARE(daftar->indexOfChild(sel), 2 * 8 + 6);
        QVERIFY(sel->actionInterface() != nullptr);
        QCOMPARE(sel->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        const int u = m.UkuranPetak();
        QCOMPARE(sel->rect(), QRect(m.BoardAktif().mapToGlobal(QPoint(7 * u, 3 * u)), QSize(u, u)));
        QCOMPARE(daftar->childAt(sel->rect().center().x(), sel->rect().center().y()), sel);
    }

    // Both windows read as windows with their titles; the game screen's last
    // child is the status bar that holds its announcements, which take no
    // room on the screen.
    void jendela() {
        Main m;
        m.Muat();
        QAccessibleInterface* jendela = QAccessible::queryAccessibleInterface(&m);
        QCOMPARE(jendela->role(), QAccessible::Window);
        QCOMPARE(jendela->text(QAccessible::Name), QStringLiteral("Kavrisu Classic"));
        QAccessibleInterface* status = jendela->child(jendela->childCount() - 1);
        QVERIFY(status != nullptr);
        QCOMPARE(status->role(), QAccessible::StatusBar);
        QCOMPARE(status->parent(), jendela);
        QCOMPARE(jendela->indexOfChild(status), jendela->childCount() - 1);
        QCOMPARE(status->childCount(), 4);
        for (int i = 0; i < status->childCount(); ++i) {
            QAccessibleInterface* kabar = status->child(i);
            QCOMPARE(kabar->role(), QAccessible::Notification);
            QCOMPARE(kabar->parent(), status);
            QCOMPARE(status->indexOfChild(kabar), i);
            QVERIFY(kabar->rect().isEmpty());
        }
        QVERIFY(status->rect().isEmpty());
    }

    // Keys and the press action on the board, from the opening position with
    // the player as black and the cursor on row 4, column 4. A legal square
    // is played (the cell names show the flips before the computer answers);
    // an occupied or illegal one gives the notice a click would give.
    void main_data() {
        QTest::addColumn<QStringList>("aksi");
        QTest::addColumn<QPoint>("kursor");    // column, row
        QTest::addColumn<QString>("pesan");    // status label after the action
        QTest::addColumn<QStringList>("sel");  // "row column content" after it
        QTest::addColumn<QStringList>("umum"); // announced (a move: its own first)

        QTest::newRow("Return pada petak sah")
            << QStringList{"Up", "Right", "Return"} << QPoint(5, 3) << QString()
            << QStringList{"3 5 hitam", "4 5 hitam", "5 5 hitam"}
            << QStringList{"Kamu main di baris 3, kolom 5, 1 keping dibalik", "Giliran Musuh"};
        QTest::newRow("Space pada petak sah")
            << QStringList{"Down", "Down", "Space"} << QPoint(4, 6) << QString()
            << QStringList{"6 4 hitam", "5 4 hitam"}
            << QStringList{"Kamu main di baris 6, kolom 4, 1 keping dibalik", "Giliran Musuh"};
        QTest::newRow("aksi tekan sel")
            << QStringList{"tekan 4 6"} << QPoint(6, 4) << QString()
            << QStringList{"4 6 hitam", "4 5 hitam", "4 4 hitam"}
            << QStringList{"Kamu main di baris 4, kolom 6, 1 keping dibalik", "Giliran Musuh"};
        QTest::newRow("Return pada petak penuh")
            << QStringList{"Return"} << QPoint(4, 4) << QStringLiteral("Petak penuh!")
            << QStringList{"4 4 hitam", "4 5 putih"}
            << QStringList{"Petak penuh!", "Giliran Player"};
        QTest::newRow("Return pada petak salah")
            << QStringList{"Up", "Up", "Up", "Left", "Left", "Left", "Return"} << QPoint(1, 1)
            << QStringLiteral("Salah petak!") << QStringList{"1 1 kosong"}
            << QStringList{"Salah petak!", "Giliran Player"};
        QTest::newRow("aksi tekan sel salah")
            << QStringList{"tekan 8 8"} << QPoint(8, 8) << QStringLiteral("Salah petak!")
            << QStringList{"8 8 kosong"} << QStringList{"Salah petak!", "Giliran Player"};
        QTest::newRow("kursor berhenti di tepi")
            << QStringList{"Left", "Left", "Left", "Left", "Left",
                           "Down", "Down", "Down", "Down", "Down"}
            << QPoint(1, 8) << QStringLiteral("Giliran Player") << QStringList{"8 1 kosong"}
            << QStringList{};
    }
    void main() {
        QFETCH(QStringList, aksi);
        QFETCH(QPoint, kursor);
        QFETCH(QString, pesan);
        QFETCH(QStringList, sel);
        QFETCH(QStringList, umum);
        LayarBermain l;
        Main& m = l.m;
        PapanAktif& papan = m.BoardAktif();
        QTRY_COMPARE(m.Mesin().Posisi(), Tempat::TungguKlik);
        QCOMPARE(papan.BarisKursor(), 4);
        QCOMPARE(papan.KolomKursor(), 4);
        QCOMPARE(PengumumanTerakhir(&m), QStringList{"Giliran Player"});

        for (const QString& a : aksi) {
            if (a.startsWith(QLatin1String("tekan"))) {
                const QStringList p = a.split(QLatin1Char(' '));
                Petak(m, p.at(1).toInt(), p.at(2).toInt())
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
            QTRY_COMPARE(m.PesanGiliran(1).text(), QStringLiteral("Giliran Player"));
        }
        QCOMPARE(PengumumanTerakhir(&m).mid(1, umum.size()), umum);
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
        QCOMPARE(Daftar(m)->text(QAccessible::Description),
                 QStringLiteral("Musuh main di baris %1, kolom %2").arg(br).arg(kl));
        QCOMPARE(NamaSel(m, br, kl), QStringLiteral("baris %1, kolom %2: putih").arg(br).arg(kl));
        // Then the computer's move and the turn are announced, nothing more.
        const QStringList semua = PengumumanTerakhir(&m);
        QCOMPARE(semua.mid(0, 2), umum);
        QVERIFY2(semua.at(2).startsWith(
                     QStringLiteral("Musuh main di baris %1, kolom %2, ").arg(br).arg(kl)),
                 qPrintable(semua.at(2)));
        QCOMPARE(semua.at(3), QStringLiteral("Giliran Player"));
    }

    // The focused item is the cursor's square, and only while the board has
    // the focus.
    void fokusPetak() {
        Main m;
        m.Muat();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        QCOMPARE(Daftar(m)->focusChild(), nullptr);
        m.BoardAktif().setFocus(Qt::TabFocusReason);
        QCOMPARE(Daftar(m)->focusChild(), Petak(m, 4, 4));
        QTest::keyClick(&m.BoardAktif(), Qt::Key_Up);
        QTest::keyClick(&m.BoardAktif(), Qt::Key_Right);
        QAccessibleInterface* fokus = Daftar(m)->focusChild();
        QCOMPARE(fokus, Petak(m, 3, 5));
        QVERIFY(fokus->state().focused);
        QVERIFY(fokus->state().focusable);
        QVERIFY(!Petak(m, 4, 4)->state().focused);
        m.PilihWarna().setFocus(Qt::TabFocusReason);
        QCOMPARE(Daftar(m)->focusChild(), nullptr);
        QVERIFY(!fokus->state().focused);
    }

    // The move a redrawn board shows, and what is said for it.
    void langkah_data() {
        QTest::addColumn<QStringList>("sebelum");
        QTest::addColumn<QStringList>("sesudah");
        QTest::addColumn<QString>("teks"); // empty: no move
        const QStringList hitam35 = {"........", "........", "....B...", "...BB...",
                                     "...WB...", "........", "........", "........"};
        QTest::newRow("langkah hitam")
            << Pembukaan << hitam35 << "Kamu main di baris 3, kolom 5, 1 keping dibalik";
        QTest::newRow("putih, tiga dibalik")
            << QStringList{"........", "........", "........", "...BBB..",
                           "...WB...", "........", "........", "........"}
            << QStringList{"........", "........", "........", "...WWWW.",
                           "...WB...", "........", "........", "........"}
            << "Musuh main di baris 4, kolom 7, 3 keping dibalik";
        QTest::newRow("tidak berubah") << Pembukaan << Pembukaan << QString();
        QTest::newRow("permainan baru") << hitam35 << Pembukaan << QString();
        QTest::newRow("dua keping baru")
            << Pembukaan << QStringList{"........", "........", "....B...", "...BB...",
                                        "...WB...", ".....B..", "........", "........"}
            << QString();
        QTest::newRow("dibalik ke warna lain")
            << Pembukaan << QStringList{"........", "........", "....B...", "...BB...",
                                        "...BW...", "........", "........", "........"}
            << QString();
        QTest::newRow("papan kosong") << QStringList{} << Pembukaan << QString();
    }
    void langkah() {
        QFETCH(QStringList, sebelum);
        QFETCH(QStringList, sesudah);
        QFETCH(QString, teks);
        const std::optional<Langkah> l = CariLangkah(Isi(sebelum), Isi(sesudah));
        QCOMPARE(l.has_value(), !teks.isEmpty());
        if (l) QCOMPARE(TeksLangkah(*l, WarnaHitam), teks);
    }

    // The peek's words: the squares the last move changed with what they
    // held, the counts when the boards are further apart, or an empty board.
    void teksIntip_data() {
        QTest::addColumn<QStringList>("sebelum"); // empty: nothing yet
        QTest::addColumn<QStringList>("sekarang");
        QTest::addColumn<QString>("teks");
        const QStringList hitam35 = {"........", "........", "....B...", "...BB...",
                                     "...WB...", "........", "........", "........"};
        QTest::newRow("belum ada") << QStringList{} << Pembukaan << "Papan sebelumnya kosong";
        QTest::newRow("satu langkah")
            << Pembukaan << hitam35
            << "Papan sebelumnya: baris 3, kolom 5: kosong; baris 4, kolom 5: putih";
        QTest::newRow("permainan baru")
            << hitam35 << Pembukaan << "Papan sebelumnya: hitam 4 keping, putih 1 keping";
    }
    void teksIntip() {
        QFETCH(QStringList, sebelum);
        QFETCH(QStringList, sekarang);
        QFETCH(QString, teks);
        std::optional<IsiPapan> isi;
        if (!sebelum.isEmpty()) isi = Isi(sebelum);
        QCOMPARE(TeksIntip(isi, Isi(sekarang)), teks);
    }

    // The S key's words: the counts by colour, the player's colour once a
    // game was started, the turn message.
    void teksSkor_data() {
        QTest::addColumn<int>("warna"); // -1: no game yet
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<QString>("teks");
        QTest::newRow("belum ada permainan") << -1 << ""
                                             << "Hitam 2 keping, putih 2 keping";
        QTest::newRow("hitam") << int(WarnaHitam) << "Giliran Player"
                               << "Kamu hitam 4 keping, musuh putih 1 keping. Giliran Player";
        QTest::newRow("putih") << int(WarnaPutih) << "Musuh Menang!"
                               << "Kamu putih 1 keping, musuh hitam 4 keping. Musuh Menang!";
    }
    void teksSkor() {
        QFETCH(int, warna);
        QFETCH(QString, pesan);
        QFETCH(QString, teks);
        const QStringList isi =
            warna < 0 ? Pembukaan : QStringList{"........", "........", "....B...", "...BB...",
                                                "...WB...", "........", "........", "........"};
        std::optional<i16> w;
        if (warna >= 0) w = static_cast<i16>(warna);
        QCOMPARE(TeksSkor(Isi(isi), w, pesan), teks);
    }

    // S says the score of the board on the screen; an announcement made while
    // another window is active waits until the game screen is active again.
    void skorDanPenundaan() {
        Main m;
        m.Muat();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        QTest::keyClick(&m, Qt::Key_S);
        QCOMPARE(PengumumanTerakhir(&m), QStringList{"Hitam 2 keping, putih 2 keping"});
        m.Jalankan(m.Mesin().Mulai(1));
        QTRY_COMPARE(m.Mesin().Posisi(), Tempat::TungguKlik);
        QTest::keyClick(&m, Qt::Key_S);
        QCOMPARE(PengumumanTerakhir(&m).constLast(),
                 QStringLiteral("Kamu putih 1 keping, musuh hitam 4 keping. Giliran Player"));

        QWidget lain;
        lain.show();
        lain.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&lain));
        const QStringList sebelum = PengumumanTerakhir(&m);
        for (const char* t : {"satu", "dua", "tiga", "empat", "lima"})
            Umumkan(&m.BoardAktif(), QString::fromLatin1(t));
        QCOMPARE(PengumumanTerakhir(&m), sebelum);
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        QTRY_COMPARE(PengumumanTerakhir(&m), QStringList({"dua", "tiga", "empat", "lima"}));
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

    // Holding I shows the peek board over the board, which keeps the focus;
    // on release the board shows again and the squares the last move
    // changed are announced with what they held.
    void intipDenganKunci() {
        LayarBermain l;
        Main& m = l.m;
        PapanAktif& papan = m.BoardAktif();
        QTRY_COMPARE(m.Mesin().Posisi(), Tempat::TungguKlik);
        papan.PilihPetak(3, 5);
        QTRY_VERIFY_WITH_TIMEOUT(m.Mesin().Posisi() == Tempat::TungguKlik, 10000);
        const i16 br = m.Data().komputer.BarisMusuh;
        const i16 kl = m.Data().komputer.KolomMusuh;
        papan.setFocus(Qt::TabFocusReason);
        const QStringList sebelum = PengumumanTerakhir(&m);
        const QPoint tengah = papan.geometry().center();
        QCOMPARE(m.childAt(tengah), &papan);
        QTest::keyPress(&papan, Qt::Key_I);
        QCOMPARE(m.childAt(tengah), &m.BoardCom());
        QVERIFY(papan.isVisible());
        QVERIFY(papan.hasFocus());
        // A held key's repeats change nothing.
        QKeyEvent ulang(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, QStringLiteral("i"), true);
        QApplication::sendEvent(&papan, &ulang);
        QCOMPARE(PengumumanTerakhir(&m), sebelum);
        QTest::keyRelease(&papan, Qt::Key_I);
        QCOMPARE(m.childAt(tengah), &papan);
        QVERIFY(papan.hasFocus());
        const QStringList umum = PengumumanTerakhir(&m);
        QCOMPARE(umum.mid(0, 3), sebelum.mid(1));
        const QString intip = umum.constLast();
        QVERIFY2(intip.startsWith(QStringLiteral("Papan sebelumnya: ")), qPrintable(intip));
        QVERIFY2(intip.contains(QStringLiteral("baris %1, kolom %2: kosong").arg(br).arg(kl)),
                 qPrintable(intip));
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

    // Qt's warnings that a screen reader took long to answer a key press (the
    // key then goes to the program all the same) and that its answer came
    // late are dropped; other warnings pass.
    void peringatanKunciDibuang() {
        Main m;
        qWarning("QSpiApplication::notifyKeyboardListenerCallback with no queued key called");
        qWarning() << "QSpiApplication::keyEventError "
                   << "org.freedesktop.DBus.Error.NoReply";
        QTest::ignoreMessage(QtWarningMsg, "peringatan lain");
        qWarning("peringatan lain");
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
