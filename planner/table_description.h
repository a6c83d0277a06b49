// SPDX-License-Identifier: MIT
#pragma once

// What the page's table planner makes of a table before planning it: its shape, whether its
// first record is a row rather than a header, the column choice first offered and what keeps
// that choice from being planned, and the notes the column matching shows. The page's module
// only passes these on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/column_problems.h"
#include "planner/table_shape.h"

namespace bindora::planner {

// What the caller knows of the table's first record.
enum class FirstRecord {
    Header,     // the table's own header
    GivenLine,  // a header line of the planner's names, added before the table's first record
    Unknown,    // judged from the record (looksWithoutHeader)
};

struct TableDescription {
    TableShape shape;
    // The first record is a row: the caller gave the table a header line, or it looks like one.
    bool withoutHeader = false;
    // The column choice first offered, and what keeps the table from being planned with the
    // header's own match (a unit that cannot be read first).
    std::vector<int> choice;
    std::vector<ColumnProblem> problems;
    // Header cells that look like an input no column claims; none where the first record is a
    // row.
    std::vector<UnclaimedInput> unclaimed;
    // The first line, in the table's own lines, whose bytes are not UTF-8.
    std::optional<std::uint64_t> notUtf8Line;
};

// `pasted`: rows pasted from a spreadsheet, whose separator, when options name none, is
// pastedSeparator's.
TableDescription describeForChoice(std::string_view table, ShapeOptions options, FirstRecord first,
                                   bool pasted);

// What the column matching calls each header cell (cellName).
std::vector<std::string> cellNames(const TableDescription& description);

// The note on the table's encoding: read as Windows-1252, bytes that are not UTF-8 from a line
// on, or empty for a table all UTF-8.
std::string encodingNoteOf(const TableDescription& description);

}  // namespace bindora::planner
