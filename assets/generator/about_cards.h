// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QImage>

namespace bindora::assets {

struct CardFonts {
    QFont text;
    QFont boldText;
    QFont letter;
};

// The three cards with their shadows, gingham, tabs, discs, letters and texts.
void paintCards(QImage& picture, const CardFonts& fonts);

}  // namespace bindora::assets
