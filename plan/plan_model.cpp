// SPDX-License-Identifier: MIT
#include "plan/plan_model.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bindora/version.h"
#include "core/bands.h"
#include "core/number_text.h"
#include "layout/box_meanings.h"
#include "layout/form_layout.h"
#include "plan/figures.h"

namespace bindora::plan {

namespace {

using layout::captionOf;

// A result's caption without its bracketed unit: "Max conc (nM)" is said "Max conc".
std::string nameOf(TextBox box) {
    // Cuts at the last " (", so only a trailing bracket goes. With no " (" rfind gives npos and
    // the whole caption is kept.
    const std::string_view caption = captionOf(box);
    return std::string(caption.substr(0, caption.rfind(" (")));
}

std::string unitOf(TextBox box) {
    return layout::boxMeaning(box).unit;
}

// Empty parts are skipped, so no separator is doubled and all-empty parts give "".
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// Inputs with no reading are said as "nothing".
std::string readText(const InputReading& input) {
    return input.read ? shortestText(*input.read) : std::string("nothing");
}

// Why a required input stopped the click: how it read.
std::string whyZero(const InputReading& input) {
    const std::string caption(captionOf(input.box));
    const std::string quoted = caption + " (\"" + input.text + "\")";
    // Empty, Text and Comma each get their own words; any other kind that stopped the click is
    // said to read as 0.
    switch (input.kind) {
        case Reading::Empty:
            return caption + " is empty";
        case Reading::Text:
            return quoted + " is not a number";
        case Reading::Comma:
            return quoted + " reads as " + readText(input) + ": " + decimalMarkHint(input.text);
        default:
            return quoted + " reads as 0";
    }
}

std::string zeroInputNote(const Calculation& calculation) {
    std::vector<std::string> reasons;
    // Only the required inputs are checked, and only those read as exactly 0 are named; inputs
    // with no reading are skipped.
    for (std::size_t i = 0; i < requiredInputs; ++i) {
        const InputReading& input = calculation.inputs[i];
        if (input.read && *input.read == 0) reasons.push_back(whyZero(input));
    }
    return "Not calculated: " + joined(reasons, "; ") + ". The window's results are not new.";
}

std::string commaNote(const Calculation& calculation) {
    std::vector<std::string> notes;
    // Covers every input, required or not; the note is empty when none was read through a comma.
    for (const InputReading& input : calculation.inputs) {
        if (input.kind != Reading::Comma) continue;
        notes.push_back(std::string(captionOf(input.box)) + " \"" + input.text + "\" was read as " +
                        readText(input) + ": " + decimalMarkHint(input.text));
    }
    return notes.empty() ? std::string() : "Note: " + joined(notes, "; ") + ".";
}

std::string bandText(Band band) {
    return "in band: more than " + shortestText(band.low) + " and less than " +
           shortestText(band.high) + " times";
}

// "the uncorrected suggestion 5 nM is exactly 0.5 times the tested 10 nM; in band: ..."
std::string basisText(const std::string& subject, double ratio, Band band,
                      const std::string& tested) {
    // A ratio equal to either band limit is written exactly with shortestText; any other ratio
    // goes through ratioText with the band.
    const bool onEdge = ratio == band.low || ratio == band.high;
    return subject + " is " + (onEdge ? "exactly " + shortestText(ratio) : ratioText(ratio, band)) +
           " times the tested " + tested + "; " + bandText(band);
}

// Uses the first input of that box; 0 when the box is absent or has no reading.
double tested(const Calculation& calculation, TextBox box) {
    for (const InputReading& input : calculation.inputs) {
        if (input.box == box) return input.read.value_or(0);
    }
    return 0;
}

ResultPlan resultPlan(const Calculation& calculation, TextBox box) {
    const calculationRun& run = calculation.run;
    // Text956 selects the analyte's figures (maxConc, concentration ratio, analyte status); every
    // other box gets the capture level's.
    const bool analyte = box == TextBox::Text956;
    ResultPlan result;
    result.box = box;
    result.name = nameOf(box);
    result.caption = captionOf(box);
    result.unit = unitOf(box);
    result.value = analyte ? calculation.maxConc : calculation.captureLevel;
    const std::optional<double>& ratio = analyte ? run.concentrationRatio : run.captureRatio;
    result.judgement =
        judgementOf(analyte ? run.analyteStatus : run.ligandStatus, ratio.has_value());
    const JudgementWords& words = wordsOf(result.judgement);
    result.flagged = words.flagged;
    result.check = words.check;
    // A basis is written only when a ratio exists. The analyte compares its uncorrected suggestion
    // with the input of Text966, and the capture level compares its value with Text957's.
    if (ratio && analyte) {
        result.basis = basisText("the uncorrected suggestion " +
                                     numberText(run.uncorrectedSuggestion.value_or(0)) + " nM",
                                 *ratio, concentrationBand,
                                 shortestText(tested(calculation, TextBox::Text966)) + " nM");
    } else if (ratio) {
        result.basis =
            basisText("the suggested level " + result.value + " RU", *ratio, captureLevelBand,
                      shortestText(tested(calculation, TextBox::Text957)) + " RU");
    }
    result.description = words.described;
    // "Max conc 366 nM: too high; the uncorrected suggestion ..."; a capture level that was
    // not suggested says what it needs.
    if (result.value.empty()) {
        result.line =
            result.name + ": none suggested; it needs " + std::string(captureDataNeeded) + ".";
    } else {
        result.line = result.name + " " + result.value + " " + result.unit + ": " + result.check +
                      (result.basis.empty() ? "" : "; " + result.basis) + ".";
    }
    return result;
}

std::string heard(const ResultPlan& result) {
    // The spoken form: name, value and unit, with the judgement's heard words.
    if (result.value.empty()) return result.name + ": none.";
    return result.name + " " + result.value + " " + result.unit + ", " +
           std::string(wordsOf(result.judgement).heard) + ".";
}

// A box whose text goes on after its number, as the window read it; a comma has its own note.
std::optional<PlanLine> unreadLine(const InputReading& input) {
    // No line when nothing follows the number, or when the kind is Comma, which commaNote already
    // covers.
    if (input.rest.empty() || input.kind == Reading::Comma) return std::nullopt;
    return PlanLine{
        std::string(captionOf(input.box)) + " \"" + input.text + "\"",
        "read as " + readText(input) + " " + unitOf(input.box) + ", the rest is not read",
        {},
        {},
        false};
}

// Also appends to plan.unread, so it must run only once per plan. It must also run after results,
// advice, factor and series are set, since it reads them.
std::vector<PlanLine> planLines(Plan& plan, const Calculation& calculation) {
    std::vector<PlanLine> lines;
    for (const InputReading& input : calculation.inputs) {
        std::string value = input.kind == Reading::Empty
                                ? std::string("not given")
                                : readText(input) + " " + unitOf(input.box);
        if (input.kind == Reading::Comma) value += " (typed \"" + input.text + "\")";
        lines.push_back({std::string(captionOf(input.box)), value, {}, {}, false});
        if (const std::optional<PlanLine> unread = unreadLine(input)) {
            lines.push_back(*unread);
            plan.unread.push_back(unread->name + ": " + unread->value);
        }
    }
    lines.push_back({"dissociation class",
                     calculation.dissociationClass.empty()
                         ? std::string("none")
                         : std::string(calculation.dissociationClass),
                     {},
                     {},
                     false});
    for (const ResultPlan& result : plan.results) {
        lines.push_back(
            {result.caption,
             result.value.empty() ? std::string("none") : result.value + " " + result.unit,
             result.check, result.basis, result.flagged});
    }
    lines.push_back(
        {"advice", plan.advice.empty() ? std::string("none") : plan.advice, {}, {}, false});
    // "-" stands for a factor that was refused.
    const std::string factor = plan.factor.value ? shortestText(*plan.factor.value) : "-";
    lines.push_back({"serial dilution, factor " + factor + " (nM)",
                     plan.series.empty() ? std::string("none") : joined(plan.series, ", "),
                     {},
                     {},
                     false});
    return lines;
}

// The association time the suggestions assume, as the window's caption states it.
constexpr std::string_view association = "180 s";
// Fails the build if the layout's caption stops stating 180 s association, keeping this constant
// and the caption in step.
static_assert(std::string_view(layout::detail::captionAfterVersion).find("180 s association") !=
                  std::string_view::npos,
              "the plan's association time is the caption's");

std::vector<PlanLine> recordLines(const Record& record) {
    std::vector<PlanLine> lines;
    const std::pair<const char*, const std::string*> fields[] = {
        {"analyte", &record.analyte},   {"ligand", &record.ligand},
        {"run or sample", &record.run}, {"operator", &record.operatorName},
        {"note", &record.note},
    };
    // A field is listed only if it holds a character other than space or tab; the association line
    // always comes last.
    for (const auto& [name, value] : fields) {
        if (value->find_first_not_of(" \t") != std::string::npos)
            lines.push_back({name, *value, {}, {}, false});
    }
    lines.push_back(
        {"association", std::string(association) + ", as the suggestions assume", {}, {}, false});
    return lines;
}

}  // namespace

Plan makePlan(const Calculation& calculation, std::string_view factorText) {
    // Only the factor is set; every other setting is the default.
    PlanSettings settings;
    settings.factor = std::string(factorText);
    return makePlan(calculation, settings);
}

Plan makePlan(const Calculation& calculation, const PlanSettings& settings) {
    Plan plan;
    plan.end = calculation.end;
    // Read even for a fault or a zero input, so every returned plan carries factorNote.
    plan.factor = readFactor(settings.factor);
    plan.factorNote =
        plan.factor.value ? "at least " + std::string(minimumFactorText) : plan.factor.refusal;
    // A fault returns with only end, factor and factorNote set, and hasPlan left at its default.
    if (calculation.end == End::Fault) return plan;  // the fault's own message says it
    if (calculation.end == End::ZeroInput) {
        plan.note = zeroInputNote(calculation);
        plan.announcement = plan.note;
        return plan;
    }
    plan.hasPlan = true;
    plan.note = commaNote(calculation);
    // The order matters: heard() below reads [0] as the concentration and [1] as the capture
    // level.
    plan.results = {resultPlan(calculation, TextBox::Text956),
                    resultPlan(calculation, TextBox::Text965)};
    plan.advice = calculation.run.advice.value_or("");
    for (ResultPlan& result : plan.results) {
        // Only flagged results carry the advice in their description.
        if (result.flagged && !plan.advice.empty()) result.description += " " + plan.advice;
    }
    const std::optional<double> highest = fieldNumberInRange(calculation.maxConc);
    // Built from "0" when the factor is refused. That dilution is never used, because both
    // branches that call it need a read factor and a highest concentration above 0.
    const Dilution dilution(plan.factor.value ? std::string_view(plan.factor.text) : "0");
    if (!highest || !(*highest > 0)) {
        plan.seriesEmpty =
            "No serial dilution: the suggested highest concentration is not above 0.";
    } else if (!plan.factor.value) {
        plan.seriesEmpty = "No serial dilution: " + plan.factor.refusal;
    } else {
        const auto series = dilution.series(calculation.maxConc);
        plan.series.assign(series.begin(), series.end());
    }
    plan.announcement =
        joined({heard(plan.results[0]), heard(plan.results[1]), plan.advice, plan.note}, " ");
    // With no series, no table is worked out; the refusal repeats the series' cause in its words.
    if (settings.pipetting && plan.series.empty()) {
        // The fault the field or the series already names, in the same words.
        Pipetting none;
        none.refusal = !highest || !(*highest > 0) ? std::string(noHighestRefusal)
                                                   : "No pipetting table: " + plan.factor.refusal;
        plan.pipetting = none;
    } else if (settings.pipetting) {
        plan.pipetting = pipettingFor(calculation.maxConc, dilution, *settings.pipetting);
    }
    // Runs last because planLines reads the results, advice, factor and series set above.
    plan.recordLines = recordLines(settings.record);
    plan.lines = planLines(plan, calculation);
    return plan;
}

std::optional<Calculation> shownAfter(std::optional<Calculation> shown, const Calculation& click) {
    // A completed click replaces what the window shows, a zero input keeps it, and a fault clears
    // it.
    switch (click.end) {
        case End::Completed:
            return click;
        case End::ZeroInput:
            return shown;
        case End::Fault:
            break;
    }
    return std::nullopt;
}

Plan makePlan(const Calculation& click, const std::optional<Calculation>& shown,
              const PlanSettings& settings) {
    // Only a zero-input click while a completed calculation is shown keeps the old results; any
    // other case plans the click itself.
    if (click.end != End::ZeroInput || !shown || shown->end != End::Completed)
        return makePlan(click, settings);
    // Built from the shown calculation, then marked with the click's end and note, so the note
    // names the click's zero inputs and the kept line says the results are old.
    Plan plan = makePlan(*shown, settings);
    plan.end = End::ZeroInput;
    plan.note = zeroInputNote(click);
    plan.kept = keptPlanLine;
    plan.announcement = plan.note + " " + plan.kept;
    return plan;
}

std::string planText(const Plan& plan, std::string_view when) {
    // Lays out the title and date, then record lines, then plan lines with any check and basis in
    // brackets, then the pipetting table or its refusal, and last the version.
    std::string text = std::string(planTitle) + "\ndate: " + std::string(when) + "\n";
    for (const PlanLine& line : plan.recordLines) text += line.name + ": " + line.value + "\n";
    for (const PlanLine& line : plan.lines) {
        text += line.name + ": " + line.value;
        if (!line.check.empty()) {
            text += " (" + line.check + (line.basis.empty() ? "" : "; " + line.basis) + ")";
        }
        text += "\n";
    }
    if (plan.pipetting) {
        if (plan.pipetting->refusal.empty()) {
            text += std::string(pipettingCaption) + "\n";
            for (const std::string& line : plan.pipetting->lines) text += "  " + line + "\n";
        } else {
            text += plan.pipetting->refusal + "\n";
        }
    }
    return text + "Bindora version " + version + "\n";
}

std::string isoTime(LocalTime time) {
    // Whole minutes of the reader's own day: days from the civil-date algorithm on the shifted
    // moment, so that no time zone table is needed.
    const auto minutes =
        static_cast<std::int64_t>(std::floor(time.epochMilliseconds / 60000)) + time.offsetMinutes;
    std::int64_t days = minutes / 1440;
    std::int64_t inDay = minutes % 1440;
    // C++ division truncates toward zero, so a moment before the epoch gives a negative remainder.
    // It is moved into 0 to 1439 and counted on the day before: -1 minute gives 23:59 of day -1.
    if (inDay < 0) {
        inDay += 1440;
        --days;
    }
    // Moves day 0 so that years start in March, putting the leap day at the end of a year. An era
    // is 400 years of 146097 days, and subtracting 146096 makes the division round down for
    // negative days.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Gives the year 0 to 399 within the era after removing the leap days counted every 4, 100 and
    // 400 years.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months are counted from March, at 153 days per 5 months. dayOfYear 306 gives shifted (1530 +
    // 2) / 153 = 10, so January, and day 306 − 1532 / 5 + 1 = 1.
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const std::int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
    // January and February belong to the following civil year, since the shifted year starts in
    // March.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    // Offsets beyond a day do not exist; kept within one so that the text stays short.
    const int offset = std::abs(time.offsetMinutes) % 1440;
    char buffer[160];
    // Writes "YYYY-MM-DD hh:mm ±hh:mm", with the sign taken from the offset: an offset of -330
    // gives "-05:30".
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld %02lld:%02lld %c%02d:%02d",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(inDay / 60),
                  static_cast<long long>(inDay % 60), time.offsetMinutes < 0 ? '-' : '+',
                  offset / 60, offset % 60);
    return buffer;
}

}  // namespace bindora::plan
