// SPDX-License-Identifier: MIT
// Written with snprintf and strtod: the WebAssembly build's library has no floating-point
// to_chars, and the figures must be the same in both editions.
#include "plan/figures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bindora::plan {

namespace {

// The significant digits of a finite, nonzero |value| and the power of ten of the first one.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// `count` significant digits as printf rounds them (to the nearest, ties to even on the exact
// binary value).
Digits printed(double magnitude, int count) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, magnitude);
    Digits d;
    for (const char* c = buffer; *c && *c != 'e'; ++c) {
        if (*c != '.') d.digits.push_back(*c);
    }
    d.exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    return d;
}

// `count` significant digits with an exact half rounded up, as the page's script rounds: the
// digits beyond are read exactly (a double has at most 17 that matter before its exact
// expansion ends or can no longer be a half).
Digits roundedHalfUp(double magnitude, int count) {
    Digits d = printed(magnitude, 40);
    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    return d;
}

std::string exponentForm(const Digits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    text += d.exponent < 0 ? "e-" : "e+";
    return text + std::to_string(std::abs(d.exponent));
}

// The digits written out with the decimal point in its place, padded with zeros as needed.
std::string positional(const Digits& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent + 1 >= count) {
        return d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - count), '0');
    }
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

std::string signed_(double value, const std::string& text) {
    return std::signbit(value) ? "-" + text : text;
}

std::string special(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Digits with at most one point and at least one digit, an optional sign before them and an
// optional exponent after, blanks around them.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool decimalNumberAt(std::string_view text) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        return at - from;
    };
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (digits() == 0) return false;
    }
    while (at < text.size() && isBlank(text[at])) ++at;
    return at == text.size();
}

}  // namespace

bool isDecimalNumber(std::string_view text) {
    return decimalNumberAt(text);
}

bool goesOnAfterNumber(std::string_view text) {
    if (isDecimalNumber(text)) return false;
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (at < text.size() && text[at] == '.') ++at;
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

std::string shortestText(double value) {
    if (!std::isfinite(value)) return special(value);
    if (value == 0) return "0";
    const double magnitude = std::fabs(value);
    Digits d;
    for (int count = 1; count <= 17; ++count) {
        d = printed(magnitude, count);
        if (std::strtod(exponentForm(d).c_str(), nullptr) == magnitude) break;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const bool plain = d.exponent >= -6 && d.exponent < 21;
    return signed_(value, plain ? positional(d) : exponentForm(d));
}

std::string threeFigures(double value) {
    if (!std::isfinite(value)) return special(value);
    if (value == 0) return "0.00";
    const Digits d = roundedHalfUp(std::fabs(value), 3);
    const bool plain = d.exponent >= -6 && d.exponent < 21;
    return signed_(value, plain ? positional(d) : exponentForm(d));
}

std::string writtenFigures(const exact::Figures& figures) {
    Digits d;
    d.digits = figures.digits;
    d.exponent = static_cast<int>(figures.exponent);
    const bool plain = d.exponent >= -6 && d.exponent < 21;
    return plain ? positional(d) : exponentForm(d);
}

std::string ratioText(double ratio, Band band) {
    if (!std::isfinite(ratio) || ratio == 0) return shortestText(ratio);
    const auto sameSide = [&](double shown, double bound) {
        return (shown < bound) == (ratio < bound) && (shown > bound) == (ratio > bound);
    };
    for (int count = 3; count < 17; ++count) {
        const Digits d = printed(std::fabs(ratio), count);
        const double shown = std::strtod(exponentForm(d).c_str(), nullptr) * (ratio < 0 ? -1 : 1);
        if (sameSide(shown, band.low) && sameSide(shown, band.high)) {
            return signed_(ratio,
                           d.exponent >= -6 && d.exponent < 21 ? positional(d) : exponentForm(d));
        }
    }
    return shortestText(ratio);
}

}  // namespace bindora::plan
