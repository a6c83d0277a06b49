// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/fields.h"

namespace bindora::fuzz {

constexpr std::size_t boxCount = 7;

// A window as a user left it before clicking "Calculate": the selected class, or none, and the
// texts of the seven boxes in TextBox order.
struct TypedWindow {
    std::optional<OptionButton> option;
    std::array<std::string, boxCount> texts;
};

// Reads a fuzz input: the first byte picks the class, '0' for none and '1' to '4' for Option1 to
// Option4 (any other byte picks one of these five too); the rest holds the seven texts
// separated by '|', the last one taking whatever follows. Missing texts are empty.
TypedWindow readTypedWindow(std::string_view input);

}  // namespace bindora::fuzz
