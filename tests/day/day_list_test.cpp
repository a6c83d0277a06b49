// SPDX-License-Identifier: MIT
// The day's list: each click that computed is kept once, at the first plan asked for it, with
// that plan's who and what and time; the list's line, the option brought back and the table.
#include "day/day_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/memory_fields.h"
#include "plan/calculation.h"

namespace bindora::plan {
namespace {

// In band on both results (slow), and one that a zero slope ends before anything is computed.
const std::array<std::string, 5> computing{"0.5", "30", "100", "100", "200"};
// Differs from computing only in its first text, so a zero slope is the only reason nothing is
// computed.
const std::array<std::string, 5> zeroSlope{"0", "30", "100", "100", "200"};

// Each call builds a new window, selects the option and types the texts into inputBoxes in order
// before clicking. texts has five entries, so inputBoxes must not hold more.
Calculation clicked(const std::array<std::string, 5>& texts,
                    OptionButton option = OptionButton::Option1) {
    MemoryFields fields;
    fields.select(option);
    for (std::size_t i = 0; i < inputBoxes.size(); ++i) fields.setText(inputBoxes[i], texts[i]);
    return clickAndRecord(fields);
}

// The factor defaults to "2". Cases that pass another factor show that a changed factor does not
// create a second entry for the same click.
PlanSettings settingsFor(const char* analyte, const char* factor = "2") {
    PlanSettings settings;
    settings.factor = factor;
    settings.record.analyte = analyte;
    return settings;
}

enum class Step { Ask, Clear };
// A Clear action uses only step; its other fields keep their defaults and are ignored.
struct Action {
    Step step;
    std::uint64_t click = 0;
    bool computes = true;
    const char* analyte = "";
    const char* factor = "2";
};
struct Case {
    const char* name;
    std::vector<Action> actions;
    std::vector<std::string> kept;  // the analytes of the kept entries, oldest first
};

// Together these cases set the rules: an entry is keyed by click number, not by inputs. The first
// asking's record wins. A click that computed nothing adds nothing. A cleared click is not added
// again, but later click numbers are.
const Case cases[] = {
    {"a click asked for again with a new factor is kept once, with the first asking's record",
     {{Step::Ask, 1, true, "A"}, {Step::Ask, 1, true, "B", "3"}, {Step::Ask, 1, true, "C"}},
     {"A"}},
    {"each click is kept, newest last",
     {{Step::Ask, 1, true, "A"}, {Step::Ask, 2, true, "B"}, {Step::Ask, 3, true, "C"}},
     {"A", "B", "C"}},
    {"the same inputs clicked twice are two calculations",
     {{Step::Ask, 1, true, "A"}, {Step::Ask, 2, true, "A"}},
     {"A", "A"}},
    {"a click that computed nothing is never kept",
     {{Step::Ask, 1, false, "A"}, {Step::Ask, 1, false, "A"}, {Step::Ask, 2, true, "B"}},
     {"B"}},
    {"a cleared click asked for again stays out",
     {{Step::Ask, 1, true, "A"}, {Step::Clear}, {Step::Ask, 1, true, "A", "3"}},
     {}},
    {"after clearing, the next click is kept",
     {{Step::Ask, 1, true, "A"}, {Step::Clear}, {Step::Ask, 2, true, "B"}},
     {"B"}},
    {"a click first asked for after a later one's asking is kept once",
     {{Step::Ask, 2, true, "B"}, {Step::Ask, 3, true, "C"}, {Step::Ask, 3, true, "C"}},
     {"B", "C"}},
};

TEST(DayList, KeepsEachClickThatComputedOnce) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayList day;
        for (const Action& action : c.actions) {
            if (action.step == Step::Clear) {
                day.clear();
                continue;
            }
            // Every keep uses the same timestamp, so only the click number, the inputs and the
            // settings vary between actions.
            day.keep(action.click, clicked(action.computes ? computing : zeroSlope),
                     settingsFor(action.analyte, action.factor), "2026-12-13 11:30 +01:00");
        }
        std::vector<std::string> analytes;
        // Collects the analytes in list order, which the cases expect to be oldest first.
        for (const DayEntry& entry : day.entries()) analytes.push_back(entry.kept.record.analyte);
        EXPECT_EQ(analytes, c.kept);
    }
}

TEST(DayList, SaysWhenWhoWhatAndBothResultsOnOneLine) {
    DayList day;
    PlanSettings settings = settingsFor("IL-6");
    settings.record.ligand = "mAb 4";
    settings.record.operatorName = "Ada";  // not on the line: the row shows it
    // keep returns true when it adds an entry. The second call, with the same click and a later
    // time, returns false, and the check on entry.when confirms that 11:30 was kept.
    ASSERT_TRUE(day.keep(1, clicked(computing), settings, "2026-12-13 11:30 +01:00"));
    ASSERT_FALSE(day.keep(1, clicked(computing), settings, "2026-12-13 11:31 +01:00"));
    const DayEntry& entry = day.entries().at(0);
    EXPECT_EQ(entry.when, "2026-12-13 11:30 +01:00");
    EXPECT_EQ(entry.kept.inputs, computing);
    const ResultPlan& maxConc = entry.plan.results[0];
    const ResultPlan& level = entry.plan.results[1];
    // The fields are joined by " · ": the time, then "analyte, ligand", then the class, then both
    // results with units and check words. The operator name set above does not appear in the line.
    EXPECT_EQ(daySummary(entry),
              "2026-12-13 11:30 +01:00 · IL-6, mAb 4 · slow · Max conc " + maxConc.value + " nM (" +
                  std::string(wordsOf(maxConc.judgement).check) + "), Capture level " +
                  level.value + " RU (" + std::string(wordsOf(level.judgement).check) + ")");
    // Without a clock or who and what, the line starts with the class.
    DayList bare;
    // Option4 with empty settings and an empty time gives a line that begins with the class
    // caption "wink".
    bare.keep(1, clicked(computing, OptionButton::Option4), PlanSettings{}, "");
    // rfind with position 0 returning 0 is a starts-with check.
    EXPECT_EQ(daySummary(bare.entries().at(0)).rfind("wink · Max conc ", 0), 0u);
}

// Maps a class caption to its option name. An empty caption gives Option2, the same as "mild".
TEST(DayList, BringsBackTheOptionOfTheKeptClass) {
    const struct {
        const char* dissociationClass;
        const char* option;
    } classes[] = {
        {"slow", "Option1"}, {"mild", "Option2"}, {"fast", "Option3"},
        {"wink", "Option4"}, {"", "Option2"},  // empty reads mild, as the planner reads it
    };
    for (const auto& c : classes) {
        EXPECT_EQ(dayOption(c.dissociationClass), c.option) << c.dissociationClass;
    }
}

TEST(DayList, ItsTableIsTheDayTableOfItsEntries) {
    DayList day;
    // The analytes carry a comma, quotes and markup, so the comparison covers quoting as well as
    // row order.
    day.keep(1, clicked(computing), settingsFor("A, \"quoted\""), "");
    day.keep(2, clicked(computing, OptionButton::Option3), settingsFor("<b>B</b>"), "");
    std::vector<KeptCalculation> kept;
    for (const DayEntry& entry : day.entries()) kept.push_back(entry.kept);
    EXPECT_EQ(day.table(), dayTable(kept));
    day.clear();
    // After clear, the table is what an empty list gives.
    EXPECT_EQ(day.table(), dayTable({}));
}

}  // namespace
}  // namespace bindora::plan
