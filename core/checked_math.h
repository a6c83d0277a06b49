// SPDX-License-Identifier: MIT
#pragma once

// Double arithmetic in which every step is tested explicitly (not through floating-point
// environment flags, which the optimiser may reorder): a nonzero number divided by 0 is a
// division by zero, 0/0 or any NaN an invalid operation, an infinite result an overflow.

namespace bindora::checked {

double add(double a, double b);
double sub(double a, double b);
double mul(double a, double b);
double div(double a, double b);
// Always a floating-point power, also for whole exponents.
double pow(double base, double exponent);

}  // namespace bindora::checked
