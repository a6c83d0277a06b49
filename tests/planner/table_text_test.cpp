// SPDX-License-Identifier: MIT
#include "planner/table_text.h"

#include <gtest/gtest.h>

#include <string>

namespace bindora::planner {
namespace {

TEST(TableText, HeaderLineGoesFirstWithTheTablesOwnLineEnd) {
    const std::pair<std::string, std::string> cases[] = {
        {"0.5,30\n1,40\n", "slope,response\n0.5,30\n1,40\n"},
        {"0.5,30\r\n1,40\r\n", "slope,response\r\n0.5,30\r\n1,40\r\n"},
        {"0.5,30\r1,40\r", "slope,response\r0.5,30\r1,40\r"},
        {"0.5,30", "slope,response\n0.5,30"},  // no line end at all
        {"\xEF\xBB\xBF"
         "0.5,30\r\n",
         "\xEF\xBB\xBF"
         "slope,response\r\n0.5,30\r\n"},
        // A CR inside the first line's quoted cell comes before its LF: that line end is read as
        // the table's; quoting is the planner's business, not this join's.
        {"\"a\rb\",30\n", "slope,response\r\"a\rb\",30\n"},
    };
    for (const auto& [table, expected] : cases)
        EXPECT_EQ(withHeaderLine(table, "slope,response"), expected);
}

TEST(TableText, TabSeparatedQuotesWhatASpreadsheetWouldSplit) {
    EXPECT_EQ(tabSeparated("a,b\n1,\"x, y\"\n", ','), "a\tb\n1\tx, y\n");
    EXPECT_EQ(tabSeparated("a;b\r\n\"tab\there\";\"say \"\"hi\"\"\"\r\n", ';'),
              "a\tb\n\"tab\there\"\t\"say \"\"hi\"\"\"\n");
    EXPECT_EQ(tabSeparated("a,b\n\"two\nlines\",2\n", ','), "a\tb\n\"two\nlines\"\t2\n");
    EXPECT_EQ(tabSeparated("", ','), "");
}

}  // namespace
}  // namespace bindora::planner
