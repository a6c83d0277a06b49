// SPDX-License-Identifier: MIT
#pragma once

// A row's inputs as the window takes them: the texts its boxes are given and its class. Apart
// from the row planner, since the column table (the class of a row without one) and the
// reasons, which the row planner reads, read them too.

#include <string_view>

#include "core/fields.h"

namespace bindora::planner {

// The texts a row puts into a freshly opened window; absent columns leave a box empty.
struct RowInputs {
    OptionButton option = OptionButton::Option2;  // "mild", the window's start choice
    std::string_view slope, response, concentration, maxSignal, testedCapture;
};

}  // namespace bindora::planner
