// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/fields.h"

namespace bindora::web {

// &HBBGGRR as a CSS colour ("#RRGGBB"); the desktop's highlight colour (&H8000000D) is the
// browser's system colour "Highlight", other system colours the nearest CSS system colour.
std::string cssColour(Colour colour);

}  // namespace bindora::web
