// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/table_shape.h"

namespace bindora::planner {

// What keeps a choice of columns from being planned: the header cells it concerns (none for a
// missing column) and what to do, as the page's table planner says it.
struct ColumnProblem {
    std::vector<int> cells;
    std::string message;
};

// What a header cell is called where the page names it: the cell as written, or "Column 1",
// "Column 2", ... for a table without a header, whose first record is a row.
std::string cellName(const std::vector<std::string>& header, int cell, bool withoutHeader);

// Several cells read as one column, each such column once in the order of its first cell, then
// the required columns no cell is read as. `matched` holds each cell's column or notRead; a
// table without a header calls its cells by cellName.
std::vector<ColumnProblem> columnProblems(const std::vector<std::string>& header,
                                          const std::vector<int>& matched, bool withoutHeader);

// The header cell whose unit keeps the table from being planned, and the planner's message as
// a sentence; nothing when no unit does.
std::optional<ColumnProblem> unitProblem(const TableShape& shape);

// A first record that names no column and holds a number (a decimal comma or point, a sign, an
// exponent) is a row, not a header.
bool looksWithoutHeader(const std::vector<std::string>& header, const std::vector<int>& matched);

// The column choice first offered for a table: what its header names, or, for a table whose
// first record looks like a row, notRead for every cell until the user chooses.
std::vector<int> firstColumnChoice(const std::vector<int>& matched, bool looksHeaderless);

// A header line of the planner's own column names for a table without one, in the table's
// separator: each cell's chosen column (an index into columnChoices()), with its unit where it is
// not the box's own ("concentration (µM)"), and for a cell not read (or a choice naming no
// column) "column 1", "column 2", ..., which name no column.
std::string chosenHeaderLine(const std::vector<int>& choice, char separator);

// What the page says of a table with bytes that are not UTF-8 from line `line` on (counted in
// the table's own lines): how its cells are shown, and that the saved file keeps the bytes.
std::string encodingNote(std::uint64_t line);

// What the page and bindora-batch say, once, of a table read as Windows-1252 (text_encoding.h).
std::string windows1252Note();

// A line of the table as the page counts it: in the table's own lines, without the header line
// a table that had none was given (never below 1).
std::uint64_t ownLine(std::uint64_t line, bool headerLineGiven);

// Where number cells look written with a decimal comma, and the question the page asks about
// them, as the page's table planner says it; empty when none do. Each place is its header cell
// (cellName, quoted when the table has one), the column it is read as and the first such line,
// counted in the table's own lines: the header line a table without one was given is not one of
// them.
std::string decimalCommaNote(const std::vector<DecimalCommas>& found,
                             const std::vector<std::string>& header, bool withoutHeader);

}  // namespace bindora::planner
