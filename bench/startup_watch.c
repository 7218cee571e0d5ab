// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// Starts a program under an X server and reports, from outside and without the program's
// help, how long it takes its window to be mapped and to paint its first frame, and the
// program's peak resident memory.
//
//   startup_watch SETTLE_MS PROGRAM [ARGS...]
//
// prints one line: "map_ms frame_ms maxrss_kib cpu_ms" (CPU time, user and system, of the
// whole run). SETTLE_MS after the first frame the window
// is asked to close (WM_DELETE_WINDOW, as a window manager would), so every program is
// measured over the same stretch after its first frame.
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum
{
    maxWindows = 64
};

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static void fail(const char *what)
{
    fprintf(stderr, "startup_watch: %s\n", what);
    exit(1);
}

// A window that is born as a child of root can be the top-level: without a window manager
// nothing reparents it.
struct Candidate
{
    Window window;
    Damage damage;
};

static struct Candidate candidates[maxWindows];
static int candidateCount;

static int ignoreXErrors(Display *display, XErrorEvent *error)
{
    // A window the program has already destroyed again (its short-lived helper windows).
    (void)display;
    (void)error;
    return 0;
}

static int hasTitle(Display *display, Window window)
{
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    int found = 0;
    if (XGetWindowProperty(display, window, netName, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        type != None)
        found = 1;
    if (data)
        XFree(data);
    if (!found) {
        char *name = NULL;
        if (XFetchName(display, window, &name) && name) {
            found = 1;
            XFree(name);
        }
    }
    return found;
}

static void askToClose(Display *display, Window window)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

int main(int argc, char *argv[])
{
    if (argc < 3)
        fail("usage: startup_watch SETTLE_MS PROGRAM [ARGS...]");
    const double settleMs = atof(argv[1]);

    Display *display = XOpenDisplay(NULL);
    if (!display)
        fail("cannot open the X display");
    int damageEvent, damageError;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        fail("the X server has no DAMAGE extension");
    int major = 1, minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    XSetErrorHandler(ignoreXErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    // The child writes its clock reading here just before exec, so the fork is not counted.
    double *startMs =
        mmap(NULL, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (startMs == MAP_FAILED)
        fail("mmap");

    const pid_t child = fork();
    if (child < 0)
        fail("fork");
    if (child == 0) {
        close(ConnectionNumber(display));
        *startMs = nowMs();
        execv(argv[2], argv + 2);
        _exit(127);
    }

    Window top = None;
    double mapMs = -1, frameMs = -1, closeAt = -1, killAt = -1;
    const double giveUpAt = nowMs() + 20000;
    const int fd = ConnectionNumber(display);
    int status = 0;
    struct rusage usage;
    int exited = 0;

    while (!exited) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
                candidateCount < maxWindows) {
                // Watched for damage from birth: no paint can slip in before the map is seen.
                struct Candidate *c = &candidates[candidateCount++];
                c->window = event.xcreatewindow.window;
                c->damage = XDamageCreate(display, c->window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && top == None && event.xmap.event == root &&
                       hasTitle(display, event.xmap.window)) {
                top = event.xmap.window;
                mapMs = nowMs();
            } else if (event.type == damageEvent + XDamageNotify) {
                const XDamageNotifyEvent *damage = (const XDamageNotifyEvent *)&event;
                if (top != None && damage->drawable == top && frameMs < 0) {
                    frameMs = nowMs();
                    closeAt = frameMs + settleMs;
                }
                XDamageSubtract(display, damage->damage, None, None);
            }
        }

        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) {
            exited = 1;
            break;
        }
        const double now = nowMs();
        if (closeAt >= 0 && now >= closeAt && killAt < 0) {
            askToClose(display, top);
            killAt = now + 5000;
        }
        if ((killAt >= 0 && now >= killAt) || now >= giveUpAt)
            kill(child, SIGKILL);

        // Sleep until the X server has something or the next deadline; the child's exit is
        // looked for every millisecond once the window has been asked to close.
        int timeout = 1;
        if (closeAt >= 0 && killAt < 0)
            timeout = (int)(closeAt - now) + 1;
        else if (killAt < 0)
            timeout = 50;
        struct pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, timeout) < 0 && errno != EINTR)
            fail("poll");
    }

    if (mapMs < 0 || frameMs < 0)
        fail("the program exited before its window was mapped and painted");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("the program did not exit cleanly after WM_DELETE_WINDOW");
    const double cpuMs = (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    printf("%.3f %.3f %ld %.3f\n", mapMs - *startMs, frameMs - *startMs, usage.ru_maxrss, cpuMs);
    XCloseDisplay(display);
    return 0;
}
