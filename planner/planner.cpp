// SPDX-License-Identifier: MIT
#include "planner/planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "planner/cell_text.h"
#include "planner/class_cells.h"
#include "planner/column_choices.h"
#include "planner/concentration_units.h"
#include "planner/csv.h"
#include "planner/header_cells.h"
#include "planner/ordered_batches.h"
#include "planner/planned_row.h"
#include "planner/printable.h"
#include "planner/series_columns.h"
#include "planner/table_shape.h"
#include "planner/text_encoding.h"
#include "planner/unread_text.h"

namespace bindora::planner {

namespace {

// Index of each column's header cell.
using ColumnMap = std::array<std::optional<std::size_t>, ColumnCount>;

// An empty class cell means the window's start choice; an unknown class gives no option.
std::optional<OptionButton> optionOf(std::string_view cell) {
    if (trimBlanks(cell).empty()) return OptionButton::Option2;
    return classNamed(cell);
}

// Appends the record's first `count` cells: all of them but the results of an earlier planning.
void appendCells(std::string& out, const csv::Record& record, char separator, std::size_t count) {
    if (record.plain && count == record.cells.size()) {
        out.append(record.raw);
        return;
    }
    if (record.plain) {
        // Without quotes every separator in the record ends a cell.
        std::size_t end = 0;
        for (std::size_t i = 0; i < count && end != std::string_view::npos; ++i) {
            end = record.raw.find(separator, i == 0 ? 0 : end + 1);
        }
        out.append(record.raw.substr(0, end));
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out.push_back(separator);
        csv::appendCell(out, record.cells[i], separator);
    }
}

// A row whose every cell is empty or blanks, such as the empty rows a spreadsheet saves after a
// table (";;;;;"): kept in the output but not planned, and not held to the header's cell count.
bool blankRecord(const csv::Record& record) {
    return std::all_of(record.cells.begin(), record.cells.end(),
                       [](std::string_view cell) { return trimBlanks(cell).empty(); });
}

// The output's lines end as the header's line does, so that a table saved with CRLF (as
// spreadsheets on Windows save it) comes back with CRLF and one with LF keeps LF: a tool that
// compares or merges the files line by line sees only the new cells. A classic Mac table (a lone
// CR) is written with LF, which every reader of today takes; so is a header at the input's end.
std::string_view lineEndAfter(std::string_view piece, std::string_view headerRaw) {
    const std::size_t end =
        static_cast<std::size_t>(headerRaw.data() - piece.data()) + headerRaw.size();
    return piece.substr(end, 2) == "\r\n" ? "\r\n" : "\n";
}

std::string cellCountMessage(csv::LineNumber line, std::size_t cells, std::size_t headerCells) {
    return "line " + std::to_string(line) + ": " + std::to_string(cells) +
           " cells where the header has " + std::to_string(headerCells);
}

std::string lineMessage(const csv::CsvError& error) {
    return "line " + std::to_string(error.line()) + ": " + error.what();
}

constexpr std::string_view changedWhilePlanned = "the input changed while it was planned: ";

// Twice as many bytes, or as many as a size holds.
std::size_t grown(std::size_t bytes) {
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    return bytes > most / 2 ? most : bytes * 2;
}

// Where reading stands in the whole input.
struct Place {
    std::uint64_t offset = 0;
    csv::LineNumber line = 1;
    csv::LineEnds lineEnds = csv::LineEnds::Undecided;

    Place after(const csv::Boundary& boundary) const {
        return {offset + boundary.position, boundary.line, boundary.lineEnds};
    }
};

// The input is read a piece at a time. A piece that ends inside a record is read again from
// the last record boundary passed, and a larger one is read while a record alone does not fit:
// so the next piece starts there, with `window` bytes to read.
void goOnFrom(Place& place, const Place& boundary, std::size_t& window, std::size_t pieceBytes) {
    window = boundary.offset == place.offset ? grown(window) : pieceBytes;
    place = boundary;
}

// What the structure check learns about a table that can be planned.
struct Table {
    ColumnMap columns;
    char separator = ',';
    bool decimalComma = false;
    std::optional<plan::Dilution> seriesFactor;
    std::size_t cellCount = 0;
    std::size_t inputCells = 0;   // the cells before the results of an earlier planning
    int concentrationPlaces = 0;  // see shape::ColumnMatch
    CommaReading commas = CommaReading::Unchosen;
    std::string concentrationUnit;  // what a cell's remedy says it is read in
    std::string_view lineEnd = "\n";
    TextEncoding encoding = TextEncoding::Utf8;
    TableShape shape;    // for PlanOptions::checked
    std::string header;  // the output table's header line, after the input's byte-order mark
    Place body;          // the first byte after the header record
};

// The unit the concentration column is read in, as a remedy names it: as its header cell writes
// it, or as its column choice names it for a cell that gives none; otherwise nM, which a µM
// cell must not be written in.
std::string concentrationUnitOf(const std::vector<std::string_view>& header,
                                const shape::ColumnMatch& match) {
    const std::string nanomolar(planColumns()[Concentration].unit);
    if (!match.cellOf[Concentration]) return nanomolar;
    const std::size_t cell = *match.cellOf[Concentration];
    if (cell < match.choice.size() && isColumnChoice(match.choice[cell])) {
        const ColumnChoice& entry = columnChoices()[static_cast<std::size_t>(match.choice[cell])];
        if (entry.places != 0) {
            const std::string_view written = headerUnit(header[cell], Concentration);
            return written.empty() ? std::string(entry.unit) : printable(trimBlanks(written));
        }
    }
    return nanomolar + ", or give the column's unit in its header (\"" +
           std::string(planColumns()[Concentration].name) + " (\u00B5M)\")";
}

// The whole input's encoding, in a pass of its own: the header's words are read in it, and a
// byte anywhere in the table decides it.
TextEncoding encodingOf(TableInput& input, std::size_t pieceBytes) {
    EncodingScan scan;
    std::string buffer;
    for (std::uint64_t offset = 0; !scan.settled();) {
        const std::string_view piece = input.read(offset, pieceBytes, buffer);
        scan.add(piece);
        if (piece.size() < pieceBytes) break;
        offset += piece.size();
    }
    return scan.encoding();
}

Table readHeader(TableInput& input, const PlanOptions& options, std::size_t pieceBytes) {
    if (std::string error = shape::separatorError(options.separator); !error.empty()) {
        throw PlanError(error);
    }
    if (options.seriesFactor && !options.seriesFactor->usable()) {
        throw PlanError("the dilution factor must be a number of at least " +
                        std::string(plan::minimumFactorText));
    }
    Table table;
    table.encoding = encodingOf(input, pieceBytes);
    std::string buffer;
    // The header is read from the input's start: its separator may not be known yet, and only
    // the very start is looked at for a byte-order mark. A header longer than a piece is read
    // again in a larger one.
    for (std::size_t window = pieceBytes;; window = grown(window)) {
        const std::string_view piece = input.read(0, window, buffer);
        shape::Header header;
        try {
            shape::readHeader(piece, piece.size() < window, options.separator, header);
        } catch (const csv::NeedMoreInput&) {
            continue;
        }
        const std::vector<std::string> decoded = headerAsRead(header.record.cells, table.encoding);
        const std::vector<std::string_view> cells(decoded.begin(), decoded.end());
        std::vector<int> named;
        if (options.columnOfCell.empty() && !options.namedColumns.empty()) {
            std::string error;
            named = choiceOfNamedColumns(cells, options.namedColumns, error);
            if (!error.empty()) throw PlanError(error);
        }
        const bool chosen = !options.columnOfCell.empty() || !named.empty();
        shape::ColumnMatch match = shape::matchColumns(
            cells, named.empty() ? options.columnOfCell : named, header.noSeparator);
        if (!match.error.empty()) throw PlanError(match.error);
        table.columns = match.cellOf;
        table.separator = header.separator;
        table.decimalComma = options.decimalComma;
        table.seriesFactor = options.seriesFactor;
        table.cellCount = header.record.cells.size();
        table.inputCells = table.cellCount - match.earlierResults;
        table.concentrationPlaces = match.concentrationPlaces;
        table.commas = options.decimalComma      ? CommaReading::DecimalComma
                       : options.commaEndsNumber ? CommaReading::EndsNumber
                                                 : CommaReading::Unchosen;
        table.concentrationUnit = concentrationUnitOf(cells, match);
        table.lineEnd = lineEndAfter(piece, header.record.raw);
        if (header.byteOrderMark) table.header = csv::byteOrderMark;
        appendCells(table.header, header.record, table.separator, table.inputCells);
        for (std::string_view name : resultColumns) {
            table.header.push_back(table.separator);
            table.header.append(name);
        }
        if (table.seriesFactor) {
            for (std::string_view name : seriesColumns) {
                table.header.push_back(table.separator);
                table.header.append(name);
            }
        }
        table.header.append(table.lineEnd);
        table.body = Place{}.after(header.after);
        table.shape.separator = header.separator;
        table.shape.header = decoded;
        table.shape.encoding = table.encoding;
        table.shape.matched = std::move(match.matched);
        table.shape.earlierResults = match.earlierResults;
        table.shape.choice = std::move(match.choice);
        if (!chosen) {
            table.shape.unclaimed =
                unclaimedInputs(cells, table.shape.matched, match.earlierResults);
        }
        return table;
    }
}

// Whether the record read from `text` (which starts at a record boundary) is blank.
bool blankRecordAt(std::string_view text, csv::LineNumber line, csv::LineEnds lineEnds,
                   char separator) {
    csv::Reader reader = csv::Reader::continuing(text, line, lineEnds, true, separator);
    csv::Record record;
    return reader.next(record) && blankRecord(record);
}

// Reads the whole input once for its structure without planning anything, and looks for
// decimal commas on the way when PlanOptions::checked is to hear of them.
Table checkStructure(TableInput& input, const PlanOptions& options) {
    const std::size_t pieceBytes = std::max<std::size_t>(options.readBytes, 1);
    Table table = readHeader(input, options, pieceBytes);
    std::string buffer;
    std::size_t cells = 0;
    csv::LineNumber line = 0;
    // Only a caller told of the table's shape learns of decimal commas, and only while they
    // would be read as the window reads them: nobody else pays.
    shape::DecimalCommaScan scan(
        options.checked && !options.decimalComma && !options.commaEndsNumber ? table.columns
                                                                             : ColumnMap{},
        table.separator);
    // A table whose header names its columns, and none as the class, is read into cells while
    // some column may yet be a class column by its cells.
    ClassCellScan classes(options.columnOfCell.empty() ? table.shape.matched : std::vector<int>{},
                          table.shape.earlierResults);
    csv::Record record;
    Place place = table.body;
    for (std::size_t window = pieceBytes;;) {
        const std::string_view piece = input.read(place.offset, window, buffer);
        csv::Reader reader = csv::Reader::continuing(piece, place.line, place.lineEnds,
                                                     piece.size() < window, table.separator);
        try {
            for (;;) {
                if (classes.active()) {
                    if (!reader.next(record)) break;
                    if (record.cells.size() != table.cellCount && !blankRecord(record)) {
                        throw PlanError(
                            cellCountMessage(record.line, record.cells.size(), table.cellCount));
                    }
                    classes.look(record);
                    scan.lookAt(record);
                    continue;
                }
                const std::size_t start = reader.position();
                const csv::LineNumber startLine = reader.line();
                const csv::LineEnds lineEnds = reader.lineEnds();
                if (!scan.skip(reader, piece, cells, line)) break;
                if (cells != table.cellCount &&
                    !blankRecordAt(piece.substr(start, reader.position() - start), startLine,
                                   lineEnds, table.separator)) {
                    throw PlanError(cellCountMessage(line, cells, table.cellCount));
                }
            }
            table.shape.decimalCommas = scan.found();
            if (options.columnOfCell.empty())
                addClassColumns(table.shape.unclaimed, classes.found());
            return table;
        } catch (const csv::NeedMoreInput&) {
            goOnFrom(place, place.after(reader.boundary()), window, pieceBytes);
        }
    }
}

// Plans the rows of one batch; runs on a worker thread, reading only shared constant data.
void planBatch(const Table& table, Batch& batch) {
    const auto cellOf = [&](const csv::Record& record, Column c) -> std::string_view {
        return table.columns[c] ? record.cells[*table.columns[c]] : std::string_view();
    };
    // A cell decoded from Windows-1252 or written in full-width forms, with decimal commas read
    // as points, or a concentration in another unit, may be a changed copy.
    std::array<std::string, 5> decoded;
    std::array<std::string, 5> folded;
    std::array<std::string, 5> changed;
    std::string decodedClass;
    std::string converted;
    csv::Reader reader = csv::Reader::continuing(batch.text, batch.firstLine, table.body.lineEnds,
                                                 true, table.separator);
    csv::Record record;
    RowPlanner planner(table.seriesFactor, table.lineEnd, table.decimalComma ? ',' : '.',
                       table.encoding);
    PlanSummary& summary = batch.summary;
    summary = {};
    while (reader.next(record)) {
        const bool blank = blankRecord(record);
        // The structure check passed, so only a file changed since then lands here.
        if (record.cells.size() != table.cellCount && !blank) {
            throw PlanError(std::string(changedWhilePlanned) +
                            cellCountMessage(record.line, record.cells.size(), table.cellCount));
        }
        if (blank) {
            // Written with the header's count of cells, so that the output plans again as it is.
            if (record.cells.size() == table.cellCount) {
                appendCells(batch.out, record, table.separator, table.inputCells);
            } else {
                batch.out.append(table.inputCells - 1, table.separator);
            }
            planner.appendEmptyRow(batch.out, table.separator);
            ++summary.empty;
            continue;
        }
        appendCells(batch.out, record, table.separator, table.inputCells);
        const std::string_view classCell =
            decodedCell(cellOf(record, Class), table.encoding, decodedClass);
        const std::optional<OptionButton> option = optionOf(classCell);
        if (!option) {
            planner.appendUnknownClass(classCell, batch.out, table.separator);
            summary.addUnplanned(record.line, planner.reason());
            continue;
        }
        // The reasons quote a cell as decoded, the window is typed its full-width forms as ASCII.
        const auto decode = [&](Column c, std::size_t i) {
            return decodedCell(cellOf(record, c), table.encoding, decoded[i]);
        };
        const RowInputs written{*option,
                                decode(Slope, 0),
                                decode(Response, 1),
                                decode(Concentration, 2),
                                decode(MaxSignal, 3),
                                decode(TestedCapture, 4)};
        RowInputs typed{*option,
                        withAsciiForms(written.slope, folded[0]),
                        withAsciiForms(written.response, folded[1]),
                        withAsciiForms(written.concentration, folded[2]),
                        withAsciiForms(written.maxSignal, folded[3]),
                        withAsciiForms(written.testedCapture, folded[4])};
        if (table.decimalComma) {
            typed.slope = withDecimalPoint(typed.slope, changed[0]);
            typed.response = withDecimalPoint(typed.response, changed[1]);
            typed.concentration = withDecimalPoint(typed.concentration, changed[2]);
            typed.maxSignal = withDecimalPoint(typed.maxSignal, changed[3]);
            typed.testedCapture = withDecimalPoint(typed.testedCapture, changed[4]);
        }
        typed.concentration =
            movedDecimalPoint(typed.concentration, table.concentrationPlaces, converted);
        const std::string unread = unreadTextReason(written, table.commas, table.concentrationUnit);
        if (planner.appendResult(typed, written, unread, batch.out, table.separator)) {
            ++summary.planned;
        } else {
            summary.addUnplanned(record.line, planner.reason());
            if (planner.unreadText()) ++summary.unreadText;
        }
    }
}

// The bytes a batch's piece is read in: its rows' bytes and room for the record that crosses
// their end.
std::size_t batchPieceBytes(std::size_t batchBytes) {
    const std::size_t room = batchBytes / 4 + 4096;
    return batchBytes > std::numeric_limits<std::size_t>::max() - room
               ? std::numeric_limits<std::size_t>::max()
               : batchBytes + room;
}

// What a batch is expected to need: its piece, and an output of its cells and six more cells a
// row (three times the piece holds the shortest rows'). A longer output grows as it must.
BatchMemory batchMemory(std::size_t pieceBytes) {
    constexpr std::size_t most = 8 * 1024 * 1024;
    const std::size_t piece = std::min(pieceBytes, most);
    return {piece, std::min(3 * piece, most)};
}

}  // namespace

std::string_view MemoryInput::read(std::uint64_t offset, std::size_t count, std::string&) {
    if (offset >= text_.size()) return {};
    return text_.substr(static_cast<std::size_t>(offset), count);
}

PlanSummary planTable(TableInput& input, const PlanOptions& options, const OutputSink& write) {
    Table table;
    try {
        table = checkStructure(input, options);
    } catch (const csv::CsvError& error) {
        throw PlanError(lineMessage(error));
    }
    if (options.checked) options.checked(table.shape);
    write(table.header);

    const std::size_t batchRows = std::max<std::size_t>(options.batchRows, 1);
    const std::size_t batchBytes = std::max<std::size_t>(options.batchBytes, 1);
    const std::size_t pieceBytes = batchPieceBytes(batchBytes);
    Place place = table.body;
    // `place` moves only to a record boundary, so a cut that runs out of memory can be made
    // again from where it stands.
    const auto cut = [&](Batch& batch) {
        std::size_t cells = 0;
        csv::LineNumber line = 0;
        for (std::size_t window = pieceBytes;;) {
            const std::string_view piece = input.read(place.offset, window, batch.input);
            csv::Reader cutter = csv::Reader::continuing(piece, place.line, place.lineEnds,
                                                         piece.size() < window, table.separator);
            std::size_t rows = 0;
            try {
                while (rows < batchRows && cutter.position() < batchBytes &&
                       cutter.skip(cells, line)) {
                    ++rows;
                }
            } catch (const csv::NeedMoreInput&) {
                if (rows == 0) {
                    goOnFrom(place, place.after(cutter.boundary()), window, pieceBytes);
                    continue;
                }
            }
            if (rows == 0) return false;
            batch.text = piece.substr(0, cutter.boundary().position);
            batch.firstLine = place.line;
            place = place.after(cutter.boundary());
            return true;
        }
    };
    PlanSummary summary;
    const auto emit = [&](const Batch& batch) {
        write(batch.out);
        summary.append(batch.summary);
    };
    try {
        planInOrder(
            options.workers, cut, [&](Batch& batch) { planBatch(table, batch); }, emit,
            options.startThread, batchMemory(pieceBytes));
    } catch (const csv::CsvError& error) {
        throw PlanError(std::string(changedWhilePlanned) + lineMessage(error));
    }
    summary.classRead = table.columns[Class].has_value();
    return summary;
}

PlanSummary planTable(std::string_view input, const PlanOptions& options, const OutputSink& write) {
    MemoryInput memory(input);
    return planTable(memory, options, write);
}

PlanSummary planTable(std::string_view input, std::string& out) {
    return planTable(input, PlanOptions{}, [&](std::string_view piece) { out.append(piece); });
}

}  // namespace bindora::planner
