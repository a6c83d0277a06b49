// SPDX-License-Identifier: MIT
#include "planner/planned_row.h"

#include "core/arithmetic_fault.h"
#include "core/calculate.h"
#include "plan/judgement.h"
#include "planner/csv.h"
#include "planner/series_columns.h"

namespace bindora::planner {

namespace {

// The check cell: the judgement's code, empty where nothing was judged.
std::string_view checkText(const std::optional<Status>& status, bool weighed) {
    return plan::wordsOf(plan::judgementOf(status, weighed)).checkCode;
}

// How the click ended: the two checks, or the reason there are none.
struct Outcome {
    std::string_view maxConcCheck;
    std::string_view captureLevelCheck;
    std::string_view error;
};

Outcome click(MemoryFields& fields, const RowInputs& inputs) {
    fields.select(inputs.option);
    fields.setText(TextBox::Text967, inputs.slope);
    fields.setText(TextBox::Text975, inputs.response);
    fields.setText(TextBox::Text966, inputs.concentration);
    fields.setText(TextBox::Text976, inputs.maxSignal);
    fields.setText(TextBox::Text957, inputs.testedCapture);

    Outcome outcome;
    calculationRun run;
    try {
        if (calculate(fields, run) == CalculationEnd::ZeroInput) {
            outcome.error = "zero-input";
        } else {
            outcome.maxConcCheck = checkText(run.analyteStatus, run.concentrationRatio.has_value());
            outcome.captureLevelCheck = checkText(run.ligandStatus, run.captureRatio.has_value());
        }
    } catch (const ArithmeticFault& fault) {
        // The working state is dropped with the fault, so no checks are reported.
        outcome.error = faultCode(fault.kind());
    }
    return outcome;
}

}  // namespace

RowResult planRow(const RowInputs& inputs) {
    MemoryFields fields;
    const Outcome outcome = click(fields, inputs);
    RowResult result;
    result.maxConc = fields.text(TextBox::Text956);
    result.captureLevel = fields.text(TextBox::Text965);
    result.maxConcCheck = outcome.maxConcCheck;
    result.captureLevelCheck = outcome.captureLevelCheck;
    result.advice = fields.caption();
    result.error = outcome.error;
    return result;
}

void RowPlanner::appendResult(const RowInputs& inputs, std::string& out, char separator) {
    fields_.reopen();
    const Outcome outcome = click(fields_, inputs);
    for (std::string_view cell :
         {std::string_view(fields_.textOf(TextBox::Text956)),
          std::string_view(fields_.textOf(TextBox::Text965)), outcome.maxConcCheck,
          outcome.captureLevelCheck, std::string_view(fields_.caption()), outcome.error}) {
        out.push_back(separator);
        csv::appendCell(out, cell, separator);
    }
    if (seriesFactor_) {
        // A fault may leave a suggestion written before it: a row in error has no series.
        if (outcome.error.empty()) {
            appendSeries(out, fields_.textOf(seriesBox), *seriesFactor_, separator);
        } else {
            appendNoSeries(out, separator);
        }
    }
    out.push_back('\n');
}

void RowPlanner::appendUnknownClass(std::string& out, char separator) const {
    out.append(6, separator);
    out.append("unknown-class");
    if (seriesFactor_) appendNoSeries(out, separator);
    out.push_back('\n');
}

}  // namespace bindora::planner
