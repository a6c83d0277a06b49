// SPDX-License-Identifier: MIT
#include "planner/table_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "planner/planner.h"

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

// A table planned with tabs is copied as the planner wrote it: that holds only while the planner
// writes each record as tabSeparated would, whatever quoting and line ends the input had.
TEST(TableText, ATablePlannedWithTabsIsCopiedAsItStands) {
    const std::string inputs[] = {
        "class\tslope\tresponse\tconcentration\nslow\t0.5\t30\t100\n",
        "class\tslope\tresponse\tconcentration\tnote\r\n\"mild\"\t1\t20\t10\t\"say \"\"hi\"\"\"\r\n"
        "fast\t2\t20\t10\t\"two\r\nlines\"\r\nwink\t0\t1\t1\t\"a,b\"\r\n",
        "slope\tresponse\tconcentration\r1\t2\t3\r",
    };
    for (const std::string& input : inputs) {
        std::string planned;
        PlanOptions options;
        planTable(input, options, [&](std::string_view piece) { planned.append(piece); });
        ASSERT_NE(planned.find('\t'), std::string::npos) << input;
        EXPECT_EQ(plannedTabSeparated(planned, '\t'), tabSeparated(planned, '\t')) << input;
    }
    EXPECT_EQ(plannedTabSeparated("a,b\n\"x\ty\",2\n", ','), "a\tb\n\"x\ty\"\t2\n");
}

TEST(TableText, PastedRowsWithATabAreTabSeparated) {
    const std::pair<const char*, char> cases[] = {
        {"0.5\t30\t100\n", '\t'},
        {"slope,response\n0,5\t30\n", '\t'},  // one tab is enough
        {"slope;response\n0.5;30\n", '\0'},   // found from the header, as in a file
        {"", '\0'},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(pastedSeparator(text), expected) << text;
}

}  // namespace
}  // namespace bindora::planner
