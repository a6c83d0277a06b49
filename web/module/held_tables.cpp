// SPDX-License-Identifier: MIT
#include "web/module/held_tables.h"

#include <limits>
#include <utility>

namespace bindora::web {

int HeldTables::hold(std::string text) {
    // Numbers are not used again while the module runs, so a released one finds nothing; past
    // the largest int (billions of tables) they wrap to 1, never 0.
    do {
        last_ = last_ == std::numeric_limits<int>::max() ? 1 : last_ + 1;
    } while (tables_.count(last_) != 0);
    tables_.emplace(last_, std::move(text));
    return last_;
}

std::string* HeldTables::find(int number) {
    const auto found = tables_.find(number);
    return found == tables_.end() ? nullptr : &found->second;
}

void HeldTables::release(int number) {
    tables_.erase(number);
}

}  // namespace bindora::web
