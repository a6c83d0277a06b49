// SPDX-License-Identifier: MIT
#include "core/plain_number.h"

#include <array>
#include <cstdint>

namespace bindora {

namespace {

// Powers of ten up to 10^19, all exact doubles.
constexpr std::array<double, 20> powersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                             1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                             1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
constexpr std::size_t maxDigits = powersOfTen.size() - 1;
constexpr std::uint64_t exactIntegerLimit = std::uint64_t{1} << 53;

}  // namespace

std::optional<double> plainNumber(std::string_view text) {
    if (text.empty()) return 0.0;
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') ++i;
    std::uint64_t digits = 0;
    std::size_t digitCount = 0;
    std::size_t fractionDigits = 0;
    bool sawPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digitCount > maxDigits) return std::nullopt;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            fractionDigits += sawPoint ? 1 : 0;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (digitCount == 0 || digits > exactIntegerLimit) return std::nullopt;
    // A typed "-0" is plain zero, as the general reader gives it.
    if (digits == 0) return 0.0;
    const double value = static_cast<double>(digits) / powersOfTen[fractionDigits];
    return negative ? -value : value;
}

}  // namespace bindora
