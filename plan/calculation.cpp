// SPDX-License-Identifier: MIT
#include "plan/calculation.h"

#include <utility>

#include "core/arithmetic_fault.h"
#include "core/calculate.h"
#include "core/dissociation_class.h"
#include "core/number_text.h"

namespace bindora::plan {

// The text moves into the reading, and `t` refers to that copy; the kind starts as Number and is
// narrowed below.
InputReading readInput(TextBox box, std::string text) {
    InputReading reading{box, std::move(text), Reading::Number, std::nullopt, {}};
    const std::string& t = reading.text;
    try {
        reading.read = fieldNumber(t);
    } catch (const ArithmeticFault&) {
        // On overflow `read` stays unset and `rest` stays empty; none of the tests below is made.
        reading.kind = Reading::Overflow;
        return reading;
    }
    const auto has = [&t](const char* any) { return t.find_first_of(any) != std::string::npos; };
    // The comma test comes before the zero test, so a text with a comma is Comma whatever it read
    // as, 0 included.
    if (has(",")) {
        reading.kind = Reading::Comma;
    } else if (*reading.read == 0) {
        // Only spaces, tabs and newlines count as blanks here, and an empty text is Empty too.
        // Otherwise a digit anywhere makes it Zero ("0.0") and no digit makes it Text ("abc").
        if (t.find_first_not_of(" \t\n") == std::string::npos) {
            reading.kind = Reading::Empty;
        } else {
            reading.kind = has("0123456789") ? Reading::Zero : Reading::Text;
        }
    }
    if (reading.kind != Reading::Empty && reading.kind != Reading::Text)
        reading.rest = std::string(fieldNumberRest(t));
    return reading;
}

Calculation recordCalculation(const Fields& fields, const calculationRun& run, End end) {
    Calculation c;
    c.end = end;
    for (std::size_t i = 0; i < inputBoxes.size(); ++i) {
        c.inputs[i] = readInput(inputBoxes[i], fields.text(inputBoxes[i]));
    }
    for (const DissociationClass& cls : dissociationClasses) {
        // The first class whose option is set wins; with none set the class stays empty.
        if (fields.value(cls.option)) {
            c.dissociationClass = cls.caption;
            break;
        }
    }
    c.run = run;
    c.maxConc = fields.text(TextBox::Text956);
    c.captureLevel = fields.text(TextBox::Text965);
    return c;
}

Calculation clickAndRecord(Fields& fields, std::optional<FaultKind>* fault) {
    calculationRun run;
    End end = End::Completed;
    try {
        // Only ZeroInput is told apart; any other CalculationEnd counts as Completed.
        if (calculate(fields, run) == CalculationEnd::ZeroInput) end = End::ZeroInput;
    } catch (const ArithmeticFault& error) {
        end = End::Fault;
        if (fault) *fault = error.kind();
    }
    // The record is made in every case, after the run, so a fault still yields the fields as the
    // interrupted click left them.
    return recordCalculation(fields, run, end);
}

}  // namespace bindora::plan
