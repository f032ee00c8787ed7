// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/kotak.h"

#include "display/letak_jendela.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "display/sambungan_x.h"

namespace kavrisu {

namespace {

// The standard buttons' words in Indonesian, where Qt ships no translation.
// The texts to translate are those of Qt's platform theme.
class TerjemahanIndonesia final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* konteks, const char* teks, const char* /*keterangan*/,
                      int /*n*/) const override {
        if (konteks == nullptr || teks == nullptr || std::strcmp(konteks, "QPlatformTheme") != 0)
            return {};
        static const struct {
            const char* asli;
            const char* kata;
        } kamus[] = {{"&Yes", "&Ya"}, {"&No", "&Tidak"}, {"Cancel", "Batal"}};
        for (const auto& k : kamus)
            if (std::strcmp(teks, k.asli) == 0) return QString::fromLatin1(k.kata);
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

QTranslator* TerjemahanTombolSendiri(const QString& locale) {
    if (QLocale(locale).language() != QLocale::Indonesian) return nullptr;
    return new TerjemahanIndonesia;
}

void PasangBahasaTombol() {
    static bool dipasang = false;
    if (dipasang || qApp == nullptr) return;
    dipasang = true;
    const QLocale lokal;
    QTranslator* terjemahan = TerjemahanTombolSendiri(lokal.name());
    if (terjemahan == nullptr) {
        terjemahan = new QTranslator;
        if (!terjemahan->load(lokal, QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete terjemahan;
            return;
        }
    }
    terjemahan->setParent(qApp);
    QCoreApplication::installTranslator(terjemahan);
}

namespace {

#if defined(KAVRISU_XCB)
// The value of an X property of WINDOW, or empty.
QByteArray PropertiX(xcb_connection_t* c, xcb_window_t jendela, const char* nama) {
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(nama)), nama), nullptr);
    if (a == nullptr) return {};
    const xcb_atom_t atom = a->atom;
    std::free(a);
    if (atom == XCB_ATOM_NONE) return {};
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, jendela, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    if (r == nullptr) return {};
    QByteArray isi(static_cast<const char*>(xcb_get_property_value(r)),
                   xcb_get_property_value_length(r));
    std::free(r);
    return isi;
}

// The X window manager is weston's: it names itself "Weston WM" on the
// window that its _NET_SUPPORTING_WM_CHECK names.
bool DiWestonX() {
    static const bool ya = [] {
        xcb_connection_t* c = SambunganX();
        if (c == nullptr) return false;
        const xcb_screen_t* layar = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        if (layar == nullptr) return false;
        const QByteArray cek = PropertiX(c, layar->root, "_NET_SUPPORTING_WM_CHECK");
        if (cek.size() != sizeof(xcb_window_t)) return false;
        xcb_window_t wm = 0;
        std::memcpy(&wm, cek.constData(), sizeof wm);
        return PropertiX(c, wm, "_NET_WM_NAME") == "Weston WM";
    }();
    return ya;
}
#endif

// weston's X window manager puts a window that is transient for another
// window of the program where it puts any new window, anywhere on the
// screen, and any other window where its X window lies when it is mapped;
// it never moves a window on request, before it is mapped or after. There a
// box is transient for the program as a whole (its client leader, as a box
// without an owner is), and its X window is made anew where the box lies,
// just before it is shown. Qt settles a box's place only as it shows it, so
// a box never shown is first shown and hidden without a window on the
// screen.
void MintaTempatDiWeston(QWidget* kotak) {
#if defined(KAVRISU_XCB)
    if (SambunganX() == nullptr || !DiWestonX()) return;
    if (!kotak->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        kotak->setAttribute(Qt::WA_DontShowOnScreen, true);
        kotak->show();
        kotak->hide();
        kotak->setAttribute(Qt::WA_DontShowOnScreen, false);
    }
    if (QWindow* w = kotak->windowHandle()) {
        w->destroy();
        w->setGeometry(kotak->geometry());
    }
    kotak->winId();
    if (QWindow* w = kotak->windowHandle()) w->setTransientParent(nullptr);
#else
    (void)kotak;
#endif
}

#if defined(KAVRISU_XCB)
using PenyaringX = QAbstractNativeEventFilter;
#else
struct PenyaringX {};
#endif

// Keeps the open modal box above the program's other windows (one for the
// whole program, made with the first box).
class PenjagaModal final : public QObject, public PenyaringX {
public:
    static PenjagaModal& Satu() {
        static auto* penjaga = new PenjagaModal(qApp);
        return *penjaga;
    }

#if defined(KAVRISU_XCB)
    // On X11 the window manager decides which window has the keyboard; Qt
    // then hands every key to the box, wherever it was typed, and asks for
    // the box to be activated. A desktop that refuses leaves the other
    // window in front: its keys are dropped here, and the box brought up.
    bool nativeEventFilter(const QByteArray& jenis, void* pesan, qintptr* /*hasil*/) override {
        if (jenis != "xcb_generic_event_t") return false;
        QWidget* kotak = QApplication::activeModalWidget();
        if (kotak == nullptr || !kotak->isVisible()) return false;
        const auto idKotak = static_cast<xcb_window_t>(kotak->internalWinId());
        const auto* e = static_cast<const xcb_generic_event_t*>(pesan);
        switch (e->response_type & 0x7F) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            return reinterpret_cast<const xcb_key_press_event_t*>(e)->event != idKotak;
        case XCB_FOCUS_IN: {
            const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
            if (f->event != idKotak && f->detail != XCB_NOTIFY_DETAIL_POINTER &&
                f->detail != XCB_NOTIFY_DETAIL_INFERIOR && f->mode != XCB_NOTIFY_MODE_GRAB &&
                f->mode != XCB_NOTIFY_MODE_UNGRAB)
                QTimer::singleShot(0, this, [this] { Angkat(); });
            return false;
        }
        default:
            return false;
        }
    }
#endif

private:
    explicit PenjagaModal(QObject* induk) : QObject(induk) {
        // Off X11 Qt gives the focus to the window the compositor chose and
        // keeps keys and clicks away from it while the box is open.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
            QWidget* kotak = QApplication::activeModalWidget();
            if (w == nullptr || kotak == nullptr || !kotak->isVisible()) return;
            if (w == kotak->windowHandle() || w->type() == Qt::Popup || w->type() == Qt::ToolTip)
                return;
            Angkat();
        });
#if defined(KAVRISU_XCB)
        if (SambunganX() != nullptr) qApp->installNativeEventFilter(this);
#endif
    }

    // Windows are stacked by a window manager or compositor (not on Qt's
    // offscreen platform, say, which stacks nothing).
    static bool AdaPengelolaJendela() {
        const QString p = QGuiApplication::platformName();
        return p == QLatin1String("xcb") || p.startsWith(QLatin1String("wayland"));
    }

    // The box has the keyboard.
    static bool Terfokus(QWidget* kotak) {
#if defined(KAVRISU_XCB)
        if (xcb_connection_t* c = SambunganX(); c != nullptr) {
            xcb_get_input_focus_reply_t* r =
                xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
            const bool ya = r != nullptr && r->focus == kotak->internalWinId();
            std::free(r);
            return ya;
        }
#endif
        return QGuiApplication::focusWindow() == kotak->windowHandle();
    }

    // Asks for the box to be raised and focused; where the desktop has not
    // done so a moment later, shows it anew: a newly shown window comes on
    // top with the focus on every desktop. Only another window's focus asks
    // again, so a desktop that keeps the focus there is not asked in a loop.
    void Angkat() {
        QWidget* kotak = QApplication::activeModalWidget();
        if (kotak == nullptr || !kotak->isVisible() || menunggu_ || !AdaPengelolaJendela()) return;
        menunggu_ = true;
        kotak->raise();
        kotak->activateWindow();
        QTimer::singleShot(TungguMs, this, [this, k = QPointer<QWidget>(kotak)] {
            menunggu_ = false;
            if (k.isNull() || !k->isVisible() || QApplication::activeModalWidget() != k) return;
            if (Terfokus(k)) return;
            const QRect letak = k->geometry();
            k->hide();
            k->setGeometry(letak);
            MintaTempatDiWeston(k);
            k->show();
        });
    }

    static constexpr int TungguMs = 250;
    bool menunggu_ = false;
};

} // namespace

void BukaModal(QWidget* kotak) {
    PenjagaModal::Satu();
    kotak->setWindowModality(Qt::ApplicationModal);
    MintaTempatDiWeston(kotak);
    kotak->show();
}

QMessageBox* BuatKotak(QMessageBox::Icon ikon, const QString& judul, const QString& teks,
                       QMessageBox::StandardButtons tombol, QWidget* induk) {
    PasangBahasaTombol();
    auto* kotak = new QMessageBox(ikon, judul, teks, tombol, induk);
    kotak->setAttribute(Qt::WA_DeleteOnClose);
    JagaJendela(kotak, PeranJendela::Lain);
    return kotak;
}

} // namespace kavrisu
