// SPDX-License-Identifier: MIT
#include "core/calculate.h"

#include "core/assessment.h"
#include "core/dissociation_class.h"
#include "core/suggestion_model.h"

namespace bindora {

namespace {

// Slope, response and concentration, read in this order; a later one is read only if the
// ones before it are nonzero.
constexpr TextBox requiredInputs[] = {TextBox::Text967, TextBox::Text975, TextBox::Text966};

}  // namespace

CalculationEnd calculate(Fields& fields, calculationRun& run) {
    run = calculationRun{};
    for (TextBox box : requiredInputs) {
        if (fields.number(box) == 0) return CalculationEnd::ZeroInput;
    }
    fields.setCaption("");
    // Separate tests, not a choice: each is made after the block before it has finished.
    for (const DissociationClass& cls : dissociationClasses) {
        if (fields.value(cls.option)) runClassBlock(cls, run, fields);
    }
    assessResults(run, fields);
    return CalculationEnd::Completed;
}

CalculationEnd Command1_Click(Fields& fields) {
    calculationRun run;
    return calculate(fields, run);
}

}  // namespace bindora
