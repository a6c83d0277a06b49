// SPDX-License-Identifier: MIT
// Header cells that name no column but look like an input the planner reads under other words,
// the class column's refusal of a unit, and the line a table stops being UTF-8 on.
#include "planner/unclaimed_inputs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/header_cells.h"
#include "planner/printable.h"
#include "planner/table_shape.h"

namespace bindora::planner {
namespace {

// The kinds by what is said of them, so that a case reads as the user would say it.
std::optional<std::string_view> lookalikeWords(std::string_view cell) {
    const std::optional<std::size_t> kind = lookalikeOf(cell);
    if (!kind) return std::nullopt;
    return lookalikes()[*kind].what;
}

TEST(UnclaimedInputs, HeaderCellsThatLookLikeInputs) {
    const struct {
        const char* cell;
        std::optional<std::string_view> looksLike;
    } cases[] = {
        {"Capture (RU)", "a capture level"},
        {"capture", "a capture level"},
        {"Ligand capture level [RU]", "a capture level"},
        {"Rmax", "a maximum response"},
        {"R max (RU)", "a maximum response"},
        {"R_max", "a maximum response"},
        {"max response", "a maximum response"},
        {"Maximum response (RU)", "a maximum response"},
        {"kd", "a rate constant"},
        {"KD (1/s)", "a rate constant"},
        {"ka", "a rate constant"},
        {"k off", "a rate constant"},
        {"kon", "a rate constant"},
        {"Dissociation (1/s)", "a rate constant"},
        {"Dissociation rate", "a rate constant"},
        {"ka [M-1 s-1]", "a rate constant"},
        {"Off-rate (s-1)", "a rate constant"},
        {"Baseline (RU)", "a value in RU"},
        {"Drift [resonance units]", "a value in RU"},
        {"Rate (RU/s)", "a value in RU/s"},
        {"Drift (RU s-1)", "a value in RU/s"},
        // Cells a lab keeps for itself look like none of them.
        {"Sample", std::nullopt},
        {"Note", std::nullopt},
        {"Run", std::nullopt},
        {"Concentration rate", std::nullopt},  // "onrate" is a whole word only
        {"kdcheck", std::nullopt},
        {"Time (s)", std::nullopt},
        {"Temperature (C)", std::nullopt},
        {"Sample ()", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookalikeWords(c.cell), c.looksLike) << c.cell;
    }
}

TEST(UnclaimedInputs, OnlyCellsNoColumnClaimsBeforeTheEarlierResults) {
    const std::vector<std::string_view> header{"Capture (RU)", "Rmax",          "slope",
                                               "Note",         "capture level", "capture_level"};
    // "capture level" names tested_capture; the last cell is a result column of an earlier
    // planning, written afresh, so not asked about whatever it looks like.
    const std::vector<int> matched{-1, -1, Slope, -1, TestedCapture, -1};
    const std::vector<UnclaimedInput> found = unclaimedInputs(header, matched, 1);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].cell, 0u);
    EXPECT_EQ(lookalikes()[found[0].kind].column, TestedCapture);
    EXPECT_EQ(found[1].cell, 1u);
    EXPECT_EQ(lookalikes()[found[1].kind].column, MaxSignal);
    // A cell the user chose a column for is claimed.
    const std::vector<int> chosen{Class, MaxSignal, Slope, -1, TestedCapture, -1};
    EXPECT_TRUE(unclaimedInputs(header, chosen, 1).empty());
}

TEST(UnclaimedInputs, TheWarningAndTheNoteNameEachCell) {
    const std::vector<std::string> header{"Rmax", "slope", "Capture (RU)", "kd\t"};
    EXPECT_EQ(unclaimedWarning({0, *lookalikeOf("Rmax")}, header[0]),
              "header cell \"Rmax\" names no column, though it looks like a maximum response "
              "(max_signal): carried through to the output, not read");
    // A cell in a message cannot drive a terminal.
    EXPECT_EQ(unclaimedWarning({3, *lookalikeOf("kd")}, header[3]),
              "header cell \"kd\\t\" names no column, though it looks like a rate constant: "
              "carried through to the output, not read");
    EXPECT_EQ(unclaimedNote({{2, *lookalikeOf("capture")}}, header),
              "The header cell \"Capture (RU)\" names no column, though it looks like a capture "
              "level (tested_capture). Choose below what it holds, or \"kept, not read\" to carry "
              "it through to the output unread; Plan waits for your choice.");
    EXPECT_EQ(
        unclaimedNote(
            {{0, *lookalikeOf("Rmax")}, {2, *lookalikeOf("capture")}, {3, *lookalikeOf("kd")}},
            header),
        "The header cells \"Rmax\", \"Capture (RU)\" and \"kd\\t\" name no column, though "
        "they look like inputs: a maximum response (max_signal), a capture level "
        "(tested_capture) and a rate constant. Choose below what each holds, or \"kept, not "
        "read\" to carry them through to the output unread; Plan waits for your choice.");
    EXPECT_EQ(unclaimedNote({}, header), "");
}

TEST(UnclaimedInputs, DescribingATableFindsThemOnlyWhenTheHeaderNamesTheColumns) {
    const std::string table =
        "Sample;Slope (RU/s);Response (RU);Conc (nM);Rmax;Capture (RU)\nA1;0,5;30;100;90;200\n";
    const TableShape shape = describeTable(table, {});
    EXPECT_EQ(shape.error, "");
    ASSERT_EQ(shape.unclaimed.size(), 2u);
    EXPECT_EQ(shape.unclaimed[0].cell, 4u);
    EXPECT_EQ(shape.unclaimed[1].cell, 5u);
    ShapeOptions chosen;
    chosen.columnOfCell = {-1, Slope, Response, Concentration, -1, -1};
    EXPECT_TRUE(describeTable(table, chosen).unclaimed.empty());
}

TEST(UnclaimedInputs, TheClassColumnTakesNoUnit) {
    const struct {
        const char* cell;
        int column;
    } cases[] = {
        {"Dissociation", Class},
        {"dissociation class", Class},
        {"Class ()", Class},  // empty parentheses give no unit
        {"Class [ ]", Class},
        {"Dissociation (1/s)", -1},
        {"Class (slow/mild)", Class},  // a list of classes is no unit
        {"Class (slow/medium)", -1},
        {"Dissociation [s-1]", -1},
        // The number columns keep their units.
        {"Conc (nM)", Concentration},
        {"Slope [RU/s]", Slope},
    };
    for (const auto& c : cases) EXPECT_EQ(columnNamedBy(c.cell), c.column) << c.cell;
    // So a table of rate constants beside the other columns plans, every row of the start class,
    // with the cell carried and asked about.
    const TableShape shape =
        describeTable("slope,response,conc,Dissociation (1/s)\n0.5,30,100,0.01\n", {});
    EXPECT_EQ(shape.error, "");
    EXPECT_EQ(shape.matched, (std::vector<int>{Slope, Response, Concentration, -1}));
    ASSERT_EQ(shape.unclaimed.size(), 1u);
    EXPECT_EQ(lookalikes()[shape.unclaimed[0].kind].what, "a rate constant");
}

TEST(UnclaimedInputs, TheFirstLineThatIsNotUtf8) {
    const struct {
        const char* label;
        std::string_view text;
        std::optional<std::uint64_t> line;
    } cases[] = {
        {"all ASCII", "a,b\n1,2\n", std::nullopt},
        {"UTF-8 in every length, and a byte-order mark",
         "\xEF\xBB\xBFL\xC3\xB6sung,\xE2\x82\xAC\n\xF0\x9F\x98\x80\n", std::nullopt},
        {"Windows-1252 on line 2", "a,b\nL\xF6sung,2\n", 2},
        {"CRLF lines", "a\r\nb\r\n\xE9\r\n", 3},
        {"CR lines", "a\rb\r\xE9\r", 3},
        {"a sequence cut short at the end", "a\nb\xE2\x82", 2},
        {"a stray continuation byte", "\x80", 1},
        {"an overlong form", "a\n\n\xC0\xAF", 3},
        {"a surrogate", "\xED\xA0\x80", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(firstLineNotUtf8(c.text), c.line) << c.label;
}

}  // namespace
}  // namespace bindora::planner
