// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <vector>

#include "assets/icon_art.h"

namespace bindora::assets {

// A Windows icon file holding the images in the given order, each as a 4-bit palette
// bitmap with its 1-bit transparency mask, the form the platform shows for 16-colour icons.
QByteArray icoFile(const std::vector<IconArt>& images);

}  // namespace bindora::assets
