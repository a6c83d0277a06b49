// SPDX-License-Identifier: MIT
#include "ui/window_placement.h"

#include <QScreen>
#include <QWidget>

#include "ui/frame_extents.h"

namespace bindora {

QPoint centredClientPosition(const QRect& area, const QSize& clientSize, const QMargins& frame) {
    const QSize whole = clientSize.grownBy(frame);
    const QPoint wholeTopLeft = area.topLeft() + QPoint((area.width() - whole.width()) / 2,
                                                        (area.height() - whole.height()) / 2);
    return wholeTopLeft + QPoint(frame.left(), frame.top());
}

// The frame is asked for before the window is mapped, so the window appears in its place at
// once instead of being corrected after it shows. Without a window manager there is no frame.
void centreOnItsScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QMargins frame = frameExtentsBeforeMapping(window).value_or(QMargins());
    // setGeometry places the client area; move() would place the frame's corner.
    window.setGeometry(QRect(
        centredClientPosition(screen->availableGeometry(), window.size(), frame), window.size()));
}

}  // namespace bindora
