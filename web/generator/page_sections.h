// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>

namespace bindora::web {

// The parts of the page below the window, each in a file of its own, in the order they appear.

// "Plan a table": the file chooser and what a planned table brings.
void writePlanner(std::ostream& html);
// Its texts drawn in the window's fonts.
std::string plannerCaptions();

}  // namespace bindora::web
