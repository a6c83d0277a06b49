// SPDX-License-Identifier: MIT
#include "core/checked_math.h"

#include <cmath>

#include "core/arithmetic_fault.h"

namespace bindora::checked {

namespace {

double checkedResult(double result) {
    if (std::isnan(result)) throw ArithmeticFault(FaultKind::InvalidOperation);
    if (std::isinf(result)) throw ArithmeticFault(FaultKind::Overflow);
    return result;
}

}  // namespace

double add(double a, double b) {
    return checkedResult(a + b);
}
double sub(double a, double b) {
    return checkedResult(a - b);
}
double mul(double a, double b) {
    return checkedResult(a * b);
}

double div(double a, double b) {
    if (b == 0.0) {
        throw ArithmeticFault(a == 0.0 || std::isnan(a) ? FaultKind::InvalidOperation
                                                        : FaultKind::DivisionByZero);
    }
    return checkedResult(a / b);
}

double pow(double base, double exponent) {
    return checkedResult(std::pow(base, exponent));
}

}  // namespace bindora::checked
