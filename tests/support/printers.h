// SPDX-License-Identifier: MIT
#pragma once

// How GoogleTest shows the calculation's own types when a comparison fails: by name and as
// text, never as raw bytes.

#include <optional>
#include <ostream>

#include "core/arithmetic_fault.h"
#include "core/calculation_run.h"
#include "core/fields.h"
#include "tests/support/data/worked_rows.h"

namespace bindora {

void PrintTo(TextBox box, std::ostream* out);
void PrintTo(OptionButton option, std::ostream* out);
void PrintTo(Status status, std::ostream* out);
void PrintTo(FaultKind kind, std::ostream* out);

namespace testing {
void PrintTo(const InputTexts& inputs, std::ostream* out);
void PrintTo(const WorkedRow& row, std::ostream* out);
void PrintTo(const FaultRow& row, std::ostream* out);
}  // namespace testing

}  // namespace bindora
