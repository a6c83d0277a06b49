// SPDX-License-Identifier: MIT
#include "tools/planner/planned_row.h"

#include "core/arithmetic_fault.h"
#include "core/calculate.h"
#include "core/memory_fields.h"

namespace bindora::planner {

namespace {

// Maps a calculation status to the word written in a check cell. An absent status gives an empty
// cell, so a check the run never set stays blank. The final return handles a value outside the
// three listed cases.
std::string_view checkText(const std::optional<Status>& status) {
    if (!status) return "";
    switch (*status) {
        case Status::InBand:
            return "ok";
        case Status::TooLow:
            return "low";
        case Status::TooHigh:
            return "high";
    }
    return "";
}

}  // namespace

// Loads the row's five texts into a fresh MemoryFields under the chosen option, then runs
// calculate. The three output cells are read back after the try block, so they hold whatever the
// fields contain after a normal end, a zero-input end or a fault.
RowResult planRow(const RowInputs& inputs) {
    MemoryFields fields;
    fields.select(inputs.option);
    fields.setText(TextBox::Text967, inputs.slope);
    fields.setText(TextBox::Text975, inputs.response);
    fields.setText(TextBox::Text966, inputs.concentration);
    fields.setText(TextBox::Text976, inputs.maxSignal);
    fields.setText(TextBox::Text957, inputs.testedCapture);

    RowResult result;
    calculationRun run;
    try {
        // A zero-input end sets only the error; both check cells stay empty.
        if (calculate(fields, run) == CalculationEnd::ZeroInput) {
            result.error = "zero-input";
        } else {
            result.maxConcCheck = checkText(run.analyteStatus);
            result.captureLevelCheck = checkText(run.ligandStatus);
        }
    } catch (const ArithmeticFault& fault) {
        // The working state is dropped with the fault, so no checks are reported.
        result.error = faultCode(fault.kind());
    }
    result.maxConc = fields.text(TextBox::Text956);
    result.captureLevel = fields.text(TextBox::Text965);
    result.advice = fields.caption();
    return result;
}

}  // namespace bindora::planner
