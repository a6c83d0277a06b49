// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/fields.h"
#include "core/memory_fields.h"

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
};

// Opens a fresh window with the row's texts and class, clicks "Calculate" once.
RowResult planRow(const RowInputs& inputs);

// Plans row after row on one in-memory window, reopened fresh for every row, and writes each
// result straight into the output table.
class RowPlanner {
  public:
    // With a factor, each row also gets the serial dilution of its max_conc (series_columns.h).
    explicit RowPlanner(std::optional<double> seriesFactor = std::nullopt)
        : seriesFactor_(seriesFactor) {}

    // Appends ",max_conc,capture_level,max_conc_check,capture_level_check,advice,error" (with
    // `separator` for the comma), the series cells when there is a factor, and the line end.
    void appendResult(const RowInputs& inputs, std::string& out, char separator = ',');
    // The same cells for a row whose class names no option.
    void appendUnknownClass(std::string& out, char separator = ',') const;

  private:
    MemoryFields fields_;
    std::optional<double> seriesFactor_;
};

}  // namespace bindora::planner
