// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/fields.h"
#include "core/memory_fields.h"
#include "plan/series.h"
#include "planner/row_inputs.h"
#include "planner/text_encoding.h"

namespace bindora::planner {

// The error codes of rows the calculation did not fault on (a fault's code is faultCode's).
inline constexpr std::string_view zeroInputCode = "zero-input";
inline constexpr std::string_view unknownClassCode = "unknown-class";
inline constexpr std::string_view unreadTextCode = "unread-text";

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
    // written with `decimalMark`. Each row ends in `lineEnd`. The reason is written in the
    // table's encoding, so that the output is in one encoding: a Windows-1252 table's stays
    // Windows-1252.
    explicit RowPlanner(std::optional<plan::Dilution> seriesFactor = std::nullopt,
                        std::string_view lineEnd = "\n", char decimalMark = '.',
                        TextEncoding encoding = TextEncoding::Utf8)
        : seriesFactor_(std::move(seriesFactor)),
          lineEnd_(lineEnd),
          decimalMark_(decimalMark),
          encoding_(encoding) {}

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
    // The same for a row whose number cells go on after their number, `unread` saying which
    // (unread_text.h; empty for none): a row the calculation ends in an error keeps that error,
    // any other is not planned, its code unread-text and `unread` its reason.
    bool appendResult(const RowInputs& typed, const RowInputs& written, std::string_view unread,
                      std::string& out, char separator);
    // The same cells for a row whose class cell names no class.
    void appendUnknownClass(std::string_view classCell, std::string& out, char separator = ',');
    // Empty result cells for a row whose every cell is empty: it is kept, but not planned.
    void appendEmptyRow(std::string& out, char separator = ',') const;

    // Why the row last appended was not planned.
    const std::string& reason() const { return reason_; }
    // Whether the row last appended was not planned for text after a number.
    bool unreadText() const { return unreadText_; }

  private:
    // The cells of a row not planned, from the code on.
    void appendUnplanned(std::string_view code, std::string& out, char separator);
    void appendReason(std::string& out, char separator) const;

    MemoryFields fields_;
    std::optional<plan::Dilution> seriesFactor_;
    std::string_view lineEnd_;
    char decimalMark_;
    TextEncoding encoding_;
    std::string reason_;
    bool unreadText_ = false;
};

}  // namespace bindora::planner
