// SPDX-License-Identifier: MIT
#pragma once

#include "core/calculation_run.h"
#include "core/fields.h"

namespace bindora {

enum class CalculationEnd {
    Completed,  // the assessment ran and wrote the advice line
    ZeroInput,  // a required input read as 0: ended silently, nothing written
};

// One calculation from the input fields to the outputs and the advice line, keeping its
// working state in `run` so that a caller can inspect the assessment codes afterwards.
// Throws ArithmeticFault at the first faulty step; writes made before it stay.
CalculationEnd calculate(Fields& fields, calculationRun& run);

// The "Calculate" button: one calculation with a fresh working state.
CalculationEnd Command1_Click(Fields& fields);

}  // namespace bindora
