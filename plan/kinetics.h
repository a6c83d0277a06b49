// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/dissociation_class.h"
#include "core/fields.h"
#include "plan/series.h"

// The sensorgrams a series should give, read back from the test injection under the 1:1
// binding law
//
//   dR/dt = ka·C·(Rmax − R) − kd·R,  R(0) = 0.
//
// Association at concentration C: R(t) = (ka·C·Rmax / kobs)·(1 − e^(−kobs·t)), with
// kobs = ka·C + kd; dissociation from R0, the response at the end of the injection:
// R0·e^(−kd·t).
//
// The test injection gives the initial slope s = ka·C·Rmax (RU/s) and the response R at the end
// of the association time t_a, hence (1 − e^(−kobs·t_a))/kobs = R/s. The left side falls from
// t_a (kobs → 0) towards 0, so there is exactly one kobs > 0 when 0 < R/s < t_a. R/s ≥ t_a means
// the curve rose as fast as a straight line or faster, which no 1:1 curve does; R or s not above
// 0 means no binding was measured. kd is not in the test: the dissociation class gives its
// range, and each kd of it gives ka = (kobs − kd)/C, Rmax = s/(ka·C) and KD = kd/ka.
//
// Concentrations are in nM, as the window's boxes and the series hold them; ka is per molar,
// so C is taken in M for it. KD is given back in nM, beside the series.
namespace bindora::plan::kinetics {

inline constexpr double defaultAssociationTime = 180;   // s
inline constexpr double defaultDissociationTime = 600;  // s
// Points of each phase's curve, its two ends included: 100 steps draw a smooth curve at the
// width of a plan's picture.
inline constexpr std::size_t defaultSamples = 101;
// More would outnumber the pixels of any screen; it bounds what a caller can make us allocate.
inline constexpr std::size_t maximumSamples = 10001;

// The open ends of the classes, slow and wink, taken one decade beyond the class's edge: slower
// than 6e-6 /s, a 600 s dissociation loses under half a percent, which no picture shows; at
// 3e-2 /s, half is gone in 23 s. The result marks such an edge as assumed, to be drawn dashed.
inline constexpr double slowestAssumedKd = 6e-6;  // /s, below slow's 6e-5
inline constexpr double fastestAssumedKd = 3e-2;  // /s, above wink's 3e-3

// The kd kept leave to binding at least this share of kobs (ka·C ≥ share·kobs): the test
// concentration then fills at least 1% of the sites at equilibrium, C/(C + KD) = ka·C/kobs, and
// Rmax is at most 100 times the plateau s/kobs. As kd nears kobs, ka goes to 0 and Rmax without
// bound, so a range reaching kobs is clipped here.
inline constexpr double minimumBindingShare = 0.01;

// What stands at one end of a kd range.
enum class Edge {
    Class,    // the class's own bound, as its option button's tooltip states it
    Assumed,  // an open end of the class, given a bound here: drawn dashed
    Clipped,  // the class goes on, but beyond, binding would have under minimumBindingShare
};

struct KdRange {
    double low = 0, high = 0;  // /s
    Edge lowEdge = Edge::Class, highEdge = Edge::Class;
};

// Each class's kd range, as the option buttons' tooltips give it, the open ends assumed.
struct ClassDissociation {
    OptionButton option;
    KdRange kd;
};
inline constexpr std::array<ClassDissociation, optionButtonCount> classDissociation{{
    {OptionButton::Option1, {slowestAssumedKd, 6e-5, Edge::Assumed, Edge::Class}},
    {OptionButton::Option2, {6e-5, 3e-4, Edge::Class, Edge::Class}},
    {OptionButton::Option3, {3e-4, 3e-3, Edge::Class, Edge::Class}},
    {OptionButton::Option4, {3e-3, fastestAssumedKd, Edge::Class, Edge::Assumed}},
}};
static_assert(inButtonOrder(classDissociation));

enum class Fault {
    None,
    UnusableInput,   // an input not a finite number above 0 (the slope and response aside)
    NoBinding,       // the slope or the response not above 0
    FasterThanLine,  // R/s ≥ t_a
    ClassDisagrees,  // the class's slowest kd leaves binding less than minimumBindingShare
    NotFinite,       // a figure beyond the double range
};

struct FaultWords {
    Fault fault;
    std::string_view name;     // for the page's script
    std::string_view heading;  // the words begin with it; the why follows
};
inline constexpr FaultWords faultWords[] = {
    {Fault::None, "none", ""},
    {Fault::UnusableInput, "unusableInput", "The expected curves need"},
    {Fault::NoBinding, "noBinding", "No binding was measured:"},
    {Fault::FasterThanLine, "fasterThanLine", "The test cannot be read as 1:1 binding:"},
    {Fault::ClassDisagrees, "classDisagrees", "The test and its dissociation class disagree:"},
    {Fault::NotFinite, "notFinite", "The expected curves cannot be worked out:"},
};
const FaultWords& wordsOf(Fault fault);

// The test injection and what to draw.
struct Request {
    double slope = 0;                                 // s, RU/s
    double response = 0;                              // R at the end of the association time, RU
    double concentration = 0;                         // C, nM
    double associationTime = defaultAssociationTime;  // t_a, s
    OptionButton dissociationClass = OptionButton::Option2;
    std::array<double, seriesPoints> series{};          // nM, each above 0
    double dissociationTime = defaultDissociationTime;  // s
    std::size_t samples = defaultSamples;               // per phase, 2 to maximumSamples
};

// The rates for one kd, and what they make of the series.
struct Rates {
    double kd = 0;    // /s
    double ka = 0;    // /M/s
    double rmax = 0;  // RU
    double KD = 0;    // nM
    // The highest concentration's response at the end of the injection, as a share of rmax.
    double topFraction = 0;
    // The series' lowest and highest concentration, in multiples of KD.
    double spanLow = 0, spanHigh = 0;
};

// Responses in RU at the result's sample times.
struct Sensorgram {
    std::vector<double> association;
    std::vector<double> dissociation;
};

// The band is taken at this many kd, evenly spaced in log over the range: the edges and the
// middle among them. Not the edges alone: above the test concentration a dissociation starts
// higher and falls faster as kd grows, so at some times the highest lies inside the range. A
// kd between the samples may reach a hair beyond the band (under 0.1% in the classes' ranges).
inline constexpr std::size_t bandKds = 17;

struct Result {
    Fault fault = Fault::None;
    // What went wrong and why; empty without a fault.
    std::string words;
    // Said of a result: each assumed or clipped edge of its kd range.
    std::vector<std::string> notes;
    // /s, at the test concentration; with a fault, as far as the test was read (else 0).
    double kobs = 0;
    // The class's range, clipped to what the test allows.
    KdRange kdRange;
    // At the range's low edge, its geometric middle and its high edge.
    Rates low, middle, high;
    // nM: KD grows with kd, so these are low's and high's.
    double lowKD = 0, highKD = 0;
    // s from the start of the injection, and from its end.
    std::vector<double> associationTimes, dissociationTimes;
    // At the series' concentrations, in its order: the curves at middle's kd, and the lowest and
    // the highest response at each time over the bandKds kd.
    std::array<Sensorgram, seriesPoints> curves, bandLow, bandHigh;
};

// kobs from the test: the k > 0 with (1 − e^(−k·t_a))/k = responseOverSlope, to the double's
// precision. Needs 0 < responseOverSlope < associationTime.
double observedRate(double responseOverSlope, double associationTime);

// The rates for `kd` from the test's kobs, and what they make of the request's series.
Rates ratesAt(const Request& request, double kobs, double kd);

// The 1:1 association curve at `concentration` (nM) after `t` seconds.
double association(const Rates& rates, double concentration, double t);
// The dissociation from `start` (RU) after `t` seconds.
double dissociation(double start, double kd, double t);

// Everything above for one plan. Never throws: a test it cannot read is a fault with words.
Result expectedSensorgrams(const Request& request);

}  // namespace bindora::plan::kinetics
