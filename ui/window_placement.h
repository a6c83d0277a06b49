// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace bindora {

// The top-left corner of the client area that centres the whole window, `frame` included,
// on `area`.
QPoint centredClientPosition(const QRect& area, const QSize& clientSize, const QMargins& frame);

// Places a top-level window that is not yet shown so that it opens centred, frame included,
// on the available area of the screen it opens on.
void centreOnItsScreen(QWidget& window);

}  // namespace bindora
