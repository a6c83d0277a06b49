// SPDX-License-Identifier: MIT
#include "plan/plan_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bindora/version.h"
#include "core/advice.h"
#include "core/calculate.h"
#include "core/colours.h"
#include "core/memory_fields.h"
#include "plan/calculation.h"
#include "tests/support/data/worked_rows.h"
#include "tests/support/printers.h"

namespace bindora::plan {
namespace {

using testing::InputTexts;
using enum OptionButton;

struct Click {
    OptionButton option;
    InputTexts inputs;
};

// One click of "Calculate" on a window that keeps what earlier clicks left, as the page's does.
Calculation click(MemoryFields& window, const Click& c) {
    window.select(c.option);
    const auto texts = c.inputs.inBoxOrder();
    for (std::size_t i = 0; i < texts.size(); ++i) window.setText(inputBoxes[i], texts[i]);
    return clickAndRecord(window);
}

Plan planAfter(MemoryFields& window, const Click& c, const char* factor = "2") {
    return makePlan(click(window, c), factor);
}

const Click flaggedHigh{Option1, {"0.2", "40", "100", "100", "200"}};  // Max conc 366, too high
const Click inBand{Option1, {"0.5", "30", "100", "100", "200"}};       // 187 and 800, in band

// What the window looked like before the boundary click.
struct Before {
    const char* label;
    std::optional<Click> click;  // none: a freshly opened or cleared window
};
const Before befores[] = {{"after a flagged calculation", flaggedHigh},
                          {"after an in-band calculation", inBand},
                          {"on a cleared window", std::nullopt}};

struct BoundaryCase {
    const char* label;
    Click click;
    Judgement maxConc;
    Judgement captureLevel;
    const char* maxConcBasis;
    const char* captureBasis;
};

// Each bound of each band met exactly: nothing is judged there, whatever an earlier click
// judged, and the words say so with the numbers that put the result on the edge.
TEST(PlanModel, BoundaryRowsAreNotJudgedWhateverCameBefore) {
    const BoundaryCase cases[] = {
        {"suggestion half the tested concentration",
         {Option1, {"2.415", "73.0", "10", "100", "100"}},
         Judgement::OnEdge,
         Judgement::InBand,
         "the uncorrected suggestion 5 nM is exactly 0.5 times the tested 10 nM; in band: more "
         "than 0.5 and less than 2 times",
         "the suggested level 150 RU is 1.50 times the tested 100 RU; in band: more than 0.2 and "
         "less than 5 times"},
        {"suggestion twice the tested concentration",
         {Option1, {"0.2", "40", "0.5", "", ""}},
         Judgement::OnEdge,
         Judgement::NoCaptureData,
         "the uncorrected suggestion 1 nM is exactly 2 times the tested 0.5 nM; in band: more "
         "than 0.5 and less than 2 times",
         ""},
        {"capture level a fifth of the tested one",
         {Option1, {"0.5", "30", "100", "10", "5"}},
         Judgement::InBand,
         Judgement::OnEdge,
         "the uncorrected suggestion 118 nM is 1.18 times the tested 100 nM; in band: more than "
         "0.5 and less than 2 times",
         "the suggested level 1 RU is exactly 0.2 times the tested 5 RU; in band: more than 0.2 "
         "and less than 5 times"},
        {"capture level five times the tested one",
         {Option1, {"0.05", "10", "100", "50", "1"}},
         Judgement::TooHigh,
         Judgement::OnEdge,
         nullptr,
         "the suggested level 5 RU is exactly 5 times the tested 1 RU; in band: more than 0.2 and "
         "less than 5 times"},
    };
    for (const BoundaryCase& c : cases) {
        std::optional<std::string> firstText;
        for (const Before& before : befores) {
            SCOPED_TRACE(std::string(c.label) + ", " + before.label);
            MemoryFields window;
            if (before.click) click(window, *before.click);
            const Plan plan = planAfter(window, c.click);
            ASSERT_TRUE(plan.hasPlan);
            const ResultPlan& maxConc = plan.results[0];
            const ResultPlan& capture = plan.results[1];
            EXPECT_EQ(maxConc.judgement, c.maxConc);
            EXPECT_EQ(capture.judgement, c.captureLevel);
            if (c.maxConcBasis) {
                EXPECT_EQ(maxConc.basis, c.maxConcBasis);
            }
            EXPECT_EQ(capture.basis, c.captureBasis);
            for (const ResultPlan& result : plan.results) {
                if (result.judgement != Judgement::OnEdge) continue;
                EXPECT_FALSE(result.flagged);
                EXPECT_EQ(result.check, "not judged: on its band's edge");
                EXPECT_NE(
                    result.description.find("Its colours are left from before this calculation"),
                    std::string::npos);
            }
            // The plan is the same whatever came before: it speaks of this click alone.
            const std::string text = planText(plan, "now");
            if (firstText) {
                EXPECT_EQ(text, *firstText);
            }
            firstText = text;
        }
    }
}

// The fault the plan exists to mend: the window rightly keeps the red of the earlier click,
// and nothing the plan says repeats it.
TEST(PlanModel, FlaggedThenBoundaryKeepsTheColourButSaysNotJudged) {
    MemoryFields window;
    const Plan flagged = planAfter(window, flaggedHigh);
    EXPECT_TRUE(flagged.results[0].flagged);
    EXPECT_EQ(flagged.results[0].check, "too high");

    const Plan edge = planAfter(window, {Option1, {"2.415", "73.0", "10", "100", "100"}});
    EXPECT_EQ(window.text(TextBox::Text956), "6");
    EXPECT_EQ(window.foreColor(TextBox::Text956), colours::alert.fore);
    EXPECT_EQ(window.backColor(TextBox::Text956), colours::alert.back);
    EXPECT_EQ(edge.advice, "");
    EXPECT_FALSE(edge.results[0].flagged);
    EXPECT_EQ(edge.results[0].line,
              "Max conc 6 nM: not judged: on its band's edge; the uncorrected suggestion 5 nM is "
              "exactly 0.5 times the tested 10 nM; in band: more than 0.5 and less than 2 times.");
    EXPECT_EQ(edge.announcement,
              "Max conc 6 nM, not judged, on its band's edge; its colours are left from before "
              "this calculation. Capture level 150 RU, in band.");
    for (const PlanLine& line : edge.lines) EXPECT_FALSE(line.flagged) << line.name;
    EXPECT_EQ(planText(edge, "now").find("too high"), std::string::npos);
}

// Capture data switched off after a flagged capture level: the empty box keeps its red, and
// the plan says the level was not judged for want of data, not that it is low.
TEST(PlanModel, CaptureDataOffAfterAFlaggedCaptureLevel) {
    MemoryFields window;
    const Plan low = planAfter(window, {Option3, {"2", "20", "10", "60", "150"}});
    EXPECT_EQ(low.results[1].judgement, Judgement::TooLow);
    EXPECT_TRUE(low.results[1].flagged);

    const Plan off = planAfter(window, {Option3, {"2", "20", "10", "", ""}});
    EXPECT_EQ(window.backColor(TextBox::Text965), colours::alert.back);
    const ResultPlan& capture = off.results[1];
    EXPECT_EQ(capture.judgement, Judgement::NoCaptureData);
    EXPECT_FALSE(capture.flagged);
    EXPECT_EQ(capture.value, "");
    EXPECT_EQ(capture.basis, "");
    EXPECT_EQ(capture.line,
              "Capture level: none suggested; it needs a positive expected max "
              "signal and tested capture level.");
    EXPECT_NE(off.announcement.find("Capture level: none."), std::string::npos);
}

// Every worked row: the judgement follows the statuses this click left, and only a result
// judged out of band is flagged.
TEST(PlanModel, WorkedRowsJudgedAsTheCalculationJudged) {
    for (const testing::WorkedRow& row : testing::worked::rows) {
        SCOPED_TRACE(row.label);
        MemoryFields window;
        const Plan plan = planAfter(window, {row.option, row.inputs});
        ASSERT_TRUE(plan.hasPlan);
        const std::optional<Status> statuses[] = {row.analyteStatus, row.ligandStatus};
        for (std::size_t i = 0; i < 2; ++i) {
            const ResultPlan& result = plan.results[i];
            const bool out = statuses[i] == Status::TooHigh || statuses[i] == Status::TooLow;
            EXPECT_EQ(result.flagged, out) << result.name;
            if (statuses[i]) {
                EXPECT_EQ(wordsOf(result.judgement).checkCode, *statuses[i] == Status::InBand ? "ok"
                                                               : *statuses[i] == Status::TooHigh
                                                                   ? "high"
                                                                   : "low");
            }
        }
        EXPECT_EQ(plan.results[0].value, row.maxConc);
        EXPECT_EQ(plan.results[1].value, row.captureLevel);
        EXPECT_EQ(plan.advice, row.advice);
    }
}

// The copied text of a flagged row, whole: what a scientist files.
TEST(PlanModel, CopyTextOfAFlaggedRow) {
    MemoryFields window;
    const Plan plan = planAfter(window, flaggedHigh, "3");
    EXPECT_EQ(planText(plan, "13/12/2026 11:30"),
              std::string("Bindora dilution plan\n"
                          "date: 13/12/2026 11:30\n"
                          "association: 180 s, as the suggestions assume\n"
                          "initial slope: 0.2 RU/s\n"
                          "response: 40 RU\n"
                          "concentration: 100 nM\n"
                          "expected max signal: 100 RU\n"
                          "tested capture level: 200 RU\n"
                          "dissociation class: slow\n"
                          "Max conc (nM): 366 nM (too high; the uncorrected suggestion 284 nM is "
                          "2.84 times the tested 100 nM; in band: more than 0.5 and less than 2 "
                          "times)\n"
                          "Capture level (RU): 426 RU (in band; the suggested level 426 RU is "
                          "2.13 times the tested 200 RU; in band: more than 0.2 and less than 5 "
                          "times)\n"
                          "advice: Please increase analyte concentration and retest.\n"
                          "serial dilution, factor 3 (nM): 366, 122, 40.7, 13.6, 4.52, 1.51\n"
                          "Bindora version ") +
                  version + "\n");
    // The sheet's lines: only the flagged result is coloured.
    int flaggedLines = 0;
    for (const PlanLine& line : plan.lines) flaggedLines += line.flagged ? 1 : 0;
    EXPECT_EQ(flaggedLines, 1);
    EXPECT_EQ(plan.results[0].description,
              "Flagged: above its band. Please increase analyte concentration and retest.");
}

TEST(PlanModel, ClickThatComputedNothingSaysWhy) {
    struct Case {
        InputTexts inputs;
        const char* note;
    };
    const Case cases[] = {
        {{"", "40", "100"},
         "Not calculated: initial slope is empty. The window's results are not new."},
        {{"abc", "0", "100"},
         "Not calculated: initial slope (\"abc\") is not a number; response (\"0\") reads as 0. "
         "The window's results are not new."},
        {{"0,5", "40", "100"},
         "Not calculated: initial slope (\"0,5\") reads as 0: a point is the decimal mark (0.5). "
         "The window's results are not new."},
    };
    for (const Case& c : cases) {
        MemoryFields window;
        const Plan plan = planAfter(window, {Option1, c.inputs});
        EXPECT_EQ(plan.end, End::ZeroInput);
        EXPECT_FALSE(plan.hasPlan);
        EXPECT_EQ(plan.note, c.note);
        EXPECT_EQ(plan.announcement, c.note);
    }
    // A comma that still reads as a number: calculated, with a note.
    MemoryFields window;
    const Plan plan = planAfter(window, {Option1, {"0.2", "40,5", "100", "100", "200"}});
    EXPECT_TRUE(plan.hasPlan);
    EXPECT_EQ(plan.note,
              "Note: response \"40,5\" was read as 40: a point is the decimal mark (40.5).");
}

TEST(PlanModel, RefusedFactorLeavesNoSeriesAndSaysWhy) {
    MemoryFields window;
    const Plan refused = planAfter(window, flaggedHigh, "1.2");
    EXPECT_TRUE(refused.hasPlan);
    EXPECT_TRUE(refused.series.empty());
    EXPECT_EQ(refused.factorNote, refused.factor.refusal);
    EXPECT_EQ(refused.seriesEmpty, "No serial dilution: " + refused.factor.refusal);
    EXPECT_EQ(refused.lines.back().name, "serial dilution, factor - (nM)");
    EXPECT_EQ(refused.lines.back().value, "none");

    const Plan accepted = planAfter(window, flaggedHigh, "2");
    EXPECT_EQ(accepted.factorNote, "at least 1.5");
    EXPECT_EQ(accepted.seriesEmpty, "");
}

// A refused factor is one fault said in the same words under the field, by the series and by
// the pipetting table; a text going on after its number is refused, not read as the number.
TEST(PlanModel, ARefusedFactorIsOneMessageEverywhere) {
    MemoryFields window;
    const Calculation calculation = click(window, flaggedHigh);
    const std::pair<const char*, const char*> cases[] = {
        {"1", "Not a factor: it must be at least 1.5, so that neighbouring concentrations differ."},
        {"2x", "Not a factor: \"2x\" goes on after its number: type the number alone."},
        {"2.5.1", "Not a factor: \"2.5.1\" goes on after its number: type the number alone."},
        {"2,5", "Not a factor: a point is the decimal mark (2.5)."},
    };
    for (const auto& [factor, why] : cases) {
        SCOPED_TRACE(factor);
        PlanSettings settings;
        settings.factor = factor;
        PipettingSettings pipetting;
        pipetting.stock = "10";
        pipetting.stockUnit = "mM";
        pipetting.volume = "130";
        settings.pipetting = pipetting;
        const Plan plan = makePlan(calculation, settings);
        EXPECT_FALSE(plan.factor.value);
        EXPECT_EQ(plan.factorNote, why);
        EXPECT_EQ(plan.seriesEmpty, std::string("No serial dilution: ") + why);
        ASSERT_TRUE(plan.pipetting);
        EXPECT_EQ(plan.pipetting->refusal, std::string("No pipetting table: ") + why);
        EXPECT_NE(planText(plan, "now").find("\nNo pipetting table: " + std::string(why) + "\n"),
                  std::string::npos);
    }
}

TEST(PlanModel, IsoTimeWithTheReadersOffset) {
    const std::pair<LocalTime, const char*> cases[] = {
        {{1797157805000.0, 60}, "2026-12-13 11:30 +01:00"},  // 10:30:05 UTC
        {{1797157805000.0, -300}, "2026-12-13 05:30 -05:00"},
        {{1797157805000.0, 330}, "2026-12-13 16:00 +05:30"},
        {{1797120000000.0, -60}, "2026-12-12 23:00 -01:00"},  // midnight UTC, a day earlier
        {{951782400000.0, 0}, "2000-02-29 00:00 +00:00"},
        {{0, 0}, "1970-01-01 00:00 +00:00"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(isoTime(time), text);
}

// Who and what, the association and the pipetting table travel with the copy; typed text is
// kept as typed (the page shows it as text).
TEST(PlanModel, CopyCarriesWhoAndWhatAndThePipetting) {
    MemoryFields window;
    PlanSettings settings;
    settings.record.analyte = "<b>Fab 7</b>";
    settings.record.operatorName = "A. Lee";
    settings.record.run = "  ";  // blank: left out
    PipettingSettings pipetting;
    pipetting.stock = "10";
    pipetting.stockUnit = "µM";
    pipetting.volume = "130";
    pipetting.deadVolume = "30";
    settings.pipetting = pipetting;
    const Plan plan = makePlan(click(window, inBand), settings);
    ASSERT_TRUE(plan.pipetting);
    EXPECT_EQ(plan.pipetting->refusal, "");
    const std::string text = planText(plan, "2026-12-13 11:30 +01:00");
    EXPECT_NE(text.find("date: 2026-12-13 11:30 +01:00\nanalyte: <b>Fab 7</b>\noperator: A. Lee\n"
                        "association: 180 s, as the suggestions assume\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("run or sample"), std::string::npos);
    EXPECT_NE(text.find("pipetting, highest first (µL):\n"
                        "  tube 1: 187 nM, 5.9 µL of stock + 309.1 µL buffer = 315.0 µL\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  total: 5.9 µL of stock (10 µM), 1114.1 µL buffer\n"), std::string::npos);
}

// A box whose text goes on after its number: the window reads the number and ignores the rest,
// and the plan says so, one line for each such box, right after that box's own line, on the
// screen, in the copy and on the sheet (its lines). The results are those of the numbers alone.
TEST(PlanModel, SaysWhatTheWindowLeftUnreadOfEachBox) {
    struct Case {
        const char* label;
        InputTexts inputs;
        std::vector<std::string> unread;
    };
    const Case cases[] = {
        {"slope",
         {"0.5 RU/s", "30", "100", "100", "200"},
         {"initial slope \"0.5 RU/s\": read as 0.5 RU/s, the rest is not read"}},
        {"response",
         {"0.5", "30RU", "100", "100", "200"},
         {"response \"30RU\": read as 30 RU, the rest is not read"}},
        {"concentration in another unit",
         {"0.5", "30", "100 \xC2\xB5M", "100", "200"},
         {"concentration \"100 \xC2\xB5M\": read as 100 nM, the rest is not read"}},
        {"expected max signal",
         {"0.5", "30", "100", "1 00 x", "200"},
         {"expected max signal \"1 00 x\": read as 100 RU, the rest is not read"}},
        {"tested capture level",
         {"0.5", "30", "100", "100", "200.0.0"},
         {"tested capture level \"200.0.0\": read as 200 RU, the rest is not read"}},
        {"all at once",
         {"0.5a", "30b", "100c", "100z", "200e2f"},
         {"initial slope \"0.5a\": read as 0.5 RU/s, the rest is not read",
          "response \"30b\": read as 30 RU, the rest is not read",
          "concentration \"100c\": read as 100 nM, the rest is not read",
          "expected max signal \"100z\": read as 100 RU, the rest is not read",
          "tested capture level \"200e2f\": read as 20000 RU, the rest is not read"}},
        // Blanks, an exponent and a comma (which has its own note) leave nothing unread.
        {"none", {" 0.5 ", "3e1", "100", "10,0", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MemoryFields window;
        const Plan plan = planAfter(window, {Option1, c.inputs});
        ASSERT_TRUE(plan.hasPlan);
        EXPECT_EQ(plan.unread, c.unread);
        const std::string text = planText(plan, "now");
        for (const std::string& line : c.unread) {
            EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << text;
        }
        // Each line follows its box's own line.
        for (std::size_t i = 1; i < plan.lines.size(); ++i) {
            const PlanLine& line = plan.lines[i];
            if (line.value.find("the rest is not read") == std::string::npos) continue;
            EXPECT_EQ(line.name.substr(0, line.name.find(" \"")), plan.lines[i - 1].name);
        }
    }
    // What was read is what the window calculated with: the same results as the numbers alone.
    MemoryFields plain;
    MemoryFields trailing;
    const Plan alone = planAfter(plain, inBand);
    const Plan withRest =
        planAfter(trailing, {Option1, {"0.5 x", "30 y", "100 nM", "100 RU", "200 RU"}});
    EXPECT_EQ(withRest.results[0].value, alone.results[0].value);
    EXPECT_EQ(withRest.results[1].value, alone.results[1].value);
    EXPECT_EQ(withRest.series, alone.series);
}

// A click that computed nothing leaves the window's results as they were, and so the plan of
// the calculation that wrote them, marked as that one's; a fault writes some results, so after
// it the window shows no calculation's and a click that computes nothing leaves no plan.
TEST(PlanModel, AClickThatComputedNothingKeepsThePlanOfTheResultsShown) {
    const Click emptied{Option1, {"0.5", "30", "", "100", "200"}};
    const Click overflow{Option1, {"0.5", "30", "100", "1e300", "1e300"}};
    PlanSettings settings;
    settings.record.analyte = "Fab 7";

    MemoryFields window;
    std::optional<Calculation> shown;
    const Calculation first = click(window, flaggedHigh);
    shown = shownAfter(shown, first);
    const Calculation nothing = click(window, emptied);
    shown = shownAfter(shown, nothing);
    ASSERT_TRUE(shown);
    const Plan kept = makePlan(nothing, shown, settings);
    const Plan original = makePlan(first, settings);
    EXPECT_TRUE(kept.hasPlan);
    EXPECT_EQ(kept.end, End::ZeroInput);
    EXPECT_EQ(kept.kept, keptPlanLine);
    EXPECT_EQ(kept.note,
              "Not calculated: concentration is empty. The window's results are not new.");
    EXPECT_EQ(kept.announcement, kept.note + " " + std::string(keptPlanLine));
    EXPECT_EQ(kept.series, original.series);
    EXPECT_EQ(kept.results[0].line, original.results[0].line);
    EXPECT_TRUE(kept.results[0].flagged);
    EXPECT_EQ(planText(kept, "now"), planText(original, "now"));
    // A second click that computes nothing keeps it still.
    shown = shownAfter(shown, click(window, emptied));
    EXPECT_EQ(makePlan(nothing, shown, settings).series, original.series);

    // A completed click's plan is its own, with no line above it.
    const Calculation second = click(window, inBand);
    shown = shownAfter(shown, second);
    const Plan own = makePlan(second, shown, settings);
    EXPECT_EQ(own.kept, "");
    EXPECT_EQ(own.end, End::Completed);

    // After a fault nothing is kept.
    const Calculation faulted = click(window, overflow);
    ASSERT_EQ(faulted.end, End::Fault);
    shown = shownAfter(shown, faulted);
    EXPECT_FALSE(shown);
    const Plan none = makePlan(click(window, emptied), shown, settings);
    EXPECT_FALSE(none.hasPlan);
    EXPECT_EQ(none.kept, "");
    // Nor before the first calculation.
    MemoryFields fresh;
    EXPECT_FALSE(makePlan(click(fresh, emptied), std::nullopt, settings).hasPlan);
}

}  // namespace
}  // namespace bindora::plan
