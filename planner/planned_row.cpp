// SPDX-License-Identifier: MIT
#include "planner/planned_row.h"

#include "core/arithmetic_fault.h"
#include "core/calculate.h"
#include "plan/judgement.h"
#include "planner/csv.h"
#include "planner/plan_columns.h"
#include "planner/row_reasons.h"
#include "planner/series_columns.h"

namespace bindora::planner {

namespace {

// The check cell: the judgement's code, empty where nothing was judged.
std::string_view checkText(const std::optional<Status>& status, bool weighed) {
    return plan::wordsOf(plan::judgementOf(status, weighed)).checkCode;
}

// How the click ended: the two checks, or the reason there are none, as a code and, for a
// zero input, in words.
struct Outcome {
    std::string_view maxConcCheck;
    std::string_view captureLevelCheck;
    std::string_view error;
    std::optional<FaultKind> fault;
};

Outcome click(MemoryFields& fields, const RowInputs& typed, const RowInputs& written,
              calculationRun& run, std::string& reason) {
    fields.select(typed.option);
    fields.setText(TextBox::Text967, typed.slope);
    fields.setText(TextBox::Text975, typed.response);
    fields.setText(TextBox::Text966, typed.concentration);
    fields.setText(TextBox::Text976, typed.maxSignal);
    fields.setText(TextBox::Text957, typed.testedCapture);

    Outcome outcome;
    reason.clear();
    try {
        if (calculate(fields, run) == CalculationEnd::ZeroInput) {
            outcome.error = zeroInputCode;
            reason = zeroInputReason(typed, written);
        } else {
            outcome.maxConcCheck = checkText(run.analyteStatus, run.concentrationRatio.has_value());
            outcome.captureLevelCheck = checkText(run.ligandStatus, run.captureRatio.has_value());
        }
    } catch (const ArithmeticFault& fault) {
        // The working state is dropped with the fault, so no checks are reported.
        outcome.error = faultCode(fault.kind());
        outcome.fault = fault.kind();
    }
    return outcome;
}

}  // namespace

RowResult planRow(const RowInputs& inputs) {
    MemoryFields fields;
    RowResult result;
    calculationRun run;
    const Outcome outcome = click(fields, inputs, inputs, run, result.reason);
    if (outcome.fault) result.reason = faultReason(*outcome.fault, run, inputs, inputs, fields);
    result.maxConc = fields.text(TextBox::Text956);
    result.captureLevel = fields.text(TextBox::Text965);
    result.maxConcCheck = outcome.maxConcCheck;
    result.captureLevelCheck = outcome.captureLevelCheck;
    result.advice = fields.caption();
    result.error = outcome.error;
    return result;
}

bool RowPlanner::appendResult(const RowInputs& typed, const RowInputs& written, std::string& out,
                              char separator) {
    return appendResult(typed, written, {}, out, separator);
}

bool RowPlanner::appendResult(const RowInputs& typed, const RowInputs& written,
                              std::string_view unread, std::string& out, char separator) {
    fields_.reopen();
    calculationRun run;
    const Outcome outcome = click(fields_, typed, written, run, reason_);
    unreadText_ = outcome.error.empty() && !unread.empty();
    if (unreadText_) {
        // Its results are of other numbers than the cells say.
        reason_ = unread;
        appendUnplanned(unreadTextCode, out, separator);
        return false;
    }
    for (std::string_view cell :
         {std::string_view(fields_.textOf(TextBox::Text956)),
          std::string_view(fields_.textOf(TextBox::Text965)), outcome.maxConcCheck,
          outcome.captureLevelCheck, std::string_view(fields_.caption()), outcome.error}) {
        out.push_back(separator);
        csv::appendCell(out, cell, separator);
    }
    // A fault's words are put together only after the cells before them are written. The
    // order matters to the tests' instrumented build alone: its address sanitizer takes back
    // the stack frames a fault skipped at the first call after it, and from deeper calls it
    // took back too few, which made every later row of a large table about ten times slower.
    if (outcome.fault) reason_ = faultReason(*outcome.fault, run, typed, written, fields_);
    out.push_back(separator);
    appendReason(out, separator);
    if (seriesFactor_) {
        // A fault may leave a suggestion written before it: a row in error has no series.
        if (outcome.error.empty()) {
            appendSeries(out, fields_.textOf(seriesBox), *seriesFactor_, separator, decimalMark_);
        } else {
            appendNoSeries(out, separator);
        }
    }
    out.append(lineEnd_);
    return outcome.error.empty();
}

void RowPlanner::appendUnknownClass(std::string_view classCell, std::string& out, char separator) {
    reason_ = unknownClassReason(classCell);
    unreadText_ = false;
    appendUnplanned(unknownClassCode, out, separator);
}

void RowPlanner::appendUnplanned(std::string_view code, std::string& out, char separator) {
    out.append(resultColumns.size() - 2, separator);
    out.push_back(separator);
    out.append(code);
    out.push_back(separator);
    appendReason(out, separator);
    if (seriesFactor_) appendNoSeries(out, separator);
    out.append(lineEnd_);
}

void RowPlanner::appendReason(std::string& out, char separator) const {
    if (encoding_ == TextEncoding::Windows1252) {
        csv::appendCell(out, toWindows1252(reason_), separator);
    } else {
        csv::appendCell(out, reason_, separator);
    }
}

void RowPlanner::appendEmptyRow(std::string& out, char separator) const {
    out.append(resultColumns.size(), separator);
    if (seriesFactor_) appendNoSeries(out, separator);
    out.append(lineEnd_);
}

}  // namespace bindora::planner
