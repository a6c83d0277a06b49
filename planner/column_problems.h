// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bindora::planner {

// What keeps a choice of columns from being planned: the header cells it concerns (none for a
// missing column) and what to do, as the page's table planner says it.
struct ColumnProblem {
    std::vector<int> cells;
    std::string message;
};

// Several cells read as one column, each such column once in the order of its first cell, then
// the required columns no cell is read as. `matched` holds each cell's column or -1; a table
// without a header calls its cells "Column 1", "Column 2", ...
std::vector<ColumnProblem> columnProblems(const std::vector<std::string>& header,
                                          const std::vector<int>& matched, bool withoutHeader);

// A first record that names no column and holds a number (a decimal comma or point, a sign, an
// exponent) is a row, not a header.
bool looksWithoutHeader(const std::vector<std::string>& header, const std::vector<int>& matched);

}  // namespace bindora::planner
