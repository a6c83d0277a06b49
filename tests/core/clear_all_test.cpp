// SPDX-License-Identifier: MIT
#include "core/clear_all.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "core/arithmetic_fault.h"
#include "core/calculate.h"
#include "core/colours.h"
#include "tests/core/recording_fields.h"
#include "tests/support/printers.h"
#include "tests/support/test_names.h"

namespace bindora {
namespace {

using testing::Inputs;

// How the window came to be as it is when "Clear all" is clicked.
enum class Before {
    Opened,      // freshly opened, nothing typed
    Typed,       // inputs typed, never calculated
    Calculated,  // inputs typed and "Calculate" clicked (a worked row)
    Faulted,     // inputs typed and "Calculate" ended in an arithmetic fault
};

struct ClearStart {
    std::string label;
    Before before;
    OptionButton option;
    Inputs inputs;
};

// Named by its label when a case fails or ctest lists it.
void PrintTo(const ClearStart& start, std::ostream* out) {
    *out << start.label;
}

std::vector<ClearStart> clearStarts() {
    using enum OptionButton;
    std::vector<ClearStart> starts{
        {"opened", Before::Opened, Option2, {"", "", ""}},
        {"typed", Before::Typed, Option4, testing::worked::bothTooLow.inputs},
    };
    for (const testing::WorkedRow& row : testing::worked::rows) {
        starts.push_back(
            {std::string("after_") + row.label, Before::Calculated, row.option, row.inputs});
    }
    for (const testing::FaultRow& row : testing::worked::faults) {
        starts.push_back(
            {std::string("after_") + row.label, Before::Faulted, row.option, row.inputs});
    }
    return starts;
}

// The window of `start`, logging only the writes made after it was reached.
void reach(testing::RecordingFields& fields, const ClearStart& start) {
    MemoryFields& window = fields.window;
    window.select(start.option);
    if (start.before == Before::Opened) return;
    testing::type(window, start.inputs);
    // An earlier run's advice, so that a click which keeps the advice line still shows one.
    window.setCaption("Please increase analyte concentration and retest.");
    if (start.before == Before::Typed) return;
    try {
        Command1_Click(window);
        ASSERT_EQ(start.before, Before::Calculated) << "ended without the fault it is named after";
    } catch (const ArithmeticFault&) {
        ASSERT_EQ(start.before, Before::Faulted) << "ended in a fault";
    }
}

// Typed out again: the order in which "Clear all" empties the boxes.
constexpr std::array<TextBox, 7> clearingOrder{TextBox::Text967, TextBox::Text975, TextBox::Text966,
                                               TextBox::Text956, TextBox::Text976, TextBox::Text957,
                                               TextBox::Text965};

class ClearAll : public ::testing::TestWithParam<ClearStart> {};

TEST_P(ClearAll, EmptiesEveryBoxInOrderAndTheAdviceAndWhitensOnlyTheResults) {
    testing::RecordingFields fields;
    ASSERT_NO_FATAL_FAILURE(reach(fields, GetParam()));
    const MemoryFields& window = fields.window;
    std::array<colours::ColourPair, 7> before{};
    for (const testing::NamedBox& named : testing::namedBoxes) {
        before[static_cast<std::size_t>(named.box)] = {window.foreColor(named.box),
                                                       window.backColor(named.box)};
    }

    Label11_Click(fields);

    std::vector<TextBox> written;
    for (const testing::RecordingFields::Write& write : fields.writes) {
        written.push_back(write.box);
        EXPECT_EQ(write.text, "") << testing::boxName(write.box);
    }
    EXPECT_EQ(written, std::vector<TextBox>(clearingOrder.begin(), clearingOrder.end()));
    EXPECT_EQ(window.caption(), "");
    for (const testing::NamedBox& named : testing::namedBoxes) {
        const colours::ColourPair& was = before[static_cast<std::size_t>(named.box)];
        const bool result = named.box == TextBox::Text956 || named.box == TextBox::Text965;
        EXPECT_EQ(window.text(named.box), "") << named.name;
        // The text colour waits for the next assessment; only the results lose their marking.
        EXPECT_EQ(window.foreColor(named.box), was.fore) << named.name;
        EXPECT_EQ(window.backColor(named.box), result ? colours::white : was.back) << named.name;
    }
    // The class stays selected.
    EXPECT_TRUE(window.value(GetParam().option));
}

INSTANTIATE_TEST_SUITE_P(Starts, ClearAll, ::testing::ValuesIn(clearStarts()),
                         testing::NamedByLabel());

}  // namespace
}  // namespace bindora
