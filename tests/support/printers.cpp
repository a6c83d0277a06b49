// SPDX-License-Identifier: MIT
#include "tests/support/printers.h"

#include "tests/support/data/control_names.h"

namespace bindora {

// Shows the box by its control name; boxName looks it up with at(), so a value beyond the seven
// entries of namedBoxes throws std::out_of_range instead of printing.
void PrintTo(TextBox box, std::ostream* out) {
    *out << testing::boxName(box);
}

void PrintTo(OptionButton option, std::ostream* out) {
    *out << testing::optionName(option);
}

// Each status prints with its code in brackets; a value outside the three enumerators falls out of
// the switch and is shown as its raw number.
void PrintTo(Status status, std::ostream* out) {
    switch (status) {
        case Status::InBand:
            *out << "in band (0)";
            return;
        case Status::TooLow:
            *out << "too low (1)";
            return;
        case Status::TooHigh:
            *out << "too high (9)";
            return;
    }
    *out << "status " << static_cast<int>(status);
}

void PrintTo(FaultKind kind, std::ostream* out) {
    *out << faultCode(kind);
}

namespace testing {

// The five texts print in box order, each quoted and separated by one space, so a row without
// capture data ends in "" "".
void PrintTo(const InputTexts& inputs, std::ostream* out) {
    const char* separator = "";
    for (const char* text : inputs.inBoxOrder()) {
        *out << separator << '"' << text << '"';
        separator = " ";
    }
}

void PrintTo(const WorkedRow& row, std::ostream* out) {
    *out << row.label << ": " << optionName(row.option) << ' ';
    PrintTo(row.inputs, out);
}

void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.label << ": " << optionName(row.option) << ' ';
    PrintTo(row.inputs, out);
}

}  // namespace testing
}  // namespace bindora
