// SPDX-License-Identifier: MIT
#pragma once

// The day's record as a table: the calculations kept during a day, written as a table the
// planner reads, with the results the planner writes for it. A lab opens it in a spreadsheet,
// adds rows and plans it again with bindora-batch or the page's table planner.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "plan/calculation.h"
#include "plan/plan_model.h"

namespace bindora::plan {

// One kept calculation: what was typed and chosen, and who and what it was for.
struct KeptCalculation {
    // The five input boxes' texts as typed, in the order of inputBoxes: slope, response,
    // concentration, expected max signal, tested capture level.
    std::array<std::string, inputBoxes.size()> inputs;
    std::string dissociationClass;  // the class's caption ("slow" ... "wink"); empty reads mild
    Record record;
};

// The kept calculation of a click recorded for `record`.
KeptCalculation keptCalculation(const Calculation& calculation, const Record& record);

// The columns after the planner's input columns, one per field of Record, in its order: the
// table's free text, each cell written as spreadsheetText (spreadsheet_text.h).
inline constexpr std::array<std::string_view, 5> dayRecordColumns{"analyte", "ligand", "run",
                                                                  "operator", "note"};

// The table in the planner's own format: a UTF-8 byte-order mark, a header of the columns the
// planner reads (class, slope, response, concentration, max_signal, tested_capture), the
// dayRecordColumns, then the result columns; one row per calculation, in order, with LF line
// ends. A who-and-what cell that starts like a formula has an apostrophe before it. The results are
// the planner's own for each row, so they are what bindora-batch writes for the same table, and
// planning the table again gives it back byte for byte.
std::string dayTable(std::span<const KeptCalculation> kept);

}  // namespace bindora::plan
