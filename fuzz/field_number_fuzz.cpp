// SPDX-License-Identifier: MIT
// fieldNumber on arbitrary bytes: it never fails but with overflow, agrees with the C library's
// correctly rounded reading and ignores blanks wherever they stand; roundHalfEven of its number
// is the nearest whole number, which numberText writes in a form that reads back as itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "fuzz/field_reading.h"
#include "fuzz/property.h"
#include "fuzz/strtod_field_number.h"

namespace {

using namespace bindora;
using namespace bindora::fuzz;

// The same text with one of the ignored blanks before every character and at the end.
std::string withBlanksBetween(std::string_view text) {
    constexpr char blanks[] = {' ', '\t', '\n'};
    std::string spaced;
    spaced.reserve(2 * text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        spaced.push_back(blanks[i % std::size(blanks)]);
        spaced.push_back(text[i]);
    }
    spaced.push_back(' ');
    return spaced;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FieldReading read = readField(text);

    const FieldReading expected = strtodFieldNumber(text);
    require(read.overflow == expected.overflow, "overflow exactly when strtod overflows");
    require(sameReading(readField(withBlanksBetween(text)), read), "blanks change nothing");
    if (read.overflow) return 0;

    require(std::isfinite(read.value), "a field reads as a finite number");
    // Compared as numbers: "-0" may read as either zero.
    require(read.value == expected.value, "the number is the correctly rounded one");
    // In the default rounding mode nearbyint rounds exact halves to even as well.
    const double whole = roundHalfEven(read.value);
    require(whole == std::nearbyint(read.value), "rounding goes to the nearest, halves to even");
    checkWrittenWholeNumber(whole);
    return 0;
}
