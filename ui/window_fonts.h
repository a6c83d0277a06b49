// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

#include "layout/font_style.h"

namespace bindora {

// Registers the faces the program carries and maps Verdana to them where Verdana is not
// installed (an installed Verdana is still preferred). Runs its work once; later calls do
// nothing.
void installFontSubstitutes();

// The carried faces: how many registered (at most once; repeated calls give the same count),
// and how many the program holds.
int registerEmbeddedFaces();
int embeddedFaceCount();

// Every attribute is set explicitly, so a font never inherits weight, slant or underline
// from the container it sits in.
QFont windowFont(const FontStyle& style);

}  // namespace bindora
