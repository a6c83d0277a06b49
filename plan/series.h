// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bindora::plan {

// A smaller factor would make neighbouring concentrations of the series too alike.
inline constexpr double minimumFactor = 1.5;
inline constexpr std::string_view minimumFactorText = "1.5";

// The factor when none is given, on the page or the command line: each concentration half the
// one before.
inline constexpr double defaultFactor = 2;
inline constexpr std::string_view defaultFactorText = "2";

inline constexpr std::size_t seriesPoints = 6;

// The dilution factor as typed, read as the window reads a box: the factor, or why it is
// refused (a comma, below the minimum, not a number).
struct Factor {
    std::optional<double> value;
    std::string refusal;  // empty when accepted
};

Factor readFactor(std::string_view text);

// The highest concentration and each next one divided by the factor, to three significant
// figures.
std::array<std::string, seriesPoints> dilutionSeries(double highest, double factor);

// "a point is the decimal mark (2.5)": what a text with one comma presumably meant.
std::string decimalMarkHint(std::string_view text);

}  // namespace bindora::plan
