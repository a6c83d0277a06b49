// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

// Double arithmetic in which every step is tested explicitly (not through floating-point
// environment flags, which the optimiser may reorder): a nonzero number divided by 0 is a
// division by zero, 0/0 or any NaN an invalid operation, an infinite result an overflow.
// The tests are inline, so a step that passes costs a comparison; raising the fault is not.

namespace bindora::checked {

// Throws the ArithmeticFault a non-finite result stands for.
[[noreturn]] void raiseFaultFor(double result);
// Throws the ArithmeticFault of dividing `a` by zero.
[[noreturn]] void raiseDivisionFault(double a);

inline double checkedResult(double result) {
    if (!std::isfinite(result)) raiseFaultFor(result);
    return result;
}

inline double add(double a, double b) {
    return checkedResult(a + b);
}
inline double sub(double a, double b) {
    return checkedResult(a - b);
}
inline double mul(double a, double b) {
    return checkedResult(a * b);
}
inline double div(double a, double b) {
    if (b == 0.0) raiseDivisionFault(a);
    return checkedResult(a / b);
}
// Always a floating-point power, also for whole exponents.
inline double pow(double base, double exponent) {
    return checkedResult(std::pow(base, exponent));
}

}  // namespace bindora::checked
