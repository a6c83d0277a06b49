// SPDX-License-Identifier: MIT
#pragma once

// The planned table as the page's planner keeps it in the module while its pieces go out: whole
// up to a number of bytes (the largest table the page copies as text), beyond that only as far
// as it holds a number of records (the rows the page shows). Free of emscripten.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace bindora::web {

class KeptOutput {
  public:
    // `separator` as the planner was given it (0: found from the header).
    KeptOutput(std::size_t bytes, std::size_t records, char separator)
        : bytes_(bytes), records_(records), separator_(separator), nextLook_(bytes) {}

    // The next piece of the planned table, in order.
    void add(std::string_view piece);
    std::string take() { return std::move(kept_); }

  private:
    std::size_t bytes_;
    std::size_t records_;
    char separator_;
    // Past `bytes_` the kept records are counted only each time the kept text has doubled, so
    // that counting them costs no more than reading the kept text twice.
    std::size_t nextLook_;
    bool keeping_ = true;
    std::string kept_;
};

}  // namespace bindora::web
