// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

#include "ui/layout/font_spec.h"

namespace bindora {

// Maps Verdana to an installed face of the same style where it is missing. Runs its work
// once; later calls do nothing.
void installFontSubstitutes();

// Every attribute is set explicitly, so a font never inherits weight, slant or underline
// from the container it sits in.
QFont windowFont(const FontSpec& style);

}  // namespace bindora
