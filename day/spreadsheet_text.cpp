// SPDX-License-Identifier: MIT
#include "day/spreadsheet_text.h"

namespace bindora::plan {

// Empty text gets no mark, so an empty cell stays empty; only the first byte is tested.
std::string spreadsheetText(std::string_view text) {
    std::string out;
    if (!text.empty() && formulaStarts.find(text.front()) != std::string_view::npos) {
        out.push_back(textMark);
    }
    out.append(text);
    return out;
}

}  // namespace bindora::plan
