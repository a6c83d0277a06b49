// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/arithmetic_fault.h"
#include "core/calculation_run.h"
#include "core/fields.h"

namespace bindora::plan {

// How a click of "Calculate" ended.
enum class End { Completed, ZeroInput, Fault };

// How the calculation's own reading took one input box.
enum class Reading {
    Number,    // a nonzero number
    Comma,     // the text holds a comma; `read` is what it was read as
    Empty,     // nothing but blanks
    Zero,      // a number that is 0
    Text,      // no digit at all: no number
    Overflow,  // beyond the double range
};

struct InputReading {
    TextBox box;
    std::string text;
    Reading kind = Reading::Empty;
    std::optional<double> read;  // unset on overflow
    // What follows the number read, from its first character that is not a blank: the window
    // ignores it. Only where a number was read (a number, a comma or 0); empty elsewhere.
    std::string rest;
};

// The five input boxes in the window's order: slope, response, concentration (required),
// expected max signal and tested capture level.
inline constexpr std::array<TextBox, 5> inputBoxes{
    TextBox::Text967, TextBox::Text975, TextBox::Text966, TextBox::Text976, TextBox::Text957};
inline constexpr std::size_t requiredInputs = 3;

// One click as it left the window: what it read, what the assessment weighed (the run), and
// what the two result boxes show. Recorded right after the click, so that the plan says only
// what this calculation decided, whatever colours earlier clicks left.
struct Calculation {
    End end = End::Completed;
    std::array<InputReading, 5> inputs;
    std::string_view dissociationClass;  // the selected class's caption, or empty
    calculationRun run;
    std::string maxConc;       // Text956 as shown
    std::string captureLevel;  // Text965 as shown
};

Calculation recordCalculation(const Fields& fields, const calculationRun& run, End end);

// One click of "Calculate" on the fields, recorded. An arithmetic fault ends it as the
// window's click ends (writes made before it stay); its kind goes to `fault` when given.
Calculation clickAndRecord(Fields& fields, std::optional<FaultKind>* fault = nullptr);

// How one text reads as the window reads a box.
InputReading readInput(TextBox box, std::string text);

}  // namespace bindora::plan
