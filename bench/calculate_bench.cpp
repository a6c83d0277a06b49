// SPDX-License-Identifier: MIT
// One click of "Calculate" per dissociation class, on the same test injection, in two ways:
// on the in-memory window the planner uses, which parses a text once until it changes, and on
// a field set that parses every text at every read, as the window's own boxes do.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/calculate.h"
#include "core/memory_fields.h"
#include "tests/support/data/control_names.h"
#include "tests/support/data/worked_rows.h"

namespace {

using bindora::testing::WorkedRow;
namespace worked = bindora::testing::worked;

constexpr std::array<const WorkedRow*, 4> oneRowPerClass{
    &worked::slowAllInBand, &worked::mildAllInBand, &worked::fastAllInBand, &worked::winkAllInBand};

void typeRow(bindora::MemoryFields& window, const WorkedRow& row) {
    window.select(row.option);
    const auto texts = row.inputs.inBoxOrder();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        window.setText(bindora::testing::namedBoxes[i].box, texts[i]);
    }
}

// The in-memory window without its memory of numbers: every read parses the text again.
class ParsingFields final : public bindora::Fields {
  public:
    bindora::MemoryFields window;

    std::string text(bindora::TextBox box) const override { return window.text(box); }
    void setText(bindora::TextBox box, std::string_view text) override {
        window.setText(box, text);
    }
    void setForeColor(bindora::TextBox box, bindora::Colour c) override {
        window.setForeColor(box, c);
    }
    void setBackColor(bindora::TextBox box, bindora::Colour c) override {
        window.setBackColor(box, c);
    }
    bool value(bindora::OptionButton option) const override { return window.value(option); }
    void setCaption(std::string_view caption) override { window.setCaption(caption); }
};

// After the first click every input's number is remembered: this times the arithmetic and the
// writes, not the reading of the inputs.
void BM_CalculateRemembered(benchmark::State& state) {
    const WorkedRow& row = *oneRowPerClass.at(static_cast<std::size_t>(state.range(0)));
    bindora::MemoryFields window;
    typeRow(window, row);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bindora::Command1_Click(window));
    }
    state.SetLabel(row.label);
}
BENCHMARK(BM_CalculateRemembered)->DenseRange(0, 3);

// Every click reads every input from its text, as a click on the window does.
void BM_CalculateParsing(benchmark::State& state) {
    const WorkedRow& row = *oneRowPerClass.at(static_cast<std::size_t>(state.range(0)));
    ParsingFields fields;
    typeRow(fields.window, row);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bindora::Command1_Click(fields));
    }
    state.SetLabel(row.label);
}
BENCHMARK(BM_CalculateParsing)->DenseRange(0, 3);

}  // namespace
