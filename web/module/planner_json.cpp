// SPDX-License-Identifier: MIT
#include "web/module/planner_json.h"

#include <cstddef>
#include <string>
#include <vector>

#include "plan/judgement.h"
#include "planner/column_choices.h"
#include "planner/column_problems.h"
#include "planner/planner.h"
#include "planner/series_columns.h"
#include "planner/table_text.h"
#include "web/module/json_writer.h"
#include "web/module/plan_json.h"
#include "web/module/plan_status.h"

namespace bindora::web {

namespace {

// Turns the planner's view of one table, and the planner's fixed tables, into the JSON text the
// page reads. Each function builds one fresh JsonWriter chain and returns its text, so calls share
// no state. describedJson and matchingJson both read a TableDescription, and tableCellsJson reads
// TableCells. Status numbers come from planStatusNumber, so they match the names the page gets
// from plan_status.h. In separatorText, a separator of 0 gives an empty string rather than a
// one-character string holding a NUL byte.
std::string separatorText(char separator) {
    return separator == 0 ? std::string() : std::string(1, separator);
}

}  // namespace

// The status is planned only when shape.error is empty and refused otherwise, and the message
// carries that error. This function never writes the failed status. Each entry of shape.missing is
// used as an index into planColumns(), so it must be a valid column number.
std::string describedJson(const bindora::planner::TableDescription& described) {
    const bindora::planner::TableShape& shape = described.shape;
    const auto& all = bindora::planner::planColumns();
    JsonWriter json;
    json.object()
        .member("status",
                planStatusNumber(shape.error.empty() ? PlanStatus::Planned : PlanStatus::Refused))
        .member("message", shape.error)
        .member("separator", separatorText(shape.separator))
        .key("header")
        .values(shape.header)
        .key("matched")
        .values(shape.matched)
        .key("columnNames")
        .array(all, [](JsonWriter& out, const auto& column) { out.value(column.name); })
        .key("required")
        .array(all, [](JsonWriter& out, const auto& column) { out.value(column.required); })
        .key("missing")
        .array(shape.missing, [&](JsonWriter& out, int c) { out.value(all[c].name); })
        .member("withoutHeader", described.withoutHeader)
        .key("problems")
        .array(described.problems,
               [](JsonWriter& out, const bindora::planner::ColumnProblem& problem) {
                   // Each problem becomes its own object holding the header cells it concerns and
                   // the planner's message.
                   out.object()
                       .key("cells")
                       .values(problem.cells)
                       .member("message", problem.message)
                       .end();
               })
        .key("decimalCommas")
        .array(shape.decimalCommas,
               [](JsonWriter& out, const bindora::planner::DecimalCommas& d) {
                   // Each decimal-comma finding keeps its column, cell and line as the planner
                   // recorded them, so the page can point at the spot.
                   out.object()
                       .member("column", d.column)
                       .member("cell", d.cell)
                       .member("line", d.line)
                       .end();
               })
        .end();
    return json.take();
}

// The header is read once and passed to both notes, which word their text from its cells.
std::string matchingJson(const bindora::planner::TableDescription& d) {
    const std::vector<std::string>& header = d.shape.header;
    return JsonWriter()
        .object()
        .key("cells")
        .values(bindora::planner::cellNames(d))
        .key("choice")
        .values(d.choice)
        .key("notUsed")
        .object()
        .member("column", bindora::planner::notRead)
        .member("heading", bindora::planner::notReadWords)
        .end()
        .member("decimalCommaNote",
                bindora::planner::decimalCommaNote(d.shape.decimalCommas, header, d.withoutHeader))
        .key("unclaimed")
        .array(d.unclaimed,
               [](JsonWriter& out, const bindora::planner::UnclaimedInput& input) {
                   // Only each unclaimed input's cell is written here, while unclaimedNote
                   // receives the whole list to word its note.
                   out.value(input.cell);
               })
        .member("unclaimedNote", bindora::planner::unclaimedNote(d.unclaimed, header))
        .member("encodingNote", bindora::planner::encodingNoteOf(d))
        .end()
        .take();
}

// Each row becomes an array of its string cells, and count and message sit beside the rows rather
// than inside them.
std::string tableCellsJson(const bindora::planner::TableCells& cells) {
    return JsonWriter()
        .object()
        .key("rows")
        .array(cells.rows,
               [](JsonWriter& out, const std::vector<std::string>& row) { out.values(row); })
        .member("count", cells.count)
        .member("message", cells.error)
        .end()
        .take();
}

// The heading and choice texts are derived from each column by planner functions rather than
// stored, so they follow any change to those functions.
std::string planColumnsJson() {
    JsonWriter json;
    json.array(bindora::planner::planColumns(), [](JsonWriter& out, const auto& column) {
        out.object()
            .member("name", column.name)
            .key("words")
            .values(column.words)
            .member("unit", column.unit)
            .member("heading", bindora::planner::columnHeading(column))
            .member("choice", bindora::planner::choiceHeading(column))
            .member("meaning", column.meaning)
            .member("required", column.required)
            .end();
    });
    return json.take();
}

std::string columnChoicesJson() {
    const auto choices = bindora::planner::columnChoices();
    std::vector<int> shown;
    // The outer loop runs over columns and the inner one over choices, so shown groups choice
    // indexes by column while keeping their order within each column. For example, choices on
    // columns [1, 0, 1] give shown [1, 0, 2]. A choice whose column lies outside 0 to
    // ColumnCount-1 is never listed.
    for (int column = 0; column < bindora::planner::ColumnCount; ++column) {
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i].column == column) shown.push_back(static_cast<int>(i));
        }
    }
    JsonWriter json;
    json.array(shown, [&](JsonWriter& out, int i) {
        // The written "choice" is the original index i, not the entry's position in shown, because
        // a column choice holds that index.
        const auto& choice = choices[static_cast<std::size_t>(i)];
        out.object()
            .member("choice", i)
            .member("column", choice.column)
            .member("unit", choice.unit)
            .member("words", bindora::planner::choiceWords(i))
            .end();
    });
    return json.take();
}

std::string resultColumnsJson(bool series) {
    using bindora::planner::resultColumns;
    using bindora::planner::seriesColumns;
    JsonWriter json;
    // The "series" key is always present, as an empty array when series is false, so the page
    // always finds an array there.
    json.object().key("results").values(resultColumns).key("series");
    if (series) {
        json.values(seriesColumns);
    } else {
        json.array().end();
    }
    // The result column whose value the series dilutes.
    for (const auto& suggestion : bindora::planner::suggestionColumns) {
        // The suggestion's cell is used as an index into resultColumns. When no suggestion sits in
        // seriesBox, the object has no seriesOf key.
        if (suggestion.box == bindora::planner::seriesBox)
            json.member("seriesOf", resultColumns[suggestion.cell]);
    }
    json.key("suggestions")
        .array(bindora::planner::suggestionColumns, [](JsonWriter& out, const auto& suggestion) {
            out.object()
                .member("box", boxName(suggestion.box))
                .member("cell", suggestion.cell)
                .member("check", suggestion.check)
                .end();
        });
    // Only the codes of a judgement: an empty check judged nothing.
    std::vector<bindora::plan::JudgementWords> judged;
    for (const bindora::plan::JudgementWords& words : bindora::plan::judgementWords) {
        if (!words.checkCode.empty()) judged.push_back(words);
    }
    json.key("checks")
        .array(judged,
               [](JsonWriter& out, const bindora::plan::JudgementWords& words) {
                   out.object()
                       .member("code", words.checkCode)
                       .member("judgement", words.name)
                       .member("flagged", words.flagged)
                       .end();
               })
        .end();
    return json.take();
}

// The added 1 counts the header record. For example, 5 planned, 2 unplanned and 1 empty row give 9
// records. The value of kept is passed through unchanged as output.
std::string summaryJson(const bindora::planner::PlanSummary& summary, int kept) {
    return JsonWriter()
        .object()
        .member("records", 1 + summary.planned + summary.unplanned + summary.empty)
        .member("output", kept)
        .member("planned", summary.planned)
        .member("unplanned", summary.unplanned)
        .member("empty", summary.empty)
        .member("note", bindora::planner::summaryText(summary))
        .end()
        .take();
}

}  // namespace bindora::web
