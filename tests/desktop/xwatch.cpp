// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Watches the X server for top-level windows and their whole-window opacity
// (_NET_WM_WINDOW_OPACITY) and prints one line per change, as the server sees
// it, until SECONDS have passed:
//   ready
//   <ms> <window> create
//   <ms> <window> map <level|none>      (the opacity when it was mapped)
//   <ms> <window> opacity <level|none> <server ms>
//                                      (0 transparent .. 255 opaque; the X
//                                      server's time of the change)
//   <ms> <window> unmap | destroy
// Times are milliseconds since the start, windows in hex.
// Usage: xwatch SECONDS
//        xwatch --compositor   (exit 0 when a compositor owns the screen)
//        xwatch --brightness X Y W H SECONDS
//              (every 10 ms "<ms> <mean>": the mean brightness 0..255 of that
//              rectangle of the screen)
#include <xcb/xcb.h>

#include "tests/xhelpers/xatom.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>

namespace {

using Jam = std::chrono::steady_clock;
const Jam::time_point mulai = Jam::now();

long Ms() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Jam::now() - mulai).count());
}

// The opacity of a window as 0..255, or "none".
std::string Opasitas(xcb_connection_t* c, xcb_window_t w, xcb_atom_t atom) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::string hasil = "none";
    if (r != nullptr) {
        if (r->format == 32 && xcb_get_property_value_length(r) >= 4) {
            std::uint32_t nilai = 0;
            std::memcpy(&nilai, xcb_get_property_value(r), sizeof nilai);
            hasil = std::to_string((static_cast<unsigned long long>(nilai) * 255 + 0x7FFFFFFFULL) /
                                   0xFFFFFFFFULL);
        }
        std::free(r);
    }
    return hasil;
}

void Tulis(xcb_window_t w, const char* apa, const std::string& nilai = {}) {
    std::printf("%ld 0x%x %s%s%s\n", Ms(), w, apa, nilai.empty() ? "" : " ", nilai.c_str());
    std::fflush(stdout);
}

// Prints the mean brightness of a screen rectangle every 10 ms for a while
// (once for 0 seconds).
int Kecerahan(xcb_connection_t* c, xcb_window_t akar, std::int16_t x, std::int16_t y,
              std::uint16_t w, std::uint16_t h, long batas) {
    do {
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, akar, x, y, w, h, ~0U), nullptr);
        if (r == nullptr) return 1;
        const int panjang = xcb_get_image_data_length(r);
        const std::uint8_t* data = xcb_get_image_data(r);
        // 32 bits per pixel, blue, green, red, unused.
        double jumlah = 0;
        for (int i = 0; i + 3 < panjang; i += 4) {
            jumlah += 0.2126 * data[i + 2] + 0.7152 * data[i + 1] + 0.0722 * data[i];
        }
        std::free(r);
        std::printf("%ld %d\n", Ms(), static_cast<int>(jumlah / (panjang / 4) + 0.5));
        std::fflush(stdout);
        poll(nullptr, 0, 10);
    } while (Ms() < batas);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 7) {
        std::fprintf(stderr, "usage: xwatch SECONDS\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) return 2;
    if (std::strcmp(argv[1], "--compositor") == 0) {
        xcb_get_selection_owner_reply_t* r = xcb_get_selection_owner_reply(
            c, xcb_get_selection_owner(c, xatom(c, "_NET_WM_CM_S0")), nullptr);
        const bool ada = r != nullptr && r->owner != XCB_WINDOW_NONE;
        std::free(r);
        xcb_disconnect(c);
        return ada ? 0 : 1;
    }
    if (std::strcmp(argv[1], "--brightness") == 0 && argc == 7) {
        return Kecerahan(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                         static_cast<std::int16_t>(std::atoi(argv[2])),
                         static_cast<std::int16_t>(std::atoi(argv[3])),
                         static_cast<std::uint16_t>(std::atoi(argv[4])),
                         static_cast<std::uint16_t>(std::atoi(argv[5])),
                         std::strtol(argv[6], nullptr, 10) * 1000);
    }
    const long batas = std::strtol(argv[1], nullptr, 10) * 1000;
    xcb_screen_t* layar = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t opasitas = xatom(c, "_NET_WM_WINDOW_OPACITY");
    const std::uint32_t akar = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, layar->root, XCB_CW_EVENT_MASK, &akar);
    // A round trip: the selection is in force before "ready".
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);

    const std::uint32_t jendela = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Ms() < batas) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (e == nullptr) {
            if (xcb_connection_has_error(c) != 0) return 1;
            p.revents = 0;
            poll(&p, 1, 100);
            continue;
        }
        switch (e->response_type & 0x7F) {
        case XCB_CREATE_NOTIFY: {
            const auto* b = reinterpret_cast<xcb_create_notify_event_t*>(e);
            if (b->parent == layar->root) {
                xcb_change_window_attributes(c, b->window, XCB_CW_EVENT_MASK, &jendela);
                Tulis(b->window, "create");
                const std::string awal = Opasitas(c, b->window, opasitas);
                if (awal != "none") Tulis(b->window, "opacity", awal);
            }
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (m->event == m->window) Tulis(m->window, "map", Opasitas(c, m->window, opasitas));
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* u = reinterpret_cast<xcb_unmap_notify_event_t*>(e);
            if (u->event == u->window) Tulis(u->window, "unmap");
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* d = reinterpret_cast<xcb_destroy_notify_event_t*>(e);
            if (d->event == d->window) Tulis(d->window, "destroy");
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* pn = reinterpret_cast<xcb_property_notify_event_t*>(e);
            if (pn->atom == opasitas) {
                Tulis(pn->window, "opacity",
                      Opasitas(c, pn->window, opasitas) + " " + std::to_string(pn->time));
            }
            break;
        }
        default:
            break;
        }
        std::free(e);
    }
    xcb_disconnect(c);
    return 0;
}
