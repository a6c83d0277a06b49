// SPDX-License-Identifier: MIT
#include "plan/kinetics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "plan/figures.h"

namespace bindora::plan::kinetics {
namespace {

// Reads the test injection's initial slope and end response as one observed rate, kobs, then
// spreads it over the dissociation class's kd range to give the curves a series should draw.
// expectedSensorgrams drives it all in a fixed order: input checks, observedRate, clipping the
// range below kobs, ratesAt at the edges and middle, then bandKds curves whose pointwise lowest
// and highest responses form the band. Every failure goes through one lambda that returns a fresh
// Result keeping only kobs and the words. ka is per molar, so nM concentrations are scaled by this
// factor.
constexpr double molarPerNanomolar = 1e-9;

// A rate or a response to three figures, small and large ones as a power of ten ("6.00e-6"),
// which reads better beside /s than a row of zeros.
std::string figures(double value) {
    const double size = std::fabs(value);
    // Zero, infinities, NaN and sizes from 0.01 up to 10000 go straight to threeFigures; other
    // values are written as a three-figure mantissa and a power of ten.
    if (value == 0 || !std::isfinite(value) || (size >= 1e-2 && size < 1e4)) {
        return threeFigures(value);
    }
    // For 6e-6: log10 is about −5.22, floor gives −6, the mantissa is threeFigures(6.0) = "6.00",
    // and the text is "6.00e-6".
    int exponent = static_cast<int>(std::floor(std::log10(size)));
    std::string mantissa = threeFigures(value / std::pow(10.0, exponent));
    // 9.996e-5 shows as 10.0 before its power is moved on.
    if (mantissa == "10.0" || mantissa == "-10.0") {
        ++exponent;
        mantissa = threeFigures(value / std::pow(10.0, exponent));
    }
    // std::to_string writes the exponent with no plus sign or padding, so 12300 comes out as
    // "1.23e4".
    return mantissa + "e" + std::to_string(exponent);
}

std::string_view classCaption(OptionButton option) {
    // Indexes the class table by the option's underlying value; std::array::at throws on an index
    // outside it.
    return dissociationClasses.at(static_cast<std::size_t>(option)).caption;
}

std::string faultText(Fault fault, const std::string& why) {
    // The heading has no closing stop and each why ends with one, so together they read as a
    // sentence: "No binding was measured: the test's response is not above 0, …".
    return std::string(wordsOf(fault).heading) + " " + why;
}

// An input that must be a finite number above 0, named as the words say it.
struct InputCheck {
    std::string_view name;
    double value;
};

std::vector<double> sampleTimes(double duration, std::size_t samples) {
    // The caller has checked samples ≥ 2, so steps is never zero; 101 samples over 180 s give a
    // point every 1.8 s.
    std::vector<double> times(samples);
    const double steps = static_cast<double>(samples - 1);
    for (std::size_t i = 0; i < samples; ++i) times[i] = duration * static_cast<double>(i) / steps;
    // Set exactly so that rounding in duration·i/steps cannot leave the last point short of the
    // phase's end.
    times.back() = duration;
    return times;
}

bool finiteRates(const Rates& r) {
    // As kd nears kobs the binding share shrinks, ka heads to 0 and rmax and KD grow without
    // bound; overflow or a zero shows up here.
    return std::isfinite(r.kd) && std::isfinite(r.ka) && std::isfinite(r.rmax) &&
           std::isfinite(r.KD) && std::isfinite(r.topFraction) && std::isfinite(r.spanLow) &&
           std::isfinite(r.spanHigh) && r.ka > 0 && r.rmax > 0 && r.KD > 0;
}

void drawCurve(const Rates& rates, double concentration,
               const std::vector<double>& associationTimes,
               const std::vector<double>& dissociationTimes, Sensorgram& curve) {
    // Resizing lets one Sensorgram be reused across every kd and concentration.
    curve.association.resize(associationTimes.size());
    curve.dissociation.resize(dissociationTimes.size());
    for (std::size_t i = 0; i < associationTimes.size(); ++i) {
        curve.association[i] = association(rates, concentration, associationTimes[i]);
    }
    // The last association time equals the association time, so the dissociation starts from the
    // response at the end of the injection.
    const double start = curve.association.back();
    for (std::size_t i = 0; i < dissociationTimes.size(); ++i) {
        curve.dissociation[i] = dissociation(start, rates.kd, dissociationTimes[i]);
    }
}

bool finiteCurve(const Sensorgram& curve) {
    const auto finite = [](double v) { return std::isfinite(v); };
    return std::all_of(curve.association.begin(), curve.association.end(), finite) &&
           std::all_of(curve.dissociation.begin(), curve.dissociation.end(), finite);
}

void widenBand(const Sensorgram& curve, Sensorgram& low, Sensorgram& high) {
    // low and high must already have curve's sizes; the caller seeds them with the first kd's
    // curve.
    for (std::size_t i = 0; i < curve.association.size(); ++i) {
        low.association[i] = std::min(low.association[i], curve.association[i]);
        high.association[i] = std::max(high.association[i], curve.association[i]);
    }
    for (std::size_t i = 0; i < curve.dissociation.size(); ++i) {
        low.dissociation[i] = std::min(low.dissociation[i], curve.dissociation[i]);
        high.dissociation[i] = std::max(high.dissociation[i], curve.dissociation[i]);
    }
}

std::string edgeNote(std::string_view caption, const KdRange& range, bool low, double kobs) {
    const Edge edge = low ? range.lowEdge : range.highEdge;
    const double kd = low ? range.low : range.high;
    std::string note = "The " + std::string(caption) + " class ";
    switch (edge) {
        case Edge::Class:
            // A class's own bound needs no note; the caller drops empty text.
            return {};
        case Edge::Assumed:
            return note + "has no " + (low ? "slowest" : "fastest") + " kd: it is taken as " +
                   figures(kd) + " /s, a decade " + (low ? "below" : "above") +
                   " the class's edge.";
        // Only the high edge is ever clipped, so the wording speaks of going on above.
        case Edge::Clipped:
            return note + "goes on above kd " + figures(kd) +
                   " /s, but the test does not: its curve (kobs " + figures(kobs) +
                   " /s) leaves binding less than " + shortestText(100 * minimumBindingShare) +
                   "% of its rate there, so the range stops at " + figures(kd) + " /s.";
    }
    return {};
}

}  // namespace

const FaultWords& wordsOf(Fault fault) {
    for (const FaultWords& words : faultWords) {
        if (words.fault == fault) return words;
    }
    // A fault missing from the table gets the words of Fault::None.
    return faultWords[0];
}

double observedRate(double responseOverSlope, double associationTime) {
    // In x = k·t_a: g(x) = (1 − e^(−x))/x falls from 1 towards 0; solve g(x) = rho. expm1 keeps
    // g exact for small x, where 1 − e^(−x) would cancel.
    const double rho = responseOverSlope / associationTime;
    const auto g = [](double x) { return -std::expm1(-x) / x; };
    // g(x) > 1 − x/2 puts the root above 1 − rho; g(x) < 1/x puts it below 1/rho.
    double lo = 1 - rho;
    // For responseOverSlope 90 s over 180 s, rho is 0.5, the bracket is 0.5 to 2, and the root is
    // x ≈ 1.594, so kobs ≈ 0.00886 /s.
    double hi = 1 / rho;
    // Halve the ratio while the bracket spans decades, then the difference, until no double
    // lies between the ends: some sixty steps.
    for (int step = 0; step < 4096; ++step) {
        // A geometric mean while hi exceeds 4·lo, so a wide bracket shrinks by decades; then plain
        // bisection.
        const double mid = hi > 4 * lo ? std::sqrt(lo) * std::sqrt(hi) : lo + (hi - lo) / 2;
        // Stops once no double lies strictly between the ends, or if mid is NaN.
        if (!(mid > lo && mid < hi)) break;
        (g(mid) > rho ? lo : hi) = mid;
    }
    // Of the two final ends, keeps the one whose g lies closer to rho.
    const double x = std::fabs(g(lo) - rho) <= std::fabs(g(hi) - rho) ? lo : hi;
    return x / associationTime;
}

Rates ratesAt(const Request& request, double kobs, double kd) {
    Rates rates;
    rates.kd = kd;
    // With kobs 0.00886, kd 3e-4 and C 10 nM: binding is 0.00856 /s, ka is 8.56e5 /M/s and KD =
    // kd·C/binding ≈ 0.35 nM.
    const double binding = kobs - kd;  // ka·C, /s
    rates.ka = binding / (request.concentration * molarPerNanomolar);
    rates.rmax = request.slope / binding;
    rates.KD = kd * request.concentration / binding;
    const auto [lowest, highest] =
        std::minmax_element(request.series.begin(), request.series.end());
    // The response at the highest series concentration at the end of the injection, divided by
    // rmax.
    rates.topFraction = association(rates, *highest, request.associationTime) / rates.rmax;
    rates.spanLow = *lowest / rates.KD;
    rates.spanHigh = *highest / rates.KD;
    return rates;
}

double association(const Rates& rates, double concentration, double t) {
    const double binding = rates.ka * concentration * molarPerNanomolar;
    // k is the observed rate at this concentration, which equals the test's kobs only at the test
    // concentration.
    const double k = binding + rates.kd;
    return binding * rates.rmax * (-std::expm1(-k * t) / k);
}

double dissociation(double start, double kd, double t) {
    return start * std::exp(-kd * t);
}

Result expectedSensorgrams(const Request& request) {
    Result result;
    // A fault keeps nothing worked out before it but kobs, which the words may quote.
    const auto fail = [&result](Fault fault, const std::string& why) {
        // Starts from an empty Result; result is captured by reference, so the kobs copied is
        // whatever was worked out before the failure.
        Result failed;
        failed.fault = fault;
        failed.words = faultText(fault, why);
        failed.kobs = result.kobs;
        return failed;
    };

    if (!std::isfinite(request.slope) || !std::isfinite(request.response)) {
        // With the slope finite, the response is the one that is not.
        return fail(Fault::UnusableInput,
                    std::string("the test's ") +
                        (std::isfinite(request.slope) ? "response" : "initial slope") +
                        " as a finite number.");
    }
    const InputCheck inputs[] = {
        {"the test's concentration", request.concentration},
        {"the association time", request.associationTime},
        {"the dissociation time", request.dissociationTime},
    };
    for (const InputCheck& input : inputs) {
        if (!(std::isfinite(input.value) && input.value > 0)) {
            return fail(Fault::UnusableInput, std::string(input.name) + " as a number above 0.");
        }
    }
    for (std::size_t i = 0; i < request.series.size(); ++i) {
        const double c = request.series[i];
        if (!(std::isfinite(c) && c > 0)) {
            return fail(Fault::UnusableInput,
                        "every concentration of the series as a number "
                        "above 0; concentration " +
                            std::to_string(i + 1) + " is not.");
        }
    }
    if (request.samples < 2 || request.samples > maximumSamples) {
        return fail(Fault::UnusableInput, "from 2 to " + std::to_string(maximumSamples) +
                                              " points for each phase of a curve.");
    }
    // Both values are finite by now, so this catches zero and negative values.
    if (!(request.slope > 0) || !(request.response > 0)) {
        return fail(Fault::NoBinding, std::string("the test's ") +
                                          (request.slope > 0 ? "response" : "initial slope") +
                                          " is not above 0, so its curve gives no rates.");
    }

    const double responseOverSlope = request.response / request.slope;
    // The quotient is checked too because observedRate works with rho = R/s ÷ t_a and needs it
    // strictly below 1 after rounding.
    if (!(responseOverSlope < request.associationTime) ||
        !(responseOverSlope / request.associationTime < 1)) {
        return fail(Fault::FasterThanLine,
                    "a response of " + figures(request.response) + " RU after " +
                        figures(request.associationTime) + " s from an initial slope of " +
                        figures(request.slope) +
                        " RU/s means the curve rose as fast as a straight line or faster (the "
                        "response over the slope, " +
                        figures(responseOverSlope) +
                        " s, is not below the association time), and a 1:1 curve always bends "
                        "below its first slope.");
    }
    // A tiny response over a huge slope can underflow to 0.
    if (!(responseOverSlope > 0)) {
        return fail(Fault::NotFinite, "the response over the slope is too small to hold.");
    }
    result.kobs = observedRate(responseOverSlope, request.associationTime);
    if (!std::isfinite(result.kobs)) {
        return fail(Fault::NotFinite, "the test's curve bends too fast to hold its rate.");
    }

    const std::string_view caption = classCaption(request.dissociationClass);
    KdRange range = classDissociation.at(static_cast<std::size_t>(request.dissociationClass)).kd;
    // A kd above 0.99·kobs would leave binding under 1% of kobs; with kobs 0.00886 the limit is
    // about 0.00877 /s.
    const double kdLimit = result.kobs * (1 - minimumBindingShare);
    if (range.low >= kdLimit) {
        // kd at or above kobs would make ka zero or negative.
        const bool slower = range.low >= result.kobs;
        return fail(
            Fault::ClassDisagrees,
            "the test's curve rose with kobs " + figures(result.kobs) + " /s, " +
                (slower ? "more slowly than the " + std::string(caption) +
                              " class's slowest dissociation alone allows (kd " +
                              figures(range.low) + " /s), since kobs = ka·C + kd."
                        : "which leaves binding less than " +
                              shortestText(100 * minimumBindingShare) + "% of it above the " +
                              std::string(caption) + " class's slowest dissociation (kd " +
                              figures(range.low) + " /s); kobs = ka·C + kd."));
    }
    // Option4's 3e-3 to 3e-2 at kobs 0.00886 has its high edge clipped to about 0.00877 /s.
    if (range.high > kdLimit) {
        range.high = kdLimit;
        range.highEdge = Edge::Clipped;
    }
    result.kdRange = range;
    for (const bool low : {true, false}) {
        std::string note = edgeNote(caption, range, low, result.kobs);
        if (!note.empty()) result.notes.push_back(std::move(note));
    }

    // The product of square roots keeps the geometric mean from overflowing or underflowing where
    // low·high would.
    const double middleKd = std::sqrt(range.low) * std::sqrt(range.high);
    result.low = ratesAt(request, result.kobs, range.low);
    result.middle = ratesAt(request, result.kobs, middleKd);
    result.high = ratesAt(request, result.kobs, range.high);
    // The three reported rates must all be usable before any curve is drawn.
    for (const Rates* rates : {&result.low, &result.middle, &result.high}) {
        if (!finiteRates(*rates)) {
            return fail(Fault::NotFinite, "at kd " + figures(rates->kd) +
                                              " /s, the rates or the series in multiples of KD "
                                              "lie beyond the numbers this program holds.");
        }
    }
    result.lowKD = result.low.KD;
    result.highKD = result.high.KD;

    result.associationTimes = sampleTimes(request.associationTime, request.samples);
    result.dissociationTimes = sampleTimes(request.dissociationTime, request.samples);
    // 8 for 17 kd: j / 16 = 1/2 makes the log-spaced kd the geometric middle, so the drawn curves
    // use middle's kd exactly.
    constexpr std::size_t middleIndex = (bandKds - 1) / 2;
    Sensorgram curve;
    for (std::size_t j = 0; j < bandKds; ++j) {
        // The two ends and the middle are set to the exact values rather than recomputed through
        // pow.
        const double kd = j == 0             ? range.low
                          : j == middleIndex ? middleKd
                          : j + 1 == bandKds
                              ? range.high
                              : range.low * std::pow(range.high / range.low,
                                                     static_cast<double>(j) / (bandKds - 1));
        const Rates rates = ratesAt(request, result.kobs, kd);
        if (!finiteRates(rates)) {
            return fail(Fault::NotFinite, "at kd " + figures(kd) +
                                              " /s, the rates or the series in multiples of KD "
                                              "lie beyond the numbers this program holds.");
        }
        for (std::size_t c = 0; c < seriesPoints; ++c) {
            drawCurve(rates, request.series[c], result.associationTimes, result.dissociationTimes,
                      curve);
            if (!finiteCurve(curve)) {
                return fail(Fault::NotFinite, "the curve at " + figures(request.series[c]) +
                                                  " nM lies beyond the numbers this program "
                                                  "holds.");
            }
            // The first kd seeds both band edges; each later kd only widens them.
            if (j == 0) {
                result.bandLow[c] = curve;
                result.bandHigh[c] = curve;
            } else {
                widenBand(curve, result.bandLow[c], result.bandHigh[c]);
            }
            if (j == middleIndex) result.curves[c] = curve;
        }
    }
    return result;
}

}  // namespace bindora::plan::kinetics
