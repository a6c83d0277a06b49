// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "core/fields.h"

namespace bindora::testing {

// Whole inputs whose endings random texts almost never reach: each arithmetic fault, a
// suggestion exactly on its band's edge (the colours stay as they were), and each advice.
struct WorkedRow {
    const char* why;
    OptionButton option;
    std::array<const char*, 5> texts;  // Text967, Text975, Text966, Text976, Text957
};

inline constexpr std::array<WorkedRow, 10> workedRows{{
    {"the cubic is exactly 0",
     OptionButton::Option3,
     {"0.015359299478594343", "1", "100", "100", "200"}},
    {"0/0 without a max signal",
     OptionButton::Option1,
     {"0.04210917913942884", "1", "100", "", "200"}},
    {"the replaced factor's cube overflows",
     OptionButton::Option1,
     {"2e100", "1", "100", "100", "200"}},
    {"a slope beyond the double range",
     OptionButton::Option1,
     {"1e400", "40", "100", "100", "200"}},
    {"on the band's edge, no capture data", OptionButton::Option1, {"0.2", "40", "0.5", "", ""}},
    {"no capture data", OptionButton::Option2, {"1", "50", "50", "", ""}},
    {"both too low", OptionButton::Option3, {"2", "20", "10", "60", "150"}},
    {"out of dynamic range", OptionButton::Option4, {"5", "10", "100", "100", "200"}},
    {"concentration too high", OptionButton::Option1, {"0.2", "40", "100", "100", "200"}},
    {"all in band", OptionButton::Option1, {"0.5", "30", "100", "100", "200"}},
}};

}  // namespace bindora::testing
