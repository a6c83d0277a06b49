// SPDX-License-Identifier: MIT
#include "planner/column_problems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bindora::planner {
namespace {

// Columns by index: class 0, slope 1, response 2, concentration 3, max_signal 4, tested_capture 5.
struct Case {
    const char* label;
    std::vector<std::string> header;
    std::vector<int> matched;
    bool withoutHeader;
    std::vector<ColumnProblem> expected;
};

TEST(ColumnProblems, SaysWhatKeepsAChoiceFromBeingPlanned) {
    const Case cases[] = {
        {"a table the planner reads", {"Slope", "Response", "Conc"}, {1, 2, 3}, false, {}},
        {"two cells read as one column",
         {"Slope (RU/s)", "Initial slope", "Response", "Conc"},
         {1, 1, 2, 3},
         false,
         {{{0, 1},
           "Several columns are read as slope: \"Slope (RU/s)\", \"Initial slope\". Keep one "
           "and set the others to \"not used\"."}}},
        {"without a header the cells are numbered",
         {"0.5", "30", "0.2", "100"},
         {1, 2, 1, 3},
         true,
         {{{0, 2},
           "Several columns are read as slope: \"Column 1\", \"Column 3\". Keep one and set "
           "the others to \"not used\"."}}},
        {"one required column missing",
         {"Slope", "Response", "Capture"},
         {1, 2, 5},
         false,
         {{{}, "No column is read as concentration (required): choose the column that holds it."}}},
        {"nothing read yet, and a duplicate besides",
         {"a", "b", "c"},
         {-1, 4, 4},
         false,
         {{{1, 2},
           "Several columns are read as max_signal: \"b\", \"c\". Keep one and set the "
           "others to \"not used\"."},
          {{},
           "No column is read as slope, response, concentration (required): choose the column that "
           "holds each."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<ColumnProblem> problems =
            columnProblems(c.header, c.matched, c.withoutHeader);
        ASSERT_EQ(problems.size(), c.expected.size());
        for (std::size_t i = 0; i < problems.size(); ++i) {
            EXPECT_EQ(problems[i].cells, c.expected[i].cells);
            EXPECT_EQ(problems[i].message, c.expected[i].message);
        }
    }
}

TEST(ColumnProblems, AFirstRecordOfNumbersIsARow) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"0.5", "30", "100"}, true},
        {{"mild", "0,5", "30"}, true},  // a decimal comma is still a number
        {{"x", " -2e3 ", "y"}, true},
        {{"x", ".5", "y"}, true},
        {{"label", "note"}, false},  // no number: a header of words the planner does not know
        {{"5"}, false},              // one cell: nothing to choose between
        {{"x", "1.2.3"}, false},
    };
    for (const auto& [header, expected] : cases) {
        EXPECT_EQ(looksWithoutHeader(header, std::vector<int>(header.size(), -1)), expected)
            << header[0];
    }
    // A cell that names a column makes it a header, whatever else it holds.
    EXPECT_FALSE(looksWithoutHeader({"slope", "30"}, {1, -1}));
}

}  // namespace
}  // namespace bindora::planner
