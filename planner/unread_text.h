// SPDX-License-Identifier: MIT
#pragma once

// Number cells that go on after their number: "0.1 µM", "1,000", "12 RU/s", "5x". Typed into
// the window, the reading stops where the number does and the rest is dropped without a word;
// nobody types a table's cells in front of the user, so a table's row holding one is not
// planned, and its reason says what was not read and what to write instead.

#include <string>
#include <string_view>

#include "planner/planned_row.h"

namespace bindora::planner {

// How the user chose to read cells like "0,5" (digits, one comma, digits).
enum class CommaReading {
    Unchosen,      // nobody said: such a cell goes on after its number like any other
    DecimalComma,  // read as 0.5
    EndsNumber,    // the comma ends the number, as the window reads it
};

// The words of a row's number cells, as written, that go on after their number, or empty for
// none: 'slope "12 RU/s" goes on after its number: "RU/s" is not read; write the number alone
// (12), in RU/s'; for "1,000" the decimal point and the thousands separator are both offered.
// `concentrationUnit` is what the remedy says the concentration column is read in ("µM" for a
// column converted from µM). A cell like "0,5" is left to the reading the user chose, when one
// was chosen.
std::string unreadTextReason(const RowInputs& written, CommaReading commas,
                             std::string_view concentrationUnit);

}  // namespace bindora::planner
