// SPDX-License-Identifier: MIT
#include "planner/table_description.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "planner/column_choices.h"

namespace bindora::planner {
namespace {

// Columns by index: class 0, slope 1, response 2, concentration 3.
struct Case {
    const char* label;
    std::string table;
    FirstRecord first;
    bool pasted;
    char separator;
    bool withoutHeader;
    std::vector<int> choice;
    // The number of problems the description reports, not their text.
    std::size_t problems;
    // The line of the first bytes that are not UTF-8, counted in the table's own lines, or nullopt
    // when every line is valid.
    std::optional<std::uint64_t> notUtf8Line;
};

TEST(TableDescription, DecidesTheFirstRecordTheChoiceAndTheLines) {
    const Case cases[] = {
        {"a header that names its columns",
         "class,slope,response,concentration\nslow,0.5,30,100\n",
         FirstRecord::Unknown,
         false,
         ',',
         false,
         {0, 1, 2, 3},
         0,
         std::nullopt},
        {"a first record of numbers looks like a row: nothing chosen, the required columns asked",
         "slow,0.5,30,100\nwink,5,10,100\n",
         FirstRecord::Unknown,
         false,
         ',',
         true,
         {notRead, notRead, notRead, notRead},
         1,
         std::nullopt},
        {"the same record as the caller's own header is no row",
         "slow,0.5,30,100\nwink,5,10,100\n",
         FirstRecord::Header,
         false,
         ',',
         false,
         {-1, -1, -1, -1},
         1,
         std::nullopt},
        {"bytes that are not UTF-8 on the table's second line",
         "class,slope,response,concentration\nslow,0.5,30,1\xff"
         "0\n",
         FirstRecord::Header,
         false,
         ',',
         false,
         {0, 1, 2, 3},
         0,
         2},
        {"the same under a header line the page gave: counted in the table's own lines",
         "class,slope,response,concentration\nslow,0.5,30,1\xff"
         "0\n",
         FirstRecord::GivenLine,
         false,
         ',',
         true,
         {0, 1, 2, 3},
         0,
         1},
        {"pasted rows holding a tab are tab-separated",
         "class\tslope\tresponse\tconcentration\n",
         FirstRecord::Unknown,
         true,
         '\t',
         false,
         {0, 1, 2, 3},
         0,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case uses the default ShapeOptions. Only the table, how its first record is known,
        // and whether it was pasted vary.
        const TableDescription d = describeForChoice(c.table, ShapeOptions{}, c.first, c.pasted);
        EXPECT_EQ(d.shape.separator, c.separator);
        EXPECT_EQ(d.withoutHeader, c.withoutHeader);
        EXPECT_EQ(d.choice, c.choice);
        EXPECT_EQ(d.problems.size(), c.problems);
        EXPECT_EQ(d.notUtf8Line, c.notUtf8Line);
        // A table read without a header has no header cells, so no cell can be left unclaimed.
        if (c.withoutHeader) {
            EXPECT_TRUE(d.unclaimed.empty());
        }
    }
}

TEST(TableDescription, CountsLinesWithoutAGivenHeaderLine) {
    // ownLine lowers a line number by one when a header line was given, but never below 1. For
    // example, 5 becomes 4 and 1 stays 1.
    EXPECT_EQ(ownLine(5, false), 5u);
    EXPECT_EQ(ownLine(5, true), 4u);
    EXPECT_EQ(ownLine(1, true), 1u);
    // The decimal comma note counts the same way.
    const std::vector<DecimalCommas> found{{3, 3, 4}};
    const std::vector<std::string> header{"a", "b", "c", "d"};
    EXPECT_NE(decimalCommaNote(found, header, true).find("from line 3"), std::string::npos);
    EXPECT_NE(decimalCommaNote(found, header, false).find("from line 4"), std::string::npos);
}

}  // namespace
}  // namespace bindora::planner
