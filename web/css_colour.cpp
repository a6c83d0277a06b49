// SPDX-License-Identifier: MIT
#include "web/css_colour.h"

#include <array>
#include <cstdio>

#include "core/colours.h"

namespace bindora::web {

namespace {

// The system colours the window's tables use, by index; others fall back to the text colour.
struct SystemColour {
    int index;
    const char* css;
};
// clang-format off
constexpr std::array<SystemColour, 4> systemColours{{
    {5, "Canvas"},       // window background
    {8, "CanvasText"},   // window text
    {13, "Highlight"},   // selected items
    {15, "ButtonFace"},  // button face
}};
// clang-format on

}  // namespace

std::string cssColour(Colour colour) {
    if (colours::isSystemColour(colour)) {
        for (const SystemColour& entry : systemColours) {
            if (entry.index == colours::systemColourIndex(colour)) return entry.css;
        }
        return "CanvasText";
    }
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", colour & 0xFFu, (colour >> 8) & 0xFFu,
                  (colour >> 16) & 0xFFu);
    return text.data();
}

}  // namespace bindora::web
