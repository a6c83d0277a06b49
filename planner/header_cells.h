// SPDX-License-Identifier: MIT
#pragma once

// One header cell as the planner reads it: its words, the unit it ends in, the column they name,
// and whether the header's last cells are the results of an earlier planning.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bindora::planner {

// A blank around and between a header's words: a space or a tab.
constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// How many of the header's last cells are the result columns of an earlier planning: 7 when
// it ends in resultColumns, 14 when it ends in them followed by seriesColumns (conc_1 to
// conc_6), otherwise 0; a table planned before the reason column was written ends in `error`
// instead, and its 6 (or 12) result cells are replaced all the same. Each cell must be the name
// exactly as the planner writes it (lower case, no blanks, nothing more) and the names must stand
// in the planner's order, so that a table planned before can be planned again while a lab's own
// column "capture level", or a stray "advice", is read as it always was. Those cells, and every
// row's cells under them, are not read: the output carries the cells before them and fresh result
// columns.
std::size_t earlierResultCells(const std::vector<std::string_view>& header);

// A cell without the spaces and tabs around it, as header words and class names are compared.
std::string_view trimBlanks(std::string_view cell);

// The column a header cell names, or -1. Case, blanks and underscores do not count, nor a
// trailing unit in parentheses or brackets: "Max_Signal", "max signal" and "MaxSignal (RU)"
// all name max_signal. The class has no unit, so a cell giving one ("Dissociation (1/s)")
// names no column.
int columnNamedBy(std::string_view cell);

// A header cell as its words are compared: without the blanks around it, a trailing unit,
// blanks and underscores, in lower case ("Max_Signal (RU)" is "maxsignal").
std::string comparableName(std::string_view cell);

// The unit a header cell ends in, in parentheses or brackets, without them ("RU/s" of
// "Slope (RU/s)"); nullopt for a cell without one.
std::optional<std::string_view> writtenUnit(std::string_view cell);

// Whether a unit as written is `unit`, spelt as labs spell it ("RU s-1" is RU/s); case, blanks
// and underscores do not count. An empty unit as written is no unit and agrees with any.
bool unitAgrees(std::string_view written, std::string_view unit);

// Whether a unit as written gives one: anything but blanks and underscores.
bool unitGiven(std::string_view written);

}  // namespace bindora::planner
