// SPDX-License-Identifier: MIT
#include "plan/kinetics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "layout/form_layout.h"

namespace bindora::plan::kinetics {
namespace {

double relativeDifference(double value, double expected) {
    return std::fabs(value - expected) / std::fabs(expected);
}

// The test injection a 1:1 interaction gives, worked out here from the rates.
struct TrueRates {
    double ka, kd, rmax;
};

Request injectionOf(const TrueRates& truth, double concentration, double associationTime) {
    const double binding = truth.ka * concentration * 1e-9;
    const double kobs = binding + truth.kd;
    Request request;
    request.slope = binding * truth.rmax;
    request.response = request.slope * -std::expm1(-kobs * associationTime) / kobs;
    request.concentration = concentration;
    request.associationTime = associationTime;
    return request;
}

// The series as the planner makes it: each concentration half the one before.
std::array<double, seriesPoints> halvings(double top) {
    std::array<double, seriesPoints> series{};
    for (std::size_t i = 0; i < seriesPoints; ++i) series[i] = top / std::pow(2.0, i);
    return series;
}

// ka = 1e5 /M/s, kd = 1e-3 /s (KD 10 nM), Rmax = 100 RU at C = 10 nM: the plateau is 50 RU,
// kobs = 1e5·1e-8 + 1e-3 = 2e-3 /s, the first slope 1e5·1e-8·100 = 0.1 RU/s and the response
// after 180 s 50·(1 − e^(−0.36)) = 15.116 RU.
TEST(Kinetics, WorkedCaseByHand) {
    Request request;
    request.slope = 0.1;
    request.response = 50 * -std::expm1(-0.36);
    EXPECT_NEAR(request.response, 15.116, 5e-4);
    request.concentration = 10;
    request.associationTime = 180;
    request.dissociationClass = OptionButton::Option3;  // fast: 3e-4 to 3e-3 /s
    request.series = {40, 20, 10, 5, 2.5, 1.25};

    const double kobs = observedRate(request.response / request.slope, 180);
    EXPECT_LT(relativeDifference(kobs, 2e-3), 1e-14);

    const Rates rates = ratesAt(request, kobs, 1e-3);
    EXPECT_LT(relativeDifference(rates.ka, 1e5), 1e-9);
    EXPECT_LT(relativeDifference(rates.rmax, 100), 1e-9);
    EXPECT_LT(relativeDifference(rates.KD, 10), 1e-9);
    // At 40 nM: ka·C = 4e-3, kobs 5e-3, R(180) = 80·(1 − e^(−0.9)) of Rmax 100.
    EXPECT_LT(relativeDifference(rates.topFraction, 0.8 * -std::expm1(-0.9)), 1e-9);
    EXPECT_LT(relativeDifference(rates.spanLow, 0.125), 1e-9);
    EXPECT_LT(relativeDifference(rates.spanHigh, 4), 1e-9);

    // kd 1e-3 lies in the fast class; the curve at the test concentration ends at R whatever
    // kd of the class, and starts at 0.
    const Result result = expectedSensorgrams(request);
    ASSERT_EQ(result.fault, Fault::None) << result.words;
    EXPECT_LT(relativeDifference(result.kobs, 2e-3), 1e-14);
    EXPECT_EQ(result.curves[2].association.front(), 0);
    EXPECT_LT(relativeDifference(result.curves[2].association.back(), request.response), 1e-12);
    EXPECT_EQ(result.curves[2].dissociation.front(), result.curves[2].association.back());
    EXPECT_EQ(result.associationTimes.back(), 180);
    EXPECT_EQ(result.dissociationTimes.back(), defaultDissociationTime);
    EXPECT_EQ(result.associationTimes.size(), defaultSamples);
}

// kobs is the double closest to the root: over an association time of 1 s, where k is the
// argument itself, the function's values at k's neighbours lie on either side of the target.
TEST(Kinetics, ObservedRateToTheDoublesPrecision) {
    const auto g = [](double k) { return -std::expm1(-k) / k; };
    const double rates[] = {1e-9, 3e-6, 1e-3, 0.36, 1, 7.5, 40, 700, 800, 1e6};
    for (const double k : rates) {
        const double target = g(k);
        const double solved = observedRate(target, 1);
        EXPECT_GE(g(std::nextafter(solved, 0.0)), target) << k;
        EXPECT_LE(g(std::nextafter(solved, 1e300)), target) << k;
        // The rate itself comes back, to the target's rounding over the function's slope:
        // near a straight line (small k) the function hardly changes with k.
        EXPECT_LT(relativeDifference(solved, k), 1e-15 * (1 + 2 / k)) << k;
    }
}

// Where the class reaches kobs, its range stops where binding keeps 1% of it: the worked case
// (kobs 2e-3) cuts the fast class's 3e-3 to 1.98e-3, said in a note.
TEST(Kinetics, RangeClippedWhereTheTestAllowsNoSlowerBinding) {
    Request request;
    request.slope = 0.1;
    request.response = 50 * -std::expm1(-0.36);
    request.concentration = 10;
    request.dissociationClass = OptionButton::Option3;
    request.series = halvings(40);
    const Result result = expectedSensorgrams(request);
    ASSERT_EQ(result.fault, Fault::None) << result.words;
    EXPECT_EQ(result.kdRange.low, 3e-4);
    EXPECT_EQ(result.kdRange.lowEdge, Edge::Class);
    EXPECT_LT(relativeDifference(result.kdRange.high, 1.98e-3), 1e-12);
    EXPECT_EQ(result.kdRange.highEdge, Edge::Clipped);
    EXPECT_EQ(result.high.kd, result.kdRange.high);
    // ka·C is a hundredth of kobs: 2e-5 /s at 10 nM, so ka 2000 /M/s and Rmax 0.1/2e-5 RU.
    EXPECT_LT(relativeDifference(result.high.ka, 2000), 1e-9);
    EXPECT_LT(relativeDifference(result.high.rmax, 5000), 1e-9);
    EXPECT_LT(relativeDifference(result.middle.kd, std::sqrt(3e-4 * 1.98e-3)), 1e-12);
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_NE(result.notes[0].find("The fast class goes on above kd 1.98e-3 /s"), std::string::npos)
        << result.notes[0];
    EXPECT_NE(result.notes[0].find("less than 1% of its rate"), std::string::npos)
        << result.notes[0];
}

// The open ends are a decade beyond the class's edge, marked as assumed and said.
TEST(Kinetics, OpenEndsAreAssumedAndSaid) {
    struct Case {
        OptionButton option;
        double low, high;
        Edge lowEdge, highEdge;
        const char* note;
    };
    const Case cases[] = {
        {OptionButton::Option1, 6e-6, 6e-5, Edge::Assumed, Edge::Class,
         "The slow class has no slowest kd: it is taken as 6.00e-6 /s, a decade below"},
        {OptionButton::Option2, 6e-5, 3e-4, Edge::Class, Edge::Class, nullptr},
        {OptionButton::Option4, 3e-3, 3e-2, Edge::Class, Edge::Assumed,
         "The wink class has no fastest kd: it is taken as 0.0300 /s, a decade above"},
    };
    for (const Case& c : cases) {
        // kobs 0.1 /s: every class fits whole.
        Request request = injectionOf({1e7, 0.05, 100}, 5, 180);
        request.dissociationClass = c.option;
        request.series = halvings(100);
        const Result result = expectedSensorgrams(request);
        ASSERT_EQ(result.fault, Fault::None) << result.words;
        EXPECT_EQ(result.kdRange.low, c.low);
        EXPECT_EQ(result.kdRange.high, c.high);
        EXPECT_EQ(result.kdRange.lowEdge, c.lowEdge);
        EXPECT_EQ(result.kdRange.highEdge, c.highEdge);
        EXPECT_EQ(result.low.kd, c.low);
        EXPECT_EQ(result.high.kd, c.high);
        if (c.note == nullptr) {
            EXPECT_TRUE(result.notes.empty());
        } else {
            ASSERT_EQ(result.notes.size(), 1u);
            EXPECT_EQ(result.notes[0].rfind(c.note, 0), 0u) << result.notes[0];
        }
    }
}

// The classes' kd edges are those their option buttons' tooltips tell the user.
TEST(Kinetics, ClassRangesAreTheTooltips) {
    struct Case {
        const char* low;  // nullptr: an open end
        const char* high;
    };
    const Case cases[] = {{nullptr, "6e-5"}, {"6e-5", "3e-4"}, {"3e-4", "3e-3"}, {"3e-3", nullptr}};
    for (std::size_t i = 0; i < optionButtonCount; ++i) {
        const std::string tooltip = layout::options[i].tooltip;
        const KdRange& range = classDissociation[i].kd;
        for (const auto& [text, value, edge] :
             {std::tuple{cases[i].low, range.low, range.lowEdge},
              std::tuple{cases[i].high, range.high, range.highEdge}}) {
            if (text == nullptr) {
                EXPECT_EQ(edge, Edge::Assumed) << tooltip;
                continue;
            }
            EXPECT_EQ(edge, Edge::Class) << tooltip;
            EXPECT_NE(tooltip.find(std::string(text) + "/s"), std::string::npos) << tooltip;
            EXPECT_EQ(value, std::strtod(text, nullptr)) << tooltip;
        }
    }
}

// The rate law integrated step by step with the classical Runge–Kutta method, finely enough
// that its own error lies far below the tolerance.
struct Integrated {
    std::vector<double> association, dissociation;
};

Integrated integrate(const TrueRates& rates, double concentration,
                     const std::vector<double>& associationTimes,
                     const std::vector<double>& dissociationTimes) {
    const double binding = rates.ka * concentration * 1e-9;
    const double fastest = binding + rates.kd;
    Integrated out;
    double r = 0;
    const auto run = [&](const std::vector<double>& times, double on, std::vector<double>& into) {
        into.push_back(r);
        for (std::size_t i = 1; i < times.size(); ++i) {
            const double span = times[i] - times[i - 1];
            const auto steps = static_cast<int>(std::ceil(span * fastest / 1e-2)) + 1;
            const double h = span / steps;
            const auto rate = [&](double x) {
                return on * binding * (rates.rmax - x) - rates.kd * x;
            };
            for (int s = 0; s < steps; ++s) {
                const double k1 = rate(r);
                const double k2 = rate(r + h / 2 * k1);
                const double k3 = rate(r + h / 2 * k2);
                const double k4 = rate(r + h * k3);
                r += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
            }
            into.push_back(r);
        }
    };
    run(associationTimes, 1, out.association);
    run(dissociationTimes, 0, out.dissociation);
    return out;
}

// Each class with its middle kd true, the test at three concentrations and a series over six
// decades: the result's curves, at the rates it read, against the integrated rate law.
TEST(Kinetics, ClosedFormFollowsTheRateLaw) {
    const double classKds[] = {2e-5, 1.3e-4, 1e-3, 9e-3};
    const double testConcentrations[] = {0.1, 10, 1000};
    const double kas[] = {1e5, 1e6};
    double largest = 0;
    int compared = 0;
    for (std::size_t cls = 0; cls < optionButtonCount; ++cls) {
        for (const double c : testConcentrations) {
            for (const double ka : kas) {
                Request request = injectionOf({ka, classKds[cls], 120}, c, 180);
                request.dissociationClass = static_cast<OptionButton>(cls);
                request.series = {1000, 100, 10, 1, 0.1, 0.01};
                request.samples = 13;
                const Result result = expectedSensorgrams(request);
                ASSERT_EQ(result.fault, Fault::None) << result.words;
                const TrueRates read{result.middle.ka, result.middle.kd, result.middle.rmax};
                for (std::size_t i = 0; i < seriesPoints; ++i) {
                    const Integrated ref = integrate(
                        read, request.series[i], result.associationTimes, result.dissociationTimes);
                    const Sensorgram& curve = result.curves[i];
                    EXPECT_EQ(curve.association.front(), 0);
                    for (std::size_t t = 1; t < ref.association.size(); ++t) {
                        const double d =
                            relativeDifference(curve.association[t], ref.association[t]);
                        largest = std::max(largest, d);
                        EXPECT_LT(d, 1e-6) << "class " << cls << " C " << c << " ka " << ka
                                           << " at " << request.series[i] << " nM, t " << t;
                        ++compared;
                    }
                    for (std::size_t t = 0; t < ref.dissociation.size(); ++t) {
                        const double d =
                            relativeDifference(curve.dissociation[t], ref.dissociation[t]);
                        largest = std::max(largest, d);
                        EXPECT_LT(d, 1e-6) << "class " << cls << " C " << c << " ka " << ka
                                           << " at " << request.series[i] << " nM, t " << t;
                        ++compared;
                    }
                }
            }
        }
    }
    std::printf(
        "closed form against the integrated rate law: %d points, largest relative "
        "difference %.3g\n",
        compared, largest);
}

// Any kd of the range gives the same curve at the test concentration while the injection
// lasts; the middle and the edges lie within the band.
TEST(Kinetics, BandHoldsTheMiddleAndCollapsesAtTheTestConcentration) {
    Request request = injectionOf({3e5, 1e-4, 80}, 20, 180);
    request.dissociationClass = OptionButton::Option2;
    request.series = {160, 80, 40, 20, 10, 5};
    const Result result = expectedSensorgrams(request);
    ASSERT_EQ(result.fault, Fault::None) << result.words;
    for (std::size_t c = 0; c < seriesPoints; ++c) {
        for (std::size_t t = 0; t < result.associationTimes.size(); ++t) {
            EXPECT_LE(result.bandLow[c].association[t], result.curves[c].association[t]);
            EXPECT_GE(result.bandHigh[c].association[t], result.curves[c].association[t]);
            for (const Rates* edge : {&result.low, &result.high}) {
                const double r = association(*edge, request.series[c], result.associationTimes[t]);
                EXPECT_LE(result.bandLow[c].association[t], r);
                EXPECT_GE(result.bandHigh[c].association[t], r);
            }
        }
        for (std::size_t t = 0; t < result.dissociationTimes.size(); ++t) {
            EXPECT_LE(result.bandLow[c].dissociation[t], result.curves[c].dissociation[t]);
            EXPECT_GE(result.bandHigh[c].dissociation[t], result.curves[c].dissociation[t]);
        }
    }
    const Sensorgram& atTest = result.curves[3];
    for (std::size_t t = 1; t < result.associationTimes.size(); ++t) {
        EXPECT_LT(relativeDifference(result.bandLow[3].association[t], atTest.association[t]),
                  1e-12);
        EXPECT_LT(relativeDifference(result.bandHigh[3].association[t], atTest.association[t]),
                  1e-12);
    }
    // A slower kd leaves more of kobs to binding: a smaller KD.
    EXPECT_LT(result.lowKD, result.middle.KD);
    EXPECT_LT(result.middle.KD, result.highKD);
    EXPECT_EQ(result.lowKD, result.low.KD);
    EXPECT_EQ(result.highKD, result.high.KD);
}

// Above the test concentration, a dissociation starts higher and falls faster as kd grows, so
// the band's edge is somewhere inside the range at some times: beyond both edges' curves. Curves
// at kd between the band's samples lie within it but for a hair.
TEST(Kinetics, BandCoversTheWholeRange) {
    Request request;
    request.slope = 0.1;
    request.response = 50 * -std::expm1(-0.36);
    request.concentration = 10;
    request.series = {160, 80, 40, 20, 10, 5};
    for (const OptionButton option :
         {OptionButton::Option1, OptionButton::Option2, OptionButton::Option3}) {
        request.dissociationClass = option;
        const Result result = expectedSensorgrams(request);
        ASSERT_EQ(result.fault, Fault::None) << result.words;
        const KdRange& range = result.kdRange;
        double beyond = 0;
        int beyondBothEdges = 0;
        const auto check = [&](double value, double low, double high) {
            beyond = std::max({beyond, (value - high) / value, (low - value) / value});
        };
        for (int j = 0; j <= 200; ++j) {
            const double kd = range.low * std::pow(range.high / range.low, j / 200.0);
            const Rates rates = ratesAt(request, result.kobs, kd);
            for (std::size_t c = 0; c < seriesPoints; ++c) {
                for (std::size_t t = 1; t < result.associationTimes.size(); ++t) {
                    check(association(rates, request.series[c], result.associationTimes[t]),
                          result.bandLow[c].association[t], result.bandHigh[c].association[t]);
                }
                const double start = association(rates, request.series[c], 180);
                for (std::size_t t = 0; t < result.dissociationTimes.size(); ++t) {
                    check(dissociation(start, kd, result.dissociationTimes[t]),
                          result.bandLow[c].dissociation[t], result.bandHigh[c].dissociation[t]);
                }
            }
        }
        for (std::size_t c = 0; c < seriesPoints; ++c) {
            const double lowStart = association(result.low, request.series[c], 180);
            const double highStart = association(result.high, request.series[c], 180);
            for (std::size_t t = 0; t < result.dissociationTimes.size(); ++t) {
                const double atLow =
                    dissociation(lowStart, result.low.kd, result.dissociationTimes[t]);
                const double atHigh =
                    dissociation(highStart, result.high.kd, result.dissociationTimes[t]);
                if (result.bandHigh[c].dissociation[t] > std::max(atLow, atHigh) ||
                    result.bandLow[c].dissociation[t] < std::min(atLow, atHigh)) {
                    ++beyondBothEdges;
                }
            }
        }
        EXPECT_LT(beyond, 1e-3) << static_cast<int>(option);
        EXPECT_GT(beyondBothEdges, 0) << static_cast<int>(option);
    }
}

int classOf(double kd) {
    for (std::size_t i = 0; i + 1 < optionButtonCount; ++i) {
        if (kd < classDissociation[i].kd.high) return static_cast<int>(i);
    }
    return static_cast<int>(optionButtonCount - 1);
}

// Random test injections from sensible rates: the model's curve at the test concentration
// starts with the test's slope and ends at its response.
TEST(Kinetics, RandomInjectionsAreReproduced) {
    std::mt19937_64 random(20261214);
    const auto logUniform = [&random](double low, double high) {
        std::uniform_real_distribution<double> exponent(std::log10(low), std::log10(high));
        return std::pow(10.0, exponent(random));
    };
    double largestSlope = 0, largestResponse = 0, largestKa = 0, largestRmax = 0;
    int disagreeing = 0;
    for (int draw = 0; draw < 10000; ++draw) {
        const TrueRates truth{logUniform(1e3, 1e7), logUniform(1e-5, 1e-1), logUniform(5, 2000)};
        const double c = logUniform(0.01, 1e4);
        Request request = injectionOf(truth, c, logUniform(30, 900));
        request.series = halvings(c);
        request.samples = 2;
        request.dissociationClass = static_cast<OptionButton>(classOf(truth.kd));
        Result result = expectedSensorgrams(request);
        if (result.fault == Fault::ClassDisagrees) {
            // Only where binding was under 1% of kobs at the true kd and the class's slowest kd
            // leaves no more; slow's assumed edge fits every draw.
            const double kobs = truth.ka * c * 1e-9 + truth.kd;
            EXPECT_GE(classDissociation[static_cast<std::size_t>(request.dissociationClass)].kd.low,
                      kobs * (1 - minimumBindingShare) * (1 - 1e-9))
                << result.words;
            ++disagreeing;
            request.dissociationClass = OptionButton::Option1;
            result = expectedSensorgrams(request);
        }
        ASSERT_EQ(result.fault, Fault::None) << draw << ": " << result.words;
        const double response = result.curves[0].association.back();
        const double dt = 1e-15 / result.kobs;
        const double slope = association(result.middle, c, dt) / dt;
        largestResponse = std::max(largestResponse, relativeDifference(response, request.response));
        largestSlope = std::max(largestSlope, relativeDifference(slope, request.slope));
        ASSERT_LT(relativeDifference(response, request.response), 1e-9) << draw;
        ASSERT_LT(relativeDifference(slope, request.slope), 1e-9) << draw;
        // At the true kd the rates come back, to what the cancellation in kobs − kd leaves when
        // binding is a small share of kobs, and the response's rounding leaves of kobs when the
        // curve has barely bent.
        const Rates atTruth = ratesAt(request, result.kobs, truth.kd);
        const double share = truth.ka * c * 1e-9 / (truth.ka * c * 1e-9 + truth.kd);
        largestKa = std::max(largestKa, relativeDifference(atTruth.ka, truth.ka) * share);
        largestRmax = std::max(largestRmax, relativeDifference(atTruth.rmax, truth.rmax) * share);
        EXPECT_LT(relativeDifference(atTruth.ka, truth.ka) * share, 1e-11) << draw;
        EXPECT_LT(relativeDifference(atTruth.rmax, truth.rmax) * share, 1e-11) << draw;
    }
    std::printf(
        "10000 injections (%d read again with slow): largest relative difference of the "
        "slope %.3g, of the response %.3g; at the true kd, times binding's share of "
        "kobs: ka %.3g, Rmax %.3g\n",
        disagreeing, largestSlope, largestResponse, largestKa, largestRmax);
}

// The fault, its words beginning with its heading and saying `words`, and nothing drawn.
void expectSaid(const Result& result, Fault fault, const char* words, const char* label) {
    EXPECT_EQ(result.fault, fault) << label << ": " << result.words;
    EXPECT_NE(result.words.find(words), std::string::npos) << label << ": " << result.words;
    EXPECT_EQ(result.words.rfind(wordsOf(fault).heading, 0), 0u) << label;
    EXPECT_TRUE(result.curves[0].association.empty()) << label;
    EXPECT_TRUE(result.notes.empty()) << label;
    EXPECT_EQ(result.middle.ka, 0) << label;
    EXPECT_EQ(result.kdRange.high, 0) << label;
}

// A test the model cannot read is a fault with words that say why.
TEST(Kinetics, FaultsAreSaid) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // kobs 1e-5 /s, and 3.01e-3 /s: the second just above wink's slowest kd, but not by 1%.
    const double slowResponse = 0.1 * -std::expm1(-1e-5 * 180) / 1e-5;
    const double nearResponse = 0.1 * -std::expm1(-3.01e-3 * 180) / 3.01e-3;
    struct Case {
        const char* label;
        double slope, response, concentration, associationTime;
        OptionButton option;
        double lastConcentration;
        Fault fault;
        const char* words;
    };
    const Case cases[] = {
        {"no slope", 0, 15, 10, 180, OptionButton::Option2, 1, Fault::NoBinding,
         "No binding was measured: the test's initial slope is not above 0"},
        {"negative response", 0.1, -1, 10, 180, OptionButton::Option2, 1, Fault::NoBinding,
         "No binding was measured: the test's response is not above 0"},
        {"a straight line", 1, 180, 10, 180, OptionButton::Option2, 1, Fault::FasterThanLine,
         "The test cannot be read as 1:1 binding: a response of 180 RU after 180 s from an "
         "initial slope of 1.00 RU/s means the curve rose as fast as a straight line or faster"},
        {"above a straight line", 0.1, 20, 10, 180, OptionButton::Option2, 1, Fault::FasterThanLine,
         "(the response over the slope, 200 s, is not below"},
        {"slower than wink", 0.1, slowResponse, 10, 180, OptionButton::Option4, 1,
         Fault::ClassDisagrees,
         "The test and its dissociation class disagree: the test's curve rose with kobs "
         "1.00e-5 /s, more slowly than the wink class's slowest dissociation alone allows (kd "
         "3.00e-3 /s)"},
        {"barely faster than wink", 0.1, nearResponse, 10, 180, OptionButton::Option4, 1,
         Fault::ClassDisagrees,
         "which leaves binding less than 1% of it above the wink class's slowest dissociation"},
        {"no concentration", 0.1, 15, 0, 180, OptionButton::Option2, 1, Fault::UnusableInput,
         "The expected curves need the test's concentration as a number above 0."},
        {"no association time", 0.1, 15, 10, -1, OptionButton::Option2, 1, Fault::UnusableInput,
         "The expected curves need the association time as a number above 0."},
        {"empty series point", 0.1, 15, 10, 180, OptionButton::Option2, 0, Fault::UnusableInput,
         "concentration 6 is not."},
        {"slope not a number", nan, 15, 10, 180, OptionButton::Option2, 1, Fault::UnusableInput,
         "The expected curves need the test's initial slope as a finite number."},
        {"concentration too small to hold", 0.1, 15, 1e-320, 180, OptionButton::Option2, 1,
         Fault::NotFinite, "The expected curves cannot be worked out: at kd"},
        {"series too wide to hold in KD", 0.1, 15, 10, 180, OptionButton::Option1, 1e308,
         Fault::NotFinite, "the rates or the series in multiples of KD lie beyond"},
    };
    for (const Case& c : cases) {
        Request request;
        request.slope = c.slope;
        request.response = c.response;
        request.concentration = c.concentration;
        request.associationTime = c.associationTime;
        request.dissociationClass = c.option;
        request.series = halvings(40);
        request.series.back() = c.lastConcentration;
        expectSaid(expectedSensorgrams(request), c.fault, c.words, c.label);
    }
    for (const std::size_t samples : {std::size_t{1}, maximumSamples + 1}) {
        Request request = injectionOf({1e5, 1e-3, 100}, 10, 180);
        request.series = halvings(40);
        request.samples = samples;
        expectSaid(expectedSensorgrams(request), Fault::UnusableInput,
                   "The expected curves need from 2 to 10001 points for each phase of a curve.",
                   "samples");
    }
}

}  // namespace
}  // namespace bindora::plan::kinetics
