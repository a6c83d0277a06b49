// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace bindora::planner {

// Input the planner cannot process as a whole: a missing required column, a row whose cell
// count differs from the header's, or malformed quoting. Nothing is written then.
class PlanError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Plans every row of a CSV table, appending the output table to `out`: the input cells, then
// max_conc, capture_level, max_conc_check, capture_level_check, advice and error.
void planTable(std::string_view input, std::string& out);

}  // namespace bindora::planner
