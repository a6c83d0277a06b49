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

}  // namespace bindora::planner
