// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/arithmetic_fault.h"

namespace bindora::testing {

// Whether `action` ends in an ArithmeticFault of `kind`; the failure names what happened
// instead. Use as EXPECT_TRUE(endsInFault(kind, [&] { ... })) << which case.
template <typename Action>
::testing::AssertionResult endsInFault(FaultKind kind, Action&& action) {
    try {
        action();
    } catch (const ArithmeticFault& fault) {
        if (fault.kind() == kind) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "ended in " << faultCode(fault.kind()) << ", not " << faultCode(kind);
    }
    return ::testing::AssertionFailure() << "ended without a fault, not in " << faultCode(kind);
}

}  // namespace bindora::testing
