// SPDX-License-Identifier: MIT
#pragma once

#include "core/calculation_run.h"
#include "core/dissociation_class.h"
#include "core/fields.h"

namespace bindora {

// The class block: writes the suggested highest concentration (Text956, twice) and capture
// level (Text965) for one dissociation class and leaves its factor in the run.
// Throws ArithmeticFault at the first faulty step.
void runClassBlock(const DissociationClass& cls, calculationRun& run, Fields& fields);

}  // namespace bindora
