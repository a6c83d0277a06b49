// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>

namespace bindora::web {

// The parts of the page around the window, each in a file of its own, in the order they appear.

// Above the window: what Bindora suggests, the association it assumes, the page's access keys.
void writeWelcome(std::ostream& html);
// Its texts drawn in the page's fonts.
std::string welcomeCaptions();

// Below the window:

// The dilution plan of the last calculation, why a click computed nothing, and the
// announcement a screen reader hears after each calculation.
void writePlan(std::ostream& html);
// Its texts drawn in the window's fonts.
std::string planCaptions();

// "Plan a table": the file chooser and what a planned table brings.
void writePlanner(std::ostream& html);
// Its texts drawn in the window's fonts.
std::string plannerCaptions();

}  // namespace bindora::web
