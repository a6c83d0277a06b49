// SPDX-License-Identifier: MIT
// The plan's judgement and the table planner's check columns come from the same click by two
// roads (the recorded run, and the planner's own reading of it): on many random rows they must
// agree, the check cell empty exactly where the plan says nothing was judged.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/dissociation_class.h"
#include "core/memory_fields.h"
#include "plan/calculation.h"
#include "plan/plan_model.h"
#include "planner/planned_row.h"

namespace bindora::plan {
namespace {

// Short decimals and whole numbers, as labs type them: ratios land exactly on a band's edge
// often enough to be met.
std::string randomNumber(std::mt19937_64& random, int most, int decimals) {
    std::uniform_int_distribution<int> whole(0, most);
    std::string text = std::to_string(whole(random));
    if (decimals > 0) {
        std::uniform_int_distribution<int> places(0, decimals);
        const int count = places(random);
        if (count > 0) {
            std::uniform_int_distribution<int> digit(0, 9);
            text += '.';
            for (int i = 0; i < count; ++i) text += static_cast<char>('0' + digit(random));
        }
    }
    return text;
}

TEST(PlanAgainstPlanner, JudgementEqualsTheCheckColumnsOnRandomRows) {
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> classIndex(0, 3);
    std::bernoulli_distribution withCapture(0.8);
    int edges = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::string slope = randomNumber(random, 5, 3);
        const std::string response = randomNumber(random, 300, 1);
        const std::string concentration = randomNumber(random, 500, 1);
        const bool capture = withCapture(random);
        const std::string maxSignal = capture ? randomNumber(random, 500, 0) : "";
        const std::string testedCapture = capture ? randomNumber(random, 1000, 0) : "";
        const OptionButton option =
            dissociationClasses[static_cast<std::size_t>(classIndex(random))].option;

        planner::RowInputs row;
        row.option = option;
        row.slope = slope;
        row.response = response;
        row.concentration = concentration;
        row.maxSignal = maxSignal;
        row.testedCapture = testedCapture;
        const planner::RowResult planned = planner::planRow(row);

        MemoryFields window;
        window.select(option);
        const std::string* texts[] = {&slope, &response, &concentration, &maxSignal,
                                      &testedCapture};
        for (std::size_t b = 0; b < inputBoxes.size(); ++b)
            window.setText(inputBoxes[b], *texts[b]);
        const Plan plan = makePlan(clickAndRecord(window), "2");

        SCOPED_TRACE(slope + " / " + response + " / " + concentration + " / " + maxSignal + " / " +
                     testedCapture);
        ASSERT_EQ(plan.hasPlan, planned.error.empty());
        if (!plan.hasPlan) continue;
        EXPECT_EQ(wordsOf(plan.results[0].judgement).checkCode, planned.maxConcCheck);
        EXPECT_EQ(wordsOf(plan.results[1].judgement).checkCode, planned.captureLevelCheck);
        EXPECT_EQ(plan.results[0].value, planned.maxConc);
        EXPECT_EQ(plan.results[1].value, planned.captureLevel);
        EXPECT_EQ(plan.advice, planned.advice);
        for (const ResultPlan& result : plan.results) {
            if (result.judgement == Judgement::OnEdge) ++edges;
        }
    }
    // Rows on a band's edge were met, so the empty cells were compared too.
    EXPECT_GT(edges, 0);
}

}  // namespace
}  // namespace bindora::plan
