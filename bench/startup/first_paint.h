// SPDX-License-Identifier: MIT
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <map>
#include <optional>

namespace bindora::bench {

// Watches an X server for the first top-level window that is mapped and then drawn into.
// It creates a damage object on every new child of the root window, so that the server
// reports the first drawing into the window however quickly the program paints after mapping.
// Start watching before the program starts, so that no window is created unseen.
class FirstPaintWatcher {
  public:
    FirstPaintWatcher();
    ~FirstPaintWatcher();
    FirstPaintWatcher(const FirstPaintWatcher&) = delete;
    FirstPaintWatcher& operator=(const FirstPaintWatcher&) = delete;

    // The moment of the first drawing into a mapped top-level window, or nothing when none
    // came before the deadline.
    std::optional<std::chrono::steady_clock::time_point> waitForFirstPaint(
        std::chrono::steady_clock::time_point deadline);

  private:
    bool waitForEvent(std::chrono::steady_clock::time_point deadline);

    struct Watched {
        unsigned long damage = 0;
        bool mapped = false;
    };

    Display* display_ = nullptr;
    int damageEventBase_ = 0;
    std::map<Window, Watched> windows_;
};

}  // namespace bindora::bench
