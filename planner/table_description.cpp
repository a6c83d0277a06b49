// SPDX-License-Identifier: MIT
#include "planner/table_description.h"

#include <utility>

#include "planner/printable.h"
#include "planner/table_text.h"
#include "planner/text_encoding.h"

namespace bindora::planner {

TableDescription describeForChoice(std::string_view table, ShapeOptions options, FirstRecord first,
                                   bool pasted) {
    // A separator of 0 means none was named; only a pasted table gets pastedSeparator's, and
    // otherwise describeTable's header reading chooses one. options is a copy, so the caller's
    // stays as it was.
    if (options.separator == 0 && pasted) options.separator = pastedSeparator(table);
    TableDescription out;
    out.shape = describeTable(table, options);
    const TableShape& shape = out.shape;
    // The guess from the record is made only when the caller does not know: Header and GivenLine
    // skip it.
    const bool looksHeaderless =
        first == FirstRecord::Unknown && looksWithoutHeader(shape.header, shape.matched);
    out.withoutHeader = first == FirstRecord::GivenLine || looksHeaderless;
    out.choice = firstColumnChoice(shape.choice, looksHeaderless);
    // The problems are judged on the header's own match and the choice is taken from the shape's
    // choice, both passed through firstColumnChoice with the same flag.
    out.problems = columnProblems(shape.header, firstColumnChoice(shape.matched, looksHeaderless),
                                  out.withoutHeader);
    // A unit that cannot be read says what to do, before what else the choice lacks.
    if (auto unit = unitProblem(shape)) out.problems.insert(out.problems.begin(), std::move(*unit));
    // A first record that is a row has no header cells to look like inputs.
    if (!out.withoutHeader) out.unclaimed = shape.unclaimed;
    // The line is counted in the table as passed in; ownLine is told whether a header line was
    // added before its first record.
    if (const auto line = firstLineNotUtf8(table)) {
        out.notUtf8Line = ownLine(*line, first == FirstRecord::GivenLine);
    }
    return out;
}

std::vector<std::string> cellNames(const TableDescription& description) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < description.shape.header.size(); ++i) {
        names.push_back(
            cellName(description.shape.header, static_cast<int>(i), description.withoutHeader));
    }
    return names;
}

std::string encodingNoteOf(const TableDescription& description) {
    // A table read as Windows-1252 gets that note in place of the line note.
    if (description.shape.encoding == TextEncoding::Windows1252) return windows1252Note();
    return description.notUtf8Line ? encodingNote(*description.notUtf8Line) : std::string();
}

}  // namespace bindora::planner
