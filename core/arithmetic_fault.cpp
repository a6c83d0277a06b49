// SPDX-License-Identifier: MIT
#include "core/arithmetic_fault.h"

#include <array>
#include <string>

namespace bindora {

namespace {

struct FaultNames {
    std::string_view title;
    std::string_view code;
};

// Rows are indexed by FaultKind's value, so their order must match the enum's: DivisionByZero,
// Overflow, InvalidOperation.
constexpr std::array<FaultNames, 3> faultNames{{
    {"Division by zero", "division-by-zero"},
    {"Overflow", "overflow"},
    {"Invalid operation", "invalid-operation"},
}};

const FaultNames& namesOf(FaultKind kind) {
    return faultNames[static_cast<std::size_t>(kind)];
}

}  // namespace

// The title also becomes the exception's what() text, for example "Overflow".
ArithmeticFault::ArithmeticFault(FaultKind kind)
    : std::runtime_error(std::string(namesOf(kind).title)), kind_(kind) {}

std::string_view faultTitle(FaultKind kind) {
    return namesOf(kind).title;
}
std::string_view faultCode(FaultKind kind) {
    return namesOf(kind).code;
}

}  // namespace bindora
