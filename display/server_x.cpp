// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/server_x.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "display/sambungan_x.h"

namespace kavrisu {

#if defined(KAVRISU_XCB)
// Null before the application object exists, or when the platform plug-in in use is not xcb, since
// nativeInterface gives no X11 interface then.
xcb_connection_t* SambunganX() {
    auto* x11 =
        qApp == nullptr ? nullptr : qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}
#endif

namespace {

#if defined(KAVRISU_XCB)
// This blocks for a round trip to the server. Passing 0 for only_if_exists creates the atom if it
// is absent. The reply is allocated by xcb and released with free.
xcb_atom_t AtomX(xcb_connection_t* c, const char* nama) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nama)), nama), nullptr);
    if (r == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t a = r->atom;
    std::free(r);
    return a;
}
#endif

} // namespace

void KirimKeServerX() {
#if defined(KAVRISU_XCB)
    if (xcb_connection_t* c = SambunganX(); c != nullptr) xcb_flush(c);
#endif
}

bool KunciMasihDitekan(quint32 kodeX) {
#if defined(KAVRISU_XCB)
    xcb_connection_t* c = SambunganX();
    // X key codes run from 8 to 255, and the keymap reply holds 32 bytes, one bit per code; a code
    // above 255 would index past the array.
    if (c == nullptr || kodeX == 0 || kodeX > 255) return false;
    xcb_query_keymap_reply_t* r = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (r == nullptr) return false;
    // For key code 38, this is byte 4 (38 / 8), bit 6 (38 % 8).
    const bool turun = (r->keys[kodeX / 8] >> (kodeX % 8)) & 1U;
    std::free(r);
    return turun;
#else
    (void)kodeX;
    return false;
#endif
}

void TulisPetunjukMotif(QWidget* jendela, const std::array<std::uint32_t, 5>& petunjuk) {
#if defined(KAVRISU_XCB)
    xcb_connection_t* c = SambunganX();
    if (c == nullptr) return;
    // The atom is interned only on the first call in the process; every later call reuses it
    // without a round trip.
    static const xcb_atom_t atom = AtomX(c, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE) return;
    // This replaces the whole property with five 32-bit values, typed with the atom itself, as
    // Motif hints are.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(jendela->winId()), atom,
                        atom, 32, 5, petunjuk.data());
    // Flushes so the hints reach the server now rather than whenever Qt next flushes its queue.
    xcb_flush(c);
#else
    (void)jendela;
    (void)petunjuk;
#endif
}

} // namespace kavrisu
