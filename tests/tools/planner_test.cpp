// SPDX-License-Identifier: MIT
#include "tools/planner/planner.h"

#include <gtest/gtest.h>

#include <string>

namespace bindora::planner {
namespace {

// Appended right after the echoed input header, so its leading comma separates the last input
// column from max_conc.
const std::string resultHeader =
    ",max_conc,capture_level,max_conc_check,capture_level_check,advice,error\n";

// Collects everything planTable writes for one input table.
std::string plan(std::string_view input) {
    std::string out;
    planTable(input, out);
    return out;
}

TEST(Planner, ReproducesThePublishedWholeCalculations) {
    const std::string input =
        "class,slope,response,concentration,max_signal,tested_capture\n"
        "slow,0.5,30,100,100,200\n"
        "mild,1,50,50,,\n"
        "slow,0.2,40,100,100,200\n"
        "fast,2,20,10,60,150\n"
        "wink,5,10,100,100,200\n";
    // Each output row is its input row followed by max_conc, capture_level, the two checks, advice
    // and error; the mild row without capture data leaves capture_level and its check blank, and
    // advice containing a comma comes back quoted.
    EXPECT_EQ(plan(input),
              "class,slope,response,concentration,max_signal,tested_capture" + resultHeader +
                  "slow,0.5,30,100,100,200,187,800,ok,ok,,\n"
                  "mild,1,50,50,,,50,,ok,,,\n"
                  "slow,0.2,40,100,100,200,366,426,high,ok,"
                  "Please increase analyte concentration and retest.,\n"
                  "fast,2,20,10,60,150,2,0,low,low,"
                  "Please decrease analyte concentration and retest.,\n"
                  "wink,5,10,100,100,200,4,0,low,low,\"Out of dynamic range, please retest.\",\n");
}

TEST(Planner, MatchesColumnsByNameAndCarriesOthersThrough) {
    // Shuffled order, odd case and blanks, an extra column, optional columns missing, a
    // duplicate name whose first copy wins, and the class column absent (mild).
    const std::string input =
        "\xEF\xBB\xBF"
        "Concentration , note,  SLOPE\t,response,slope\r\n"
        "100,\"first, quoted\",0.5,30,999\r\n";
    // The byte-order mark is dropped and CRLF becomes LF, but header cells keep their blanks and
    // case; 136 is mild_all_in_band's Text956, so the slope came from the first copy (0.5) and 999
    // was ignored.
    EXPECT_EQ(plan(input), "Concentration , note,  SLOPE\t,response,slope" + resultHeader +
                               "100,\"first, quoted\",0.5,30,999,136,,ok,,,\n");
}

TEST(Planner, ReadsCellsAsTypedText) {
    const std::string input =
        "class,slope,response,concentration,max_signal,tested_capture\n"
        " Slow\t,\"0,5\",30,100 nM,1e400,200\n"  // "0,5" reads as 0: ended silently
        "WINK,0.5,30,100 nM,100,200\n"
        ",0.5,3 0,&H64,1e400,200\n"  // overflow when max_signal is read
        "medium,0.5,30,100,,\n"
        "fast,1e300,1e-300,100,,\n";
    // " Slow\t" is accepted as a class but "0,5" ends in zero-input with nothing written; "WINK"
    // with "100 nM" matches wink_all_in_band; the empty class row writes 136 before max_signal
    // overflows; "medium" is unknown-class, and the 1e300 slope overflows before any output.
    EXPECT_EQ(plan(input), "class,slope,response,concentration,max_signal,tested_capture" +
                               resultHeader +
                               " Slow\t,\"0,5\",30,100 nM,1e400,200,,,,,,zero-input\n"
                               "WINK,0.5,30,100 nM,100,200,203,736,ok,ok,,\n"
                               ",0.5,3 0,&H64,1e400,200,136,,,,,overflow\n"
                               "medium,0.5,30,100,,,,,,,,unknown-class\n"
                               "fast,1e300,1e-300,100,,,,,,,,overflow\n");
}

// Each case must throw PlanError as a whole rather than write part of a table, empty input
// included.
TEST(Planner, RejectsTablesItCannotReadWhole) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"no input at all", ""},
        {"missing required column", "class,slope,concentration\nslow,1,2\n"},
        {"ragged row", "slope,response,concentration\n1,2,3\n1,2\n"},
        {"malformed quoting", "slope,response,concentration\n1,\"2\"x,3\n"},
        {"unclosed quote", "slope,response,concentration\n1,2,\"3\n"},
    };
    for (const auto& [name, input] : cases) {
        std::string out;
        EXPECT_THROW(planTable(input, out), PlanError) << name;
    }
}

TEST(Planner, NamesTheMissingColumnAndTheRaggedLine) {
    std::string out;
    try {
        planTable("slope,concentration\n", out);
        FAIL();
    } catch (const PlanError& error) {
        EXPECT_NE(std::string(error.what()).find("response"), std::string::npos);
    }
    try {
        planTable("slope,response,concentration\n1,2,3\n\n\"a\nb\",2,3\n1,2\n", out);
        FAIL();
    } catch (const PlanError& error) {
        EXPECT_NE(std::string(error.what()).find("line 6"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace bindora::planner
