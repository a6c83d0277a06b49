// SPDX-License-Identifier: MIT
#pragma once

// Why a row was not planned, in words beside its error code: which cell and why, and where it
// helps what to do. A quoted cell goes through printable(), so that a row cannot forge words of
// its own in a message.

#include <string>
#include <string_view>

#include "core/arithmetic_fault.h"
#include "core/calculation_run.h"
#include "core/memory_fields.h"
#include "planner/row_inputs.h"

namespace bindora::planner {

// class "medium" is not slow, mild, fast or wink
std::string unknownClassReason(std::string_view classCell);

// Each required input that reads as 0, in the order the calculation reads them, as the window
// reads it: "response is empty", "slope "n.d." is not a number" (a text that does not start
// with a number), "slope "0,5" reads as 0: a point is the decimal mark (0.5)", "concentration
// "0" is 0" (also "0,0", which is 0 with either decimal mark). `typed` holds the texts typed into
// the window, `written` the cells as the table writes them (with a decimal comma or in µM), which
// the words quote.
std::string zeroInputReason(const RowInputs& typed, const RowInputs& written);

// What an arithmetic fault met in the row: the input beyond the double range that the
// calculation read last, or the step of the class's model that divided by 0 or went beyond the
// range (`run` and `fields` as the fault left them). An input the calculation never read is not
// named, whatever it holds: mending it would change nothing.
std::string faultReason(FaultKind kind, const calculationRun& run, const RowInputs& typed,
                        const RowInputs& written, const MemoryFields& fields);

}  // namespace bindora::planner
