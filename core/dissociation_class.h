// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

#include "core/fields.h"

namespace bindora {

// One dissociation-curve class with the constants of its suggestion model: the factor from
// the cubic is x = a1*k - c0 - a2*k^2 + a3*k^3, replaced by m*k outside its band, and the
// response scale is f = p0 - p1*x + p2*x^2 - p3*x^3.
struct DissociationClass {
    std::string_view caption;  // "slow", "mild", "fast", "wink"
    OptionButton option;
    double a1, c0, a2, a3, m;
    double p0, p1, p2, p3;
};

// In the order in which the calculation tests the option buttons.
inline constexpr std::array<DissociationClass, optionButtonCount> dissociationClasses{{
    {"slow", OptionButton::Option1, 614, 16.28, 2150, 5850, 400, 1.782, 0.05487, 0.001223,
     8.891e-6},
    {"mild", OptionButton::Option2, 1247, 53.02, 5776, 12639, 400, 3.241, 0.1651, 0.003831,
     2.86e-5},
    {"fast", OptionButton::Option3, 2447, 140.8, 11170, 19794, 370, 2.9, 0.1214, 0.002462,
     1.654e-5},
    {"wink", OptionButton::Option4, 550.7, 37.45, 1445, 2311, 260, 1.951, 0.05875, 0.00115,
     7.676e-6},
}};

// Row i holds option button i: MemoryFields and the layout index their rows by the button.
template <typename Rows>
constexpr bool inButtonOrder(const Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].option != static_cast<OptionButton>(i)) return false;
    }
    return rows.size() == optionButtonCount;
}
static_assert(inButtonOrder(dissociationClasses));

}  // namespace bindora
