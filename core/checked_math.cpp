// SPDX-License-Identifier: MIT
#include "core/checked_math.h"

#include "core/arithmetic_fault.h"

namespace bindora::checked {

// Called only for non-finite results: NaN becomes an invalid operation, and either infinity an
// overflow.
void raiseFaultFor(double result) {
    if (std::isnan(result)) throw ArithmeticFault(FaultKind::InvalidOperation);
    throw ArithmeticFault(FaultKind::Overflow);
}

// `a` is the dividend: 0/0 and NaN/0 are invalid operations, while any other dividend, such as
// 5/0, is a division by zero.
void raiseDivisionFault(double a) {
    throw ArithmeticFault(a == 0.0 || std::isnan(a) ? FaultKind::InvalidOperation
                                                    : FaultKind::DivisionByZero);
}

}  // namespace bindora::checked
