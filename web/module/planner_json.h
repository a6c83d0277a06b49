// SPDX-License-Identifier: MIT
#pragma once

// What the planner makes of a table, and its own tables (columns, choices, result columns), as
// the page's table planner reads them: JSON (bindings.js lists the fields).

#include <string>

#include "planner/plan_summary.h"
#include "planner/table_description.h"
#include "planner/table_shape.h"

namespace bindora::web {

// The table's shape and the first choice: its status is planned when the header makes a table
// that can be planned, refused when it does not (the message says why).
std::string describedJson(const bindora::planner::TableDescription& described);

// What the column matching draws of a described table: each header cell's name, the choice first
// offered, the choice of no column with its words, the note on decimal commas, the header cells
// that look like an input no column claims with their note, and the note on the encoding.
std::string matchingJson(const bindora::planner::TableDescription& described);

// A table's first records as cells, how many it holds, and where reading stopped.
std::string tableCellsJson(const bindora::planner::TableCells& cells);

// The planner's columns, their units and the header words that name them.
std::string planColumnsJson();

// The column choices as the page's "Read as" lists offer them: each column's entries together,
// in column order, each with its index (the number a column choice holds), column and words.
std::string columnChoicesJson();

// The columns a planned row ends in (and the series' with `series`, and the result they
// dilute), the suggestions' and their checks' places, and what each check code judged.
std::string resultColumnsJson(bool series);

// What planning came to: the rows planned, not planned and empty, and the planner's words for
// them (planner::summaryText), the records the planned table holds (the header and every row,
// each written once), and the number of the planned table kept (0 for none).
std::string summaryJson(const bindora::planner::PlanSummary& summary, int kept);

}  // namespace bindora::web
