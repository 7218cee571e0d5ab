// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// A Weston module that gives the headless compositor of tools/wayland_tests.sh one seat, with a
// keyboard and a pointer, as every desktop has: without a seat there is no keyboard focus, no
// active window and no clipboard, and Qt 6.4's text input crashes on the first popup. Nothing
// presses its keys; the tests send their events to the windows through Qt.
// Built by tools/wayland_tests.sh against libweston-10-dev; loaded with weston --modules=PATH.
#include <libweston/libweston.h>
#include <stdlib.h>

// libweston 10 exports these for its back-ends, without a header of its own for them.
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *compositor,
                      const char *seat_name);
void weston_seat_release(struct weston_seat *seat);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
int weston_seat_init_pointer(struct weston_seat *seat);

struct test_seat
{
    struct weston_seat seat;
    struct wl_listener compositor_destroyed;
};

static void release(struct wl_listener *listener, void *data)
{
    (void)data;
    struct test_seat *test = wl_container_of(listener, test, compositor_destroyed);
    wl_list_remove(&test->compositor_destroyed.link);
    weston_seat_release(&test->seat);
    free(test);
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
    (void)argc;
    (void)argv;
    struct test_seat *test = calloc(1, sizeof *test);
    if (!test)
        return -1;
    weston_seat_init(&test->seat, compositor, "default");
    // The compositor's keymap (Weston's default, "us"), as a keyboard of the back-end gets it.
    if (weston_seat_init_keyboard(&test->seat, NULL) < 0 ||
        weston_seat_init_pointer(&test->seat) < 0) {
        weston_seat_release(&test->seat);
        free(test);
        return -1;
    }
    test->compositor_destroyed.notify = release;
    wl_signal_add(&compositor->destroy_signal, &test->compositor_destroyed);
    return 0;
}
