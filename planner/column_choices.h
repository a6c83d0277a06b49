// SPDX-License-Identifier: MIT
#pragma once

// What a column choice names: a column and the unit its cells are read in. A header's unit
// picks the entry, the user may pick another, and a column is only ever read in the unit of its
// entry. A unit the planner cannot read exactly by moving the decimal point is no entry.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "planner/plan_columns.h"

namespace bindora::planner {

// A header cell the planner does not read: its entry in a column choice, and the choice's words
// in the page's lists and in the messages that ask for it.
inline constexpr int notRead = -1;
inline constexpr std::string_view notReadWords = "kept, not read";

struct ColumnChoice {
    int column;             // index into planColumns()
    std::string_view unit;  // as the choice names it; empty for the class
    int places;             // how far a cell's decimal point moves to read it in the box's unit
};

// The entries a column choice is an index into: first each column in its box's own unit, in
// column order (so a column's index is also its entry's), then the concentration in each other
// unit of concentrationUnits, by the unit's first spelling.
std::span<const ColumnChoice> columnChoices();

// Whether `choice` is an index into columnChoices().
bool isColumnChoice(int choice);

// A column as the page's column choices offer it: its heading (columnHeading), and for the
// class what a row without one is read as, "class (optional, mild when absent)".
std::string choiceHeading(const PlanColumn& column);

// The entry as the page's column lists and the messages name it: "concentration (µM)"; for the
// column's own unit its choiceHeading ("class (optional, mild when absent)").
std::string choiceWords(int choice);

// The entry of `column` whose unit a header writes as `written` (compared as units are, see
// unitAgrees and concentrationPlaces); a unit left empty is the box's own. Nothing for a unit
// the column cannot be read in.
std::optional<int> choiceOfUnit(int column, std::string_view written);

// The unit a header cell gives for `column`: at its end in parentheses or brackets, or else its
// last word when that is a unit the column can be read in ("Conc uM"); empty for none.
std::string_view headerUnit(std::string_view cell, int column);

// The units `column` can be chosen in, as messages list them, from the smallest: "RU/s";
// "pM, nM, µM, mM or M".
std::string choosableUnitsText(int column);

}  // namespace bindora::planner

namespace bindora::planner {

// A column named by its header cell, as bindora-batch's --column gives it: ROLE=HEADER, where
// HEADER is the cell's text or its 1-based position, with ":UNIT" after it for a cell that
// gives no unit.
struct NamedColumn {
    int column;          // index into planColumns()
    std::string header;  // HEADER as given, a unit included
};

// Reads ROLE=HEADER; nothing, and `error` saying why, for text without "=", a ROLE that is no
// column's name, an empty HEADER, or a unit the column cannot be read in.
std::optional<NamedColumn> readNamedColumn(std::string_view text, std::string& error);

// The column choice for a table whose header is `header` (see ShapeOptions::columnOfCell):
// each named cell's column in the unit named or, without one, the unit its header cell gives;
// every other cell as its words name it, unless a named cell is that column. HEADER is the
// cell's text first (blanks around it do not count), then, split at its last colon, a cell's
// text and a unit, then a position. Empty, and `error` saying why, when a HEADER is no cell or
// two name one cell. A unit that cannot be read is the planner's to refuse.
std::vector<int> choiceOfNamedColumns(const std::vector<std::string_view>& header,
                                      const std::vector<NamedColumn>& named, std::string& error);

}  // namespace bindora::planner
