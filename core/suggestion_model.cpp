// SPDX-License-Identifier: MIT
#include "core/suggestion_model.h"

#include "core/bands.h"
#include "core/checked_math.h"
#include "core/number_text.h"

namespace bindora {

namespace {

namespace ck = checked;

// Band of factors from the cubic that are kept; both ends belong to it.
constexpr double factorBandLow = 16;
constexpr double factorBandHigh = 64;
constexpr double slopeIndexMultiplier = 5.625;
constexpr double captureExponent = 7.0 / 6.0;
constexpr double correctionExponent = 1.0 / 3.0;

void writeWhole(Fields& fields, TextBox box, double value) {
    fields.setText(box, numberText(roundHalfEven(value)));
}

// k = (s / R) * 5.625, read afresh from the fields.
double slopeIndex(const Fields& fields) {
    const double s = fields.number(TextBox::Text967);
    const double r = fields.number(TextBox::Text975);
    return ck::mul(ck::div(s, r), slopeIndexMultiplier);
}

// C * 32 / x: the highest concentration before any capture correction.
double plainSuggestion(const Fields& fields, double x) {
    return ck::div(ck::mul(fields.number(TextBox::Text966), concentrationMultiplier), x);
}

double cubicFactor(const DissociationClass& cls, double k) {
    const double t1 = ck::sub(ck::mul(k, cls.a1), cls.c0);
    const double t2 = ck::sub(t1, ck::mul(ck::pow(k, 2.0), cls.a2));
    return ck::add(ck::mul(ck::pow(k, 3.0), cls.a3), t2);
}

double responseScale(const DissociationClass& cls, double x) {
    const double linear = ck::sub(cls.p0, ck::mul(cls.p1, x));
    const double quadratic = ck::add(linear, ck::mul(cls.p2, ck::pow(x, 2.0)));
    return ck::sub(quadratic, ck::mul(cls.p3, ck::pow(x, 3.0)));
}

}  // namespace

void runClassBlock(const DissociationClass& cls, calculationRun& run, Fields& fields) {
    double x = cubicFactor(cls, slopeIndex(fields));
    run.suggestionFactor = x;
    writeWhole(fields, TextBox::Text956, plainSuggestion(fields, x));

    if (x > factorBandHigh || x < factorBandLow) {
        x = ck::mul(slopeIndex(fields), cls.m);
        run.suggestionFactor = x;
    }

    // q is formed before the test whatever E and T are, so a zero R*f faults here.
    const double f = responseScale(cls, x);
    const double e = fields.number(TextBox::Text976);
    const double q = ck::div(e, ck::mul(fields.number(TextBox::Text975), f));
    const double t = fields.number(TextBox::Text957);
    if (e > 0 && t > 0 && q > 0) {
        writeWhole(fields, TextBox::Text965, ck::mul(t, ck::pow(q, captureExponent)));
    } else {
        fields.setText(TextBox::Text965, "0");
    }

    // The correction uses the capture level as displayed, not its unrounded value.
    const double testedLevel = fields.number(TextBox::Text957);
    const double level = fields.number(TextBox::Text965);
    if (level > 0 && testedLevel > 0) {
        const double plain = plainSuggestion(fields, x);
        const double correction = ck::pow(ck::div(level, testedLevel), correctionExponent);
        writeWhole(fields, TextBox::Text956, ck::mul(plain, correction));
    } else {
        writeWhole(fields, TextBox::Text956, plainSuggestion(fields, x));
    }
}

}  // namespace bindora
