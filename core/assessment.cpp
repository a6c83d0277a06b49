// SPDX-License-Identifier: MIT
#include "core/assessment.h"

#include "core/advice.h"
#include "core/checked_math.h"
#include "core/colours.h"
#include "core/number_text.h"

namespace bindora {

namespace {

namespace ck = checked;

// A ratio strictly between low and high is in band; exactly on a bound leaves the field's
// colours and the status as they were.
struct Band {
    double low;
    double high;
};
constexpr Band concentrationBand{0.5, 2};
constexpr Band captureLevelBand{0.2, 5};
constexpr Band factorBand{4, 256};  // inclusive: outside it the test is out of dynamic range
constexpr double concentrationMultiplier = 32;

void paint(Fields& fields, TextBox box, colours::ColourPair pair) {
    fields.setForeColor(box, pair.fore);
    fields.setBackColor(box, pair.back);
}

// Each test is independent: at a bound none of them applies.
void judge(double ratio, Band band, TextBox box, std::optional<Status>& status, Fields& fields) {
    if (ratio < band.low) {
        paint(fields, box, colours::alert);
        status = Status::TooLow;
    }
    if (ratio > band.high) {
        paint(fields, box, colours::alert);
        status = Status::TooHigh;
    }
    if (ratio > band.low && ratio < band.high) {
        paint(fields, box, colours::normal);
        status = Status::InBand;
    }
}

void repairOutputs(Fields& fields) {
    if (fields.number(TextBox::Text956) < 0) fields.setText(TextBox::Text956, "0");
    if (fields.number(TextBox::Text965) < 0) fields.setText(TextBox::Text965, "0");
    if (fields.number(TextBox::Text976) == 0 || fields.number(TextBox::Text957) == 0) {
        fields.setText(TextBox::Text965, "");
    }
}

std::string_view adviceFor(const calculationRun& run, double x) {
    // An unset status counts as in band.
    const Status analyte = run.analyteStatus.value_or(Status::InBand);
    const Status ligand = run.ligandStatus.value_or(Status::InBand);
    if (x > factorBand.high || x < factorBand.low) return advice::outOfRange;
    if (analyte == Status::TooLow) return advice::decreaseAnalyte;
    if (analyte == Status::TooHigh) return advice::increaseAnalyte;
    if (ligand == Status::TooLow) return advice::decreaseLigand;
    if (ligand == Status::TooHigh) return advice::increaseLigand;
    return advice::none;
}

}  // namespace

void assessResults(calculationRun& run, Fields& fields) {
    repairOutputs(fields);

    // Judged on the uncorrected, unclamped suggestion, not on what Text956 shows.
    const double c = fields.number(TextBox::Text966);
    const double x = run.suggestionFactor.value_or(0.0);
    const double h = roundHalfEven(ck::div(ck::mul(c, concentrationMultiplier), x));
    judge(ck::div(h, c), concentrationBand, TextBox::Text956, run.analyteStatus, fields);

    if (fields.number(TextBox::Text976) > 0 && fields.number(TextBox::Text957) > 0) {
        const double level = fields.number(TextBox::Text965);
        const double v = ck::div(level, fields.number(TextBox::Text957));
        judge(v, captureLevelBand, TextBox::Text965, run.ligandStatus, fields);
    }

    fields.setCaption(adviceFor(run, x));
}

}  // namespace bindora
