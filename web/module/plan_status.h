// SPDX-License-Identifier: MIT
#pragma once

// How a call of the module's planner ended, as its exports return it: the numbers are the
// module's interface (node callers and the page read them), the names are how JavaScript reads
// them. This table is their one source: the module hands the names to its JavaScript faces at
// start (Module.planStatus, bindings.cpp) and the page generator writes the same names into
// the page's script and the planner's worker (bindoraPlanStatus), so no script spells a number.
// Free of emscripten, for the native generator too.

#include <array>
#include <string>
#include <string_view>

namespace bindora::web {

enum class PlanStatus : int {
    Planned = 0,  // done: the planned table, or what was asked of it
    Refused = 2,  // the planner refused the table as a whole (what bindora-batch says of it)
    Failed = 3,   // a failure that says nothing of the table: memory, an internal error
};

struct PlanStatusName {
    PlanStatus status;
    std::string_view name;
};

inline constexpr std::array<PlanStatusName, 3> planStatusNames{{
    {PlanStatus::Planned, "planned"},
    {PlanStatus::Refused, "refused"},
    {PlanStatus::Failed, "failed"},
}};

constexpr int planStatusNumber(PlanStatus status) {
    return static_cast<int>(status);
}

// The names and numbers as a JSON object, {"planned":0,...}: also a JavaScript expression.
inline std::string planStatusJson() {
    std::string json = "{";
    for (const PlanStatusName& entry : planStatusNames) {
        if (json.size() > 1) json += ',';
        json += '"';
        json += entry.name;
        json += "\":" + std::to_string(planStatusNumber(entry.status));
    }
    return json + "}";
}

}  // namespace bindora::web
