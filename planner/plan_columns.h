// SPDX-License-Identifier: MIT
#pragma once

// The columns of a planned table: the inputs the planner reads, with their units and the words
// labs write in their headers, and the results it writes after them.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/fields.h"

namespace bindora::planner {

// The columns the planner reads; a column's index is its place in planColumns().
enum Column { Class, Slope, Response, Concentration, MaxSignal, TestedCapture, ColumnCount };

struct PlanColumn {
    std::string_view name;     // as messages write it: class, slope, ... tested_capture
    bool required;             // a table without it cannot be planned
    bool number;               // read as a number by the window (all but class)
    std::string_view unit;     // RU/s, RU, nM; empty for class
    std::string_view meaning;  // what the window calls the box
    std::span<const std::string_view> words;  // the header words that name it, `name` first
    // Its cells in the two rows of the page's template table: one row the window finds in
    // band, one it flags on both checks.
    std::array<std::string_view, 2> examples;
};

// The one table of columns and their words: the planner, --help and the page all read it.
const std::array<PlanColumn, ColumnCount>& planColumns();

// The column's name with its unit in parentheses, as a header cell the planner reads as it:
// "slope (RU/s)", "class". The page's template table and its column choices write it.
std::string columnHeading(const PlanColumn& column);

// "slow, mild, fast or wink", from the classes themselves.
std::string classesText();

// The columns the planner writes after a row's input cells, in this order. `error` is a code for
// programs, `reason` the same in words for people (row_reasons.h); both are empty on a planned
// row.
inline constexpr std::array<std::string_view, 7> resultColumns{
    "max_conc", "capture_level", "max_conc_check", "capture_level_check",
    "advice",   "error",         "reason"};

// The window's two suggestions among the result columns: the output box each is read from, its
// cell and the cell of its check (indices into resultColumns). The check holds the
// judgement's check code (plan/judgement.h): what the page colours the suggestion by.
struct SuggestionColumn {
    TextBox box;
    std::size_t cell;
    std::size_t check;
};
inline constexpr std::array<SuggestionColumn, 2> suggestionColumns{{
    {TextBox::Text956, 0, 2},
    {TextBox::Text965, 1, 3},
}};

namespace detail {
// Each suggestion's check is named after it: "max_conc" and "max_conc_check".
constexpr bool checksNamedAfterTheirSuggestions() {
    for (const SuggestionColumn& s : suggestionColumns) {
        if (s.cell >= resultColumns.size() || s.check >= resultColumns.size()) return false;
        const std::string_view cell = resultColumns[s.cell];
        const std::string_view check = resultColumns[s.check];
        if (check.substr(0, cell.size()) != cell || check.substr(cell.size()) != "_check")
            return false;
    }
    return true;
}
static_assert(checksNamedAfterTheirSuggestions());
}  // namespace detail

}  // namespace bindora::planner
