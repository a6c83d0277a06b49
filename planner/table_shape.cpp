// SPDX-License-Identifier: MIT
#include "planner/table_shape.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/dissociation_class.h"
#include "layout/box_meanings.h"
#include "planner/cell_text.h"
#include "planner/class_cells.h"
#include "planner/column_choices.h"
#include "planner/concentration_units.h"
#include "planner/planned_row.h"
#include "planner/printable.h"
#include "planner/series_columns.h"

namespace bindora::planner {

namespace {

// What labs write in their headers, each column's own name first. Matching drops case, blanks
// and underscores, so "max_signal" and "max signal" are one word; both are listed for readers.
// The class's words include the abbreviations and other languages' words that lab exports use.
constexpr std::array<std::string_view, 10> classWords{"class",
                                                      "dissociation",
                                                      "dissociation class",
                                                      "diss. class",
                                                      "diss class",
                                                      "kinetic class",
                                                      "classe",
                                                      "klasse",
                                                      "clase",
                                                      "\u30AF\u30E9\u30B9"};
constexpr std::array<std::string_view, 2> slopeWords{"slope", "initial slope"};
constexpr std::array<std::string_view, 2> responseWords{"response", "binding response"};
constexpr std::array<std::string_view, 3> concentrationWords{"concentration", "conc",
                                                             "tested concentration"};
constexpr std::array<std::string_view, 3> maxSignalWords{"max_signal", "max signal",
                                                         "expected max signal"};
constexpr std::array<std::string_view, 4> testedCaptureWords{
    "tested_capture", "tested capture", "capture level", "tested capture level"};

// The units are the window's boxes' own.
constexpr std::string_view unitOf(TextBox box) {
    return layout::boxMeaning(box).unit;
}

// "dissociation class: slow, mild, fast or wink (empty or missing: mild)", from the classes
// themselves and the class a fresh window starts with.
const std::string& classMeaning() {
    static const std::string meaning = [] {
        std::string text = "dissociation class: " + classesText();
        for (const DissociationClass& cls : dissociationClasses) {
            if (cls.option == RowInputs{}.option)
                text += " (empty or missing: " + std::string(cls.caption) + ")";
        }
        return text;
    }();
    return meaning;
}

bool blank(char c) {
    return c == ' ' || c == '\t';
}

// Where a trailing unit in parentheses or brackets starts, or npos.
std::size_t unitStart(std::string_view cell) {
    if (cell.empty() || (cell.back() != ')' && cell.back() != ']')) return std::string_view::npos;
    return cell.rfind(cell.back() == ')' ? '(' : '[');
}

// Without blanks and underscores, in lower case.
std::string folded(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (char c : cell) {
        if (blank(c) || c == '_') continue;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

// Other ways labs write the columns' units; compared folded like the words.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> unitSpellings{{
    {"RU/s", "RU s-1"},
    {"RU/s", "RU*s-1"},
    {"RU/s", "RU/sec"},
    {"RU", "resonance units"},
}};

std::string quotedCell(std::string_view cell) {
    return "\"" + printable(cell) + "\"";
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// A header unit the planner cannot read its column in exactly, with what to do about it.
std::string unitRefusal(std::string_view cell, std::string_view written, int column) {
    const PlanColumn& c = planColumns()[static_cast<std::size_t>(column)];
    const bool several = column == Concentration;
    return "the header cell " + quotedCell(cell) + " gives the unit " + printable(written) +
           ", in which the planner cannot read " + std::string(c.name) + " exactly: it reads " +
           std::string(c.name) + " in " + choosableUnitsText(column) + "; convert the column to " +
           (several ? "one of them" : std::string(c.unit)) + " and write " +
           (several ? "it" : "that unit") + " in its header";
}

// A column chosen in another unit than its header cell gives.
std::string unitConflict(std::string_view cell, std::string_view written, int chosen,
                         int agreeing) {
    return "the header cell " + quotedCell(cell) + " gives the unit " + printable(written) +
           ", but its column is chosen as " + choiceWords(chosen) + ": choose " +
           choiceWords(agreeing) + " for it, or correct its header";
}

// Whether what a class header gives in brackets names the class ("class", "Klasse") or lists
// classes ("slow/mild/fast/wink", "slow, fast"), rather than a unit.
bool namesClasses(std::string_view written) {
    const std::string given = folded(written);
    if (std::any_of(classWords.begin(), classWords.end(),
                    [&](std::string_view word) { return folded(word) == given; })) {
        return true;
    }
    std::size_t start = 0;
    while (start <= given.size()) {
        std::size_t end = given.find_first_of("/,;|", start);
        if (end == std::string::npos) end = given.size();
        const std::string_view part = std::string_view(given).substr(start, end - start);
        const bool isClass =
            std::any_of(dissociationClasses.begin(), dissociationClasses.end(),
                        [&](const DissociationClass& cls) { return folded(cls.caption) == part; });
        if (!isClass) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string comparableName(std::string_view cell) {
    cell = trimBlanks(cell);
    const std::size_t unit = unitStart(cell);
    return folded(unit == std::string_view::npos ? cell : cell.substr(0, unit));
}

std::optional<std::string_view> writtenUnit(std::string_view cell) {
    cell = trimBlanks(cell);
    const std::size_t unit = unitStart(cell);
    if (unit == std::string_view::npos) return std::nullopt;
    return cell.substr(unit + 1, cell.size() - unit - 2);
}

// A header's unit must be the column's: a cell in other units ("Conc (uM)") would otherwise be
// read as nM, a thousandfold wrong without a word.
bool unitAgrees(std::string_view written, std::string_view unit) {
    const std::string given = folded(written);
    if (given.empty() || given == folded(unit)) return true;
    return std::any_of(unitSpellings.begin(), unitSpellings.end(), [&](const auto& spelling) {
        return spelling.first == unit && folded(spelling.second) == given;
    });
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

const std::array<PlanColumn, ColumnCount>& planColumns() {
    // Built on first use: the class column's meaning is written from the classes.
    static const std::array<PlanColumn, ColumnCount> columns{{
        {"class", false, false, "", classMeaning(), classWords, {"mild", "fast"}},
        {"slope",
         true,
         true,
         unitOf(TextBox::Text967),
         "initial binding slope",
         slopeWords,
         {"0.5", "2"}},
        {"response",
         true,
         true,
         unitOf(TextBox::Text975),
         "binding response",
         responseWords,
         {"30", "20"}},
        {"concentration",
         true,
         true,
         unitOf(TextBox::Text966),
         "tested concentration",
         concentrationWords,
         {"100", "10"}},
        {"max_signal",
         false,
         true,
         unitOf(TextBox::Text976),
         "expected max signal",
         maxSignalWords,
         {"100", "60"}},
        {"tested_capture",
         false,
         true,
         unitOf(TextBox::Text957),
         "tested capture level",
         testedCaptureWords,
         {"200", "150"}},
    }};
    return columns;
}

std::string columnHeading(const PlanColumn& column) {
    std::string heading(column.name);
    if (!column.unit.empty()) heading += " (" + std::string(column.unit) + ")";
    return heading;
}

int columnNamedBy(std::string_view cell) {
    const std::string name = comparableName(cell);
    if (name.empty()) return -1;
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        const PlanColumn& column = planColumns()[c];
        for (std::string_view word : column.words) {
            if (comparableName(word) != name) continue;
            // A column without a unit (the class) is not named by a cell that gives one:
            // "Dissociation (1/s)" holds rate constants, which no class cell reads. Brackets
            // naming the class or its classes are no unit ("Class (slow/mild/fast/wink)").
            if (column.unit.empty()) {
                const std::optional<std::string_view> unit = writtenUnit(cell);
                if (unit && !folded(*unit).empty() && !namesClasses(*unit)) return -1;
            }
            return static_cast<int>(c);
        }
    }
    return -1;
}

bool looksLikeDecimalComma(std::string_view cell) {
    cell = trimBlanks(cell);
    if (!cell.empty() && (cell.front() == '-' || cell.front() == '+')) cell.remove_prefix(1);
    const std::size_t comma = cell.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == cell.size()) return false;
    return std::all_of(cell.begin(), cell.begin() + static_cast<std::ptrdiff_t>(comma), digit) &&
           std::all_of(cell.begin() + static_cast<std::ptrdiff_t>(comma) + 1, cell.end(), digit);
}

std::string_view withDecimalPoint(std::string_view cell, std::string& buffer) {
    // Where the number starts: after blanks and a sign.
    std::size_t i = 0;
    while (i < cell.size() && blank(cell[i])) ++i;
    if (i < cell.size() && (cell[i] == '-' || cell[i] == '+')) ++i;
    const std::size_t wholeStart = i;
    while (i < cell.size() && digit(cell[i])) ++i;
    if (i == wholeStart || i + 1 >= cell.size() || cell[i] != ',' || !digit(cell[i + 1])) {
        return cell;
    }
    buffer.assign(cell);
    buffer[i] = '.';
    return buffer;
}

std::size_t earlierResultCells(const std::vector<std::string_view>& header) {
    // Whether the header's cells, but for the last `after` of them, end in `names`.
    const auto endsIn = [&](std::span<const std::string_view> names, std::size_t after) {
        if (header.size() < names.size() + after) return false;
        const std::size_t first = header.size() - after - names.size();
        return std::equal(names.begin(), names.end(),
                          header.begin() + static_cast<std::ptrdiff_t>(first));
    };
    // The result columns as the planner writes them, then as it wrote them before `reason`.
    const std::span<const std::string_view> layouts[] = {
        resultColumns, std::span(resultColumns).first(resultColumns.size() - 1)};
    for (const std::span<const std::string_view> results : layouts) {
        if (endsIn(seriesColumns, 0) && endsIn(results, seriesColumns.size())) {
            return results.size() + seriesColumns.size();
        }
        if (endsIn(results, 0)) return results.size();
    }
    return 0;
}

namespace shape {

std::string separatorError(char separator) {
    if (separator == 0 || separator == ',' || separator == ';' || separator == '\t') return {};
    return "the separator must be a comma, a semicolon or a tab";
}

void readHeader(std::string_view input, bool final, char separator, Header& header) {
    char chosen = separator;
    header.noSeparator = false;
    if (chosen == 0) {
        // The reading that names the most columns wins; see ShapeOptions.
        std::optional<csv::CsvError> firstError;
        bool anyRecord = false;
        std::size_t bestNamed = 0;
        std::size_t bestCells = 0;
        for (char candidate : separators) {
            csv::Reader reader(input, final, candidate);
            csv::Record record;
            try {
                if (!reader.next(record)) break;  // no record at all, whatever the separator
                anyRecord = true;
            } catch (const csv::CsvError& error) {
                if (!firstError) firstError = error;
                continue;
            }
            if (record.cells.size() < 2) continue;
            const auto named = static_cast<std::size_t>(
                std::count_if(record.cells.begin(), record.cells.end(),
                              [](std::string_view cell) { return columnNamedBy(cell) >= 0; }));
            if (chosen == 0 || named > bestNamed ||
                (named == bestNamed && record.cells.size() > bestCells)) {
                chosen = candidate;
                bestNamed = named;
                bestCells = record.cells.size();
            }
        }
        if (chosen == 0) {
            // Malformed with every separator: the comma's reading says where.
            if (firstError) throw *firstError;
            chosen = ',';
            header.noSeparator = anyRecord;
        }
    }
    header.separator = chosen;
    csv::Reader reader(input, final, chosen);
    header.present = reader.next(header.record);
    if (!header.present) header.record.cells.clear();
    header.after = reader.boundary();
    header.byteOrderMark = reader.hasByteOrderMark();
}

ColumnMatch matchColumns(const std::vector<std::string_view>& header,
                         const std::vector<int>& columnOfCell, bool noSeparator) {
    ColumnMatch match;
    match.matched.assign(header.size(), -1);
    const bool chosen = !columnOfCell.empty();
    if (chosen && columnOfCell.size() != header.size()) {
        match.error = "the column choice has " + std::to_string(columnOfCell.size()) +
                      " entries where the header has " + std::to_string(header.size()) + " cells";
        return match;
    }
    match.earlierResults = earlierResultCells(header);
    const std::size_t inputCells = header.size() - match.earlierResults;
    const auto refuse = [&](std::size_t cell, std::string message) {
        if (!match.error.empty()) return;
        match.error = std::move(message);
        match.refusedUnitCell = cell;
    };
    match.choice.assign(header.size(), -1);
    for (std::size_t i = 0; i < header.size(); ++i) {
        const int entry = chosen ? columnOfCell[i] : -1;
        if (chosen && entry != -1 && !isColumnChoice(entry)) {
            match.error = "the column choice names no column " + std::to_string(entry);
            return match;
        }
        const int column = !chosen     ? (i < inputCells ? columnNamedBy(header[i]) : -1)
                           : entry < 0 ? -1
                                       : columnChoices()[static_cast<std::size_t>(entry)].column;
        if (column >= 0 && i >= inputCells) {
            // Its cells are what an earlier planning made of the row, and are written afresh.
            match.error = "the header cell " + quotedCell(header[i]) +
                          " is a result column of an earlier planning, replaced when the table "
                          "is planned: it cannot be read as " +
                          std::string(planColumns()[column].name);
            return match;
        }
        match.matched[i] = column;
        if (column < 0) continue;
        // A number column is read in the unit of its entry, and only where its header cell
        // gives none or the same: "Conc (µM)" read in nM would be a thousandfold wrong.
        int read = chosen ? entry : column;
        if (planColumns()[column].number) {
            const std::string_view written = headerUnit(header[i], column);
            const std::optional<int> agreeing = choiceOfUnit(column, written);
            if (!agreeing) {
                refuse(i, unitRefusal(header[i], written, column));
                continue;
            }
            if (!chosen) {
                read = *agreeing;
            } else if (*agreeing != entry && !folded(written).empty()) {
                refuse(i, unitConflict(header[i], written, entry, *agreeing));
                continue;
            }
        }
        match.choice[i] = read;
        if (const auto& first = match.cellOf[column]) {
            if (match.error.empty()) {
                match.error = "the header cells " + quotedCell(header[*first]) + " and " +
                              quotedCell(header[i]) + " both name the column " +
                              std::string(planColumns()[column].name);
            }
            continue;
        }
        match.cellOf[column] = i;
        if (column == Concentration) {
            match.concentrationPlaces = columnChoices()[static_cast<std::size_t>(read)].places;
        }
    }
    std::string missing;
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        if (planColumns()[c].required && !match.cellOf[c]) {
            match.missing.push_back(static_cast<int>(c));
            missing += missing.empty() ? "" : ", ";
            missing += planColumns()[c].name;
        }
    }
    if (match.error.empty() && !missing.empty()) {
        match.error = "the header has no required column " + missing;
        if (noSeparator) {
            match.error += "; its line has no comma, semicolon or tab between cells";
        }
    }
    return match;
}

DecimalCommaScan::DecimalCommaScan(
    const std::array<std::optional<std::size_t>, ColumnCount>& cellOf, char separator)
    : separator_(separator), trigger_(separator == ',' ? '"' : ',') {
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        if (planColumns()[c].number && cellOf[c]) {
            cellOf_[c] = cellOf[c];
            ++waiting_;
        }
    }
}

bool DecimalCommaScan::skip(csv::Reader& reader, std::string_view piece, std::size_t& cells,
                            csv::LineNumber& line) {
    const std::size_t start = reader.position();
    const csv::LineNumber startLine = reader.line();
    const csv::LineEnds lineEnds = reader.lineEnds();
    if (!reader.skip(cells, line)) return false;
    if (done()) return true;
    // One search finds the next comma for many records: most records hold none.
    // A reader starts a new piece at 0, which may be the same buffer holding other bytes.
    if (start == 0 || piece.data() != pieceData_ || piece.size() != pieceSize_ || next_ < start) {
        pieceData_ = piece.data();
        pieceSize_ = piece.size();
        next_ = piece.find(trigger_, start);
    }
    const std::size_t end = reader.position();
    if (next_ >= end) return true;
    csv::Reader again = csv::Reader::continuing(piece.substr(start, end - start), startLine,
                                                lineEnds, true, separator_);
    if (again.next(record_)) look(record_);
    next_ = piece.find(trigger_, end);
    return true;
}

void DecimalCommaScan::look(const csv::Record& record) {
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        if (!cellOf_[c] || firstLine_[c] || *cellOf_[c] >= record.cells.size()) continue;
        if (looksLikeDecimalComma(record.cells[*cellOf_[c]])) {
            firstLine_[c] = record.line;
            --waiting_;
        }
    }
}

std::vector<DecimalCommas> DecimalCommaScan::found() const {
    std::vector<DecimalCommas> out;
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        if (firstLine_[c]) out.push_back({static_cast<int>(c), *cellOf_[c], *firstLine_[c]});
    }
    return out;
}

}  // namespace shape

TableShape describeTable(std::string_view table, const ShapeOptions& options) {
    TableShape shape;
    shape.error = shape::separatorError(options.separator);
    if (!shape.error.empty()) return shape;
    shape::Header header;
    try {
        shape::readHeader(table, true, options.separator, header);
    } catch (const csv::CsvError& error) {
        shape.error = "line " + std::to_string(error.line()) + ": " + error.what();
        return shape;
    }
    shape.separator = header.noSeparator ? 0 : header.separator;
    shape.encoding = encodingOf(table);
    shape.header = headerAsRead(header.record.cells, shape.encoding);
    const std::vector<std::string_view> named(shape.header.begin(), shape.header.end());
    shape::ColumnMatch match = shape::matchColumns(named, options.columnOfCell, header.noSeparator);
    shape.matched = match.matched;
    shape.missing = match.missing;
    shape.earlierResults = match.earlierResults;
    shape.choice = match.choice;
    shape.error = match.error;
    shape.refusedUnitCell = match.refusedUnitCell;
    if (options.columnOfCell.empty()) {
        shape.unclaimed = unclaimedInputs(named, match.matched, match.earlierResults);
    }
    if (!options.scanDecimalCommas || shape.matched.empty()) return shape;

    const csv::Boundary& body = header.after;
    const std::string_view rest = table.substr(body.position);
    csv::Reader reader =
        csv::Reader::continuing(rest, body.line, body.lineEnds, true, header.separator);
    shape::DecimalCommaScan scan(match.cellOf, header.separator);
    // Only a table whose columns its header names is looked at for a class column by its cells:
    // a column choice has the user's word for each cell.
    ClassCellScan classes(options.columnOfCell.empty() ? match.matched : std::vector<int>{},
                          match.earlierResults);
    std::size_t cells = 0;
    csv::LineNumber line = 0;
    csv::Record record;
    try {
        while (classes.active() && reader.next(record)) {
            classes.look(record);
            scan.lookAt(record);
        }
        while (!scan.done() && scan.skip(reader, rest, cells, line)) {
        }
    } catch (const csv::CsvError&) {
        // Planning says where the quoting goes wrong; what was found so far still holds.
    }
    shape.decimalCommas = scan.found();
    if (options.columnOfCell.empty()) addClassColumns(shape.unclaimed, classes.found());
    return shape;
}

TableCells tableCells(std::string_view table, char separator, std::size_t maxRows) {
    TableCells out;
    if (!shape::separatorError(separator).empty()) {
        out.error = shape::separatorError(separator);
        return out;
    }
    // Shown to people and taken to the clipboard as text: a Windows-1252 table's cells decoded.
    const TextEncoding encoding = encodingOf(table);
    const auto decoded = [&](const std::vector<std::string_view>& cells) {
        std::vector<std::string> row;
        row.reserve(cells.size());
        std::string buffer;
        for (std::string_view cell : cells) row.emplace_back(decodedCell(cell, encoding, buffer));
        return row;
    };
    try {
        shape::Header header;
        shape::readHeader(table, true, separator, header);
        if (!header.present) return out;
        out.count = 1;
        if (maxRows > 0) out.rows.push_back(decoded(header.record.cells));
        const csv::Boundary& body = header.after;
        csv::Reader reader = csv::Reader::continuing(table.substr(body.position), body.line,
                                                     body.lineEnds, true, header.separator);
        csv::Record record;
        while (out.rows.size() < maxRows && reader.next(record)) {
            out.rows.push_back(decoded(record.cells));
            ++out.count;
        }
        std::size_t cells = 0;
        csv::LineNumber line = 0;
        while (reader.skip(cells, line)) ++out.count;
    } catch (const csv::CsvError& error) {
        out.error = "line " + std::to_string(error.line()) + ": " + error.what();
    }
    return out;
}

}  // namespace bindora::planner
