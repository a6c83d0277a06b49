// SPDX-License-Identifier: MIT
#pragma once

// Tables the page's planner keeps in the module's memory between calls, by number: a table is
// copied in once and every step (describe, look, plan) reads that copy, and a table the module
// makes (the planned table, a table given a header line) stays where it was made. Free of
// emscripten.

#include <cstddef>
#include <map>
#include <string>

namespace bindora::web {

class HeldTables {
  public:
    // Holds `text` and returns its number, never 0.
    int hold(std::string text);
    // The table held under `number`, or null for a number not held.
    std::string* find(int number);
    // Gives its memory back; a number not held is ignored.
    void release(int number);
    std::size_t size() const { return tables_.size(); }

  private:
    std::map<int, std::string> tables_;
    int last_ = 0;
};

}  // namespace bindora::web
