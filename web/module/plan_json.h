// SPDX-License-Identifier: MIT
#pragma once

// The plan of a calculation and the day's list as the page draws them, written as JSON
// (bindings.js lists the fields).

#include <string>
#include <string_view>

#include "core/fields.h"
#include "day/day_list.h"
#include "plan/plan_model.h"

namespace bindora::web {

// The page's element of a box: the name of its layout row.
std::string_view boxName(bindora::TextBox box);

// The whole plan, dated `when` (empty without a time).
std::string planJson(const bindora::plan::Plan& plan, std::string_view when);

// The day's kept calculations, oldest first.
std::string dayJson(const bindora::plan::DayList& list);

// What "Bring back" puts into the window for a kept calculation: its inputs as typed, its class
// and the option of that class.
std::string dayRowJson(const bindora::plan::KeptCalculation& kept);

}  // namespace bindora::web
