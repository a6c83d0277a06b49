// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "core/fields.h"

namespace bindora::assets {

// The four dissociation classes in the order of their option buttons.
enum class CurveClass { slow, mild, fast, wink };
inline constexpr int curveClassCount = static_cast<int>(optionButtonCount);

inline constexpr int thumbnailWidth = 68;
inline constexpr int thumbnailHeight = 44;

// The thumbnails' colours (&HBBGGRR): the curve in blue on white, in the window and the page.
inline constexpr Colour thumbnailPaper = 0xFFFFFF;
inline constexpr Colour thumbnailInk = 0xFF0000;

// The rows one column of a curve covers: a single pixel when top == bottom, otherwise a
// vertical run, which is how the steep parts of a sensorgram are drawn.
struct ColumnRun {
    int top;
    int bottom;
};

// The curve of one class at column x (0 to 67).
ColumnRun curveRun(CurveClass curve, int x);

}  // namespace bindora::assets
