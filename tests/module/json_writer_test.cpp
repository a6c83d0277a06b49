// SPDX-License-Identifier: MIT
#include "web/module/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace bindora::web {
namespace {

// One table row: a label for failure messages, a callback that drives a writer, and the exact text
// it must produce.
struct Case {
    const char* label;
    std::function<void(JsonWriter&)> write;
    const char* expected;
};

TEST(JsonWriter, PlacesEveryCommaAndColon) {
    // The second case captures this by reference, and values() on an empty vector writes "[]".
    const std::vector<std::string> none;
    const Case cases[] = {
        {"an empty object", [](JsonWriter& j) { j.object().end(); }, "{}"},
        {"an empty array inside an object",
         [&](JsonWriter& j) { j.object().key("a").values(none).end(); }, R"({"a":[]})"},
        {"members after a nested object and array",
         [](JsonWriter& j) {
             // Once the inner object and the inner array are ended, the following key() and
             // member() calls continue the outer container, so each needs its leading comma.
             j.object()
                 .key("o")
                 .object()
                 .member("x", 1)
                 .member("y", true)
                 .end()
                 .key("a")
                 .array()
                 .value(1)
                 .array()
                 .end()
                 .null()
                 .end()
                 .member("z", "t")
                 .end();
         },
         R"({"o":{"x":1,"y":true},"a":[1,[],null],"z":"t"})"},
        {"an array of objects",
         [](JsonWriter& j) {
             // The callback writes each element; the writer supplies the commas between them.
             j.array(std::vector<int>{1, 2},
                     [](JsonWriter& out, int n) { out.object().member("n", n).end(); });
         },
         R"([{"n":1},{"n":2}])"},
        {"numbers: integers whole, doubles shortest, not finite as null",
         [](JsonWriter& j) {
             // The largest uint64 must come out with all its digits, and NaN and infinity both
             // become null.
             j.array()
                 .value(std::uint64_t{18446744073709551615u})
                 .value(-3)
                 .value(0.1)
                 .value(std::nan(""))
                 .value(std::numeric_limits<double>::infinity())
                 .end();
         },
         "[18446744073709551615,-3,0.1,null,null]"},
        {"cell text only ever a string: quotes, backslashes, control bytes, markup",
         [](JsonWriter& j) {
             j.values(std::vector<std::string>{"a\"b\\c", "\n\x01", "<b>"});
         },
         R"(["a\"b\\c","\u000a\u0001","<b>"])"},
        {"a name is escaped as a string is",
         [](JsonWriter& j) { j.object().member("k\"", false).end(); }, R"({"k\"":false})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh writer for each case, so no open container or pending comma carries over.
        JsonWriter json;
        c.write(json);
        EXPECT_EQ(json.text(), c.expected);
    }
}

}  // namespace
}  // namespace bindora::web
