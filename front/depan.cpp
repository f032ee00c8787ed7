// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "front/depan.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "display/akses.h"
#include "display/ikon.h"
#include "display/kontrol.h"
#include "display/kotak.h"
#include "display/letak_jendela.h"

namespace kavrisu {

namespace {

// Line end of the box texts; two in a row leave a blank line.
const QString CrLf = QStringLiteral("\r\n");

// The window's own pictures: background, the four command faces, the
// three music controls and Info.
const char* const NamaGambar[] = {"title.png",      "btn_mulai.png",    "btn_tentang.png",
                                  "btn_keluar.png", "btn_caramain.png", "play.png",
                                  "pause.png",      "stop.png",         "notepad16.png"};

QPixmap Gambar(const char* nama) {
    return GambarProgram(QLatin1String(nama));
}

// The window's colours, those of the standard desktop scheme: menu text
// (black) for the window and two button faces, desktop (black) for the
// face of Keluar, highlight text (white) for the label.
const QColor WarnaTeksMenu(0, 0, 0);
const QColor WarnaDesktop(0, 0, 0);
const QColor WarnaTeksSorot(255, 255, 255);

} // namespace

// StrongFocus means both Tab and a click take the focus, unlike GambarKlik.
TombolGambar::TombolGambar(const QPixmap& gambar, const QColor& muka, QWidget* parent)
    : QAbstractButton(parent), gambar_(gambar), muka_(muka) {
    setFocusPolicy(Qt::StrongFocus);
}

// The order matters: face, picture, then the edge over the picture's margin, then the focus mark
// innermost.
void TombolGambar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, muka_);
    const bool turun = isDown();
    // This is the logical size, so a high-density picture is centred by its size on screen.
    const QSize ukuran = gambar_.deviceIndependentSize().toSize();
    // Integer halving puts an odd spare pixel to the right or below: an 81 by 25 face with a 76 by
    // 20 picture gives (2, 2).
    QPoint pos((r.width() - ukuran.width()) / 2, (r.height() - ukuran.height()) / 2);
    if (turun) pos += QPoint(1, 1);
    p.drawPixmap(pos, gambar_);

    // The edge: light over dark when raised, a plain dark frame when down.
    const QColor terang(255, 255, 255), abuTerang(192, 192, 192), abu(128, 128, 128),
        gelap(64, 64, 64);
    // These are the last pixels inside: on an 81-pixel-wide button x1 is 80.
    const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    if (turun) {
        p.setPen(abu);
        // A one-pixel pen draws a rectangle one pixel larger than given, so the shrink keeps the
        // frame inside the button.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        // The white top and left lines stop one pixel short so the dark lines own the far corners;
        // the grey pair one pixel in makes a two-step bevel.
        p.setPen(terang);
        p.drawLine(x0, y0, x1 - 1, y0);
        p.drawLine(x0, y0, x0, y1 - 1);
        p.setPen(gelap);
        p.drawLine(x0, y1, x1, y1);
        p.drawLine(x1, y0, x1, y1);
        p.setPen(abuTerang);
        p.drawLine(x0 + 1, y0 + 1, x1 - 2, y0 + 1);
        p.drawLine(x0 + 1, y0 + 1, x0 + 1, y1 - 2);
        p.setPen(abu);
        p.drawLine(x0 + 1, y1 - 1, x1 - 1, y1 - 1);
        p.drawLine(x1 - 1, y0 + 1, x1 - 1, y1 - 1);
    }
    // The focus mark only once the keyboard has been used in the window.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QStyleOptionFocusRect fokus;
        fokus.initFrom(this);
        // This keeps the mark clear of the two-pixel bevel.
        fokus.rect = r.adjusted(3, 3, -3, -3);
        fokus.backgroundColor = muka_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fokus, &p, this);
    }
}

// A key that TekanDenganKeyboard reports handled never reaches QAbstractButton; other keys, Space
// included, keep their usual handling.
void TombolGambar::keyPressEvent(QKeyEvent* e) {
    if (TekanDenganKeyboard(this, e)) return;
    QAbstractButton::keyPressEvent(e);
}

LabelMuat::LabelMuat(const QString& teks, QWidget* parent) : QLabel(teks, parent) {}

void LabelMuat::paintEvent(QPaintEvent* e) {
    // The toolkit's default font, made smaller where this desktop's default
    // is too wide for the label, whose text is sized for a small font.
    // Measured when the label is first drawn: that is when its font is read
    // from the installed fonts in any case.
    if (!dimuat_) {
        // This is set first, so the fitting runs once; a later resize or new text keeps this font.
        dimuat_ = true;
        QFont font = this->font();
        // The font shrinks in half-point steps and stops at 6 even if the text is still too wide:
        // a 9-point font that fits at 8 is measured at 9, 8.5 and 8. A pixel-sized font reports -1
        // and is kept.
        while (font.pointSizeF() > 6.0 && QFontMetrics(font).horizontalAdvance(text()) > width())
            font.setPointSizeF(font.pointSizeF() - 0.5);
        // Any paint this asks for skips the fitting, as dimuat_ is already set.
        setFont(font);
    }
    QLabel::paintEvent(e);
}

// A click leaves the focus where it was; each clicked is passed on as diklik.
GambarKlik::GambarKlik(const QPixmap& gambar, QWidget* parent)
    : QAbstractButton(parent), gambar_(gambar) {
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, &GambarKlik::diklik);
}

// The picture is drawn unscaled at the top-left, with no face or edge; the geometry set in Depan
// decides how much of it shows.
void GambarKlik::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, gambar_);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // A dotted white edge: the pictures are white on black.
        QPen pena(Qt::white, 1, Qt::DotLine);
        p.setPen(pena);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void GambarKlik::keyPressEvent(QKeyEvent* e) {
    if (TekanDenganKeyboard(this, e)) return;
    QAbstractButton::keyPressEvent(e);
}

// Icon and pointer names come first, then the nine names of NamaGambar in order; a name in both
// lists appears twice.
std::vector<QString> Depan::GambarDipakai() {
    std::vector<QString> nama = GambarIkonDanKursor();
    for (const char* n : NamaGambar) nama.push_back(QLatin1String(n));
    return nama;
}

// With CustomizeWindowHint only the listed hints apply, so there are no minimise or maximise
// buttons.
Depan::Depan(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      latar_(Gambar("title.png")), pemudar_(this), musik_(this) {
    PasangAksesJendela(this);
    setWindowTitle(QStringLiteral("Kavrisu Classic"));
    setGeometry(LetakDepan);
    // Resizing is blocked, so the children's fixed pixel positions below stay valid.
    setFixedSize(LetakDepan.size());
    JagaJendela(this, PeranJendela::Depan);
    PasangIkonDanKursor(this);
    SetelWarna(this, QPalette::Window, WarnaTeksMenu);

    // The buttons are children of the window, deleted with it, and found by their object names.
    const auto tombol = [this](const char* nama, const char* gambar, const QColor& muka,
                               const QRect& letak) {
        auto* t = new TombolGambar(Gambar(gambar), muka, this);
        t->setObjectName(QLatin1String(nama));
        t->setGeometry(letak);
        return t;
    };
    // There are two columns at x 72 and 168 and rows at y 200 and 232: 15 pixels between the
    // columns, 7 between the rows.
    auto* mulai = tombol("Mulai", "btn_mulai.png", WarnaTeksMenu, {72, 200, 81, 25});
    auto* tentang = tombol("Tentang", "btn_tentang.png", WarnaTeksMenu, {72, 232, 81, 25});
    auto* keluar = tombol("Keluar", "btn_keluar.png", WarnaDesktop, {168, 232, 81, 25});
    auto* caraMain = tombol("CaraMain", "btn_caramain.png", WarnaTeksMenu, {168, 200, 81, 25});
    // paintEvent draws no text, so this caption leaves the picture as it is.
    keluar->setText(QStringLiteral("Keluar"));
    mulai->setAccessibleName(QStringLiteral("Mulai"));
    tentang->setAccessibleName(QStringLiteral("Tentang"));
    keluar->setAccessibleName(QStringLiteral("Keluar"));
    caraMain->setAccessibleName(QStringLiteral("Cara Main"));
    // Tab goes down the left column, across the bottom, then up to CaraMain at the top right.
    setTabOrder(mulai, tentang);
    setTabOrder(tentang, keluar);
    setTabOrder(keluar, caraMain);
    connect(mulai, &QAbstractButton::clicked, this, &Depan::KlikMulai);
    connect(tentang, &QAbstractButton::clicked, this, &Depan::KlikTentang);
    connect(keluar, &QAbstractButton::clicked, this, &Depan::KlikKeluar);
    connect(caraMain, &QAbstractButton::clicked, this, &Depan::KlikCaraMain);

    // LabelMuat fits the spaced-out text into these 121 pixels; the accessible name drops the
    // spaces.
    auto* label1 = new LabelMuat(QStringLiteral("P e t a k  V e r s i o n"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(56, 152, 121, 17);
    label1->setAccessibleName(QStringLiteral("Petak Version"));
    label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // There is no filled box, so the title picture shows around the white text.
    label1->setAttribute(Qt::WA_TranslucentBackground);
    SetelWarna(label1, QPalette::WindowText, WarnaTeksSorot);

    const auto gambarKlik = [this](const char* nama, const char* gambar, const QRect& letak) {
        auto* g = new GambarKlik(Gambar(gambar), this);
        g->setObjectName(QLatin1String(nama));
        g->setGeometry(letak);
        return g;
    };
    // The controls are 24 pixels apart on the label's row; Info sits alone near the bottom right.
    auto* playM = gambarKlik("PlayM", "play.png", {176, 152, 17, 16});
    auto* pauseM = gambarKlik("PauseM", "pause.png", {200, 152, 17, 16});
    auto* stopM = gambarKlik("StopM", "stop.png", {224, 152, 17, 16});
    auto* info = gambarKlik("Info", "notepad16.png", {288, 264, 16, 16});
    info->setCursor(Qt::WhatsThisCursor);
    playM->setAccessibleName(QStringLiteral("Putar musik"));
    pauseM->setAccessibleName(QStringLiteral("Jeda musik"));
    stopM->setAccessibleName(QStringLiteral("Hentikan musik"));
    info->setAccessibleName(QStringLiteral("Info"));
    // Slots run in the order they were connected, so each command reaches the music before its
    // announcement.
    connect(playM, &GambarKlik::diklik, &musik_, &Musik::Putar);
    connect(pauseM, &GambarKlik::diklik, &musik_, &Musik::Jeda);
    connect(stopM, &GambarKlik::diklik, &musik_, &Musik::Henti);
    // The music controls change nothing on the screen: a screen reader says
    // what they did.
    connect(playM, &GambarKlik::diklik, this,
            [this] { Umumkan(this, QStringLiteral("Musik diputar")); });
    connect(pauseM, &GambarKlik::diklik, this,
            [this] { Umumkan(this, QStringLiteral("Musik dijeda")); });
    connect(stopM, &GambarKlik::diklik, this,
            [this] { Umumkan(this, QStringLiteral("Musik dihentikan")); });
    connect(info, &GambarKlik::diklik, this, &Depan::KlikInfo);
}

// Musik::Mulai only loads resources and queues the thread on a zero timer, so this returns before
// any music plays.
void Depan::Muat() {
    pemudar_.SiapkanSaatMuat();
    musik_.Mulai();
}

QString Depan::Penutup() {
    return QStringLiteral("Kavrisu Classic - Petak Version");
}

// A heading, then each point followed by a blank line, and Penutup last with no line end after it.
QString Depan::TeksCaraMain() {
    QString t = QStringLiteral("Cara Main : ") + CrLf + CrLf;
    t += QStringLiteral("1. Permainan dimainkan menggunakan mouse") + CrLf + CrLf;
    t += QStringLiteral("2. Tekan tombol Pilih warna untuk memilih warna petak") + CrLf + CrLf;
    t += QStringLiteral("3. Untuk menghentikan permainan, tekan tombol Udahan") + CrLf + CrLf;
    t += QStringLiteral("3. Ketika giliran kamu untuk bermain tiba, kamu dapat memilih posisi "
                        "tertentu dengan klik kiri mouse ") +
         CrLf + CrLf;
    t += Penutup();
    return t;
}

QString Depan::TeksTentang() {
    QString t = QStringLiteral("Tentang Game : ") + CrLf + CrLf;
    t += QStringLiteral(
             "Kavrisu adalah permainan tradisional berbentuk papan untuk dimainkan oleh 2 "
             "pemain, yaitu hitam dan putih. Salah satu aturan dalam game ini pada awal "
             "permainan kamu akan diminta memilih warna hitam atau putih. Kondisi ketika "
             "salah seorang pemain menang, adalah dengan banyak nya kepingan yang dimilikinya "
             "ketika semua papan sudah terpenuhi, siapa yang banyak maka dia yang menang. "
             "Menaklukan pemain hanya dilakukan ketika lawan sudah terhimpit oleh kedua warna "
             "yang menyerang.") +
         CrLf + CrLf;
    t += Penutup();
    return t;
}

// Single line ends keep the credit lines together; the lone CrLf adds a blank line before the
// project name.
QString Depan::TeksInfo() {
    QString t = QStringLiteral("Info : ") + CrLf + CrLf;
    t += QStringLiteral("Kelompok Kavrisu - Kecerdasan Buatan") + CrLf;
    t += QStringLiteral("DFS dan Minimax") + CrLf + CrLf;
    t += QStringLiteral("1. Tim Aturan Permainan - KVR01") + CrLf;
    t += QStringLiteral("2. Tim Lawan Komputer - KVR02") + CrLf;
    t += QStringLiteral("3. Tim Tampilan dan Musik - KVR03") + CrLf;
    t += CrLf;
    t += QStringLiteral("KavrisuProject") + CrLf;
    t += Penutup();
    return t;
}

// The fill comes first, so the window colour shows wherever the background picture does not reach,
// or everywhere if it failed to load.
void Depan::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), WarnaTeksMenu);
    p.drawPixmap(0, 0, latar_);
}

void Depan::closeEvent(QCloseEvent* e) {
    // Never closes itself: the fade-out ends the program at its last step.
    e->ignore();
    pemudar_.MulaiPudarKeluar();
}

// JendelaProgram connects this signal to PembukaMain::Buka.
void Depan::KlikMulai() {
    emit MulaiDiminta();
}

void Depan::TampilkanInfo(const QString& judul, const QString& teks) {
    // An information box with only Ok, parented to this window.
    BukaModal(BuatKotak(QMessageBox::Information, judul, teks, QMessageBox::Ok, this));
}

void Depan::KlikCaraMain() {
    TampilkanInfo(QStringLiteral("Cara Bermain"), TeksCaraMain());
}

void Depan::KlikTentang() {
    TampilkanInfo(QStringLiteral("Tentang Game"), TeksTentang());
}

void Depan::KlikInfo() {
    TampilkanInfo(QStringLiteral("Info"), TeksInfo());
}

void Depan::KlikKeluar() {
    QMessageBox* tanya =
        BuatKotak(QMessageBox::Warning, Penutup(), QStringLiteral("Keluar dari Games ?"),
                  QMessageBox::Yes | QMessageBox::No, this);
    // Yes is the default button, so Return confirms.
    tanya->setDefaultButton(QMessageBox::Yes);
    // The answer is read when the box finishes: anything but Yes, even a box closed without a
    // button, leaves the window open; Yes goes through closeEvent to the fade-out.
    connect(tanya, &QMessageBox::finished, this, [this, tanya] {
        if (tanya->standardButton(tanya->clickedButton()) == QMessageBox::Yes) close();
    });
    BukaModal(tanya);
}

} // namespace kavrisu
