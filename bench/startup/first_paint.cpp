// SPDX-License-Identifier: MIT
#include "first_paint.h"

#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace bindora::bench {

namespace {

// Windows come and go while the probe watches them (a toolkit makes and drops helper
// windows at start-up), so a request about a window that is already gone, or about its
// damage object that went with it, is expected. Anything else is a real error.
int ignoreVanishedWindows(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    int damageEvent = 0;
    int damageError = 0;
    XDamageQueryExtension(error->display, &damageEvent, &damageError);
    if (error->error_code == damageError + BadDamage) return 0;
    std::fprintf(stderr, "X error %d on request %d\n", error->error_code, error->request_code);
    std::exit(1);
}

}  // namespace

FirstPaintWatcher::FirstPaintWatcher() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("cannot open the X display");
    int errorBase = 0;
    if (!XDamageQueryExtension(display_, &damageEventBase_, &errorBase)) {
        XCloseDisplay(display_);
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    int major = 1;
    int minor = 1;
    XDamageQueryVersion(display_, &major, &minor);
    XSetErrorHandler(ignoreVanishedWindows);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

FirstPaintWatcher::~FirstPaintWatcher() {
    XCloseDisplay(display_);
}

bool FirstPaintWatcher::waitForEvent(std::chrono::steady_clock::time_point deadline) {
    while (XPending(display_) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    return true;
}

std::optional<std::chrono::steady_clock::time_point> FirstPaintWatcher::waitForFirstPaint(
    std::chrono::steady_clock::time_point deadline) {
    while (waitForEvent(deadline)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == CreateNotify &&
            event.xcreatewindow.parent == DefaultRootWindow(display_)) {
            // Non-empty reporting: one event when the window goes from undrawn to drawn.
            windows_[event.xcreatewindow.window].damage =
                XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify) {
            const auto found = windows_.find(event.xmap.window);
            if (found != windows_.end()) found->second.mapped = true;
        } else if (event.type == DestroyNotify) {
            windows_.erase(event.xdestroywindow.window);
        } else if (event.type == damageEventBase_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const auto found = windows_.find(damage.drawable);
            if (found == windows_.end()) continue;
            XDamageSubtract(display_, damage.damage, None, None);
            if (found->second.mapped) return std::chrono::steady_clock::now();
        }
    }
    return std::nullopt;
}

}  // namespace bindora::bench
