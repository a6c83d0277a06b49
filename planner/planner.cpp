// SPDX-License-Identifier: MIT
#include "planner/planner.h"

#include <array>
#include <optional>
#include <vector>

#include "core/dissociation_class.h"
#include "planner/csv.h"
#include "planner/ordered_batches.h"
#include "planner/planned_row.h"

namespace bindora::planner {

namespace {

enum Column { Class, Slope, Response, Concentration, MaxSignal, TestedCapture, ColumnCount };

struct ColumnRow {
    std::string_view name;
    bool required;
};

constexpr std::array<ColumnRow, ColumnCount> columnRows{{
    {"class", false},
    {"slope", true},
    {"response", true},
    {"concentration", true},
    {"max_signal", false},
    {"tested_capture", false},
}};

constexpr std::array<std::string_view, 6> resultColumns{
    "max_conc", "capture_level", "max_conc_check", "capture_level_check", "advice", "error"};

// The structure check gives back the pages it has read in steps of this many bytes.
constexpr std::size_t releaseStep = 4 * 1024 * 1024;

std::string_view trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Index of each recognised column in the header; the first of two equal names wins.
using ColumnMap = std::array<std::optional<std::size_t>, ColumnCount>;

ColumnMap mapColumns(const std::vector<std::string_view>& header) {
    ColumnMap map;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trimBlanks(header[i]);
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            if (!map[c] && equalsIgnoringCase(name, columnRows[c].name)) map[c] = i;
        }
    }
    std::string missing;
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        if (columnRows[c].required && !map[c]) {
            missing += missing.empty() ? "" : ", ";
            missing += columnRows[c].name;
        }
    }
    if (!missing.empty()) throw PlanError("the header has no required column " + missing);
    return map;
}

// An empty class cell means the window's start choice; an unknown class gives no option.
std::optional<OptionButton> optionOf(std::string_view cell) {
    const std::string_view name = trimBlanks(cell);
    if (name.empty()) return OptionButton::Option2;
    for (const DissociationClass& cls : dissociationClasses) {
        if (equalsIgnoringCase(name, cls.caption)) return cls.option;
    }
    return std::nullopt;
}

void appendCells(std::string& out, const csv::Record& record) {
    if (record.plain) {
        out.append(record.raw);
        return;
    }
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
        if (i > 0) out.push_back(',');
        csv::appendCell(out, record.cells[i]);
    }
}

std::string cellCountMessage(std::size_t line, std::size_t cells, std::size_t headerCells) {
    return "line " + std::to_string(line) + ": " + std::to_string(cells) +
           " cells where the header has " + std::to_string(headerCells);
}

// What the structure check learns about a table that can be planned.
struct Table {
    ColumnMap columns;
    std::size_t cellCount = 0;
    std::string header;         // the output table's header line
    std::size_t bodyStart = 0;  // offset of the first byte after the header record
    std::size_t bodyLine = 0;   // and its physical line
};

// Reads the whole input once for its structure without planning anything.
Table checkStructure(std::string_view input, const InputRelease& release) {
    Table table;
    csv::Reader reader(input);
    csv::Record header;
    if (!reader.next(header)) header.cells.clear();
    table.columns = mapColumns(header.cells);
    table.cellCount = header.cells.size();
    appendCells(table.header, header);
    for (std::string_view name : resultColumns) {
        table.header.push_back(',');
        table.header.append(name);
    }
    table.header.push_back('\n');
    table.bodyStart = reader.position();
    table.bodyLine = reader.line();

    std::size_t released = 0;
    std::size_t cells = 0;
    std::size_t line = 0;
    while (reader.skip(cells, line)) {
        if (cells != table.cellCount) {
            throw PlanError(cellCountMessage(line, cells, table.cellCount));
        }
        if (release && reader.position() - released >= releaseStep) {
            release(released, reader.position());
            released = reader.position();
        }
    }
    if (release) release(released, input.size());
    return table;
}

// Plans the rows of one batch; runs on a worker thread, reading only shared constant data.
void planBatch(const Table& table, Batch& batch) {
    const auto cellOf = [&](const csv::Record& record, Column c) -> std::string_view {
        return table.columns[c] ? record.cells[*table.columns[c]] : std::string_view();
    };
    csv::Reader reader = csv::Reader::continuing(batch.text, batch.firstLine);
    csv::Record record;
    RowPlanner planner;
    while (reader.next(record)) {
        // The structure check passed, so only a file changed since then lands here.
        if (record.cells.size() != table.cellCount) {
            throw PlanError(cellCountMessage(record.line, record.cells.size(), table.cellCount) +
                            " (the input changed while it was read)");
        }
        appendCells(batch.out, record);
        const std::optional<OptionButton> option = optionOf(cellOf(record, Class));
        if (!option) {
            RowPlanner::appendUnknownClass(batch.out);
            continue;
        }
        planner.appendResult({*option, cellOf(record, Slope), cellOf(record, Response),
                              cellOf(record, Concentration), cellOf(record, MaxSignal),
                              cellOf(record, TestedCapture)},
                             batch.out);
    }
}

}  // namespace

void planTable(std::string_view input, const PlanOptions& options, const OutputSink& write,
               const InputRelease& release) {
    try {
        const Table table = checkStructure(input, release);
        write(table.header);

        csv::Reader cutter = csv::Reader::continuing(input.substr(table.bodyStart), table.bodyLine);
        const auto cut = [&](Batch& batch) {
            const std::size_t start = cutter.position();
            const std::size_t firstLine = cutter.line();
            std::size_t rows = 0;
            std::size_t cells = 0;
            std::size_t line = 0;
            while (rows < options.batchRows && cutter.position() - start < options.batchBytes &&
                   cutter.skip(cells, line)) {
                ++rows;
            }
            if (rows == 0) return false;
            batch.text = input.substr(table.bodyStart + start, cutter.position() - start);
            batch.firstLine = firstLine;
            batch.end = table.bodyStart + cutter.position();
            return true;
        };
        std::size_t released = 0;
        const auto emit = [&](const Batch& batch) {
            write(batch.out);
            if (release) {
                release(released, batch.end);
                released = batch.end;
            }
        };
        planInOrder(
            options.workers, cut, [&](Batch& batch) { planBatch(table, batch); }, emit);
    } catch (const csv::CsvError& error) {
        throw PlanError("line " + std::to_string(error.line()) + ": " + error.what());
    }
}

void planTable(std::string_view input, std::string& out) {
    planTable(input, PlanOptions{}, [&](std::string_view piece) { out.append(piece); });
}

}  // namespace bindora::planner
