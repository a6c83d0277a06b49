// SPDX-License-Identifier: MIT
#include "planner/concentration_units.h"

#include <algorithm>
#include <cstdint>

#include "core/arithmetic_fault.h"
#include "core/number_text.h"

namespace bindora::planner {

namespace {

// What the window's reading passes over wherever it stands.
bool ignored(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string squeezed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!ignored(c)) out.push_back(c);
    }
    return out;
}

// A unit as compared: without blanks and underscores, ASCII letters in lower case.
std::string folded(std::string_view unit) {
    std::string out;
    for (char c : unit) {
        if (c != ' ' && c != '\t' && c != '_') out.push_back(lower(c));
    }
    return out;
}

// "&H" or "&O" and the radix of the digits after it, or 0.
int radixOf(std::string_view s) {
    if (s.size() < 2 || s[0] != '&') return 0;
    if (lower(s[1]) == 'h') return 16;
    if (lower(s[1]) == 'o') return 8;
    return 0;
}

bool radixDigit(char c, int radix) {
    if (radix == 8) return c >= '0' && c <= '7';
    return digit(c) || (lower(c) >= 'a' && lower(c) <= 'f');
}

// The squeezed text's decimal number in parts, as the window reads it.
struct DecimalText {
    std::string_view sign;
    std::string_view whole;     // digits before the point
    std::string_view fraction;  // digits after it
    bool point = false;
    std::string_view exponent;  // the exponent letter, its sign and digits, as written
    std::string_view rest;      // what follows the number
};

std::optional<DecimalText> decimalText(std::string_view s) {
    DecimalText d;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.sign = s.substr(i++, 1);
    const std::size_t wholeStart = i;
    while (i < s.size() && digit(s[i])) ++i;
    d.whole = s.substr(wholeStart, i - wholeStart);
    if (i < s.size() && s[i] == '.') {
        d.point = true;
        const std::size_t fractionStart = ++i;
        while (i < s.size() && digit(s[i])) ++i;
        d.fraction = s.substr(fractionStart, i - fractionStart);
    }
    if (d.whole.empty() && d.fraction.empty()) return std::nullopt;
    // The window takes the letter and a sign as the exponent's even without digits after them.
    const std::size_t exponentStart = i;
    if (i < s.size() && (lower(s[i]) == 'e' || lower(s[i]) == 'd')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        while (i < s.size() && digit(s[i])) ++i;
    }
    d.exponent = s.substr(exponentStart, i - exponentStart);
    d.rest = s.substr(i);
    return d;
}

std::string moved(const DecimalText& d, int places) {
    std::string whole(d.whole);
    std::string fraction(d.fraction);
    if (places > 0) {
        const std::size_t taken =
            std::min<std::size_t>(static_cast<std::size_t>(places), fraction.size());
        whole += fraction.substr(0, taken);
        fraction.erase(0, taken);
        whole.append(static_cast<std::size_t>(places) - taken, '0');
    } else {
        const std::size_t wanted = static_cast<std::size_t>(-places);
        const std::size_t taken = std::min(wanted, whole.size());
        fraction = std::string(wanted - taken, '0') + whole.substr(whole.size() - taken) + fraction;
        whole.erase(whole.size() - taken);
    }
    std::string out(d.sign);
    out += whole.empty() ? "0" : whole;
    // A point written keeps one: a second point in what follows ("1.2.3") must still end the
    // number rather than become its point.
    if (d.point || !fraction.empty()) out += "." + fraction;
    out += d.exponent;
    out += d.rest;
    return out;
}

}  // namespace

std::optional<int> concentrationPlaces(std::string_view unit) {
    const std::string given = folded(unit);
    for (const ConcentrationUnit& known : concentrationUnits) {
        if (folded(known.unit) == given) return known.places;
    }
    return std::nullopt;
}

std::string concentrationUnitsText() {
    // Each unit's other spellings follow it in parentheses.
    constexpr std::size_t count = concentrationUnits.size();
    std::string text;
    for (std::size_t first = 0, end = 0; first < count; first = end) {
        end = first + 1;
        while (end < count && concentrationUnits[end].places == concentrationUnits[first].places) {
            ++end;
        }
        if (first > 0) text += end == count ? " or " : ", ";
        text += concentrationUnits[first].unit;
        for (std::size_t k = first + 1; k < end; ++k) {
            text += k == first + 1 ? " (also " : k + 1 == end ? " or " : ", ";
            text += concentrationUnits[k].unit;
        }
        if (end > first + 1) text += ")";
    }
    return text;
}

std::string columnUnitsText(const PlanColumn& column) {
    if (&column == &planColumns()[Concentration]) return concentrationUnitsText();
    return std::string(column.unit);
}

bool startsWithNumber(std::string_view text) {
    const std::string s = squeezed(text);
    if (const int radix = radixOf(s)) return s.size() > 2 && radixDigit(s[2], radix);
    return decimalText(s).has_value();
}

std::string_view textAfterNumber(std::string_view text) {
    // Most cells hold no blank the reading passes over: they are read where they stand, without
    // a squeezed copy (this runs for every number cell of a table).
    const bool plain = std::none_of(text.begin(), text.end(), ignored);
    std::string copy;
    if (!plain) copy = squeezed(text);
    const std::string_view s = plain ? text : std::string_view(copy);
    std::size_t rest = 0;  // the bytes of `s` after the number
    if (const int radix = radixOf(s)) {
        std::size_t i = 2;
        while (i < s.size() && radixDigit(s[i], radix)) ++i;
        if (i == 2) return {};
        rest = s.size() - i;
    } else if (const std::optional<DecimalText> d = decimalText(s)) {
        rest = d->rest.size();
    }
    if (rest == 0) return {};
    // The same bytes in the text as written, blanks and all: from the end, past `rest` of the
    // bytes the reading does not pass over.
    std::size_t at = text.size();
    for (std::size_t kept = 0; kept < rest; --at) {
        if (!ignored(text[at - 1])) ++kept;
    }
    std::string_view after = text.substr(at);
    while (!after.empty() && ignored(after.back())) after.remove_suffix(1);
    return after;
}

std::string_view movedDecimalPoint(std::string_view text, int places, std::string& buffer) {
    if (places == 0) return text;
    const std::string s = squeezed(text);
    if (const int radix = radixOf(s)) {
        if (s.size() <= 2 || !radixDigit(s[2], radix)) return text;
        const std::optional<double> value = fieldNumberInRange(s);
        if (!value) return text;
        // A whole number of at most 32 bits: its decimal digits are exact.
        const std::string decimal = std::to_string(static_cast<std::int64_t>(*value));
        buffer = moved(*decimalText(decimal), places);
        return buffer;
    }
    const std::optional<DecimalText> d = decimalText(s);
    if (!d) return text;
    buffer = moved(*d, places);
    return buffer;
}

}  // namespace bindora::planner
