// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include "layout/twips.h"

namespace bindora {

// Qt's device-independent pixels are 96-dpi pixels, so high-density screens scale on their own.
inline QRect pixelRect(const TwipsRect& r) {
    return QRect(pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height));
}

}  // namespace bindora
