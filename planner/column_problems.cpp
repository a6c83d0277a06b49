// SPDX-License-Identifier: MIT
#include "planner/column_problems.h"

#include <algorithm>

#include "plan/figures.h"
#include "planner/column_choices.h"
#include "planner/table_shape.h"

namespace bindora::planner {

namespace {

// Wraps cellName in double quotes so that names written into messages stand apart from the
// sentence around them.
std::string quotedCellName(const std::vector<std::string>& header, int cell, bool withoutHeader) {
    return "\"" + cellName(header, cell, withoutHeader) + "\"";
}

// Only indices into planColumns() pass, so notRead (-1) and any out-of-range entry of `matched`
// are left out of duplicate reports.
bool isColumn(int c) {
    return c >= 0 && c < static_cast<int>(planColumns().size());
}

bool numberLike(std::string_view cell) {
    // Only the first comma becomes a point, so "0,5" is tested as "0.5" and a decimal-comma cell
    // still marks the record as a row; any further comma stays for plan::isDecimalNumber to judge.
    std::string text(cell);
    const auto comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
    return plan::isDecimalNumber(text);
}

}  // namespace

std::string cellName(const std::vector<std::string>& header, int cell, bool withoutHeader) {
    // Without a header the name is 1-based: cell 0 is "Column 1". With a header, `cell` must index
    // `header`.
    if (withoutHeader) return "Column " + std::to_string(cell + 1);
    return header[static_cast<std::size_t>(cell)];
}

std::vector<ColumnProblem> columnProblems(const std::vector<std::string>& header,
                                          const std::vector<int>& matched, bool withoutHeader) {
    const auto& columns = planColumns();
    std::vector<ColumnProblem> problems;
    std::vector<int> seen;  // columns in the order of their first cell
    // Collects each valid column once, ordered by its first cell: matched {2, 0, 2} gives seen {2,
    // 0}, so column 2 is reported first, with cells {0, 2}.
    for (int c : matched) {
        if (isColumn(c) && std::find(seen.begin(), seen.end(), c) == seen.end()) {
            seen.push_back(c);
        }
    }
    for (int c : seen) {
        ColumnProblem problem;
        // Bounded by both sizes, so a `matched` longer than `header` never indexes past the
        // header's cells.
        for (std::size_t i = 0; i < matched.size() && i < header.size(); ++i) {
            if (matched[i] == c) problem.cells.push_back(static_cast<int>(i));
        }
        if (problem.cells.size() < 2) continue;
        problem.message = "Several columns are read as " +
                          std::string(columns[static_cast<std::size_t>(c)].name) + ": ";
        for (std::size_t k = 0; k < problem.cells.size(); ++k) {
            problem.message +=
                (k > 0 ? ", " : "") + quotedCellName(header, problem.cells[k], withoutHeader);
        }
        problem.message +=
            ". Keep one and set the others to \"" + std::string(notReadWords) + "\".";
        problems.push_back(std::move(problem));
    }
    std::vector<std::string_view> missing;
    // Searches all of `matched`, so a required column counts as read even when its cell lies
    // beyond `header`.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const bool read =
            std::find(matched.begin(), matched.end(), static_cast<int>(c)) != matched.end();
        if (columns[c].required && !read) missing.push_back(columns[c].name);
    }
    if (!missing.empty()) {
        ColumnProblem problem;
        problem.message = "No column is read as ";
        for (std::size_t k = 0; k < missing.size(); ++k) {
            problem.message += (k > 0 ? ", " : "") + std::string(missing[k]);
        }
        // The closing word follows the count: one missing column reads "choose the column that
        // holds it.", two or more read "...holds each.".
        problem.message += std::string(" (required): choose the column that holds ") +
                           (missing.size() > 1 ? "each" : "it") + ".";
        problems.push_back(std::move(problem));
    }
    return problems;
}

std::optional<ColumnProblem> unitProblem(const TableShape& shape) {
    // The check on error.empty() guards message[0] below. A refused cell without a message gives
    // no problem.
    if (!shape.refusedUnitCell || shape.error.empty()) return std::nullopt;
    std::string message = shape.error;
    // Capitalises only an ASCII lower-case first letter, since 'a' minus 32 is 'A'. For example,
    // "unit xyz" becomes "Unit xyz." once the period is added.
    if (message[0] >= 'a' && message[0] <= 'z') message[0] = static_cast<char>(message[0] - 32);
    return ColumnProblem{{static_cast<int>(*shape.refusedUnitCell)}, message + "."};
}

bool looksWithoutHeader(const std::vector<std::string>& header, const std::vector<int>& matched) {
    // A single-cell record never counts as a row, and neither does a record in which any cell
    // names a column. An empty `matched` passes the all_of test, leaving the header size and
    // number tests to decide.
    return header.size() > 1 &&
           std::all_of(matched.begin(), matched.end(), [](int c) { return c < 0; }) &&
           std::any_of(header.begin(), header.end(),
                       [](const std::string& cell) { return numberLike(cell); });
}

std::vector<int> firstColumnChoice(const std::vector<int>& matched, bool looksHeaderless) {
    return looksHeaderless ? std::vector<int>(matched.size(), notRead) : matched;
}

std::string chosenHeaderLine(const std::vector<int>& choice, char separator) {
    std::string line;
    for (std::size_t i = 0; i < choice.size(); ++i) {
        if (i > 0) line.push_back(separator);
        const int c = choice[i];
        if (!isColumnChoice(c)) {
            // `i` is 0-based and the written name is 1-based, so the first cell is written "column
            // 1".
            line += "column " + std::to_string(i + 1);
            continue;
        }
        // The name alone reads the box's own unit; another unit is written as a header gives it.
        const ColumnChoice& entry = columnChoices()[static_cast<std::size_t>(c)];
        line += planColumns()[static_cast<std::size_t>(entry.column)].name;
        if (c >= ColumnCount) line += " (" + std::string(entry.unit) + ")";
    }
    return line;
}

std::uint64_t ownLine(std::uint64_t line, bool headerLineGiven) {
    return headerLineGiven ? std::max<std::uint64_t>(line, 2) - 1 : line;
}

std::string decimalCommaNote(const std::vector<DecimalCommas>& found,
                             const std::vector<std::string>& header, bool withoutHeader) {
    if (found.empty()) return {};
    std::string note = "Numbers with a decimal comma, such as \"0,5\", are in ";
    for (std::size_t k = 0; k < found.size(); ++k) {
        const DecimalCommas& d = found[k];
        const int cell = static_cast<int>(d.cell);
        if (k > 0) note += "; ";
        // A headerless table's cells are already named "Column N" and are left unquoted. Header
        // cells are quoted, as in columnProblems.
        note += withoutHeader ? cellName(header, cell, true) : quotedCellName(header, cell, false);
        note += " (read as " + std::string(planColumns()[static_cast<std::size_t>(d.column)].name) +
                ") from line " + std::to_string(ownLine(d.line, withoutHeader));
    }
    return note +
           ". As typed into the window a comma ends the number (\"0,5\" is read as 0). How "
           "should they be read?";
}

std::string encodingNote(std::uint64_t line) {
    // `line` is written as given, with no ownLine adjustment here, so the caller passes it already
    // counted in the table's own lines.
    return "From line " + std::to_string(line) +
           " on, the table holds bytes that are not UTF-8 (a file saved in an older encoding, "
           "such as Windows-1252): such characters show as \"\xEF\xBF\xBD\" here, and the "
           "saved file keeps their bytes as they are. Saved as \"CSV UTF-8\", the table shows "
           "them as written.";
}

std::string windows1252Note() {
    return "The table is not UTF-8: it is read as Windows-1252, the encoding older spreadsheets "
           "save in, and the saved file keeps its bytes as they are.";
}

}  // namespace bindora::planner
