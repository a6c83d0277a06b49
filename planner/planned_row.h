// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/fields.h"
#include "core/memory_fields.h"
#include "plan/series.h"

namespace bindora::planner {

// The texts a row puts into a freshly opened window; absent columns leave a box empty.
struct RowInputs {
    OptionButton option = OptionButton::Option2;  // "mild", the window's start choice
    std::string_view slope, response, concentration, maxSignal, testedCapture;
};

// What the window shows after one click of "Calculate".
struct RowResult {
    std::string maxConc;
    std::string captureLevel;
    std::string_view maxConcCheck;
    std::string_view captureLevelCheck;
    std::string advice;
    std::string_view error;
    std::string reason;  // the error in words (row_reasons.h), empty without one
};

// Opens a fresh window with the row's texts and class, clicks "Calculate" once.
RowResult planRow(const RowInputs& inputs);

// Plans row after row on one in-memory window, reopened fresh for every row, and writes each
// result straight into the output table.
class RowPlanner {
  public:
    // With a factor, each row also gets the serial dilution of its max_conc (series_columns.h),
    // written with `decimalMark`. Each row ends in `lineEnd`.
    explicit RowPlanner(std::optional<plan::Dilution> seriesFactor = std::nullopt,
                        std::string_view lineEnd = "\n", char decimalMark = '.')
        : seriesFactor_(std::move(seriesFactor)), lineEnd_(lineEnd), decimalMark_(decimalMark) {}

    // Appends ",max_conc,capture_level,max_conc_check,capture_level_check,advice,error,reason"
    // (with `separator` for the comma), the series cells when there is a factor, and the line
    // end. `written` holds the row's cells as the table writes them, which the reason quotes,
    // when they differ from the texts typed (a decimal comma, a unit converted). Returns whether
    // the row was planned; reason() then says why not.
    bool appendResult(const RowInputs& typed, const RowInputs& written, std::string& out,
                      char separator = ',');
    bool appendResult(const RowInputs& inputs, std::string& out, char separator = ',') {
        return appendResult(inputs, inputs, out, separator);
    }
    // The same cells for a row whose class cell names no class.
    void appendUnknownClass(std::string_view classCell, std::string& out, char separator = ',');
    // Empty result cells for a row whose every cell is empty: it is kept, but not planned.
    void appendEmptyRow(std::string& out, char separator = ',') const;

    // Why the row last appended was not planned.
    const std::string& reason() const { return reason_; }

  private:
    MemoryFields fields_;
    std::optional<plan::Dilution> seriesFactor_;
    std::string_view lineEnd_;
    char decimalMark_;
    std::string reason_;
};

}  // namespace bindora::planner
