// SPDX-License-Identifier: MIT
#include "planner/row_reasons.h"

#include <array>
#include <vector>

#include "core/dissociation_class.h"
#include "core/number_text.h"
#include "plan/series.h"
#include "planner/concentration_units.h"
#include "planner/header_cells.h"
#include "planner/plan_columns.h"
#include "planner/printable.h"

namespace bindora::planner {

namespace {

// One number input of a row: its column, the text typed into the window and the cell written.
struct Input {
    Column column;
    TextBox box;
    std::string_view typed;
    std::string_view written;
};

std::array<Input, 5> inputsOf(const RowInputs& typed, const RowInputs& written) {
    return {{
        {Slope, TextBox::Text967, typed.slope, written.slope},
        {Response, TextBox::Text975, typed.response, written.response},
        {Concentration, TextBox::Text966, typed.concentration, written.concentration},
        {MaxSignal, TextBox::Text976, typed.maxSignal, written.maxSignal},
        {TestedCapture, TextBox::Text957, typed.testedCapture, written.testedCapture},
    }};
}

// Whether a cell with a comma is 0 in the other reading too, its first comma a decimal mark:
// then the comma is not why it is 0.
bool zeroWithADecimalComma(std::string_view cell) {
    std::string meant(trimBlanks(cell));
    const auto comma = meant.find(',');
    if (comma != std::string::npos) meant[comma] = '.';
    const std::optional<double> read = fieldNumberInRange(meant);
    return read && *read == 0;
}

std::string nameOf(Column column) {
    return std::string(planColumns()[column].name);
}

std::string quoted(std::string_view cell) {
    return "\"" + printable(trimBlanks(cell)) + "\"";
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

bool onlyBlanks(std::string_view text) {
    return text.find_first_not_of(" \t\n") == std::string_view::npos;
}

// The typed text's number, or nothing when the window cannot read it (beyond the range).
std::optional<double> numberOf(std::string_view typed) {
    return fieldNumberInRange(typed);
}

std::string classNamed(OptionButton option) {
    for (const DissociationClass& cls : dissociationClasses) {
        if (cls.option == option) return "\"" + std::string(cls.caption) + "\"";
    }
    return {};
}

constexpr std::string_view checkSlopeAndResponse = "; check slope and response";

}  // namespace

std::string unknownClassReason(std::string_view classCell) {
    return nameOf(Class) + " " + quoted(classCell) + " is not " + classesText();
}

std::string zeroInputReason(const RowInputs& typed, const RowInputs& written) {
    std::vector<std::string> reasons;
    for (const Input& input : inputsOf(typed, written)) {
        if (!planColumns()[input.column].required) continue;
        const std::optional<double> read = numberOf(input.typed);
        if (!read || *read != 0) continue;
        const std::string name = nameOf(input.column);
        if (onlyBlanks(input.typed)) {
            reasons.push_back(name + " is empty");
        } else if (!startsWithNumber(input.typed)) {
            reasons.push_back(name + " " + quoted(input.written) + " is not a number");
        } else if (input.written.find(',') != std::string_view::npos &&
                   !zeroWithADecimalComma(input.written)) {
            // The window's comma ends the number: "0,5" is 0, and the table likely meant 0.5.
            reasons.push_back(name + " " + quoted(input.written) + " reads as 0: " +
                              printable(plan::decimalMarkHint(trimBlanks(input.written))));
        } else {
            reasons.push_back(name + " " + quoted(input.written) + " is 0");
        }
    }
    return joined(reasons);
}

namespace {

// The words of an overflow: the input beyond the double range whose reading faulted, else a step
// of the calculation.
std::string overflowReason(const RowInputs& typed, const RowInputs& written,
                           const MemoryFields& fields) {
    std::string text;
    for (const Input& input : inputsOf(typed, written)) {
        if (!fields.wasRead(input.box) || numberOf(input.typed)) continue;
        if (!text.empty()) text += "; ";
        text += nameOf(input.column);
        text += ' ';
        text += quoted(input.written);
        text += " is beyond the double range (about 1.8E+308)";
        // A concentration in µM may pass the range only once it is read in nM.
        if (numberOf(input.written)) {
            text += " once read in ";
            text += planColumns()[input.column].unit;
        }
    }
    if (!text.empty()) return text;
    // C * 32, a power or a product of the model: extreme numbers anywhere in the row.
    return "a step of the calculation went beyond the double range (about 1.8E+308); "
           "check the row's numbers for extreme values";
}

// "division by 0: <what> of class "slow" is ... ; check slope and response"
std::string dividedByZero(std::string_view what, OptionButton option, std::string_view is) {
    std::string text(what);
    text += classNamed(option);
    text += is;
    text += checkSlopeAndResponse;
    return text;
}

}  // namespace

std::string faultReason(FaultKind kind, const calculationRun& run, const RowInputs& typed,
                        const RowInputs& written, const MemoryFields& fields) {
    switch (kind) {
        case FaultKind::Overflow:
            return overflowReason(typed, written, fields);
        case FaultKind::DivisionByZero:
            if (run.suggestionFactor && *run.suggestionFactor == 0) {
                return dividedByZero("division by 0: the suggestion factor of class ", typed.option,
                                     " is exactly 0 for this slope and response");
            }
            return dividedByZero("division by 0: the response times the response scale of class ",
                                 typed.option, " is 0 for this slope and response");
        case FaultKind::InvalidOperation:
            break;
    }
    // q = E / (R f) is the one step that can meet 0 / 0: no max signal over a zero divisor.
    return dividedByZero("0 divided by 0: " + nameOf(MaxSignal) +
                             " reads as 0 and the response times the response scale of class ",
                         typed.option, " is 0 for this slope and response");
}

}  // namespace bindora::planner
