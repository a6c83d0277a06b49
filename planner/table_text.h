// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace bindora::planner {

// The table with `headerLine` put before its first record (after a byte-order mark, which stays
// first), ended with the table's own line end: that of its first line (CR LF, CR or LF), LF for
// a table with none.
std::string withHeaderLine(std::string_view table, std::string_view headerLine);

// The table's records written again with tabs between the cells and LF after each record, each
// cell quoted as the planner quotes its own (when it holds a tab, a quote or a line end): what a
// spreadsheet takes from the clipboard.
std::string tabSeparated(std::string_view table, char separator);

// A planned table as a spreadsheet takes it from the clipboard. One the planner wrote with tabs
// and LF line ends is that already, as it stands: the planner writes every cell in its own
// quoting and LF after each record of such a table, so writing it again would change nothing (a
// byte-order mark aside, which the text that reaches the clipboard drops either way). Any other is
// written again by tabSeparated.
std::string plannedTabSeparated(std::string_view planned, char separator);

// The separator of rows pasted from a spreadsheet, which puts tabs between their cells: a tab
// when the text holds one, otherwise 0, for the planner to find from the header as in a file.
char pastedSeparator(std::string_view text);

}  // namespace bindora::planner
