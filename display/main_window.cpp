// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "display/akses.h"
#include "display/dialog.h"
#include "display/gambar.h"
#include "display/huruf.h"
#include "display/ikon.h"
#include "display/kontrol.h"
#include "display/kotak.h"
#include "display/letak_jendela.h"
#include "display/papan_aktif.h"
#include "display/permukaan.h"
#include "display/server_x.h"
#include "resources/sumber_daya.h"
#include "rules/aturan.h"

namespace kavrisu {

// Texts only the game screen's own boxes show.
namespace teksLayar {
constexpr std::string_view BukanPetak = "Kamu gak milih petak!";
constexpr std::string_view KonfirmasiUdahan = "Kamu yakin mau udahan ?";
// The title of message boxes that name no caption of their own.
constexpr std::string_view JudulAplikasi = "KavrisuProject";
} // namespace teksLayar

namespace {

QString KeQString(std::string_view teks) {
    return QString::fromUtf8(teks.data(), static_cast<qsizetype>(teks.size()));
}

// A frame with its caption at the top-left, drawn over its own background.
class Bingkai final : public QWidget {
public:
    Bingkai(const QString& judul, QWidget* induk) : QWidget(induk), judul_(judul) {
        setAutoFillBackground(true);
        SetelWarna(this, QPalette::Window, Qt::black);
        SetelWarna(this, QPalette::WindowText, Qt::white);
        setFont(FontSansSerif(8.25, false));
    }

protected:
    void paintEvent(QPaintEvent* /*e*/) override {
        QPainter p(this);
        const QFontMetrics ukuran = fontMetrics();
        const int garisAtas = ukuran.height() / 2;
        // Etched outline: a dark line with a light one inside it.
        p.setPen(QColor(128, 128, 128));
        p.drawRect(0, garisAtas, width() - 2, height() - garisAtas - 2);
        p.setPen(QColor(255, 255, 255));
        p.drawRect(1, garisAtas + 1, width() - 2, height() - garisAtas - 2);
        const QRect kotakJudul(8, 0, ukuran.horizontalAdvance(judul_) + 4, ukuran.height());
        p.fillRect(kotakJudul, palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(kotakJudul, Qt::AlignCenter, judul_);
    }

private:
    QString judul_;
};

QLabel* Gambar(QWidget* induk, const QString& sumber, QRect tempat) {
    auto* label = new QLabel(induk);
    label->setGeometry(tempat);
    label->setPixmap(GambarProgram(sumber));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

Main::Main(QWidget* parent) : QWidget(parent) {
    PasangAksesJendela(this);
    MuatSumberDaya();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Kavrisu Classic"));
    setGeometry(LetakMain);
    setFixedSize(LetakMain.size());
    JagaJendela(this, PeranJendela::Main);
    setAutoFillBackground(true);
    SetelWarna(this, QPalette::Window, Qt::black);
    PasangIkonDanKursor(this);
    BangunKontrol();
}

Main::~Main() = default;

void Main::BangunKontrol() {
    // Created from the bottom of the stacking order up: a later child lies
    // over the earlier ones.
    latar_ = new Permukaan(this, Qt::black);
    latar_->Tempatkan(0, 0, LebarKlien, TinggiKlien);

    Gambar(this, QStringLiteral("background.png"), QRect(0, 80, 553, 319));
    Gambar(this, QStringLiteral("banner.png"), QRect(48, 8, 461, 61));

    auto* versi = new QLabel(QStringLiteral("v1.0"), this);
    versi->setGeometry(520, 384, 57, 17);
    versi->setFont(FontLucidaConsole(9.75, false));
    SetelWarna(versi, QPalette::WindowText, Qt::white);

    auto* label2 = new QLabel(this);
    label2->setGeometry(48, 352, 290, 33);
    label2->setAutoFillBackground(true);
    SetelWarna(label2, QPalette::Window, Qt::black);

    boardBG_ = new Permukaan(this, KeQColor(warna::AbuMuda));
    boardBG_->Tempatkan(48, 224, UkuranUbin, UkuranUbin);
    boardBG_->setVisible(false);

    boardCom_ = new Permukaan(this, Qt::black);
    boardCom_->Tempatkan(48, 88, 290, 278);
    boardCom_->SetelBingkai(true);
    boardCom_->setFocusPolicy(Qt::StrongFocus);
    boardCom_->setAccessibleName(QStringLiteral("Papan sebelumnya"));

    pilihWarna_ = BuatTombol(this, KeQString(teks::PilihWarna), QRect(352, 104, 153, 41),
                             KeQColor(WarnaMukaTombol));
    keluar_ = BuatTombol(this, QStringLiteral("Keluar"), QRect(352, 160, 153, 41),
                         KeQColor(WarnaMukaTombol));

    frame1_ = new Bingkai(QStringLiteral("Status"), this);
    frame1_->setGeometry(352, 216, 153, 89);
    frame1_->setAccessibleName(QStringLiteral("Status"));
    const std::array<QRect, 2> tempatPesan = {QRect(8, 48, 137, 35), QRect(8, 40, 137, 43)};
    for (std::size_t i = 0; i < pesanGiliran_.size(); ++i) {
        auto* label = new QLabel(frame1_);
        label->setGeometry(tempatPesan.at(i));
        label->setFont(FontSansSerif(9.75, true));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        SetelWarna(label, QPalette::Window, KeQColor(WarnaLatarGiliran));
        SetelWarna(label, QPalette::WindowText,
                   i == 0 ? QColor(Qt::black) : KeQColor(WarnaTeksGiliran));
        label->installEventFilter(this);
        PasangAksesPesan(label, i == 0);
        pesanGiliran_.at(i) = label;
    }

    boardAktif_ = new PapanAktif(this);
    boardAktif_->Tempatkan(48, 88, 290, 278);
    boardAktif_->SetelBingkai(true);
    boardAktif_->SetelFont(FontArial(8.25, true));
    boardAktif_->SetelLebarPena(2);
    boardAktif_->setAccessibleName(QStringLiteral("Papan"));

    setTabOrder(boardCom_, boardAktif_);
    setTabOrder(boardAktif_, pilihWarna_);
    setTabOrder(pilihWarna_, keluar_);
    // The peek board lies under the board and only shows during a peek: it
    // keeps its place in the chain but is no stop for Tab.
    boardCom_->setFocusPolicy(Qt::NoFocus);

    connect(boardAktif_, &Permukaan::LepasMouse, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
                // The keyboard cursor follows a click on a square.
                i16 baris = 0;
                i16 kolom = 0;
                PetakDariTitik(x, y, ukuranPetak_, baris, kolom);
                if (!DiLuarPapan(baris, kolom)) boardAktif_->SetelKursor(baris, kolom);
                Jalankan(mesin_.LepasMouseBoard(x, y, ukuranPetak_));
            });
    // The keyboard and the cells' press action play a square as a click on
    // its centre does.
    connect(boardAktif_, &PapanAktif::PetakDipilih, this, [this](i16 baris, i16 kolom) {
        const float u = ukuranPetak_;
        Jalankan(mesin_.LepasMouseBoard(u * static_cast<float>(kolom) + u / 2,
                                        u * static_cast<float>(baris) + u / 2, ukuranPetak_));
    });
    connect(pilihWarna_, &QPushButton::clicked, this, [this] { PerintahPilihWarna(); });
    connect(keluar_, &QPushButton::clicked, this, [this] { close(); });

    // The game's one timer: the pause the driver asked for, or the
    // computer's turn right after its label shows.
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { Jalankan(mesin_.TundaSelesai()); });
}

void Main::Muat() {
    // The square size comes from the board's width while it still has its
    // frame: 288 / 9.5 rounds down to 30.
    ukuranPetak_ = static_cast<i16>(std::floor(boardAktif_->LebarGambar() / 9.5));
    boardAktif_->SetelPapan(&g_.papan, ukuranPetak_);
    MulaiPapan(g_);
    GambarBoard();
    boardAktif_->SetelBingkai(false);
    boardCom_->SetelBingkai(false);
    pesanGiliran_[0]->setFrameShape(QFrame::NoFrame);
    pesanGiliran_[1]->setFrameShape(QFrame::NoFrame);
    // The screen's one random source, drawn from by the background texture
    // and the computer's picks, is seeded from the clock once, as it loads.
    if (!latarDibuat_) {
        const auto sekarang = std::chrono::system_clock::now().time_since_epoch();
        acak_.Semai(static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(sekarang).count()));
    }
    GambarLatar();
    show();
    pilihWarna_->setFocus();
}

void Main::Jalankan(const Keluaran& k) {
    Terapkan(k, *this);
    if (k.tunda >= 0) timer_->start(k.tunda);
}

void Main::BukaKotak(const QString& judul, const QString& teks, int tombol,
                     void (Main::*jawab)(int)) {
    // A message box with no icon, modal for the whole program; the answer
    // arrives through finished().
    auto* kotak =
        BuatKotak(QMessageBox::NoIcon, judul, teks, QMessageBox::StandardButtons(tombol), this);
    kotak->setTextFormat(Qt::PlainText);
    kotak->setDefaultButton(QMessageBox::Ok);
    // Plain buttons, as the rest of the window has.
    for (QAbstractButton* b : kotak->buttons()) b->setIcon(QIcon());
    connect(kotak, &QMessageBox::finished, this, [this, kotak, jawab](int) {
        (this->*jawab)(kotak->standardButton(kotak->clickedButton()));
    });
    BukaModal(kotak);
}

void Main::KotakGameDitutup(int /*tombol*/) {
    Jalankan(mesin_.KotakDitutup());
}

void Main::TulisPesan(std::string_view teks, WarnaRgb warna) {
    SetelWarna(pesanGiliran_[0], QPalette::WindowText, KeQColor(warna));
    GantiTeksPesan(pesanGiliran_[0], KeQString(teks));
    GantiTeksPesan(pesanGiliran_[1], KeQString(teks));
    // Every turn message, notice and verdict is said as it is written.
    Umumkan(this, KeQString(teks));
}

void Main::GambarBoard() {
    kavrisu::GambarBoard(*boardAktif_, *latar_, g_.papan, ukuranPetak_);
    boardAktif_->KabarkanIsi();
}

void Main::TandaiPetak(i16 baris, i16 kolom) {
    GambarTanda(*boardAktif_, ukuranPetak_, baris, kolom);
    // The computer's square is its last move (the player's square is still
    // empty, the computer's last move never is): told to screen readers as
    // the board's description.
    if (baris == g_.komputer.BarisMusuh && kolom == g_.komputer.KolomMusuh) {
        boardAktif_->SetelKeterangan(
            QStringLiteral("Musuh main di baris %1, kolom %2").arg(baris).arg(kolom));
    }
}

void Main::SalinBoardCom() {
    boardCom_->SetelGambar(boardAktif_->Gambar());
    boardAktif_->SimpanSebelumnya();
}

void Main::PesanBukanPetak() {
    BukaKotak(KeQString(teksLayar::JudulAplikasi), KeQString(teksLayar::BukanPetak),
              QMessageBox::Ok, &Main::KotakGameDitutup);
}

void Main::KotakHasil(const HasilPermainan& hasil) {
    BukaKotak(KeQString(teksLayar::JudulAplikasi), KeQString(hasil.teksKotak), QMessageBox::Ok,
              &Main::KotakGameDitutup);
}

void Main::SetelTombolPilihWarna(std::string_view caption) {
    pilihWarna_->setText(KeQString(caption));
}

void Main::GambarLatar() {
    if (!latarDibuat_) {
        BuatUbinLatar(*boardBG_, acak_);
        latarDibuat_ = true;
    }
    UbinkanLatar(*latar_, *boardBG_);
}

void Main::PerintahPilihWarna() {
    if (!mesin_.TombolUdahan()) {
        if (dialog_ == nullptr) {
            dialog_ = new Dialog(this);
            connect(dialog_, &QDialog::finished, this, [this] { DialogSelesai(); });
        }
        dialog_->TampilkanModal();
        return;
    }
    BukaKotak(KeQString(teks::Udahan), KeQString(teksLayar::KonfirmasiUdahan),
              QMessageBox::Ok | QMessageBox::Cancel, &Main::JawabUdahan);
}

void Main::DialogSelesai() {
    if (!dialog_->TombolOK()) return;
    // A new game replaces whatever the previous one still had pending.
    timer_->stop();
    Jalankan(mesin_.Mulai(dialog_->Pilihanmu()));
}

void Main::JawabUdahan(int tombol) {
    if (tombol != QMessageBox::Ok) return;
    Jalankan(mesin_.Udahan());
}

void Main::closeEvent(QCloseEvent* e) {
    // The program ends: nothing of the game runs any more.
    timer_->stop();
    e->ignore();
    emit TutupDiminta();
}

void Main::MulaiIntip() {
    // The peek board is laid over the board, which keeps the keyboard focus
    // underneath.
    boardCom_->raise();
}

void Main::AkhiriIntip() {
    boardCom_->stackUnder(boardAktif_);
}

void Main::UmumkanIntip() {
    // Said when the peek ends: each press of a key, a held key's repeats
    // too, cuts the screen reader's speech short.
    Umumkan(this, TeksIntip(boardAktif_->Sebelumnya(), boardAktif_->IsiTergambar()));
}

QString Main::TeksSkor() const {
    // The colours are the same until the first game sets them.
    std::optional<i16> warna;
    if (g_.papan.WarnaPlayer != g_.papan.WarnaMusuh) warna = g_.papan.WarnaPlayer;
    return kavrisu::TeksSkor(boardAktif_->IsiTergambar(), warna, pesanGiliran_[1]->text());
}

void Main::keyPressEvent(QKeyEvent* e) {
    // Return and Enter press the focused button, as Space does.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto* tombol = qobject_cast<QPushButton*>(focusWidget()); tombol != nullptr)
            TekanDenganKeyboard(tombol, e);
        e->accept();
        return;
    }
    // Holding I peeks at the previous position.
    if (e->key() == Qt::Key_I && e->modifiers() == Qt::NoModifier) {
        if (!e->isAutoRepeat() && !intipKunci_) {
            intipKunci_ = true;
            MulaiIntip();
        }
        e->accept();
        return;
    }
    // S has the screen reader say the score and the turn message.
    if (e->key() == Qt::Key_S && e->modifiers() == Qt::NoModifier) {
        if (!e->isAutoRepeat()) Umumkan(this, TeksSkor());
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Main::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_I && intipKunci_ &&
        (e->isAutoRepeat() || KunciMasihDitekan(e->nativeScanCode()))) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_I && intipKunci_) {
        intipKunci_ = false;
        AkhiriIntip();
        UmumkanIntip();
        e->accept();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void Main::changeEvent(QEvent* e) {
    // A key release that goes to another window never comes here.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && intipKunci_) {
        intipKunci_ = false;
        AkhiriIntip();
    }
    QWidget::changeEvent(e);
}

bool Main::eventFilter(QObject* objek, QEvent* e) {
    // Peek at the previous position: holding any mouse button on a turn
    // label hides the board and shows the peek board beneath it.
    if (objek == pesanGiliran_[0] || objek == pesanGiliran_[1]) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            MulaiIntip();
            return true;
        case QEvent::MouseButtonRelease:
            AkhiriIntip();
            UmumkanIntip();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objek, e);
}

} // namespace kavrisu
