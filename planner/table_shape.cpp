// SPDX-License-Identifier: MIT
#include "planner/table_shape.h"

#include <algorithm>
#include <string>
#include <utility>

#include "planner/cell_text.h"
#include "planner/class_cells.h"
#include "planner/column_choices.h"
#include "planner/header_cells.h"
#include "planner/printable.h"

namespace bindora::planner {

namespace {

// Every header text quoted in a message goes through printable, so that a cell cannot forge words
// of its own.
std::string quotedCell(std::string_view cell) {
    return "\"" + printable(cell) + "\"";
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// A header unit the planner cannot read its column in exactly, with what to do about it.
std::string unitRefusal(std::string_view cell, std::string_view written, int column) {
    const PlanColumn& c = planColumns()[static_cast<std::size_t>(column)];
    // Only the concentration column has several units to choose from, which changes the advice:
    // "one of them" and "it" instead of the column's unit and "that unit".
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

}  // namespace

// After blanks and one sign are taken off, the cell must be digits, one comma and digits: "0,5"
// and "-12,25" match; ",5", "5,", "1,2,3" and "0.5" do not. "1,234" matches too.
bool looksLikeDecimalComma(std::string_view cell) {
    cell = trimBlanks(cell);
    if (!cell.empty() && (cell.front() == '-' || cell.front() == '+')) cell.remove_prefix(1);
    const std::size_t comma = cell.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == cell.size()) return false;
    return std::all_of(cell.begin(), cell.begin() + static_cast<std::ptrdiff_t>(comma), digit) &&
           std::all_of(cell.begin() + static_cast<std::ptrdiff_t>(comma) + 1, cell.end(), digit);
}

// Replaces the comma right after the leading digits with a point when a digit follows it: " -0,5
// mM" gives " -0.5 mM", a view into buffer, which must outlive it; any other cell comes back as it
// is, uncopied.
std::string_view withDecimalPoint(std::string_view cell, std::string& buffer) {
    // Where the number starts: after blanks and a sign.
    std::size_t i = 0;
    while (i < cell.size() && isBlank(cell[i])) ++i;
    if (i < cell.size() && (cell[i] == '-' || cell[i] == '+')) ++i;
    const std::size_t wholeStart = i;
    while (i < cell.size() && digit(cell[i])) ++i;
    // i + 1 >= cell.size() guards the read of the byte after the comma; a cell with no digits
    // before the comma is left alone too.
    if (i == wholeStart || i + 1 >= cell.size() || cell[i] != ',' || !digit(cell[i + 1])) {
        return cell;
    }
    buffer.assign(cell);
    buffer[i] = '.';
    return buffer;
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
        // The first candidate with at least two cells is taken whatever it names; a later one
        // replaces it only by naming more columns, or as many in more cells, so on a full tie the
        // earlier stays: a comma reading of three cells naming one column loses to a semicolon
        // reading of two naming two.
        for (char candidate : separators) {
            csv::Reader reader(input, final, candidate);
            csv::Record record;
            try {
                if (!reader.next(record)) break;  // no record at all, whatever the separator
                anyRecord = true;
            } catch (const csv::CsvError& error) {
                // A malformed reading only rules out this candidate; its error is kept in case
                // every other one fails as well.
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
            // No candidate split the first record: the comma is used, and noSeparator marks a
            // header line of a single cell; with no record at all there is nothing to mark.
            chosen = ',';
            header.noSeparator = anyRecord;
        }
    }
    header.separator = chosen;
    // The header is read again with the chosen separator; with a given separator this is the only
    // reading, and its CsvError goes to the caller.
    csv::Reader reader(input, final, chosen);
    header.present = reader.next(header.record);
    if (!header.present) header.record.cells.clear();
    // Where the body starts, in bytes and lines, from which describeTable and tableCells go on
    // reading.
    header.after = reader.boundary();
    header.byteOrderMark = reader.hasByteOrderMark();
}

// A non-empty columnOfCell gives, per header cell, an entry of columnChoices or -1; an empty one
// matches each cell by its name. A choice of the wrong size, an unknown entry or a named result
// column returns at once; unit and duplicate problems let the loop run on, so matched, choice and
// missing stay filled.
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
    // The earlier planning's result cells sit at the end of the header; only the cells before them
    // are matched by name.
    const std::size_t inputCells = header.size() - match.earlierResults;
    // error keeps the first problem met, and refusedUnitCell names the cell of that same message,
    // so a later refusal replaces neither.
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
                // Continuing leaves choice[i] at -1 and the column without a cell, so a required
                // one is also listed in missing, while the unit message stays the error.
                continue;
            }
            if (!chosen) {
                read = *agreeing;
            } else if (*agreeing != entry && unitGiven(written)) {
                refuse(i, unitConflict(header[i], written, entry, *agreeing));
                continue;
            }
        }
        match.choice[i] = read;
        // choice[i] is already set, so a second cell naming a column keeps its entry, but the
        // column's cell stays the first.
        if (const auto& first = match.cellOf[column]) {
            if (match.error.empty()) {
                match.error = "the header cells " + quotedCell(header[*first]) + " and " +
                              quotedCell(header[i]) + " both name the column " +
                              std::string(planColumns()[column].name);
            }
            continue;
        }
        match.cellOf[column] = i;
        // The places of the concentration entry actually read, which with no choice is the one
        // agreeing with the header's unit.
        if (column == Concentration) {
            match.concentrationPlaces = columnChoices()[static_cast<std::size_t>(read)].places;
        }
    }
    std::string missing;
    // missing lists every required column without a cell, in column order, even when another error
    // was already met; its words reach error only when none was.
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        if (planColumns()[c].required && !match.cellOf[c]) {
            match.missing.push_back(static_cast<int>(c));
            missing += missing.empty() ? "" : ", ";
            missing += planColumns()[c].name;
        }
    }
    if (match.error.empty() && !missing.empty()) {
        match.error = "the header has no required column " + missing;
        // noSeparator means every separator read the header as one cell, so the missing columns
        // may be inside that cell.
        if (noSeparator) {
            match.error += "; its line has no comma, semicolon or tab between cells";
        }
    }
    return match;
}

// With a comma separator a cell holding a comma must be quoted, so the scan watches for a quote
// mark; with another separator it watches for a comma. waiting_ counts the number columns present
// whose first decimal comma is still unfound.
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

// Skips a record and looks at its cells only when its bytes hold the trigger; next_, the trigger's
// next position in piece, is reused: with a trigger at byte 500, records ending at 100, 200 and so
// on are skipped with no search and no cells.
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
    // The record is read again from its own bytes, starting at its line, so that record.line is
    // the table's line.
    csv::Reader again = csv::Reader::continuing(piece.substr(start, end - start), startLine,
                                                lineEnds, true, separator_);
    if (again.next(record_)) look(record_);
    next_ = piece.find(trigger_, end);
    return true;
}

void DecimalCommaScan::look(const csv::Record& record) {
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        // A column already found is not looked at again, and a short record without its cell is
        // passed over.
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

// The separator is checked, the header read (a CsvError becomes "line N: ..." in error), the
// columns matched, and only then the body scanned when options ask for it.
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
    // named views the decoded header cells held in shape.header, which must not change while named
    // is used.
    const std::vector<std::string_view> named(shape.header.begin(), shape.header.end());
    shape::ColumnMatch match = shape::matchColumns(named, options.columnOfCell, header.noSeparator);
    shape.matched = match.matched;
    shape.missing = match.missing;
    shape.earlierResults = match.earlierResults;
    shape.choice = match.choice;
    shape.error = match.error;
    shape.refusedUnitCell = match.refusedUnitCell;
    // Unclaimed inputs are looked for only where the header's names are matched.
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
        // While the class scan still wants records, each is read whole and shown to both scans;
        // then records are only skipped until the decimal comma scan is done or the table ends.
        while (classes.active() && reader.next(record)) {
            classes.look(record);
            scan.lookAt(record);
        }
        while (!scan.done() && scan.skip(reader, rest, cells, line)) {
        }
    } catch (const csv::CsvError&) {
        // Planning says where the quoting goes wrong; what was found so far still holds.
    }
    // Also reached after a CsvError, with what the scans found before it.
    shape.decimalCommas = scan.found();
    if (options.columnOfCell.empty()) addClassColumns(shape.unclaimed, classes.found());
    return shape;
}

// count holds every record, header included, while rows keeps at most maxRows of them: maxRows 3
// in a table of ten records gives three rows and a count of ten; maxRows 0 gives no rows and the
// same count.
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
        // The rows and the count read before the malformed record stay in out.
        out.error = "line " + std::to_string(error.line()) + ": " + error.what();
    }
    return out;
}

}  // namespace bindora::planner
