// SPDX-License-Identifier: MIT
#include "core/assessment.h"

#include "core/advice.h"
#include "core/bands.h"
#include "core/checked_math.h"
#include "core/colours.h"
#include "core/number_text.h"

namespace bindora {

namespace {

namespace ck = checked;

void paint(Fields& fields, TextBox box, colours::ColourPair pair) {
    fields.setForeColor(box, pair.fore);
    fields.setBackColor(box, pair.back);
}

// Each test is independent: at a bound none of them applies, which leaves the field's colours
// and the status as they were.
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

// Negative outputs are shown as "0". The capture level is emptied when either capture input reads
// 0; this runs after the clamp, so emptying wins.
void repairOutputs(Fields& fields) {
    if (fields.number(TextBox::Text956) < 0) fields.setText(TextBox::Text956, "0");
    if (fields.number(TextBox::Text965) < 0) fields.setText(TextBox::Text965, "0");
    if (fields.number(TextBox::Text976) == 0 || fields.number(TextBox::Text957) == 0) {
        fields.setText(TextBox::Text965, "");
    }
}

// Only one line is chosen, in priority order. A factor outside the inclusive band wins first, then
// the analyte status, then the ligand status. For example, x = 300 gives the out-of-range line
// whatever the statuses are.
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
    // Example: C = 10 and x = 40 give 320 / 40 = 8, a ratio of 0.8, which is in band. With x = 64,
    // H = 5 and the ratio is exactly 0.5, so nothing is judged. An unset x reads as 0 and throws a
    // division by zero here.
    const double h = roundHalfEven(ck::div(ck::mul(c, concentrationMultiplier), x));
    run.uncorrectedSuggestion = h;
    run.concentrationRatio = ck::div(h, c);
    judge(*run.concentrationRatio, concentrationBand, TextBox::Text956, run.analyteStatus, fields);

    // Capture is judged only when both capture inputs are positive. Otherwise captureRatio stays
    // unset, ligandStatus keeps its earlier value and Text965's colours are left alone.
    if (fields.number(TextBox::Text976) > 0 && fields.number(TextBox::Text957) > 0) {
        const double level = fields.number(TextBox::Text965);
        run.captureRatio = ck::div(level, fields.number(TextBox::Text957));
        judge(*run.captureRatio, captureLevelBand, TextBox::Text965, run.ligandStatus, fields);
    }

    run.advice = adviceFor(run, x);
    fields.setCaption(*run.advice);
}

}  // namespace bindora
