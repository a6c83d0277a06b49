// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace bindora {

// The frame the window manager will draw around a top-level window that is not yet shown,
// in the window's own pixels: asked for before mapping (X11 window managers answer an
// _NET_REQUEST_FRAME_EXTENTS), so the window can be placed frame and all and never moves
// after it appears. Empty when the platform is not X11, when no window manager runs or it
// does not take such requests, or when no answer comes within a short wait.
std::optional<QMargins> frameExtentsBeforeMapping(QWidget& window);

}  // namespace bindora
