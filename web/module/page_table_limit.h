// SPDX-License-Identifier: MIT
#pragma once

// The largest table the page's planner takes. The page checks a table against it before the
// module has started (a table too large is refused at once, whatever the module's state), so
// the generator writes it into the planner's markup. Free of emscripten.

#include <cstdint>

namespace bindora::web {

// The planner's worker copies the table into the module's memory, whose 32-bit addresses end
// at 2 GiB, and holds the planned table (about three times the input) until it is saved.
inline constexpr std::uint64_t pageTableLimit = std::uint64_t{512} * 1024 * 1024;

}  // namespace bindora::web
