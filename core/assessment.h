// SPDX-License-Identifier: MIT
#pragma once

#include "core/calculation_run.h"
#include "core/fields.h"

namespace bindora {

// Repairs the two outputs, judges them against what was tested, colours them and writes the
// one advice line. Throws ArithmeticFault (an unset or zero factor is a division by zero).
void assessResults(calculationRun& run, Fields& fields);

}  // namespace bindora
