// SPDX-License-Identifier: MIT
// One click of "Calculate" per dissociation class on an in-memory window.

#include <benchmark/benchmark.h>

#include "core/calculate.h"
#include "core/dissociation_class.h"
#include "core/memory_fields.h"

namespace {

void BM_Calculate(benchmark::State& state) {
    const bindora::DissociationClass& cls = bindora::dissociationClasses[state.range(0)];
    bindora::MemoryFields window;
    window.select(cls.option);
    window.setText(bindora::TextBox::Text967, "0.5");
    window.setText(bindora::TextBox::Text975, "30");
    window.setText(bindora::TextBox::Text966, "100");
    window.setText(bindora::TextBox::Text976, "100");
    window.setText(bindora::TextBox::Text957, "200");
    for (auto _ : state) {
        benchmark::DoNotOptimize(bindora::Command1_Click(window));
    }
    state.SetLabel(std::string(cls.caption));
}
BENCHMARK(BM_Calculate)->DenseRange(0, 3);

}  // namespace
