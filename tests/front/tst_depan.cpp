// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The title window: its controls, its boxes and exit question, Mulai, and
// the fade steps.
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "display/akses.h"
#include "display/main_window.h"
#include "display/persiapan.h"
#include "front/depan.h"
#include "front/layar_main.h"
#include "front/pudar.h"
#include "tests/display/bantu.h"

using kavrisu::BuatMain;
using kavrisu::Depan;
using kavrisu::GambarKlik;
using kavrisu::Main;
using kavrisu::Pemudar;
using kavrisu::TombolGambar;

namespace {

using uji::Tanggapi;

const QString Penutup = QStringLiteral("Kavrisu Classic - Petak Version");

} // namespace

class TestDepan : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void gambarSiapDipakai();
    void jendela();
    void labelMuat_data();
    void labelMuat();
    void kontrol_data();
    void kontrol();
    void urutanTab();
    void kotakInformasi_data();
    void kotakInformasi();
    void tombolDenganKeyboard_data();
    void tombolDenganKeyboard();
    void aksesJendelaDanMusik();
    void pertanyaanKeluar_data();
    void pertanyaanKeluar();
    void mulaiMembuatLayarPermainanSekali();
    void langkahPudar_data();
    void langkahPudar();
    void pudarMasukLayarPermainan();
    void pudarBerjalanDenganTimer();
    void pudarKeluarBerlanjutSaatKotakTerbuka();
};

void TestDepan::initTestCase() {
    kavrisu::MulaiPersiapan(Depan::GambarDipakai());
}

// The window takes every picture prepared for it: none is decoded for
// nothing. (The first window of this process, so that its icon and pointer
// are made here too.)
void TestDepan::gambarSiapDipakai() {
    {
        Depan d;
        for (const QString& n : Depan::GambarDipakai())
            QVERIFY2(kavrisu::AmbilGambarSiap(n).isNull(), qPrintable(n));
    }
}

void TestDepan::jendela() {
    Depan d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Kavrisu Classic"));
    QCOMPARE(d.geometry(), QRect(249, 229, 311, 310));
    QCOMPARE(d.minimumSize(), QSize(311, 310));
    QCOMPARE(d.maximumSize(), QSize(311, 310));
    const Qt::WindowFlags f = d.windowFlags();
    QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(f.testFlag(Qt::WindowTitleHint));
    QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(d.windowIcon().availableSizes().contains(QSize(16, 16)));
    QCOMPARE(d.cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(d.cursor().hotSpot(), QPoint(12, 9));

    // The artwork covers the client area; its dark lower half shows under the
    // buttons' row and its green board above the label.
    const QImage gambar = d.grab().toImage();
    QCOMPARE(gambar.size(), QSize(311, 310));
    QVERIFY(qGray(gambar.pixel(20, 300)) < 40);
    const QColor papan = gambar.pixelColor(155, 130);
    QVERIFY2(papan.green() > papan.red(), qPrintable(papan.name()));

    auto* label1 = d.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(label1 != nullptr);
    QCOMPARE(label1->text(), QStringLiteral("P e t a k  V e r s i o n"));
    QCOMPARE(label1->geometry(), QRect(56, 152, 121, 17));
    QVERIFY(label1->alignment().testFlag(Qt::AlignHCenter));
    QVERIFY(label1->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    // The whole text fits the label, drawn above.
    QVERIFY(label1->fontMetrics().horizontalAdvance(label1->text()) <= label1->width());

    auto* info = d.findChild<GambarKlik*>(QStringLiteral("Info"));
    QVERIFY(info != nullptr);
    QCOMPARE(info->cursor().shape(), Qt::WhatsThisCursor);
    // The other controls keep the window's hand.
    auto* playM = d.findChild<GambarKlik*>(QStringLiteral("PlayM"));
    QVERIFY(playM != nullptr);
    QCOMPARE(playM->cursor().shape(), Qt::BitmapCursor);
}

// The label's font shrinks, when it is first drawn, until the text fits its
// width (never below 6 points); a font that fits is kept.
void TestDepan::labelMuat_data() {
    QTest::addColumn<qreal>("poin");
    QTest::newRow("kecil") << 6.5;
    QTest::newRow("bawaan") << QApplication::font("QLabel").pointSizeF();
    QTest::newRow("besar") << 14.0;
    QTest::newRow("terlalu besar") << 60.0;
}

void TestDepan::labelMuat() {
    QFETCH(qreal, poin);
    const QString teks = QStringLiteral("P e t a k  V e r s i o n");
    kavrisu::LabelMuat label(teks, nullptr);
    label.setGeometry(0, 0, 121, 17);
    QFont f = label.font();
    f.setPointSizeF(poin);
    label.setFont(f);
    const bool muatSemula = QFontMetrics(f).horizontalAdvance(teks) <= 121;
    (void)label.grab();
    const QFont hasil = label.font();
    if (muatSemula) {
        QCOMPARE(hasil.pointSizeF(), poin);
    } else {
        QVERIFY(hasil.pointSizeF() < poin);
        QVERIFY(hasil.pointSizeF() >= 6.0);
        QVERIFY(hasil.pointSizeF() == 6.0 ||
                QFontMetrics(hasil).horizontalAdvance(teks) <= label.width());
        // The largest that fits: half a point more would not.
        QFont lebihBesar = hasil;
        lebihBesar.setPointSizeF(hasil.pointSizeF() + 0.5);
        QVERIFY(QFontMetrics(lebihBesar).horizontalAdvance(teks) > label.width());
    }
}

void TestDepan::kontrol_data() {
    QTest::addColumn<QString>("nama");
    QTest::addColumn<QRect>("letak");
    QTest::addColumn<QSize>("gambar");
    QTest::addColumn<QString>("teks");

    QTest::newRow("Mulai") << "Mulai" << QRect(72, 200, 81, 25) << QSize(44, 25) << QString();
    QTest::newRow("Tentang") << "Tentang" << QRect(72, 232, 81, 25) << QSize(65, 25) << QString();
    QTest::newRow("Keluar") << "Keluar" << QRect(168, 232, 81, 25) << QSize(65, 25) << "Keluar";
    QTest::newRow("CaraMain") << "CaraMain" << QRect(168, 200, 81, 25) << QSize(65, 25)
                              << QString();
    QTest::newRow("PlayM") << "PlayM" << QRect(176, 152, 17, 16) << QSize(17, 16) << QString();
    QTest::newRow("PauseM") << "PauseM" << QRect(200, 152, 17, 16) << QSize(17, 16) << QString();
    QTest::newRow("StopM") << "StopM" << QRect(224, 152, 17, 16) << QSize(17, 16) << QString();
    QTest::newRow("Info") << "Info" << QRect(288, 264, 16, 16) << QSize(16, 16) << QString();
}

void TestDepan::kontrol() {
    QFETCH(QString, nama);
    QFETCH(QRect, letak);
    QFETCH(QSize, gambar);
    QFETCH(QString, teks);
    Depan d;
    auto* w = d.findChild<QWidget*>(nama);
    QVERIFY(w != nullptr);
    QCOMPARE(w->geometry(), letak);
    if (auto* t = qobject_cast<TombolGambar*>(w)) {
        QCOMPARE(t->Gambar().size(), gambar);
        QCOMPARE(t->Muka(), QColor(Qt::black));
        QCOMPARE(t->text(), teks);
        // The picture shows on the button: its centre is the picture's.
        const QImage tampak = t->grab().toImage();
        const QImage asli = t->Gambar().toImage();
        QCOMPARE(tampak.pixelColor(letak.width() / 2, letak.height() / 2),
                 asli.pixelColor(gambar.width() / 2, gambar.height() / 2));
    } else {
        auto* g = qobject_cast<GambarKlik*>(w);
        QVERIFY(g != nullptr);
        QCOMPARE(g->pixmap().size(), gambar);
    }
}

void TestDepan::urutanTab() {
    Depan d;
    QStringList urutan;
    QWidget* w = d.findChild<QWidget*>(QStringLiteral("Mulai"));
    do {
        if (w->focusPolicy() & Qt::TabFocus) urutan << w->objectName();
        w = w->nextInFocusChain();
    } while (w != nullptr && w->objectName() != QLatin1String("Mulai"));
    // The commands in their order, then the music pictures and the note.
    QCOMPARE(urutan, QStringList({"Mulai", "Tentang", "Keluar", "CaraMain", "PlayM", "PauseM",
                                  "StopM", "Info"}));
}

void TestDepan::kotakInformasi_data() {
    QTest::addColumn<QString>("pemicu");
    QTest::addColumn<QString>("judul");
    QTest::addColumn<QString>("teks");

    QTest::newRow("CaraMain")
        << "CaraMain"
        << "Cara Bermain"
        << QString(QStringLiteral("Cara Main : \r\n\r\n"
                                  "1. Permainan dimainkan menggunakan mouse\r\n\r\n"
                                  "2. Tekan tombol Pilih warna untuk memilih warna petak\r\n\r\n"
                                  "3. Untuk menghentikan permainan, tekan tombol Udahan\r\n\r\n"
                                  "3. Ketika giliran kamu untuk bermain tiba, kamu dapat memilih "
                                  "posisi tertentu dengan klik kiri mouse \r\n\r\n") +
                   Penutup);
    QTest::newRow("Tentang")
        << "Tentang"
        << "Tentang Game"
        << QString(
               QStringLiteral(
                   "Tentang Game : \r\n\r\n"
                   "Kavrisu adalah permainan tradisional berbentuk papan untuk dimainkan oleh 2 "
                   "pemain, yaitu hitam dan putih. Salah satu aturan dalam game ini pada awal "
                   "permainan kamu akan diminta memilih warna hitam atau putih. Kondisi ketika "
                   "salah seorang pemain menang, adalah dengan banyak nya kepingan yang "
                   "dimilikinya ketika semua papan sudah terpenuhi, siapa yang banyak maka dia "
                   "yang menang. Menaklukan pemain hanya dilakukan ketika lawan sudah terhimpit "
                   "oleh kedua warna yang menyerang.\r\n\r\n") +
               Penutup);
    QTest::newRow("Info") << "Info"
                          << "Info"
                          << QString(QStringLiteral("Info : \r\n\r\n"
                                                    "Kelompok Kavrisu - Kecerdasan Buatan\r\n"
                                                    "DFS dan Minimax\r\n\r\n"
                                                    "1. Tim Aturan Permainan - KVR01\r\n"
                                                    "2. Tim Lawan Komputer - KVR02\r\n"
                                                    "3. Tim Tampilan dan Musik - KVR03\r\n"
                                                    "\r\n"
                                                    "KavrisuProject\r\n") +
                                     Penutup);
}

void TestDepan::kotakInformasi() {
    QFETCH(QString, pemicu);
    QFETCH(QString, judul);
    QFETCH(QString, teks);
    Depan d;
    d.show();
    auto* w = d.findChild<QWidget*>(pemicu);
    QVERIFY(w != nullptr);
    const std::optional<uji::IsiKotak> k =
        Tanggapi([&] { QTest::mouseClick(w, Qt::LeftButton); }, QMessageBox::Ok);
    QVERIFY(k.has_value());
    QCOMPARE(k->judul, judul);
    QCOMPARE(k->teks, teks);
    QCOMPARE(k->ikon, QMessageBox::Information);
    QCOMPARE(k->tombol, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The box is gone and the window is still shown.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(d.isVisible());
}

void TestDepan::tombolDenganKeyboard_data() {
    QTest::addColumn<int>("tombol");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestDepan::tombolDenganKeyboard() {
    QFETCH(int, tombol);
    Depan d;
    d.show();
    auto* caraMain = d.findChild<TombolGambar*>(QStringLiteral("CaraMain"));
    const std::optional<uji::IsiKotak> k =
        Tanggapi([&] { QTest::keyClick(caraMain, Qt::Key(tombol)); }, QMessageBox::Ok);
    QVERIFY(k.has_value());
    QCOMPARE(k->judul, QStringLiteral("Cara Bermain"));
}

// For a screen reader the window reads as a window with its title, and the
// music controls, which change nothing on the screen, say what they did.
void TestDepan::aksesJendelaDanMusik() {
    Depan d;
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QAccessibleInterface* jendela = QAccessible::queryAccessibleInterface(&d);
    QCOMPARE(jendela->role(), QAccessible::Window);
    QCOMPARE(jendela->text(QAccessible::Name), QStringLiteral("Kavrisu Classic"));
    const QImage semula = d.grab().toImage();
    for (const char* nama : {"PauseM", "StopM"})
        QTest::mouseClick(d.findChild<GambarKlik*>(QLatin1String(nama)), Qt::LeftButton);
    QCOMPARE(d.grab().toImage(), semula);
    QTest::keyClick(d.findChild<GambarKlik*>(QStringLiteral("PlayM")), Qt::Key_Space);
    QCOMPARE(kavrisu::PengumumanTerakhir(&d),
             QStringList({"Musik dijeda", "Musik dihentikan", "Musik diputar"}));
}

void TestDepan::pertanyaanKeluar_data() {
    QTest::addColumn<int>("langkahMasuk");
    QTest::addColumn<int>("jawab");
    QTest::addColumn<bool>("pudarKeluar");

    QTest::newRow("Yes setelah terang") << 52 << int(QMessageBox::Yes) << true;
    QTest::newRow("Yes di tengah pudar masuk") << 20 << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << 52 << int(QMessageBox::No) << false;
    QTest::newRow("No di tengah pudar masuk") << 20 << int(QMessageBox::No) << false;
}

void TestDepan::pertanyaanKeluar() {
    QFETCH(int, langkahMasuk);
    QFETCH(int, jawab);
    QFETCH(bool, pudarKeluar);
    Depan d;
    bool habis = false;
    QObject::connect(&d.Fade(), &kavrisu::Pemudar::Habis, [&] { habis = true; });
    d.Fade().SiapkanSaatMuat();
    d.Fade().Timer1().stop(); // stepped by hand
    for (int i = 0; i < langkahMasuk; ++i) d.Fade().LangkahMasuk();
    const bool masukJalan = langkahMasuk < 52;
    if (masukJalan) d.Fade().Timer1().start();

    const std::optional<uji::IsiKotak> k =
        Tanggapi([&] { d.findChild<TombolGambar*>(QStringLiteral("Keluar"))->click(); },
                 QMessageBox::StandardButton(jawab));
    d.Fade().Timer2().stop();
    QVERIFY(k.has_value());
    QCOMPARE(k->judul, Penutup);
    QCOMPARE(k->teks, QStringLiteral("Keluar dari Games ?"));
    QCOMPARE(k->ikon, QMessageBox::Warning);
    QCOMPARE(k->tombol, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(k->bawaan, QMessageBox::Yes);

    // The close is refused either way; Yes starts the fade-out from the level
    // reached (the fade-in went on while the question was open), No leaves
    // the fade-in running.
    const int level = d.Fade().NilaiTransp();
    QVERIFY(level >= 5 * langkahMasuk || level == 255);
    QVERIFY(d.isVisible());
    QVERIFY(!habis);
    if (pudarKeluar) {
        QVERIFY(!d.Fade().Timer1().isActive());
        d.Fade().LangkahKeluar();
        QCOMPARE(d.Fade().NilaiTransp(), level - 5);
    } else {
        if (masukJalan)
            QVERIFY(d.Fade().Timer1().isActive() || level == 255);
        else
            QVERIFY(!d.Fade().Timer1().isActive());
    }
    d.Fade().Timer1().stop();
}

void TestDepan::mulaiMembuatLayarPermainanSekali() {
    Depan d;
    d.show();
    int dibuat = 0;
    QWidget* layar = nullptr;
    kavrisu::PembukaMain pembuka([&]() -> QWidget* {
        ++dibuat;
        layar = new QWidget(&d, Qt::Window);
        return layar;
    });
    connect(&d, &Depan::MulaiDiminta, &pembuka, &kavrisu::PembukaMain::Buka);
    auto* mulai = d.findChild<TombolGambar*>(QStringLiteral("Mulai"));
    QTest::mouseClick(mulai, Qt::LeftButton);
    QCOMPARE(dibuat, 1);
    QVERIFY(layar->isVisible());
    // A game in it, then the screen is hidden behind; Mulai only brings the
    // same screen back, untouched.
    layar->setWindowTitle(QStringLiteral("sedang bermain"));
    layar->hide();
    QTest::mouseClick(mulai, Qt::LeftButton);
    QCOMPARE(dibuat, 1);
    QVERIFY(layar->isVisible());
    QCOMPARE(layar->windowTitle(), QStringLiteral("sedang bermain"));
    QVERIFY(d.isVisible());
}

void TestDepan::langkahPudar_data() {
    QTest::addColumn<int>("langkahMasuk");  // fade-in ticks before the close (-1: no close)
    QTest::addColumn<int>("tutupLagiPada"); // a second close after this many fade-out ticks
    QTest::addColumn<int>("levelSaatTutup");
    QTest::addColumn<int>("langkahKeluar"); // fade-out ticks up to and with the program's end

    QTest::newRow("pudar masuk penuh") << 52 << -1 << 255 << 52;
    QTest::newRow("tutup pada level 100") << 20 << -1 << 100 << 21;
    QTest::newRow("tutup di langkah terakhir pudar masuk") << 51 << -1 << 255 << 52;
    QTest::newRow("tutup sebelum tampil") << 0 << -1 << 0 << 1;
    QTest::newRow("tutup lagi saat pudar keluar") << 52 << 10 << 255 << 52;
    QTest::newRow("tutup lagi pada level 0") << 20 << 20 << 100 << 21;
}

void TestDepan::langkahPudar() {
    QFETCH(int, langkahMasuk);
    QFETCH(int, tutupLagiPada);
    QFETCH(int, levelSaatTutup);
    QFETCH(int, langkahKeluar);

    Depan d;
    int habis = 0;
    QObject::connect(&d.Fade(), &kavrisu::Pemudar::Habis, [&] { ++habis; });
    d.Fade().SiapkanSaatMuat();
    QVERIFY(!d.isVisible());
    QVERIFY(d.Fade().Timer1().isActive());
    QVERIFY(!d.Fade().Timer2().isActive());
    QCOMPARE(d.Fade().NilaiTransp(), 0);

    // Fade-in: shown at the first tick at level 5, then 5 more per tick; the
    // 52nd tick cuts 260 back to 255 and stops.
    for (int i = 1; i <= langkahMasuk; ++i) {
        d.Fade().LangkahMasuk();
        QCOMPARE(d.Fade().NilaiTransp(), std::min(5 * i, 255));
        QVERIFY(d.isVisible());
        QCOMPARE(d.Fade().Timer1().isActive(), i < 52);
    }

    // The close request is refused and turns the fade around.
    const bool terlihat = d.isVisible();
    QCloseEvent tutup;
    QApplication::sendEvent(&d, &tutup);
    QVERIFY(!tutup.isAccepted());
    QCOMPARE(d.isVisible(), terlihat);
    QVERIFY(!d.Fade().Timer1().isActive());
    QVERIFY(d.Fade().Timer2().isActive());
    QCOMPARE(d.Fade().NilaiTransp(), levelSaatTutup);

    int langkah = 0;
    while (habis == 0 && langkah < 100) {
        if (langkah == tutupLagiPada) {
            QCloseEvent lagi;
            QApplication::sendEvent(&d, &lagi);
            QVERIFY(d.Fade().Timer2().isActive());
        }
        d.Fade().LangkahKeluar();
        ++langkah;
        if (habis == 0) QCOMPARE(d.Fade().NilaiTransp(), levelSaatTutup - 5 * langkah);
    }
    QCOMPARE(langkah, langkahKeluar);
    QCOMPARE(habis, 1);
    QCOMPARE(d.Fade().NilaiTransp(), 0);
    QVERIFY(!d.Fade().Timer2().isActive());
    QVERIFY(!d.Fade().Timer1().isActive());
}

void TestDepan::pudarBerjalanDenganTimer() {
    Depan d;
    bool habis = false;
    QObject::connect(&d.Fade(), &kavrisu::Pemudar::Habis, [&] { habis = true; });
    d.Fade().SiapkanSaatMuat();
    // The first step comes with the first pass of the event loop, without
    // waiting a timer period.
    QCoreApplication::processEvents();
    QVERIFY(d.isVisible());
    QCOMPARE(d.Fade().NilaiTransp(), 5);
    QTRY_COMPARE_WITH_TIMEOUT(d.Fade().NilaiTransp(), 255, 20000);
    // Level 255 comes at tick 51; tick 52 switches the timer off.
    QTRY_VERIFY_WITH_TIMEOUT(!d.Fade().Timer1().isActive(), 2000);
    QCOMPARE(d.Fade().NilaiTransp(), 255);
    QVERIFY(!habis);
    d.close();
    QVERIFY(d.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(habis, 20000);
    QCOMPARE(d.Fade().NilaiTransp(), 0);
    QVERIFY(!d.Fade().Timer2().isActive());
}

void TestDepan::pudarKeluarBerlanjutSaatKotakTerbuka() {
    // A box opened during the fade-out does not hold it up: the program's end
    // comes while the box is still open.
    Depan d;
    bool habis = false;
    bool kotakTerbuka = false;
    const auto tutupKotak = [] {
        if (auto* k = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            k->button(QMessageBox::Ok)->click();
    };
    QObject::connect(&d.Fade(), &kavrisu::Pemudar::Habis, [&] {
        habis = true;
        kotakTerbuka = QApplication::activeModalWidget() != nullptr;
        tutupKotak();
    });
    d.Fade().SiapkanSaatMuat();
    QTRY_COMPARE_WITH_TIMEOUT(d.Fade().NilaiTransp(), 255, 20000);
    d.close();
    QTimer::singleShot(30000, tutupKotak); // only if the fade-out never ends
    QTest::mouseClick(d.findChild<TombolGambar*>(QStringLiteral("CaraMain")), Qt::LeftButton);
    QVERIFY(QApplication::activeModalWidget() != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(habis, 30000);
    QVERIFY(kotakTerbuka);
}

// The game screen as the program opens it fades in: set up before its load,
// 52 steps of 5 to 255.
void TestDepan::pudarMasukLayarPermainan() {
    const auto pudarDari = [](Main* m) {
        auto* p = m->findChild<Pemudar*>();
        if (p == nullptr) qFatal("no fade on the game screen");
        return p;
    };
    std::unique_ptr<Main> m(BuatMain());
    Pemudar& p = *pudarDari(m.get());
    QVERIFY(m->isVisible());
    QVERIFY(p.Timer1().isActive());
    QVERIFY(!p.Timer2().isActive());
    p.Timer1().stop();
    QVERIFY(p.NilaiTransp() <= 255);
    // Count from a fresh window whose timer has not ticked yet.
    std::unique_ptr<Main> baru(BuatMain());
    Pemudar& q = *pudarDari(baru.get());
    q.Timer1().stop();
    if (q.NilaiTransp() == 0) {
        for (int langkah = 1; langkah <= 51; ++langkah) {
            q.LangkahMasuk();
            QCOMPARE(q.NilaiTransp(), 5 * langkah);
        }
        q.Timer1().start();
        q.LangkahMasuk();
        QCOMPARE(q.NilaiTransp(), 255);
        QVERIFY(!q.Timer1().isActive());
    }
    // Left alone the real timer ends at 255 and stops.
    std::unique_ptr<Main> sendiri(BuatMain());
    Pemudar& r = *pudarDari(sendiri.get());
    QTRY_VERIFY_WITH_TIMEOUT(!r.Timer1().isActive(), 10000);
    QCOMPARE(r.NilaiTransp(), 255);
    QVERIFY(!r.Timer2().isActive());
}

QTEST_MAIN(TestDepan)
#include "tst_depan.moc"
