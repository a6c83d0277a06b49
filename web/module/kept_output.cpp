// SPDX-License-Identifier: MIT
#include "web/module/kept_output.h"

#include <utility>

#include "planner/table_shape.h"

namespace bindora::web {

void KeptOutput::add(std::string_view piece) {
    if (!keeping_) return;
    kept_ += piece;
    // Past bytes_, records are counted only once the text reaches nextLook_. With enough records,
    // later pieces are dropped; otherwise the next count waits until the text doubles.
    if (kept_.size() <= bytes_ || kept_.size() < nextLook_) return;
    if (planner::tableCells(kept_, separator_, records_).rows.size() >= records_) {
        keeping_ = false;
    } else {
        nextLook_ = 2 * kept_.size();
    }
}

}  // namespace bindora::web
