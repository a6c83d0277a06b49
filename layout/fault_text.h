// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/arithmetic_fault.h"

namespace bindora::layout {

// The message that reports a calculation ended by an arithmetic fault, titled with the
// program's name. The calculation's own name of the fault is the one to show.
inline constexpr const char* faultBoxTitle = "Bindora";

inline std::string faultMessage(FaultKind kind) {
    std::string text = "The calculation stopped: ";
    text += faultTitle(kind);
    text += ".\nPlease check the inputs.";
    return text;
}

}  // namespace bindora::layout
