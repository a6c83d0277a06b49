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

// Reads decimal digits into `digits` (wrapping past 19 of them, which the caller rejects).
const char* readDigits(const char* p, const char* end, std::uint64_t& digits) {
    for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    return p;
}

}  // namespace

std::optional<double> plainNumber(std::string_view text) {
    if (text.empty()) return 0.0;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    std::uint64_t digits = 0;
    const char* const integerStart = p;
    p = readDigits(p, end, digits);
    std::size_t digitCount = static_cast<std::size_t>(p - integerStart);
    std::size_t fractionDigits = 0;
    if (p != end && *p == '.') {
        const char* const fractionStart = ++p;
        p = readDigits(p, end, digits);
        fractionDigits = static_cast<std::size_t>(p - fractionStart);
        digitCount += fractionDigits;
    }
    if (p != end || digitCount == 0 || digitCount > maxDigits || digits > exactIntegerLimit) {
        return std::nullopt;
    }
    // A typed "-0" is plain zero, as the general reader gives it.
    if (digits == 0) return 0.0;
    const double value = static_cast<double>(digits) / powersOfTen[fractionDigits];
    return negative ? -value : value;
}

}  // namespace bindora
