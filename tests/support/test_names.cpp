// SPDX-License-Identifier: MIT
#include "tests/support/test_names.h"

#include <cctype>

namespace bindora::testing {

std::string testNameFrom(std::string_view label) {
    std::string name;
    for (const char c : label) {
        // The cast keeps bytes above 127 valid for isalnum; each other byte becomes one
        // underscore.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    // An empty label still yields a name.
    return name.empty() ? "_" : name;
}

}  // namespace bindora::testing
