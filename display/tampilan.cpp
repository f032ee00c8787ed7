// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/tampilan.h"

#include "display/main_window.h"
#include "display/persiapan.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(KAVRISU_XCB)
#include <QtGui/qguiapplication_platform.h>
#if !QT_CONFIG(xcb)
#undef KAVRISU_XCB
#endif
#endif
#if defined(KAVRISU_XCB)
#include <xcb/xcb.h>
#endif

// The pictures are linked from a static library; naming their initialiser
// here, in a file every window uses, makes sure the linker keeps them.
static void InitSumberDaya() {
    Q_INIT_RESOURCE(resources);
}

namespace kavrisu {

static_assert(LetakMain ==
              QRect(Main::KiriLayar, Main::AtasLayar, Main::LebarKlien, Main::TinggiKlien));

void MuatSumberDaya() {
    static const bool dimuat = [] {
        InitSumberDaya();
        return true;
    }();
    (void)dimuat;
}

QPixmap GambarProgram(const QString& nama) {
    MuatSumberDaya();
    QImage siap = AmbilGambarSiap(nama);
    const QString dasar = QStringLiteral(":/pictures/") + nama;
    if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0) {
        QString nama2x = dasar;
        nama2x.insert(nama2x.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        QPixmap besar = QPixmap::fromImage(BacaPng(nama2x));
        if (!besar.isNull()) {
            besar.setDevicePixelRatio(2.0);
            return besar;
        }
    }
    return QPixmap::fromImage(siap.isNull() ? BacaPng(dasar) : std::move(siap));
}

namespace {
const char* const NamaIkon[] = {"icon16.png", "icon64.png", "icon128.png"};
const char* const NamaKursor = "hand.png";

// A picture that has one size only, whatever the screen's scale.
QPixmap GambarAsli(const QString& nama) {
    QImage siap = AmbilGambarSiap(nama);
    return QPixmap::fromImage(siap.isNull() ? BacaPng(QStringLiteral(":/pictures/") + nama)
                                            : std::move(siap));
}
} // namespace

std::vector<QString> GambarIkonDanKursor() {
    std::vector<QString> nama;
    for (const char* n : NamaIkon) nama.push_back(QLatin1String(n));
    nama.push_back(QLatin1String(NamaKursor));
    return nama;
}

void PasangIkonDanKursor(QWidget* jendela) {
    MuatSumberDaya();
    // The 16-pixel icon, and the same two discs drawn larger for desktops
    // that show window icons bigger or on scaled screens.
    static const QIcon ikon = [] {
        QIcon i;
        for (const char* n : NamaIkon) i.addPixmap(GambarAsli(QLatin1String(n)));
        return i;
    }();
    static const QCursor tangan(GambarAsli(QLatin1String(NamaKursor)), 12, 9);
    jendela->setWindowIcon(ikon);
    jendela->setCursor(tangan);
}

namespace {
QFont BuatFont(const QString& keluarga, QFont::StyleHint gaya, qreal poin, bool tebal) {
    QFont f(keluarga);
    f.setStyleHint(gaya);
    f.setPointSizeF(poin);
    f.setBold(tebal);
    return f;
}
} // namespace

QFont FontArial(qreal poin, bool tebal) {
    return BuatFont(QStringLiteral("Liberation Sans"), QFont::SansSerif, poin, tebal);
}

QFont FontSansSerif(qreal poin, bool tebal) {
    return BuatFont(QStringLiteral("DejaVu Sans"), QFont::SansSerif, poin, tebal);
}

QFont FontLucidaConsole(qreal poin, bool tebal) {
    return BuatFont(QStringLiteral("DejaVu Sans Mono"), QFont::Monospace, poin, tebal);
}

QRect GeserKeDalam(QRect jendela, const QRect& luas) {
    if (luas.isEmpty()) return jendela;
    // Right and bottom first, so that a window larger than the area ends with
    // its left and top edges inside.
    if (jendela.right() > luas.right()) jendela.moveRight(luas.right());
    if (jendela.bottom() > luas.bottom()) jendela.moveBottom(luas.bottom());
    if (jendela.left() < luas.left()) jendela.moveLeft(luas.left());
    if (jendela.top() < luas.top()) jendela.moveTop(luas.top());
    return jendela;
}

LetakJendela AturLetak(const QRect& depan, const QRect& main, const QRect& luas) {
    LetakJendela hasil{GeserKeDalam(depan, luas), GeserKeDalam(main, luas)};
    const int jarak = main.left() - depan.left();
    if (hasil.main.left() - hasil.depan.left() < jarak) {
        QRect kiri = hasil.depan;
        kiri.moveLeft(hasil.main.left() - jarak);
        hasil.depan = GeserKeDalam(kiri, luas);
    }
    return hasil;
}

namespace {

#if defined(KAVRISU_XCB)
// Qt's own X connection, or none off X11.
xcb_connection_t* SambunganX() {
    auto* x11 =
        qApp == nullptr ? nullptr : qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

xcb_atom_t AtomX(xcb_connection_t* c, const char* nama) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nama)), nama), nullptr);
    if (r == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t a = r->atom;
    std::free(r);
    return a;
}
#endif

// The Motif hints every X11 window manager reads: the window can be moved,
// minimised and closed, not resized or maximised; its frame has a border, a
// title and a window menu and no resize handles. (Qt's own hints for these
// windows leave resizing allowed and minimising not.)
void MintaUkuranTetap(QWidget* jendela) {
#if defined(KAVRISU_XCB)
    xcb_connection_t* c = SambunganX();
    if (c == nullptr) return;
    static const xcb_atom_t atom = AtomX(c, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE) return;
    enum : std::uint32_t {
        PakaiFungsi = 1U << 0,
        PakaiHiasan = 1U << 1,
        FungsiGeser = 1U << 2,
        FungsiKecilkan = 1U << 3,
        FungsiTutup = 1U << 5,
        HiasanTepi = 1U << 1,
        HiasanJudul = 1U << 3,
        HiasanMenu = 1U << 4,
    };
    const std::uint32_t petunjuk[5] = {PakaiFungsi | PakaiHiasan,
                                       FungsiGeser | FungsiKecilkan | FungsiTutup,
                                       HiasanTepi | HiasanJudul | HiasanMenu, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(jendela->winId()), atom,
                        atom, 32, 5, petunjuk);
    xcb_flush(c);
#else
    (void)jendela;
#endif
}

// The frame the window manager puts around JENDELA: its own once it has been
// framed, else that of another framed window of the program (the same window
// manager frames them alike), else none.
QMargins Bingkai(const QWidget* jendela) {
    // The platform window's own account, which follows the window manager
    // (the widget keeps the frame it saw first).
    const auto bingkai = [](const QWidget* w) {
        const QWindow* h = w->windowHandle();
        return h == nullptr ? QMargins() : h->frameMargins();
    };
    if (const QMargins m = bingkai(jendela); !m.isNull()) return m;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != jendela && w->isVisible())
            if (const QMargins m = bingkai(w); !m.isNull()) return m;
    return {};
}

class PenjagaJendela final : public QObject {
public:
    PenjagaJendela(QWidget* jendela, PeranJendela peran)
        : QObject(jendela), jendela_(jendela), peran_(peran) {
        jendela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objek, QEvent* e) override {
        if (objek != jendela_) return false;
        switch (e->type()) {
        case QEvent::Show:
            if (!e->spontaneous()) {
                MintaUkuranTetap(jendela_);
                // Dialogs and message boxes are placed by their own show
                // handler, after this one; they are checked once framed.
                if (peran_ != PeranJendela::Lain) Tempatkan();
                periksa_ = true;
                jam_.start();
                // Some window managers report where they put a new window
                // only a while after framing it.
                QTimer::singleShot(BatasPeriksaMs / 3, this, [this] { Tempatkan(); });
                QTimer::singleShot(BatasPeriksaMs, this, [this] { Tempatkan(); });
            }
            break;
        case QEvent::Paint:
            // The first paint comes after the window manager has framed the
            // window: its frame is known now.
            if (periksa_) {
                periksa_ = false;
                Tempatkan();
            }
            break;
        case QEvent::Move:
            // A window manager may still put the window where it was first
            // asked to be, after the move made before it was mapped; the
            // place is checked again while the window is new.
            if (jam_.isValid() && !jam_.hasExpired(BatasPeriksaMs)) Tempatkan();
            break;
        case QEvent::WindowStateChange:
            if (jendela_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
                QTimer::singleShot(0, jendela_, [w = QPointer<QWidget>(jendela_)] {
                    if (w)
                        w->setWindowState(w->windowState() &
                                          ~(Qt::WindowMaximized | Qt::WindowFullScreen));
                });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Tempatkan() {
        const QMargins m = Bingkai(jendela_);
        QRect klien;
        if (peran_ == PeranJendela::Lain) {
            const QScreen* layar = jendela_->screen();
            if (layar == nullptr) return;
            klien = GeserKeDalam(jendela_->geometry().marginsAdded(m), layar->availableGeometry())
                        .marginsRemoved(m);
        } else {
            const QScreen* layar = QGuiApplication::screenAt(LetakDepan.center());
            if (layar == nullptr) layar = QGuiApplication::primaryScreen();
            if (layar == nullptr) return;
            const LetakJendela l = AturLetak(LetakDepan.marginsAdded(m), LetakMain.marginsAdded(m),
                                             layar->availableGeometry());
            klien = (peran_ == PeranJendela::Depan ? l.depan : l.main).marginsRemoved(m);
        }
        if (klien.topLeft() != jendela_->geometry().topLeft())
            jendela_->setGeometry(QRect(klien.topLeft(), jendela_->size()));
    }

    static constexpr qint64 BatasPeriksaMs = 1500;

    QWidget* jendela_;
    PeranJendela peran_;
    bool periksa_ = false;
    QElapsedTimer jam_;
};

} // namespace

void JagaJendela(QWidget* jendela, PeranJendela peran) {
    new PenjagaJendela(jendela, peran);
}

void KirimKeServerX() {
#if defined(KAVRISU_XCB)
    if (xcb_connection_t* c = SambunganX(); c != nullptr) xcb_flush(c);
#endif
}

bool KunciMasihDitekan(quint32 kodeX) {
#if defined(KAVRISU_XCB)
    xcb_connection_t* c = SambunganX();
    if (c == nullptr || kodeX == 0 || kodeX > 255) return false;
    xcb_query_keymap_reply_t* r = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (r == nullptr) return false;
    const bool turun = (r->keys[kodeX / 8] >> (kodeX % 8)) & 1U;
    std::free(r);
    return turun;
#else
    (void)kodeX;
    return false;
#endif
}

} // namespace kavrisu
