// SPDX-License-Identifier: MIT
#pragma once

// Free text in a table a lab opens in a spreadsheet: a cell that starts like a formula is opened
// as one (a note "=1+1 retest tomorrow" would show 2), so the day's table writes such a cell
// with the leading apostrophe that makes a spreadsheet show the rest as text.

#include <string>
#include <string_view>

namespace bindora::plan {

// The first characters that make a spreadsheet read a cell as a formula: equals, plus, minus,
// at, a tab and a carriage return.
inline constexpr std::string_view formulaStarts{"=+-@\t\r", 6};

// What marks a cell as text for a spreadsheet.
inline constexpr char textMark = '\'';

// `text` as a free-text cell: with textMark before it when it starts with one of formulaStarts,
// otherwise as it is. Only the first byte counts: " =1" and "'=1" are text already. Never for a
// number cell, where "-3" is a number the planner reads.
std::string spreadsheetText(std::string_view text);

}  // namespace bindora::plan
