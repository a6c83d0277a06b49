// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "core/fields.h"

namespace bindora::layout {

// What each text box holds and its unit, said after the box's caption: to a screen reader by
// the page, and in the plan's lines.
struct BoxMeaning {
    const char* box;
    TextBox field;
    const char* meaning;
    const char* unit;
    bool result;
};

inline constexpr std::array<BoxMeaning, 7> boxMeanings{{
    {"Text967", TextBox::Text967, "Initial binding slope of the tested analyte", "RU/s", false},
    {"Text975", TextBox::Text975, "Binding response of the tested analyte", "RU", false},
    {"Text966", TextBox::Text966, "Concentration of the tested analyte", "nM", false},
    {"Text956", TextBox::Text956,
     "Suggested highest analyte concentration of the 6-point serial dilution", "nM", true},
    {"Text976", TextBox::Text976, "Expected binding response of the highest analyte concentration",
     "RU", false},
    {"Text957", TextBox::Text957, "Capture level of the tested ligand", "RU", false},
    {"Text965", TextBox::Text965, "Suggested ligand capture level", "RU", true},
}};

// The meaning of one box; every box has one.
constexpr const BoxMeaning& boxMeaning(TextBox field) {
    for (const BoxMeaning& m : boxMeanings) {
        if (m.field == field) return m;
    }
    return boxMeanings[0];
}

}  // namespace bindora::layout
