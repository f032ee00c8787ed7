// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/tutup_x11.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#if defined(KAVRISU_XCB)
#include <QtGui/qguiapplication_platform.h>
#if !QT_CONFIG(xcb)
#undef KAVRISU_XCB
#endif
#endif

#if defined(KAVRISU_XCB)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace kavrisu {

#if defined(KAVRISU_XCB)

namespace {

// Blocks for a round trip to the server, creates the atom if it is absent, and frees the reply
// that xcb allocated.
xcb_atom_t Atom(xcb_connection_t* sambungan, const char* nama) {
    const auto panjang = static_cast<std::uint16_t>(std::strlen(nama));
    xcb_intern_atom_reply_t* jawaban =
        xcb_intern_atom_reply(sambungan, xcb_intern_atom(sambungan, 0, panjang, nama), nullptr);
    if (jawaban == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = jawaban->atom;
    std::free(jawaban);
    return atom;
}

// Sees every X event of the application. It takes only WM_DELETE_WINDOW messages for its own
// window, and only while a modal widget is active. It closes the window itself, and returning true
// stops Qt from handling that event any further.
class SaringanTutup final : public QAbstractNativeEventFilter {
public:
    SaringanTutup(QWidget* jendela, xcb_atom_t protokol, xcb_atom_t hapus)
        : jendela_(jendela), protokol_(protokol), hapus_(hapus) {}

    bool nativeEventFilter(const QByteArray& jenis, void* pesan, qintptr* /*hasil*/) override {
        // jendela_ is null once the window is destroyed. Native events of any kind other than xcb
        // are left to Qt.
        if (jendela_ == nullptr || jenis != "xcb_generic_event_t") return false;
        const auto* peristiwa = static_cast<const xcb_generic_event_t*>(pesan);
        // The high bit of response_type marks an event sent by another client, which is how window
        // managers deliver WM_DELETE_WINDOW; masking it off accepts both forms.
        if ((peristiwa->response_type & 0x7FU) != XCB_CLIENT_MESSAGE) return false;
        const auto* klien = reinterpret_cast<const xcb_client_message_event_t*>(peristiwa);
        if (klien->format != 32 || klien->type != protokol_ || klien->data.data32[0] != hapus_ ||
            QApplication::activeModalWidget() == nullptr ||
            klien->window != static_cast<xcb_window_t>(jendela_->winId())) {
            return false;
        }
        // close() sends the widget its close event, so the window's own close handling still
        // decides.
        jendela_->close();
        return true;
    }

private:
    // A QPointer, so a window destroyed before the filter is removed is never touched.
    QPointer<QWidget> jendela_;
    xcb_atom_t protokol_;
    xcb_atom_t hapus_;
};

} // namespace

// Does nothing where Qt has no X11 connection. Each call interns both atoms, at one round trip
// each, and installs its own filter.
void TerimaTutupSaatModal(QWidget* jendela) {
    auto* x11 =
        qApp == nullptr ? nullptr : qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* sambungan = x11->connection();
    auto* saringan = new SaringanTutup(jendela, Atom(sambungan, "WM_PROTOCOLS"),
                                       Atom(sambungan, "WM_DELETE_WINDOW"));
    qApp->installNativeEventFilter(saringan);
    // The filter lives as long as the window.
    QObject::connect(jendela, &QObject::destroyed, qApp, [saringan] {
        qApp->removeNativeEventFilter(saringan);
        delete saringan;
    });
}

#else

// Off X11 there are no X client messages to catch.
void TerimaTutupSaatModal(QWidget* /*jendela*/) {}

#endif

} // namespace kavrisu
