// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>

namespace bindora::assets {

// The curve thumbnail of one dissociation class, 68 x 44: 0 slow, 1 mild, 2 fast, 3 wink.
// Drawn on each call from the curve table; cheap enough for window creation.
QImage thumbnail(int classIndex);

// The About panel, 493 x 400. Decoded from the program's embedded resources on the first
// call and kept; call it when the panel is first shown so that start-up does not pay for it.
QImage aboutPicture();

// The window's icon with its three images: 48 and 32 (the arithmetic signs) and 16 (the
// striped tile), drawn from the icon designs; needs the QGuiApplication to exist.
QIcon windowIcon();

}  // namespace bindora::assets
