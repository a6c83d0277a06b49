// SPDX-License-Identifier: MIT
#pragma once

// A table planned in memory: the output as written and the planner's summary of its rows.

#include <string>
#include <string_view>

#include "planner/planner.h"

namespace bindora::planner {

struct Planned {
    std::string text;
    PlanSummary summary;
};

inline Planned planned(std::string_view input, PlanOptions options = {}) {
    Planned out;
    out.summary =
        planTable(input, options, [&](std::string_view piece) { out.text.append(piece); });
    return out;
}

}  // namespace bindora::planner
