// SPDX-License-Identifier: MIT
#include "planner/column_problems.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "planner/column_choices.h"
#include "planner/header_cells.h"
#include "planner/table_shape.h"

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
           "and set the others to \"kept, not read\"."}}},
        {"without a header the cells are numbered",
         {"0.5", "30", "0.2", "100"},
         {1, 2, 1, 3},
         true,
         {{{0, 2},
           "Several columns are read as slope: \"Column 1\", \"Column 3\". Keep one and set "
           "the others to \"kept, not read\"."}}},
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
           "others to \"kept, not read\"."},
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

TEST(ColumnProblems, AHeaderlessTableIsFirstOfferedWithNothingRead) {
    EXPECT_EQ(firstColumnChoice({-1, -1, -1}, true), (std::vector<int>{notRead, notRead, notRead}));
    EXPECT_EQ(firstColumnChoice({1, -1, 3}, false), (std::vector<int>{1, -1, 3}));
    // What the header's words named counts for nothing once the record is a row.
    EXPECT_EQ(firstColumnChoice({1, -1}, true), (std::vector<int>{notRead, notRead}));
    EXPECT_TRUE(firstColumnChoice({}, true).empty());
}

TEST(ColumnProblems, CellsAreNamedAsWrittenOrNumberedWithoutAHeader) {
    const std::vector<std::string> header{"Slope (RU/s)", "0,5"};
    EXPECT_EQ(cellName(header, 0, false), "Slope (RU/s)");
    EXPECT_EQ(cellName(header, 1, true), "Column 2");
}

TEST(ColumnProblems, AChosenHeaderLineNamesTheChosenColumnsAndNoOther) {
    const std::pair<std::vector<int>, std::string> cases[] = {
        {{1, 2, 3}, "slope;response;concentration"},
        {{0, notRead, 3, notRead}, "class;column 2;concentration;column 4"},
        // A choice outside the columns reads the cell as nothing, as the planner does.
        {{11, -2, 5}, "column 1;column 2;tested_capture"},
        // A concentration in another unit than the box's says it, as a header would.
        {{6, 7, 9, 10}, "concentration (pM);concentration (\u00B5M);concentration (M);column 4"},
        {{}, ""},
    };
    for (const auto& [choice, expected] : cases) EXPECT_EQ(chosenHeaderLine(choice, ';'), expected);
    EXPECT_EQ(chosenHeaderLine({4, notRead}, '\t'), "max_signal\tcolumn 2");
    // "column N" must name no column, or an unread cell would be read after all.
    for (const std::string cell : {"column 1", "column 2", "column 40"})
        EXPECT_EQ(columnNamedBy(cell), -1) << cell;
}

TEST(ColumnProblems, TheDecimalCommaNoteSaysWhereInTheTablesOwnLines) {
    struct NoteCase {
        const char* label;
        std::vector<DecimalCommas> found;
        bool withoutHeader;
        std::string places;
    };
    const std::vector<std::string> header{"Slope", "Conc \"nM\"", "x"};
    const NoteCase cases[] = {
        {"a header: its cells quoted", {{1, 0, 2}}, false, "\"Slope\" (read as slope) from line 2"},
        {"several, in the order found",
         {{1, 0, 4}, {3, 1, 2}},
         false,
         "\"Slope\" (read as slope) from line 4; \"Conc \"nM\"\" (read as concentration) from line "
         "2"},
        // The page's header line is line 1 of what was described, and none of the table's.
        {"no header: numbered, the page's header line not counted",
         {{2, 2, 3}},
         true,
         "Column 3 (read as response) from line 2"},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(decimalCommaNote(c.found, header, c.withoutHeader),
                  "Numbers with a decimal comma, such as \"0,5\", are in " + c.places +
                      ". As typed into the window a comma ends the number (\"0,5\" is read as 0). "
                      "How should they be read?");
    }
    EXPECT_EQ(decimalCommaNote({}, header, false), "");
}

TEST(ColumnProblems, TheClassChoiceSaysWhatARowWithoutOneIsReadAs) {
    const auto& columns = planColumns();
    EXPECT_EQ(choiceHeading(columns[Class]), "class (optional, mild when absent)");
    EXPECT_EQ(choiceHeading(columns[Slope]), "slope (RU/s)");
    EXPECT_EQ(choiceHeading(columns[MaxSignal]), "max_signal (RU)");
    // The template's header is not the choice's words: a class cell with anything in
    // parentheses would name no column.
    EXPECT_EQ(columnHeading(columns[Class]), "class");
    EXPECT_EQ(columnNamedBy(choiceHeading(columns[Class])), -1);
}

TEST(ColumnProblems, TheEncodingNoteNamesTheLineAndKeepsTheBytes) {
    EXPECT_EQ(encodingNote(3),
              "From line 3 on, the table holds bytes that are not UTF-8 (a file saved in an older "
              "encoding, such as Windows-1252): such characters show as \"\xEF\xBF\xBD\" here, "
              "and the saved file keeps their bytes as they are. Saved as \"CSV UTF-8\", the "
              "table shows them as written.");
}

}  // namespace
}  // namespace bindora::planner
