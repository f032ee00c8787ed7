// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
/* Sends an X window a key press and release addressed to it, as a key typed
 * while that window has the keyboard, whichever window has the focus now
 * (xdotool's --window takes the server's input for the focused window, so
 * that a focus change between press and release leaves the key held down).
 * Usage: xkey WINDOW-ID KEYSYM (a number: 0xff0d for Return); exit 0 when
 * sent, 2 on error. */
#include <stdio.h>
#include <stdlib.h>
#include <xcb/xcb.h>

/* The first key code that gives KEYSYM, or 0. */
static xcb_keycode_t key_code(xcb_connection_t* c, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, (uint8_t)count), NULL);
    xcb_keycode_t code = 0;
    if (r != NULL) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
        for (int i = 0; i < count * r->keysyms_per_keycode && code == 0; i++)
            if (syms[i] == keysym)
                code = (xcb_keycode_t)(setup->min_keycode + i / r->keysyms_per_keycode);
        free(r);
    }
    return code;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: xkey WINDOW-ID KEYSYM\n");
        return 2;
    }
    const xcb_window_t w = (xcb_window_t)strtoul(argv[1], NULL, 0);
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) return 2;
    const xcb_keycode_t code = key_code(c, (xcb_keysym_t)strtoul(argv[2], NULL, 0));
    int ok = code != 0;
    for (int press = 1; ok && press >= 0; press--) {
        xcb_key_press_event_t e = {0};
        e.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        e.detail = code;
        e.time = XCB_CURRENT_TIME;
        e.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        e.event = w;
        e.child = XCB_WINDOW_NONE;
        e.event_x = e.event_y = e.root_x = e.root_y = 1;
        e.same_screen = 1;
        xcb_generic_error_t* error = xcb_request_check(
            c,
            xcb_send_event_checked(c, 1, w, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                                   (const char*)&e));
        if (error != NULL) fprintf(stderr, "xkey: error %d\n", error->error_code);
        ok = error == NULL;
        free(error);
    }
    xcb_disconnect(c);
    return ok ? 0 : 2;
}
