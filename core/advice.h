// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace bindora::advice {

inline constexpr std::string_view none = "";
inline constexpr std::string_view decreaseAnalyte =
    "Please decrease analyte concentration and retest.";
inline constexpr std::string_view increaseAnalyte =
    "Please increase analyte concentration and retest.";
inline constexpr std::string_view decreaseLigand =
    "Please decrease ligand capture level and retest.";
inline constexpr std::string_view increaseLigand =
    "Please increase ligand capture level and retest.";
inline constexpr std::string_view outOfRange = "Out of dynamic range, please retest.";

}  // namespace bindora::advice
