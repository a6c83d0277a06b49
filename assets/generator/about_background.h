// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QImage>

namespace bindora::assets {

// The panel's background: diagonal stripes whose pale bands shade from light blue at the top
// and bottom to white in the middle.
QImage stripedBackground();

// The grey underlined "close" in the top right corner.
void paintCloseWord(QImage& picture, const QFont& italic);

}  // namespace bindora::assets
