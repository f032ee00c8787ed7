// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// kavrisu-map-time: starts a program and measures the time until its window
// of a given name is mapped on the X server.
//
// Usage: kavrisu-map-time [--output FILE] [--frame] NAME TIMEOUT-MS PROGRAM [ARGUMENT...]
//
// The tool listens for MapNotify on the root window (every top-level window
// reports its mapping there, at once, without a window manager), takes the
// clock just before fork + exec, and stops it when the event for a window
// named NAME arrives: no polling interval is added to the figure. It prints
// "PID MILLISECONDS" and exits 0, leaving the program running; on a timeout
// or an early end of the program it prints a reason to standard error, ends
// the program and exits 1 (2 on a usage or X connection error). With --frame
// it goes on after the mapping and reads the window's pixels (every 8th
// pixel of every 8th row, every millisecond) until they hold at least four
// colours, i.e. the program has painted more than a background, and prints
// "PID MAP-MS FRAME-MS". The
// program's standard output and error go to FILE (default /dev/null), so
// that the one who reads the result does not wait for the program's end.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Jam = std::chrono::steady_clock;

template <typename T> using Balasan = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* nama) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nama)), nama);
    Balasan<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::string Properti(xcb_connection_t* c, xcb_window_t w, xcb_atom_t nama, xcb_atom_t jenis) {
    const auto cookie = xcb_get_property(c, 0, w, nama, jenis, 0, 1024);
    Balasan<xcb_get_property_reply_t> r(xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!r || r->format != 8) return {};
    return {static_cast<const char*>(xcb_get_property_value(r.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(r.get()))};
}

// The window's title: the UTF-8 name when set, otherwise the plain one.
std::string NamaJendela(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netWmName,
                        xcb_atom_t utf8) {
    std::string nama = Properti(c, w, netWmName, utf8);
    if (nama.empty()) nama = Properti(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    return nama;
}

// Distinct colours among every 8th pixel of every 8th row of the window's
// contents (0 when it cannot be read).
int WarnaBerbeda(xcb_connection_t* c, xcb_window_t w) {
    Balasan<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr),
                                        &std::free);
    if (!g || g->width == 0 || g->height == 0) return 0;
    Balasan<xcb_get_image_reply_t> r(
        xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, g->width, g->height, ~0U),
            nullptr),
        &std::free);
    if (!r || r->depth < 24) return 0;
    const auto* px = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(r.get()));
    const int n = xcb_get_image_data_length(r.get()) / 4;
    const int lebar = n / g->height;
    std::uint32_t dilihat[4];
    int jumlah = 0;
    for (int y = 0; y < g->height; y += 8) {
        for (int x = 0; x < lebar; x += 8) {
            const std::uint32_t v = px[y * lebar + x] & 0xFFFFFFU;
            bool baru = true;
            for (int i = 0; i < jumlah; ++i) baru = baru && dilihat[i] != v;
            if (!baru) continue;
            dilihat[jumlah++] = v;
            if (jumlah == 4) return jumlah;
        }
    }
    return jumlah;
}

int Gagal(pid_t anak, const char* alasan) {
    std::fprintf(stderr, "kavrisu-map-time: %s\n", alasan);
    if (anak > 0) {
        ::kill(anak, SIGKILL);
        ::waitpid(anak, nullptr, 0);
    }
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const char* keluaran = "/dev/null";
    int a = 1;
    if (argc > a + 1 && std::strcmp(argv[a], "--output") == 0) {
        keluaran = argv[a + 1];
        a += 2;
    }
    bool bingkai = false;
    if (argc > a && std::strcmp(argv[a], "--frame") == 0) {
        bingkai = true;
        ++a;
    }
    if (argc - a < 3) {
        std::fprintf(stderr,
                     "usage: kavrisu-map-time [--output FILE] [--frame] NAME TIMEOUT-MS PROGRAM "
                     "[ARGUMENT...]\n");
        return 2;
    }
    const std::string dicari = argv[a];
    const long batasMs = std::strtol(argv[a + 1], nullptr, 10);
    char** perintah = argv + a + 2;
    const int fdKeluaran = ::open(keluaran, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fdKeluaran < 0) {
        std::fprintf(stderr, "kavrisu-map-time: cannot open %s\n", keluaran);
        return 2;
    }

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "kavrisu-map-time: cannot connect to the X server\n");
        return 2;
    }
    const xcb_window_t akar = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netWmName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const std::uint32_t topeng = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, akar, XCB_CW_EVENT_MASK, &topeng);
    // A round trip: the selection is in force before the program starts.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const int fd = xcb_get_file_descriptor(c);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);

    const auto mulai = Jam::now();
    const pid_t anak = ::fork();
    if (anak < 0) return Gagal(0, "fork failed");
    if (anak == 0) {
        ::dup2(fdKeluaran, STDOUT_FILENO);
        ::dup2(fdKeluaran, STDERR_FILENO);
        ::execvp(perintah[0], perintah);
        std::_Exit(127);
    }
    ::close(fdKeluaran);

    const auto batas = mulai + std::chrono::milliseconds(batasMs);
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const auto tiba = Jam::now();
            Balasan<xcb_generic_event_t> peristiwa(e, &std::free);
            if ((e->response_type & 0x7FU) != XCB_MAP_NOTIFY) continue;
            const auto* peta = reinterpret_cast<const xcb_map_notify_event_t*>(e);
            if (NamaJendela(c, peta->window, netWmName, utf8) != dicari) continue;
            const std::chrono::duration<double, std::milli> lama = tiba - mulai;
            if (!bingkai) {
                std::printf("%d %.1f\n", static_cast<int>(anak), lama.count());
                return 0;
            }
            while (WarnaBerbeda(c, peta->window) < 4) {
                if (Jam::now() > batas) return Gagal(anak, "the window was never painted");
                ::usleep(1000);
            }
            const std::chrono::duration<double, std::milli> gambar = Jam::now() - mulai;
            std::printf("%d %.1f %.1f\n", static_cast<int>(anak), lama.count(), gambar.count());
            return 0;
        }
        if (xcb_connection_has_error(c)) return Gagal(anak, "X connection lost");
        if (::waitpid(anak, nullptr, WNOHANG) == anak)
            return Gagal(0, "the program ended before its window was mapped");
        const auto sisa =
            std::chrono::duration_cast<std::chrono::milliseconds>(batas - Jam::now()).count();
        if (sisa <= 0) return Gagal(anak, "no such window was mapped in time");
        // Wakes for X events, and at least every 50 ms to notice an early end.
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(sisa < 50 ? sisa : 50));
    }
}
