// SPDX-License-Identifier: MIT
#include "core/decimal_conversion.h"

#include <array>
#include <cmath>

#ifdef __EMSCRIPTEN__
// The WebAssembly standard library has no floating-point from_chars/to_chars; its C library
// reads and prints correctly rounded and always with the period, whatever the locale.
#include <cstdio>
#include <cstdlib>
#else
#include <charconv>
#include <system_error>
#endif

namespace bindora {

#ifdef __EMSCRIPTEN__

std::optional<double> nearestDouble(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    // The same results from_chars reports as out of range: rounded to zero or past the largest
    // double. Subnormals are values like any other.
    if (value == 0.0 || std::isinf(value)) return std::nullopt;
    return value;
}

std::string scientificText(double value, int fractionDigits) {
    std::array<char, 64> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", fractionDigits, value);
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

#else

std::optional<double> nearestDouble(const std::string& text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) return std::nullopt;
    return value;
}

std::string scientificText(double value, int fractionDigits) {
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    const auto result = std::to_chars(first, first + buffer.size(), value,
                                      std::chars_format::scientific, fractionDigits);
    if (result.ec != std::errc{}) return {};
    return std::string(first, result.ptr);
}

#endif

}  // namespace bindora
