// SPDX-License-Identifier: MIT
#include "tools/planner/planner.h"

#include <array>
#include <optional>
#include <vector>

#include "core/dissociation_class.h"
#include "tools/planner/csv.h"
#include "tools/planner/planned_row.h"

namespace bindora::planner {

namespace {

// Each Column value indexes both columnSpecs and ColumnMap, so this order must match the rows of
// columnSpecs; ColumnCount sizes both arrays.
enum Column { Class, Slope, Response, Concentration, MaxSignal, TestedCapture, ColumnCount };

struct ColumnSpec {
    std::string_view name;
    bool required;
};

// Only slope, response and concentration are required. An optional column missing from the header
// reads as an empty cell in every row.
constexpr std::array<ColumnSpec, ColumnCount> columnSpecs{{
    {"class", false},
    {"slope", true},
    {"response", true},
    {"concentration", true},
    {"max_signal", false},
    {"tested_capture", false},
}};

// Appended after the input columns in this order; appendResult must write its cells in the same
// order.
constexpr std::array<std::string_view, 6> resultColumns{
    "max_conc", "capture_level", "max_conc_check", "capture_level_check", "advice", "error"};

// Strips spaces and tabs from both ends, for example "  slope\t" becomes "slope". An empty or
// all-blank cell gives an empty view.
std::string_view trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Case folding covers only A to Z, each lowered by adding 32; every other byte must match exactly.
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

// Each header cell is compared with every spec not yet mapped, so one cell can never displace an
// earlier match. Every missing required column is reported in a single PlanError, for example
// "slope, concentration".
ColumnMap mapColumns(const std::vector<std::string>& header) {
    ColumnMap map;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trimBlanks(header[i]);
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            if (!map[c] && equalsIgnoringCase(name, columnSpecs[c].name)) map[c] = i;
        }
    }
    std::string missing;
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        if (columnSpecs[c].required && !map[c]) {
            missing += missing.empty() ? "" : ", ";
            missing += columnSpecs[c].name;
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

// Writes the cells comma-separated with no newline; appendResult continues the same line and ends
// it.
void appendRow(std::string& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out.push_back(',');
        csv::appendCell(out, cells[i]);
    }
}

// A comma goes before every result cell, because these cells continue the input row written by
// appendRow.
void appendResult(std::string& out, const RowResult& result) {
    for (std::string_view cell :
         {std::string_view(result.maxConc), std::string_view(result.captureLevel),
          result.maxConcCheck, result.captureLevelCheck, std::string_view(result.advice),
          result.error}) {
        out.push_back(',');
        csv::appendCell(out, cell);
    }
    out.push_back('\n');
}

// Indexing cells by the mapped position relies on planTable having checked that the row has as
// many cells as the header. An unknown class returns only an error, and planRow is never called.
RowResult planCells(const std::vector<std::string>& cells, const ColumnMap& map) {
    const auto cell = [&](Column c) -> std::string_view {
        return map[c] ? std::string_view(cells[*map[c]]) : std::string_view();
    };
    const std::optional<OptionButton> option = optionOf(cell(Class));
    if (!option) {
        RowResult unknown;
        unknown.error = "unknown-class";
        return unknown;
    }
    return planRow({*option, cell(Slope), cell(Response), cell(Concentration), cell(MaxSignal),
                    cell(TestedCapture)});
}

}  // namespace

// Writes the header extended with the result names, then each data row followed by its results.
// Rows are processed one at a time, in input order.
void planTable(std::string_view input, std::string& out) {
    try {
        csv::Reader reader(input);
        std::vector<std::string> header;
        std::size_t line = 0;
        // Input with no record at all becomes an empty header, which mapColumns then rejects
        // because it lacks the required columns.
        if (!reader.next(header, line)) header.clear();
        const ColumnMap map = mapColumns(header);

        appendRow(out, header);
        for (std::string_view name : resultColumns) {
            out.push_back(',');
            out.append(name);
        }
        out.push_back('\n');

        std::vector<std::string> cells;
        while (reader.next(cells, line)) {
            if (cells.size() != header.size()) {
                throw PlanError("line " + std::to_string(line) + ": " +
                                std::to_string(cells.size()) + " cells where the header has " +
                                std::to_string(header.size()));
            }
            appendRow(out, cells);
            appendResult(out, planCells(cells, map));
        }
    } catch (const csv::CsvError& error) {
        // CSV errors are rethrown as PlanError carrying the reader's line number, so callers catch
        // a single exception type. PlanErrors thrown inside the try block pass through this
        // handler unchanged.
        throw PlanError("line " + std::to_string(error.line()) + ": " + error.what());
    }
}

}  // namespace bindora::planner
