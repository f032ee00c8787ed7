// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game screen as a whole: layout, load, clicks, the peek, messages and
// their boxes, the quit command, the fade and whole games in the real window.
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <optional>

#include "bantu.h"
#include "display/dialog.h"
#include "display/gambar.h"
#include "display/main_window.h"
#include "display/permukaan.h"
#include "flow/permainan.h"
#include "rules/aturan.h"

using namespace kavrisu;
using uji::Rgb;

namespace {

// The game screen with its calls to the screen interface recorded.
class MainTercatat final : public Main {
public:
    // Counts each close request; Muat loads the window, and the draws it makes are excluded by
    // resetting the counter.
    MainTercatat() {
        connect(this, &Main::TutupDiminta, this, [this] { ++permintaanTutup; });
        Muat();
        jumlahGambar = 0; // count from the loaded window on
    }

    // Records every message as UTF-8 text before passing it on, and hands the same text to the
    // padaPesan hook when one is set.
    void TulisPesan(std::string_view teks, WarnaRgb warna) override {
        pesan << QString::fromUtf8(teks.data(), static_cast<qsizetype>(teks.size()));
        if (padaPesan) padaPesan(pesan.back());
        Main::TulisPesan(teks, warna);
    }
    void GambarBoard() override {
        ++jumlahGambar;
        Main::GambarBoard();
    }
    void TandaiPetak(i16 baris, i16 kolom) override {
        // Snapshot of all 10 x 10 = 100 cells at the moment of marking; tanda stores the column as
        // x and the row as y.
        std::copy(&Data().papan.Petak[0][0], &Data().papan.Petak[0][0] + 100, &petakTanda[0][0]);
        tanda = {kolom, baris};
        Main::TandaiPetak(baris, kolom);
    }
    void SalinBoardCom() override {
        // The peek board's copy keeps the position and marker last recorded by TandaiPetak, so
        // satuPermainanUtuh can draw the same picture itself.
        std::copy(&petakTanda[0][0], &petakTanda[0][0] + 100, &petakSalin[0][0]);
        tandaSalin = tanda;
        Main::SalinBoardCom();
    }
    void PesanBukanPetak() override {
        // Boxes leave a placeholder in the message list, so their order among the messages can be
        // checked.
        pesan << QStringLiteral("<bukan petak>");
        Main::PesanBukanPetak();
    }
    void KotakHasil(const HasilPermainan& hasil) override {
        pesan << QStringLiteral("<hasil>");
        hasilTerakhir = hasil;
        Main::KotakHasil(hasil);
    }

    QStringList pesan;
    std::function<void(const QString&)> padaPesan;
    int jumlahGambar = 0;
    int permintaanTutup = 0;
    // Sized like Petak, since the copies above move exactly 100 cells.
    i16 petakTanda[10][10]{};
    i16 petakSalin[10][10]{};
    QPoint tanda, tandaSalin;
    std::optional<HasilPermainan> hasilTerakhir;
};

// Releases a mouse button over the board at a point of its own units.
void LepasDiBoard(Main& m, QPointF titik, Qt::MouseButton tombol = Qt::LeftButton) {
    // Press then release, sent straight to the board widget without the window system; the release
    // holds no buttons any more, as after a real release.
    QMouseEvent tekan(QEvent::MouseButtonPress, titik, m.BoardAktif().mapToGlobal(titik), tombol,
                      tombol, Qt::NoModifier);
    QCoreApplication::sendEvent(&m.BoardAktif(), &tekan);
    QMouseEvent lepas(QEvent::MouseButtonRelease, titik, m.BoardAktif().mapToGlobal(titik), tombol,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m.BoardAktif(), &lepas);
}

void KirimMouse(QWidget* w, QEvent::Type jenis, Qt::MouseButton tombol) {
    // A fixed point inside the widget.
    const QPointF titik(10, 10);
    QMouseEvent e(jenis, titik, w->mapToGlobal(titik), tombol,
                  jenis == QEvent::MouseButtonRelease ? Qt::NoButton : tombol, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The sRGB relative luminance of the web contrast guidelines: each channel is linearised, then
// weighted 0.2126, 0.7152 and 0.0722; white gives 1 and black 0.
double Luminans(QColor c) {
    auto saluran = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * saluran(c.red()) + 0.7152 * saluran(c.green()) + 0.0722 * saluran(c.blue());
}

double RasioKontras(QColor a, QColor b) {
    const double la = Luminans(a);
    const double lb = Luminans(b);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21; warnaLabelGiliran asks for at least 4.5,
    // the usual minimum for text.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Clicks a standard button of a message box.
void Jawab(QWidget* modal, QMessageBox::StandardButton tombol) {
    auto* kotak = qobject_cast<QMessageBox*>(modal);
    // A failed QVERIFY here returns from this helper only, not from the calling test.
    QVERIFY(kotak != nullptr);
    QAbstractButton* b = kotak->button(tombol);
    QVERIFY(b != nullptr);
    b->click();
}

// Chooses a colour in the dialog and presses OK.
void PilihDanOk(QWidget* modal, int pilihan) {
    auto* dialog = qobject_cast<Dialog*>(modal);
    QVERIFY(dialog != nullptr);
    // Clicks the colour choice with that index, then OK.
    dialog->Pilihan(pilihan).click();
    dialog->DialogOk().click();
}

// The first legal square for the player in scan order.
std::optional<QPoint> LangkahSah(const Permainan& g) {
    // Rows in the outer loop, columns in the inner one; the first empty square that turns at least
    // one disc for the player's colour wins, returned with the column as x.
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            if (g.papan.Petak[r][c] == PetakKosong &&
                HitungBalik(g.papan, static_cast<i16>(r), static_cast<i16>(c),
                            g.papan.WarnaPlayer) > 0)
                return QPoint(c, r);
    return std::nullopt;
}

// Plays for the test: answers modal windows and, where none is open, clicks
// the board whenever a click is awaited.
class Robot {
public:
    std::function<void(QWidget*)> padaModal;
    std::function<void(Main&)> padaTunggu;

    // Modal windows go to padaModal; when none is open, padaTunggu is called only while the
    // machine waits for a click.
    explicit Robot(Main& m)
        : penjawab_(
              [this](QWidget* modal) {
                  if (padaModal) padaModal(modal);
              },
              [this, &m] {
                  if (m.Mesin().Posisi() == Tempat::TungguKlik && padaTunggu) padaTunggu(m);
              },
              10) {}

    // Square (row, column) clicked at its centre.
    static void Klik(Main& m, int baris, int kolom) {
        // With u = 30 after loading, square (4, 4) is clicked at (135, 135).
        const double u = m.UkuranPetak();
        LepasDiBoard(m, QPointF(u * kolom + u / 2, u * baris + u / 2));
    }

private:
    uji::PenjawabModal penjawab_;
};

} // namespace

class TesMain : public QObject {
    Q_OBJECT
private slots:
    // Any warning fails, except the offscreen platform's note on size hints
    // that every message box causes there.
    void init() { QTest::failOnWarning(uji::SemuaPeringatan()); }

    void jendela() {
        MainTercatat m;
        QCOMPARE(m.windowTitle(), QStringLiteral("Kavrisu Classic"));
        // The place given by the layout rule, 566, 229; equal minimum and maximum sizes make the
        // window fixed in size.
        QCOMPARE(m.geometry(), QRect(566, 229, 552, 398));
        QCOMPARE(m.minimumSize(), QSize(552, 398));
        QCOMPARE(m.maximumSize(), QSize(552, 398));
        const Qt::WindowFlags f = m.windowFlags();
        QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(m.palette().color(QPalette::Window), QColor(Qt::black));
        QVERIFY(m.isVisible());
        QVERIFY(!m.windowIcon().isNull());
        // A cursor of the program's own picture, not a standard shape.
        QCOMPARE(m.cursor().shape(), Qt::BitmapCursor);
    }

    void kontrol_data() {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QRect>("tempat");
        QTest::newRow("BoardAktif") << "BoardAktif" << QRect(48, 88, 290, 278);
        QTest::newRow("BoardCom") << "BoardCom" << QRect(48, 88, 290, 278);
        QTest::newRow("BoardBG") << "BoardBG" << QRect(48, 224, 128, 128);
        QTest::newRow("PilihWarna") << "PilihWarna" << QRect(352, 104, 153, 41);
        QTest::newRow("Keluar") << "Keluar" << QRect(352, 160, 153, 41);
        QTest::newRow("Frame1") << "Frame1" << QRect(352, 216, 153, 89);
        QTest::newRow("PesanGiliran(0)") << "PesanGiliran(0)" << QRect(8, 48, 137, 35);
        QTest::newRow("PesanGiliran(1)") << "PesanGiliran(1)" << QRect(8, 40, 137, 43);
    }
    void kontrol() {
        QFETCH(QString, nama);
        QFETCH(QRect, tempat);
        MainTercatat m;
        const QMap<QString, QWidget*> kontrol = {{"BoardAktif", &m.BoardAktif()},
                                                 {"BoardCom", &m.BoardCom()},
                                                 {"BoardBG", &m.BoardBG()},
                                                 {"PilihWarna", &m.PilihWarna()},
                                                 {"Keluar", &m.Keluar()},
                                                 {"Frame1", &m.Frame1()},
                                                 {"PesanGiliran(0)", &m.PesanGiliran(0)},
                                                 {"PesanGiliran(1)", &m.PesanGiliran(1)}};
        QCOMPARE(kontrol.value(nama)->geometry(), tempat);
    }

    void susunanDanFokus() {
        MainTercatat m;
        // Later children lie over earlier ones.
        const QObjectList anak = m.children();
        auto urutan = [&](QWidget& w) { return anak.indexOf(&w); };
        QVERIFY(urutan(m.BoardAktif()) > urutan(m.Frame1()));
        QVERIFY(urutan(m.Frame1()) > urutan(m.Keluar()));
        QVERIFY(urutan(m.Keluar()) > urutan(m.PilihWarna()));
        QVERIFY(urutan(m.PilihWarna()) > urutan(m.BoardCom()));
        QVERIFY(urutan(m.BoardCom()) > urutan(m.BoardBG()));
        const QObjectList diFrame = m.Frame1().children();
        QVERIFY(diFrame.indexOf(&m.PesanGiliran(1)) > diFrame.indexOf(&m.PesanGiliran(0)));
        // The tile surface exists only as the texture's source and is never shown.
        QVERIFY(!m.BoardBG().isVisibleTo(&m));
        // Tab order BoardCom, BoardAktif, PilihWarna, Keluar.
        QCOMPARE(m.BoardCom().nextInFocusChain(), &m.BoardAktif());
        QCOMPARE(m.BoardAktif().nextInFocusChain(), &m.PilihWarna());
        QCOMPARE(m.PilihWarna().nextInFocusChain(), &m.Keluar());
        // Focus starts on the colour button.
        QCOMPARE(m.focusWidget(), &m.PilihWarna());
        QCOMPARE(m.PilihWarna().text(), QStringLiteral("Pilih Warna"));
        QCOMPARE(m.Keluar().text(), QStringLiteral("Keluar"));
        QVERIFY(m.PilihWarna().font().bold());
        QCOMPARE(m.PilihWarna().font().pointSizeF(), 8.25);
        QCOMPARE(m.PilihWarna().palette().color(QPalette::Button), Rgb(192, 192, 192));
        QCOMPARE(m.PesanGiliran(1).font().pointSizeF(), 9.75);
        QVERIFY(m.PesanGiliran(1).font().bold());
    }

    // Load: square size from the framed width, frames removed, opening
    // position drawn before the texture, texture made, peek board black.
    void muat() {
        MainTercatat m;
        // 30 comes from the framed width, 288 / 9.5 rounded down.
        QCOMPARE(m.UkuranPetak(), i16(30));
        QVERIFY(!m.BoardAktif().Berbingkai());
        QVERIFY(!m.BoardCom().Berbingkai());
        QCOMPARE(m.BoardAktif().LebarGambar(), 290);
        QCOMPARE(m.PesanGiliran(0).frameShape(), QFrame::NoFrame);
        QCOMPARE(m.PesanGiliran(1).frameShape(), QFrame::NoFrame);
        QVERIFY(m.LatarDibuat());
        QCOMPARE(m.Data().papan.Petak[4][5], WarnaPutih);
        QCOMPARE(m.Data().papan.Petak[4][4], WarnaHitam);
        const QImage& board = m.BoardAktif().Gambar();
        // Square (4, 4) black and (4, 5) white, at their centres; (1, 1) is empty green.
        QCOMPARE(uji::Piksel(board, 4 * 30 + 15, 4 * 30 + 15), Rgb(0, 0, 0));
        QCOMPARE(uji::Piksel(board, 5 * 30 + 15, 4 * 30 + 15), Rgb(255, 255, 255));
        QCOMPARE(uji::Piksel(board, 1 * 30 + 15, 1 * 30 + 15), Rgb(33, 94, 33));
        // The first picture copied the plain black window into the strip.
        QCOMPARE(uji::Piksel(board, 2, 2), Rgb(0, 0, 0));
        // The peek board is all black until something is copied onto it.
        QCOMPARE(uji::HitungWarna(m.BoardCom().Gambar(), Rgb(0, 0, 0)),
                 m.BoardCom().LebarGambar() * m.BoardCom().TinggiGambar());
        // The window background carries the tile, also in the banner band.
        const QImage& latar = m.LatarJendela().Gambar();
        const QImage& ubin = m.BoardBG().Gambar();
        // The points include (540, 75) in the banner band and (300, 390) near the bottom edge.
        for (const QPoint t : {QPoint(3, 3), QPoint(130, 70), QPoint(540, 75), QPoint(300, 390)})
            QCOMPARE(uji::Piksel(latar, t.x(), t.y()), uji::Piksel(ubin, t.x() % 128, t.y() % 128));
        // From the next redraw on the label strip shows that texture.
        m.GambarBoard();
        // After a redraw the strip matches the background at the board's offset of 48, 88.
        for (const QPoint t : {QPoint(2, 2), QPoint(29, 5), QPoint(5, 200), QPoint(285, 275)})
            QCOMPARE(uji::Piksel(m.BoardAktif().Gambar(), t.x(), t.y()),
                     uji::Piksel(latar, 48 + t.x(), 88 + t.y()));
    }

    void warnaLabelGiliran() {
        MainTercatat m;
        const QColor teks = m.PesanGiliran(1).palette().color(QPalette::WindowText);
        const QColor latar = m.PesanGiliran(1).palette().color(QPalette::Window);
        QCOMPARE(teks, KeQColor(WarnaTeksGiliran));
        QCOMPARE(latar, KeQColor(WarnaLatarGiliran));
        // The failure message shows the ratio reached.
        QVERIFY2(RasioKontras(teks, latar) >= 4.5,
                 qPrintable(QString::number(RasioKontras(teks, latar))));
    }

    void tulisPesan() {
        MainTercatat m;
        const QColor warna1 = m.PesanGiliran(1).palette().color(QPalette::WindowText);
        // Both labels get the text, but only label 0 takes the given colour; label 1 keeps its
        // own.
        m.TulisPesan("Lewat!", WarnaTeksPutih);
        QCOMPARE(m.PesanGiliran(0).text(), QStringLiteral("Lewat!"));
        QCOMPARE(m.PesanGiliran(1).text(), QStringLiteral("Lewat!"));
        QCOMPARE(m.PesanGiliran(0).palette().color(QPalette::WindowText), Rgb(255, 255, 255));
        QCOMPARE(m.PesanGiliran(1).palette().color(QPalette::WindowText), warna1);
        m.TulisPesan("Giliran Player", WarnaTeksHitam);
        QCOMPARE(m.PesanGiliran(0).palette().color(QPalette::WindowText), Rgb(0, 0, 0));
        QCOMPARE(m.PesanGiliran(1).palette().color(QPalette::WindowText), warna1);
        QCOMPARE(m.PesanGiliran(1).text(), QStringLiteral("Giliran Player"));
    }

    // The board's mouse-up: any button, column before row, rounded towards
    // minus infinity, only while a click is awaited.
    void petaKlik_data() {
        QTest::addColumn<QPointF>("titik");
        QTest::addColumn<int>("tombol");
        QTest::addColumn<int>("baris");
        QTest::addColumn<int>("kolom");
        // Row is y / 30 and column x / 30, rounded down: (45, 270) gives column 1, row 9; (-0.5,
        // 100) gives column -1, not 0; (289, 10) gives column 9.
        QTest::newRow("45,270 baris 9") << QPointF(45, 270) << int(Qt::LeftButton) << 9 << 1;
        QTest::newRow("239.9,30") << QPointF(239.9, 30) << int(Qt::LeftButton) << 1 << 7;
        QTest::newRow("x -1") << QPointF(-1, 100) << int(Qt::LeftButton) << 3 << -1;
        QTest::newRow("x -0.5") << QPointF(-0.5, 100) << int(Qt::LeftButton) << 3 << -1;
        QTest::newRow("pojok 0,0") << QPointF(0, 0) << int(Qt::LeftButton) << 0 << 0;
        QTest::newRow("tombol kanan") << QPointF(100, 200) << int(Qt::RightButton) << 6 << 3;
        QTest::newRow("tombol tengah") << QPointF(269.9, 269.9) << int(Qt::MiddleButton) << 8 << 8;
        QTest::newRow("tepi kanan") << QPointF(289, 10) << int(Qt::LeftButton) << 0 << 9;
    }
    void petaKlik() {
        QFETCH(QPointF, titik);
        QFETCH(int, tombol);
        QFETCH(int, baris);
        QFETCH(int, kolom);
        MainTercatat m;
        Permainan& g = m.Data();
        // Preset to 5, 5 so any write shows up.
        g.komputer.BarisPlayer = 5;
        g.komputer.KolomPlayer = 5;
        LepasDiBoard(m, titik, static_cast<Qt::MouseButton>(tombol));
        QCOMPARE(g.komputer.BarisPlayer, i16(5)); // no wait: nothing changes
        // Starting game 0 reaches the player's first wait, where a click is accepted.
        m.Jalankan(m.Mesin().Mulai(0));
        QVERIFY(m.Mesin().KlikDiterima());
        LepasDiBoard(m, titik, static_cast<Qt::MouseButton>(tombol));
        // One click is consumed; the next is not accepted until the machine waits again.
        QCOMPARE(m.Mesin().KlikDiterima(), false);
        QCOMPARE(int(g.komputer.BarisPlayer), baris);
        QCOMPARE(int(g.komputer.KolomPlayer), kolom);
        // DiLuarPapan is true exactly for rows or columns outside 1 to 8.
        QCOMPARE(DiLuarPapan(baris, kolom), baris < 1 || baris > 8 || kolom < 1 || kolom > 8);
    }

    void intip_data() {
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("tombol");
        QTest::newRow("kiri") << 1 << int(Qt::LeftButton);
        QTest::newRow("kanan") << 1 << int(Qt::RightButton);
        QTest::newRow("tengah") << 1 << int(Qt::MiddleButton);
        QTest::newRow("label bawah") << 0 << int(Qt::LeftButton);
    }
    void intip() {
        QFETCH(int, label);
        QFETCH(int, tombol);
        MainTercatat m;
        const auto b = static_cast<Qt::MouseButton>(tombol);
        // What shows at the board's place: the board, then the peek board
        // over it, then the board again.
        const QPoint tengah = m.BoardAktif().geometry().center();
        // childAt reports the topmost visible child at the board's centre.
        QCOMPARE(m.childAt(tengah), &m.BoardAktif());
        // Pressing any button on either turn label brings up the peek board; the release puts the
        // board back.
        KirimMouse(&m.PesanGiliran(label), QEvent::MouseButtonPress, b);
        QCOMPARE(m.childAt(tengah), &m.BoardCom());
        QVERIFY(m.BoardCom().isVisible());
        KirimMouse(&m.PesanGiliran(label), QEvent::MouseButtonRelease, b);
        QCOMPARE(m.childAt(tengah), &m.BoardAktif());
        QVERIFY(m.BoardAktif().isVisible());
    }

    void kotakPesan_data() {
        QTest::addColumn<int>("kasus");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("tombol");
        QTest::newRow("bukan petak") << 0 << "KavrisuProject"
                                     << "Kamu gak milih petak!" << int(QMessageBox::Ok);
        QTest::newRow("hasil") << 1 << "KavrisuProject"
                               << "Permainan Berakhir.\n\nJumlah petak aku 34 petak, dan dia "
                                  "30.\n\nPlayer Menang !"
                               << int(QMessageBox::Ok);
        QTest::newRow("udahan") << 2 << "Udahan"
                                << "Kamu yakin mau udahan ?"
                                << int(QMessageBox::Ok | QMessageBox::Cancel);
    }
    void kotakPesan() {
        QFETCH(int, kasus);
        QFETCH(QString, judul);
        QFETCH(QString, teks);
        QFETCH(int, tombol);
        MainTercatat m;
        std::optional<uji::IsiKotak> isi;
        // Reads the box when it opens, checks that it is application modal and owned by the
        // window, then presses OK; all three cases have an OK button.
        uji::PenjawabModal penjawab([&](QWidget* modal) {
            auto* kotak = qobject_cast<QMessageBox*>(modal);
            QVERIFY(kotak != nullptr);
            isi = uji::BacaKotak(kotak);
            QCOMPARE(kotak->windowModality(), Qt::ApplicationModal);
            QCOMPARE(kotak->parentWidget(), &m);
            kotak->button(QMessageBox::Ok)->click();
        });
        switch (kasus) {
        case 0:
            m.PesanBukanPetak();
            break;
        case 1: {
            HasilPermainan h;
            // CR LF line breaks, as the game's result text carries them.
            h.teksKotak = "Permainan Berakhir.\r\n\r\nJumlah petak aku 34 petak, dan dia "
                          "30.\r\n\r\nPlayer Menang !";
            m.KotakHasil(h);
            break;
        }
        default:
            // During a game the colour command asks whether to quit.
            m.Jalankan(m.Mesin().Mulai(0));
            m.PerintahPilihWarna();
            break;
        }
        // The box opens and the call returns; the answer comes later.
        QTRY_VERIFY(isi.has_value());
        QCOMPARE(isi->judul, judul);
        // CR LF line breaks are shown as line breaks.
        QCOMPARE(isi->teks.replace(QStringLiteral("\r\n"), QStringLiteral("\n")), teks);
        QCOMPARE(int(isi->tombol), tombol);
        QCOMPARE(isi->ikon, QMessageBox::NoIcon);
        QCOMPARE(isi->bawaan, QMessageBox::Ok);
    }

    void udahan_data() {
        QTest::addColumn<int>("jawaban");
        QTest::newRow("OK") << int(QMessageBox::Ok);
        QTest::newRow("Cancel") << int(QMessageBox::Cancel);
    }
    void udahan() {
        QFETCH(int, jawaban);
        MainTercatat m;
        m.Jalankan(m.Mesin().Mulai(0)); // the player's first wait
        // While a game runs, the colour button turns into the quit button.
        QCOMPARE(m.PilihWarna().text(), QStringLiteral("Udahan"));
        bool dijawab = false;
        uji::PenjawabModal penjawab([&](QWidget* modal) {
            Jawab(modal, static_cast<QMessageBox::StandardButton>(jawaban));
            dijawab = true;
        });
        m.PerintahPilihWarna();
        QTRY_VERIFY(dijawab);
        const bool ok = jawaban == QMessageBox::Ok;
        // OK stops the game: machine idle, button back to Pilih Warna, "Udahan" shown, label 0
        // white; Cancel goes back to waiting for the player's click.
        QCOMPARE(m.Mesin().TandaBerhenti(), ok);
        QCOMPARE(m.Mesin().Posisi(), ok ? Tempat::Diam : Tempat::TungguKlik);
        QCOMPARE(m.PilihWarna().text(),
                 ok ? QStringLiteral("Pilih Warna") : QStringLiteral("Udahan"));
        QCOMPARE(m.PesanGiliran(1).text(),
                 ok ? QStringLiteral("Udahan") : QStringLiteral("Giliran Player"));
        QCOMPARE(m.PesanGiliran(0).palette().color(QPalette::WindowText),
                 ok ? Rgb(255, 255, 255) : Rgb(0, 0, 0));
        // No colour dialog was made on this path.
        QVERIFY(m.DialogWarna() == nullptr);
    }

    // Leaving the colour dialog with Kembali starts nothing.
    void dialogKembaliTidakMulai() {
        MainTercatat m;
        bool dijawab = false;
        uji::PenjawabModal penjawab([&](QWidget* modal) {
            auto* d = qobject_cast<Dialog*>(modal);
            QVERIFY(d != nullptr);
            QCOMPARE(d->parentWidget(), &m);
            QCOMPARE(d->windowModality(), Qt::ApplicationModal);
            d->DialogKembali().click();
            dijawab = true;
        });
        m.PerintahPilihWarna();
        QTRY_VERIFY(dijawab);
        // The dialog is kept after it closes.
        QVERIFY(m.DialogWarna() != nullptr);
        QCOMPARE(m.PilihWarna().text(), QStringLiteral("Pilih Warna"));
        QVERIFY(m.pesan.isEmpty());
        // No message and no draw since loading.
        QCOMPARE(m.jumlahGambar, 0);
    }

    // A pause is the game's one timer: the window serves events meanwhile
    // and the game goes on when it fires.
    void jeda() {
        MainTercatat m;
        m.Jalankan(m.Mesin().Mulai(0));
        QVERIFY(!m.TimerPermainan().isActive());
        QElapsedTimer jam;
        jam.start();
        // (4, 4) is occupied in the opening position.
        Robot::Klik(m, 4, 4); // a full square
        QCOMPARE(m.PesanGiliran(1).text(), QStringLiteral("Petak penuh!"));
        QVERIFY(m.TimerPermainan().isActive());
        QVERIFY(m.TimerPermainan().isSingleShot());
        QCOMPARE(m.TimerPermainan().interval(), 1000);
        bool jalan = false;
        // Queued, so it can only run if the window serves events while the pause lasts.
        QMetaObject::invokeMethod(
            &m, [&] { jalan = true; }, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(m.PesanGiliran(1).text(), QStringLiteral("Giliran Player"),
                                  10000);
        // The game went on only after the full 1000 ms.
        QVERIFY(jam.elapsed() >= 1000);
        QVERIFY(jalan);
        QCOMPARE(m.Mesin().Posisi(), Tempat::TungguKlik);
        // A new game drops the pending pause.
        Robot::Klik(m, 4, 4);
        QVERIFY(m.TimerPermainan().isActive());
        // The new game goes straight to the computer's turn.
        m.Jalankan(m.Mesin().Mulai(1));
        m.TimerPermainan().stop();
        QCOMPARE(m.Mesin().Posisi(), Tempat::GiliranKomputer);
    }

    void keluarDanTutup() {
        MainTercatat m;
        // The Keluar button and closing the window each request a close once.
        m.Keluar().click();
        QCOMPARE(m.permintaanTutup, 1);
        m.close();
        QCOMPARE(m.permintaanTutup, 2);
    }

    // A whole game in the real window: first a full square and a wrong one,
    // then always the first legal square, with the result box answered.
    void satuPermainanUtuh() {
        MainTercatat m;
        QStringList kotak;
        Robot robot(m);
        int klik = 0;
        // The colour dialog gets choice 0 and OK; each message box has its text recorded and is
        // answered with OK.
        robot.padaModal = [&](QWidget* modal) {
            if (qobject_cast<Dialog*>(modal) != nullptr) return PilihDanOk(modal, 0);
            auto* k = qobject_cast<QMessageBox*>(modal);
            QVERIFY(k != nullptr);
            kotak << k->text();
            k->button(QMessageBox::Ok)->click();
        };
        // The first three waits take the three wrong paths in turn; click 3 at (15, 15) is row 0,
        // column 0, off the board, which opens the box; after that the first legal square is
        // played.
        robot.padaTunggu = [&](Main& mm) {
            ++klik;
            if (klik == 1) return Robot::Klik(mm, 4, 4);      // full
            if (klik == 2) return Robot::Klik(mm, 1, 1);      // turns nothing
            if (klik == 3) return LepasDiBoard(mm, {15, 15}); // label strip
            const std::optional<QPoint> sah = LangkahSah(mm.Data());
            QVERIFY(sah.has_value());
            Robot::Klik(mm, sah->y(), sah->x());
        };
        m.PilihWarna().click();
        // Up to two minutes for the game to end with the result recorded and the quit button gone.
        QTRY_VERIFY_WITH_TIMEOUT(m.hasilTerakhir.has_value() && !m.Mesin().TombolUdahan(), 120000);

        QVERIFY(m.pesan.size() > 10);
        // Each wrong click is followed by the player's prompt again; the off-board click gives
        // only its box.
        QCOMPARE(m.pesan.mid(0, 6),
                 QStringList({"Giliran Player", "Petak penuh!", "Giliran Player", "Salah petak!",
                              "Giliran Player", "<bukan petak>"}));
        QCOMPARE(m.pesan.count(QStringLiteral("<hasil>")), 1);
        QVERIFY(m.hasilTerakhir.has_value());
        QCOMPARE(m.pesan.back(), QString::fromStdString(m.hasilTerakhir->putusan));
        QCOMPARE(m.PesanGiliran(1).text(), QString::fromStdString(m.hasilTerakhir->putusan));
        QCOMPARE(m.PesanGiliran(0).palette().color(QPalette::WindowText), Rgb(255, 255, 255));
        QCOMPARE(m.PilihWarna().text(), QStringLiteral("Pilih Warna"));
        QVERIFY(m.Mesin().TandaBerhenti());
        // Exactly two boxes: the off-board one and the result.
        QCOMPARE(kotak.size(), 2);
        QCOMPARE(kotak.at(0), QStringLiteral("Kamu gak milih petak!"));
        QVERIFY(kotak.at(1).startsWith(QStringLiteral("Permainan Berakhir")));

        // The board shows the final position; the peek board the one before
        // the last move, with that move's marker.
        Permukaan harapan(&m, Qt::black);
        // A hidden surface set up like BoardAktif, to draw the expected pictures with the same
        // calls.
        harapan.Tempatkan(48, 88, 290, 278);
        harapan.SetelFont(m.BoardAktif().Font());
        harapan.SetelLebarPena(2);
        harapan.hide();
        Permainan sebelum = m.Data();
        // The cells recorded when the last marker was drawn, that is, the position before the last
        // move.
        std::copy(&m.petakSalin[0][0], &m.petakSalin[0][0] + 100, &sebelum.papan.Petak[0][0]);
        kavrisu::GambarBoard(harapan, m.LatarJendela(), sebelum.papan, 30);
        GambarTanda(harapan, 30, static_cast<i16>(m.tandaSalin.y()),
                    static_cast<i16>(m.tandaSalin.x()));
        // Compared pixel for pixel.
        QCOMPARE(m.BoardCom().Gambar(), harapan.Gambar());
        kavrisu::GambarBoard(harapan, m.LatarJendela(), m.Data().papan, 30);
        QCOMPARE(m.BoardAktif().Gambar(), harapan.Gambar());
    }

    // Quit during the computer's turn and start a new game at once: the old
    // game's pending pause must not touch the new game.
    void tumpangTindih() {
        MainTercatat m;
        Robot robot(m);
        // Main1 plays game 1; Berhenti1 waits for its quit box; Mulai2 and Main2 start and play
        // game 2; Berhenti2 waits for its quit box; Selesai ends.
        enum Tahap { Main1, Berhenti1, Mulai2, Main2, Berhenti2, Selesai } tahap = Main1;
        m.padaPesan = [&](const QString& teks) {
            if (tahap == Main1 && teks == QStringLiteral("Giliran Musuh")) {
                tahap = Berhenti1;
                // Press "Udahan" during the computer's marker pause.
                QTimer::singleShot(100, &m, [&] { m.PilihWarna().click(); });
            }
        };
        robot.padaModal = [&](QWidget* modal) {
            if (qobject_cast<Dialog*>(modal) != nullptr) return PilihDanOk(modal, 0);
            Jawab(modal, QMessageBox::Ok);
            // The first OK answers game 1's quit box; game 2 starts from a zero timer, after the
            // box's handling has returned.
            if (tahap == Berhenti1) {
                tahap = Mulai2;
                QTimer::singleShot(0, &m, [&] {
                    tahap = Main2;
                    m.PilihWarna().click();
                });
            } else if (tahap == Berhenti2) {
                tahap = Selesai;
            }
        };
        robot.padaTunggu = [&](Main& mm) {
            if (tahap == Main1) {
                const std::optional<QPoint> sah = LangkahSah(mm.Data());
                QVERIFY(sah.has_value());
                return Robot::Klik(mm, sah->y(), sah->x());
            }
            // At game 2's first wait it quits at once; answering that box ends the sequence.
            if (tahap == Main2) {
                tahap = Berhenti2;
                mm.PilihWarna().click();
            }
        };
        m.PilihWarna().click();
        QTRY_COMPARE_WITH_TIMEOUT(tahap, Selesai, 30000);
        // Let anything left of the old game run.
        QTest::qWait(1500);
        // The old game stopped where it was: its computer move was neither
        // played nor drawn.
        QCOMPARE(m.pesan, QStringList({"Giliran Player", "Giliran Musuh", "Udahan",
                                       "Giliran Player", "Udahan"}));
        // Three draws in all; any further one would mean the old game's computer move was drawn.
        QCOMPARE(m.jumlahGambar, 3);
        // The new game's opening position is untouched by the old loop.
        Permainan awal;
        MulaiPapan(awal);
        // Every cell, border included, must equal a freshly set up opening.
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                QCOMPARE(m.Data().papan.Petak[r][c], awal.papan.Petak[r][c]);
        QCOMPARE(m.Data().papan.JumlahLangkah, i16(0));
        QCOMPARE(m.PilihWarna().text(), QStringLiteral("Pilih Warna"));
        QCOMPARE(m.PesanGiliran(1).text(), QStringLiteral("Udahan"));
    }
};

QTEST_MAIN(TesMain)
#include "tst_main.moc"
