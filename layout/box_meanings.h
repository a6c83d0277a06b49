// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/fields.h"
#include "layout/form_layout.h"

namespace bindora::layout {

namespace detail {

// The unit a tooltip ends in, in parentheses, blanks after it aside: "... Analyte (RU/s) " gives
// "RU/s". Empty when the tooltip ends in anything else.
constexpr std::string_view tooltipUnit(std::string_view tooltip) {
    while (!tooltip.empty() && tooltip.back() == ' ') tooltip.remove_suffix(1);
    if (tooltip.empty() || tooltip.back() != ')') return {};
    const std::size_t open = tooltip.rfind('(');
    if (open == std::string_view::npos) return {};
    return tooltip.substr(open + 1, tooltip.size() - open - 2);
}

// The tooltip of the caption over a box, or empty.
constexpr std::string_view captionTooltip(TextBox box) {
    for (const TextBoxRow& row : textBoxes) {
        if (row.box != box) continue;
        for (const LabelRow& label : labels) {
            if (std::string_view(label.name) == row.captionLabel && label.tooltip)
                return label.tooltip;
        }
    }
    return {};
}

// Room for the longest unit and the zero after it: the units are kept as C strings, as their
// readers take them.
inline constexpr std::size_t unitRoom = 16;

// Each box's unit as its caption's tooltip ends in it, in the order of textBoxes.
inline constexpr auto unitTexts = [] {
    std::array<std::array<char, unitRoom>, textBoxes.size()> texts{};
    for (std::size_t i = 0; i < textBoxes.size(); ++i) {
        const std::string_view unit = tooltipUnit(captionTooltip(textBoxes[i].box));
        for (std::size_t c = 0; c < unit.size() && c + 1 < unitRoom; ++c) texts[i][c] = unit[c];
    }
    return texts;
}();

constexpr bool everyTooltipEndsInAUnit() {
    for (const TextBoxRow& row : textBoxes) {
        const std::string_view unit = tooltipUnit(captionTooltip(row.box));
        if (unit.empty() || unit.size() >= unitRoom) return false;
    }
    return true;
}
// A box's unit is written once, in the tooltip the window shows over it.
static_assert(everyTooltipEndsInAUnit(),
              "every text box's caption has a tooltip ending in its unit, such as \"(nM)\"");

constexpr const char* unitOf(TextBox box) {
    for (std::size_t i = 0; i < textBoxes.size(); ++i) {
        if (textBoxes[i].box == box) return unitTexts[i].data();
    }
    return "";
}

}  // namespace detail

// What each text box holds and its unit, said after the box's caption: to a screen reader by
// the page, and in the plan's lines. The unit is the one the caption's tooltip ends in.
struct BoxMeaning {
    const char* box;
    TextBox field;
    const char* meaning;
    const char* unit;
    bool result;
};

inline constexpr std::array<BoxMeaning, 7> boxMeanings{{
    {"Text967", TextBox::Text967, "Initial binding slope of the tested analyte",
     detail::unitOf(TextBox::Text967), false},
    {"Text975", TextBox::Text975, "Binding response of the tested analyte",
     detail::unitOf(TextBox::Text975), false},
    {"Text966", TextBox::Text966, "Concentration of the tested analyte",
     detail::unitOf(TextBox::Text966), false},
    {"Text956", TextBox::Text956,
     "Suggested highest analyte concentration of the 6-point serial dilution",
     detail::unitOf(TextBox::Text956), true},
    {"Text976", TextBox::Text976, "Expected binding response of the highest analyte concentration",
     detail::unitOf(TextBox::Text976), false},
    {"Text957", TextBox::Text957, "Capture level of the tested ligand",
     detail::unitOf(TextBox::Text957), false},
    {"Text965", TextBox::Text965, "Suggested ligand capture level",
     detail::unitOf(TextBox::Text965), true},
}};

// The meaning of one box; every box has one.
constexpr const BoxMeaning& boxMeaning(TextBox field) {
    for (const BoxMeaning& m : boxMeanings) {
        if (m.field == field) return m;
    }
    return boxMeanings[0];
}

}  // namespace bindora::layout
