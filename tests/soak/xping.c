// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
/* Sends _NET_WM_PING to an X window and waits for the client's answer: proves
 * that the program behind the window is serving its events.
 * Usage: xping WINDOW-ID TIMEOUT-MS; exit 0 on an answer, 1 on none, 2 on error. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long ms_now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: xping WINDOW-ID TIMEOUT-MS\n");
        return 2;
    }
    Window w = (Window)strtoul(argv[1], NULL, 0);
    long timeout = strtol(argv[2], NULL, 10);
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, StructureNotifyMask); /* the answer goes to the root window */
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)ping;
    e.xclient.data.l[1] = (long)(ms_now() & 0x7fffffff); /* our token */
    e.xclient.data.l[2] = (long)w;
    long token = e.xclient.data.l[1];
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    long end = ms_now() + timeout;
    for (;;) {
        while (XPending(d)) {
            XEvent r;
            XNextEvent(d, &r);
            if (r.type == ClientMessage && r.xclient.message_type == protocols &&
                (Atom)r.xclient.data.l[0] == ping && r.xclient.data.l[1] == token) {
                XCloseDisplay(d);
                return 0;
            }
        }
        long left = end - ms_now();
        if (left <= 0) break;
        struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, (int)left);
    }
    XCloseDisplay(d);
    return 1;
}
