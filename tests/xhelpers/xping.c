// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
/* Sends _NET_WM_PING to an X window and waits for the client's answer: proves
 * that the program behind the window is serving its events.
 * Usage: xping WINDOW-ID TIMEOUT-MS; exit 0 on an answer, 1 on none, 2 on error. */
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <xcb/xcb.h>

#include "xatom.h"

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
    const xcb_window_t w = (xcb_window_t)strtoul(argv[1], NULL, 0);
    const long timeout = strtol(argv[2], NULL, 10);
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    /* The answer goes to the root window. */
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = xatom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = xatom(c, "_NET_WM_PING");
    const uint32_t token = (uint32_t)(ms_now() & 0x7fffffff);
    xcb_client_message_event_t e = {0};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.window = w;
    e.type = protocols;
    e.format = 32;
    e.data.data32[0] = ping;
    e.data.data32[1] = token;
    e.data.data32[2] = w;
    xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, (const char*)&e);
    xcb_flush(c);
    const long end = ms_now() + timeout;
    for (;;) {
        xcb_generic_event_t* r;
        while ((r = xcb_poll_for_event(c)) != NULL) {
            const xcb_client_message_event_t* m = (const xcb_client_message_event_t*)r;
            const int answer = (r->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                               m->type == protocols && m->data.data32[0] == ping &&
                               m->data.data32[1] == token;
            free(r);
            if (answer) {
                xcb_disconnect(c);
                return 0;
            }
        }
        if (xcb_connection_has_error(c)) break;
        const long left = end - ms_now();
        if (left <= 0) break;
        struct pollfd p = {xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&p, 1, (int)left);
    }
    xcb_disconnect(c);
    return 1;
}
