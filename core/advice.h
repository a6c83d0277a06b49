// SPDX-License-Identifier: MIT
#pragma once

#include <array>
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

// Every advice line the calculation can write, for whoever checks one it read.
inline constexpr std::array<std::string_view, 6> all{
    none, decreaseAnalyte, increaseAnalyte, decreaseLigand, increaseLigand, outOfRange};

}  // namespace bindora::advice
