// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/fields.h"
#include "plan/series.h"

namespace bindora::planner {

// The serial dilution of a row's max_conc, in the columns after the planner's result columns.
inline constexpr std::array<std::string_view, plan::seriesPoints> seriesColumns{
    "conc_1", "conc_2", "conc_3", "conc_4", "conc_5", "conc_6"};

// The box whose value the series dilutes: the suggested highest concentration, max_conc. The
// series' values are in its unit.
inline constexpr TextBox seriesBox = TextBox::Text956;

// The factor when none is given, the plan's own.
inline constexpr std::string_view defaultSeriesFactorText = plan::defaultFactorText;

// A dilution factor as the command line or the page's table planner gets it. Stricter than a
// window box: the whole text (blanks around it aside) must be one decimal number with a point,
// since "2x" or a mistyped "25" would otherwise plan a whole table with the wrong factor. The
// refusal says why (a comma, not a number, below plan::minimumFactorText as a decimal, beyond
// the double range) and quotes the text; it ends without a full stop, like the planner's other
// messages.
plan::Factor readSeriesFactor(std::string_view text);

// Appends the series cells, each after `separator`: plan::Dilution::series of `maxConc` with
// `decimalMark`, or empty cells when it shows no number above 0.
void appendSeries(std::string& out, std::string_view maxConc, const plan::Dilution& factor,
                  char separator, char decimalMark = '.');

// The same cells, empty, for a row without a series (an error, an unknown class).
void appendNoSeries(std::string& out, char separator);

}  // namespace bindora::planner
