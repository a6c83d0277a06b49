// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string_view>

namespace bindora {

enum class FaultKind { DivisionByZero, Overflow, InvalidOperation };

// Ends a calculation at its first faulty arithmetic step; writes made before it stay.
class ArithmeticFault : public std::runtime_error {
  public:
    explicit ArithmeticFault(FaultKind kind);
    FaultKind kind() const noexcept { return kind_; }

  private:
    FaultKind kind_;
};

// "Division by zero", "Overflow", "Invalid operation".
std::string_view faultTitle(FaultKind kind);
// "division-by-zero", "overflow", "invalid-operation": the planner's error values.
std::string_view faultCode(FaultKind kind);

}  // namespace bindora
