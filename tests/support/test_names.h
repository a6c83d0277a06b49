// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace bindora::testing {

// A case's label as GoogleTest accepts it in a test name: letters, digits and underscores.
std::string testNameFrom(std::string_view label);

// Names each parameterised test after its case's `label` member.
struct NamedByLabel {
    template <typename ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        return testNameFrom(info.param.label);
    }
};

}  // namespace bindora::testing
