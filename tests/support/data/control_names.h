// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

#include "core/fields.h"

namespace bindora::testing {

// The seven text boxes by TextBox, with their control names.
struct NamedBox {
    TextBox box;
    const char* name;
};

// clang-format off
inline constexpr std::array<NamedBox, 7> namedBoxes{{
    {TextBox::Text967, "Text967"},
    {TextBox::Text975, "Text975"},
    {TextBox::Text966, "Text966"},
    {TextBox::Text976, "Text976"},
    {TextBox::Text957, "Text957"},
    {TextBox::Text956, "Text956"},
    {TextBox::Text965, "Text965"},
}};
// clang-format on

// The inputs come first in namedBoxes, in the order InputTexts lists them.
inline constexpr std::size_t inputBoxCount = 5;

inline constexpr std::array<const char*, optionButtonCount> optionNames{"Option1", "Option2",
                                                                        "Option3", "Option4"};

constexpr const char* boxName(TextBox box) {
    return namedBoxes.at(static_cast<std::size_t>(box)).name;
}
constexpr const char* optionName(OptionButton option) {
    return optionNames.at(static_cast<std::size_t>(option));
}

}  // namespace bindora::testing
