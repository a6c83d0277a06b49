// SPDX-License-Identifier: MIT
// The expected sensorgrams of one plan, worked out whole: kobs, the rates at the kd range's
// edges and middle, and the six curves with their band, at the points a picture draws. A plan's
// picture is redrawn as its settings are typed, so this must stay well within a frame (16 ms).

#include <benchmark/benchmark.h>

#include <cmath>

#include "plan/kinetics.h"

namespace {

namespace kinetics = bindora::plan::kinetics;

// The worked test injection (ka 1e5 /M/s, kd 1e-3 /s, Rmax 100 RU at 10 nM) read with each
// class, over a series halving from 40 nM.
kinetics::Request planOf(int option) {
    kinetics::Request request;
    request.slope = 0.1;
    request.response = 50 * -std::expm1(-0.36);
    request.concentration = 10;
    request.dissociationClass = static_cast<bindora::OptionButton>(option);
    request.series = {40, 20, 10, 5, 2.5, 1.25};
    return request;
}

void BM_ExpectedSensorgrams(benchmark::State& state) {
    const kinetics::Request request = planOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kinetics::expectedSensorgrams(request));
    }
    state.SetLabel(std::string(
        bindora::dissociationClasses.at(static_cast<std::size_t>(state.range(0))).caption));
}
// Wink disagrees with this test and ends early; the other three draw every curve.
BENCHMARK(BM_ExpectedSensorgrams)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
