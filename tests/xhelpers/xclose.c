// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
/* Sends an X window the close request a window manager sends for its close
 * box (WM_PROTOCOLS / WM_DELETE_WINDOW), and waits until the server has
 * handled it. Usage: xclose WINDOW-ID; exit 0 when sent, 2 on error. */
#include <stdio.h>
#include <stdlib.h>
#include <xcb/xcb.h>

#include "xatom.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: xclose WINDOW-ID\n");
        return 2;
    }
    const xcb_window_t w = (xcb_window_t)strtoul(argv[1], NULL, 0);
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) return 2;
    xcb_client_message_event_t e = {0};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.window = w;
    e.type = xatom(c, "WM_PROTOCOLS");
    e.format = 32;
    e.data.data32[0] = xatom(c, "WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_generic_error_t* kesalahan =
        xcb_request_check(c, xcb_send_event_checked(c, 0, w, XCB_EVENT_MASK_NO_EVENT, (const char*)&e));
    const int ok = kesalahan == NULL && e.type != XCB_ATOM_NONE;
    if (kesalahan != NULL) fprintf(stderr, "xclose: error %d\n", kesalahan->error_code);
    free(kesalahan);
    xcb_disconnect(c);
    return ok ? 0 : 2;
}
