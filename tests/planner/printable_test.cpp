// SPDX-License-Identifier: MIT
// Text from the input reaches a message on a terminal only as printable text: control bytes,
// bytes that are not UTF-8 and the characters that reorder text come out as escapes, and
// everything else, text in any script, as it is.
#include "planner/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace bindora::planner {
namespace {

TEST(Printable, ControlBytesAndBytesThatAreNotUtf8BecomeEscapes) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    // clang-format off
    const Case cases[] = {
        {"plain words", "Conc (nM)", "Conc (nM)"},
        {"empty", "", ""},
        {"a two-byte letter", "Konz (\xC2\xB5M)", "Konz (\xC2\xB5M)"},
        {"a three-byte script", "\xE6\xBF\x83\xE5\xBA\xA6", "\xE6\xBF\x83\xE5\xBA\xA6"},
        {"a four-byte character", "a\xF0\x9F\xA7\xAA", "a\xF0\x9F\xA7\xAA"},
        {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"tab, CR and LF", "a\tb\r\nc", "a\\tb\\r\\nc"},
        {"a colour escape", "\x1B[31mred\x1B[0m", "\\x1B[31mred\\x1B[0m"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
        {"DEL and a bell", "\x7F\x07", "\\x7F\\x07"},
        {"a backslash, so an escape cannot be faked", "a\\x1B", "a\\\\x1B"},
        {"a stray continuation byte", "a\x80z", "a\\x80z"},
        {"a Latin-1 byte", "Konz (\xB5M)", "Konz (\\xB5M)"},
        {"a sequence cut short at the end", "a\xC3", "a\\xC3"},
        {"a sequence cut short by ASCII", "\xE2\x82z", "\\xE2\\x82z"},
        {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a byte no UTF-8 has", "\xFF", "\\xFF"},
        {"a C1 control sequence introducer", "a\xC2\x9B" "2J", "a\\u009B2J"},
        {"a right-to-left override", "\xE2\x80\xAE" "cba", "\\u202Ecba"},
        {"a right-to-left isolate", "\xE2\x81\xA7", "\\u2067"},
        {"a line separator", "a\xE2\x80\xA8" "b", "a\\u2028b"},
        {"a right-to-left mark", "\xE2\x80\x8F", "\\u200F"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(printable(c.text), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace bindora::planner
