// SPDX-License-Identifier: MIT
#include "plan/pipetting.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/arithmetic_fault.h"
#include "core/number_text.h"
#include "plan/figures.h"

namespace bindora::plan {

namespace {

// Looks the typed unit up by exact name in stockUnits, so "uM" is read although it is not offered,
// and any other text gives nullopt. The result is the power of ten of one such unit in nM.
std::optional<int> nanomolarPower(std::string_view unit) {
    for (const StockUnit& u : stockUnits) {
        if (u.name == unit) return u.nanomolarPower;
    }
    return std::nullopt;
}

// "pM, nM, µM or mM": the units offered, as a refusal names them.
std::string offeredUnits() {
    // Only the offered units are named, so a refusal never lists "uM" even though it is read.
    std::vector<std::string_view> names;
    for (const StockUnit& u : stockUnits) {
        if (u.offered) names.push_back(u.name);
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined with " or " and every earlier one with ", ", so four offered
        // names read "pM, nM, µM or mM". A single name gets no separator.
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

// A positive number, or why not, naming the field.
std::optional<double> positive(std::string_view field, std::string_view text, std::string& why) {
    // The value stays 0 when the text is not a decimal number or when reading it throws
    // ArithmeticFault, so both cases fall through to the "not a positive number" refusal below.
    double value = 0;
    if (isDecimalNumber(text)) {
        try {
            value = fieldNumber(text);
        } catch (const ArithmeticFault&) {
            value = 0;
        }
    }
    // Too many significant figures is checked only for a value that would otherwise be accepted. A
    // refusal is written only if no earlier field has one, but the value is refused either way.
    if (value > 0 && std::isfinite(value) && tooManyFigures(text)) {
        if (why.empty()) {
            why = std::string(field) + " (\"" + std::string(text) + "\") has more than " +
                  std::string(maximumFiguresText) + " significant figures";
        }
        return std::nullopt;
    }
    if (value > 0 && std::isfinite(value)) return value;
    // Only the first refusal is kept: later fields are still checked, but they return nullopt
    // without changing why.
    if (!why.empty()) return std::nullopt;
    why = std::string(field) + " (\"" + std::string(text) + "\") ";
    // The ending is chosen by what is wrong with the text: a comma gets the decimal-mark hint,
    // text after the number gets its own words, and anything else gets the plain phrase.
    if (text.find(',') != std::string_view::npos) {
        why += "is not a positive number: " + decimalMarkHint(text);
    } else if (goesOnAfterNumber(text)) {
        why += goesOnAfterNumberText;
    } else {
        why += "is not a positive number";
    }
    return std::nullopt;
}

// A positive value that is whole and at most 1000: "2.5" floors to 2 ≠ 2.5 and is refused, "1001"
// is refused, "3" passes.
std::optional<double> wholeCount(std::string_view field, std::string_view text, std::string& why) {
    const std::optional<double> value = positive(field, text, why);
    if (value && *value == std::floor(*value) && *value <= 1000) return value;
    // This text is written only when positive accepted the value, since a refusal from positive is
    // already in why and takes precedence.
    if (value && why.empty()) {
        why = std::string(field) + " (\"" + std::string(text) +
              "\") is not a whole number of at most 1000";
    }
    return std::nullopt;
}

// An exact zero ("0", "0.0") is accepted before positive is asked. Everything else goes through
// positive, so a negative dead volume is refused as "not a positive number".
std::optional<double> notNegative(std::string_view field, std::string_view text, std::string& why) {
    if (isDecimalNumber(text)) {
        try {
            const double value = fieldNumber(text);
            if (value == 0) return 0.0;
        } catch (const ArithmeticFault&) {
        }
    }
    return positive(field, text, why);
}

// The exact value of a text the checks above accepted.
Volume exactly(std::string_view text) {
    // Meant only for text the checks above have accepted. The value_or default is reached only for
    // refused text, which no caller uses once why is set.
    return exact::ratioOf(fieldDecimal(text).value_or(TypedDecimal{}));
}

// Multiplies or divides exactly by ten |power| times: 3 gives 1000, -3 gives 1/1000, and 0 gives
// 1. This keeps the stock in nM free of rounding.
Volume powerOfTen(int power) {
    const Volume ten = exactly("10");
    Volume r = exactly("1");
    for (int i = 0; i < std::abs(power); ++i) r = power > 0 ? r * ten : r / ten;
    return r;
}

// A transfer below this cannot be pipetted accurately by hand.
const Volume& smallestTransfer() {
    // Built once, on the first call, and shared by every later one.
    static const Volume one = exactly("1");
    return one;
}

// A small transfer with as many decimals as it takes to show it above 0 and below 1 µL
// ("0.97", where 0.96875 to 0.1 would show "1.0"); beyond a few, in exponent form.
std::string smallTransfer(const Volume& take) {
    // Tries 1 to 6 decimals and returns the first rounding that starts with '0' and has a digit
    // other than 0. For 0.96875, 1 decimal gives "1.0" and is rejected, while 2 decimals give
    // "0.97". A take too small to show in 6 decimals falls back to 2 significant figures.
    for (int decimals = 1; decimals <= 6; ++decimals) {
        const std::string shown = exact::withDecimals(take, decimals);
        if (shown[0] == '0' && shown.find_first_not_of("0.") != std::string::npos) return shown;
    }
    return writtenFigures(exact::significantFigures(take.numerator, take.denominator, 2));
}

// A volume as the table shows it: to 0.1 µL, an exact half up.
Volume shown(const Volume& volume) {
    // Rounds by writing the volume to 0.1 µL and reading that text back, so the result is exactly
    // the number the table prints.
    return exactly(microlitres(volume));
}

// A volume that shows as 0.0 µL (below 0.05), with figures enough to read below 0.05 too:
// 0.04786 as "0.048", but 0.04996 as "0.04996", not "0.050".
std::string belowShown(const Volume& volume) {
    // Adds figures, from 2 up to 12, until the written text reads below 0.05. For 0.04996, 3
    // figures give "0.0500", which is not below, and 4 give "0.04996". If 12 figures never get
    // below 0.05, the 12-figure text is returned.
    static const Volume shownAsTenth = exactly("0.05");
    std::string text;
    for (int figures = 2; figures <= 12; ++figures) {
        text = writtenFigures(
            exact::significantFigures(volume.numerator, volume.denominator, figures));
        if (exact::compare(exactly(text), shownAsTenth) < 0) break;
    }
    return text;
}

// Why a line of the table cannot be followed: a volume above 0 that shows as 0.0 µL, and what
// to change; empty when every one can be measured.
std::string unmeasurable(const std::vector<Tube>& tubes) {
    // A default Volume, used here as zero: a volume is hidden when it is above it but its 0.1 µL
    // rounding equals it.
    const Volume none;
    const auto hidden = [&](const Volume& v) {
        return exact::compare(v, none) > 0 && exact::compare(shown(v), none) == 0;
    };
    // Only the first unmeasurable tube is reported, and its take is checked before its buffer.
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        const Tube& tube = tubes[i];
        const bool take = hidden(tube.take);
        if (!take && !hidden(tube.buffer)) continue;
        const std::string what = take ? " from " + tube.from : " of buffer";
        // Tube 1 takes highest/stock of its volume. A tiny take therefore means a stock far above
        // the highest concentration, and a tiny buffer means one barely above it, so the stock is
        // named. Later tubes divide by the fixed factor, so only the volume is named for them.
        const std::string change =
            i > 0  ? "a larger volume per concentration"
            : take ? "a more dilute stock (an intermediate dilution of it) or a larger volume per "
                     "concentration"
                   : "a stock further above the highest concentration, or a larger volume per "
                     "concentration";
        return tube.name + " would take " + belowShown(take ? tube.take : tube.buffer) + " µL" +
               what + ", which shows as 0.0 µL and cannot be pipetted: " + change +
               " makes it measurable";
    }
    return {};
}

}  // namespace

std::string microlitres(const Volume& volume) {
    return exact::withDecimals(volume, 1);
}

Pipetting pipettingFor(std::string_view highest, const Dilution& factor,
                       const PipettingSettings& settings) {
    Pipetting p;
    const std::optional<double> highestNumber = fieldNumberInRange(highest);
    // Checked before any field: the highest concentration must read in range and be above 0, and
    // !(x > 0) also refuses NaN. When the highest concentration is fine, the refusal blames the
    // factor.
    if (!highestNumber || !(*highestNumber > 0) || !factor.usable()) {
        p.refusal = highestNumber && *highestNumber > 0
                        ? "No pipetting table: the dilution factor is refused."
                        : std::string(noHighestRefusal);
        return p;
    }
    // Holds the first refusal; every check below leaves it unchanged once it is set.
    std::string why;
    // Each field is checked in the order the page shows them; the first refusal is said, and
    // the field it is about.
    const auto about = [&](PipettingField field) {
        // Called after each check. It records a field only when a refusal exists and none was
        // recorded yet, so p.field names the field of the first refusal.
        if (!why.empty() && p.field == PipettingField::None) p.field = field;
    };
    // The returned value is not used; only the refusal matters here, and the accepted texts are
    // read exactly further down.
    positive("The stock concentration", settings.stock, why);
    about(PipettingField::Stock);
    const std::optional<int> power = nanomolarPower(settings.stockUnit);
    if (!power && why.empty()) {
        why = "The stock's unit (\"" + settings.stockUnit + "\") is not " + offeredUnits();
    }
    about(PipettingField::StockUnit);
    positive("The volume per concentration", settings.volume, why);
    about(PipettingField::Volume);
    wholeCount("The replicates", settings.replicates, why);
    about(PipettingField::Replicates);
    notNegative("The dead volume", settings.deadVolume, why);
    about(PipettingField::DeadVolume);
    // The repeat is 1-based and must be 1 to seriesPoints; it is refused only if nothing earlier
    // was.
    if (settings.repeat && (*settings.repeat < 1 || *settings.repeat > seriesPoints) &&
        why.empty()) {
        why = "The repeated concentration is not one of the six";
    }
    about(PipettingField::Repeat);
    // The extra injections are checked only when a repeat is chosen, so their text is otherwise
    // ignored.
    if (settings.repeat) {
        wholeCount("The injections of the repeated concentration", settings.repeatInjections, why);
    }
    about(PipettingField::RepeatInjections);
    positive("The tube capacity", settings.capacity, why);
    about(PipettingField::Capacity);
    const Volume highestNanomolar = exactly(highest);
    // *power is read only when why is empty, and an unknown unit always sets why, so power is
    // present here. For example, "10" µM gives 10 × 1000 = 10000 nM.
    const Volume stockNanomolar =
        why.empty() ? exactly(settings.stock) * powerOfTen(*power) : Volume{};
    if (why.empty() && exact::compare(stockNanomolar, highestNanomolar) < 0) {
        why = "The stock concentration (" + settings.stock + " " + settings.stockUnit +
              ") is below the highest concentration (" + std::string(highest) + " nM)";
        // The field is set directly because about() is not called after this check.
        p.field = PipettingField::Stock;
    }
    if (!why.empty()) {
        // The fault is kept without the table prefix so the page can show it under its field.
        p.fault = why + ".";
        p.refusal = "No pipetting table: " + p.fault;
        return p;
    }

    const Volume perInjection = exactly(settings.volume);
    const Volume need = exactly(settings.replicates) * perInjection;
    const Volume repeated =
        settings.repeat ? exactly(settings.repeatInjections) * perInjection : Volume{};
    const Volume deadVolume = exactly(settings.deadVolume);
    const Volume divisor = factor.ratio();
    const auto series = factor.series(highest);
    std::array<Volume, seriesPoints> finals{};
    // From the lowest up: a tube holds its own need plus what the next one takes from it.
    Volume given;
    // Runs i from 5 down to 0; the i-- > 0 form stops at 0 without wrapping the unsigned index.
    // With a need of 100 µL, no dead volume and a divisor of 2, tube 6 holds 100 and gives 50,
    // tube 5 holds 150 and gives 75, and so on up to tube 1 at 196.875.
    for (std::size_t i = seriesPoints; i-- > 0;) {
        // The repeat is 1-based, hence i + 1.
        const bool isRepeated = settings.repeat && *settings.repeat == i + 1;
        finals[i] = need + deadVolume + given;
        if (isRepeated) finals[i] = finals[i] + repeated;
        given = finals[i] / divisor;
    }
    for (std::size_t i = 0; i < seriesPoints; ++i) {
        Tube tube;
        tube.name = "tube " + std::to_string(i + 1);
        tube.concentration = series[i];
        tube.finalVolume = finals[i];
        // Tube 1 takes highest/stock of its volume from the stock: 196.875 µL at 100 nM from a
        // 10000 nM stock takes 1.96875 µL. Every later tube takes exactly what the loop above set
        // aside for it.
        tube.take = i == 0 ? finals[0] * highestNanomolar / stockNanomolar : finals[i] / divisor;
        tube.from = i == 0 ? "stock" : "tube " + std::to_string(i);
        tube.buffer = tube.finalVolume - tube.take;
        // Warned on the exact take, before rounding to 0.1 µL.
        if (exact::compare(tube.take, smallestTransfer()) < 0) {
            p.warnings.push_back(tube.name + " takes " + smallTransfer(tube.take) + " µL from " +
                                 tube.from + ": less than 1 µL cannot be pipetted accurately" +
                                 (i == 0 ? "; an intermediate dilution of the stock helps" : ""));
        }
        p.tubes.push_back(tube);
    }
    // Checked before the blank is added and before rounding. A refusal empties tubes and warnings
    // and leaves p.field at None.
    if (const std::string cannot = unmeasurable(p.tubes); !cannot.empty()) {
        p.refusal = "No pipetting table: " + cannot + ".";
        p.tubes.clear();
        p.warnings.clear();
        return p;
    }
    if (settings.blank) {
        Tube blank;
        blank.name = "blank";
        // The blank holds one concentration's need and dead volume; it takes nothing and gets no
        // repeat injections.
        blank.buffer = need + deadVolume;
        p.tubes.push_back(blank);
    }
    // As pipetted: each part to 0.1 µL, the tube what they add up to.
    for (Tube& tube : p.tubes) {
        tube.take = shown(tube.take);
        tube.buffer = shown(tube.buffer);
        tube.finalVolume = tube.take + tube.buffer;
        p.totalBuffer = p.totalBuffer + tube.buffer;
    }
    // Only tube 1 takes from the stock, and six tubes were pushed, so index 0 exists.
    p.totalStock = p.tubes[0].take;
    const Volume capacity = exactly(settings.capacity);
    std::vector<std::string> over;
    for (const Tube& tube : p.tubes) {
        // The rounded volume is compared, so a tube exactly at the capacity gets no warning.
        if (exact::compare(tube.finalVolume, capacity) > 0) {
            over.push_back(tube.name + " (" + microlitres(tube.finalVolume) + " µL)");
        }
    }
    if (!over.empty()) {
        std::string tubes;
        for (std::size_t i = 0; i < over.size(); ++i) {
            // Joins like offeredUnits, but with " and " before the last tube.
            if (i > 0) tubes += i + 1 == over.size() ? " and " : ", ";
            tubes += over[i];
        }
        p.warnings.push_back(tubes + (over.size() == 1 ? " holds" : " hold") +
                             " more than the tube capacity of " + settings.capacity +
                             " µL: use larger tubes or split the volume");
    }
    for (const Tube& tube : p.tubes) {
        std::string line = tube.name + ": ";
        // The blank has no concentration, so its line names only the buffer and the total.
        if (!tube.concentration.empty()) {
            line += tube.concentration + " nM, " + microlitres(tube.take) + " µL of " + tube.from +
                    " + ";
        }
        line += microlitres(tube.buffer) + " µL buffer = " + microlitres(tube.finalVolume) + " µL";
        p.lines.push_back(line);
    }
    p.total = "total: " + microlitres(p.totalStock) + " µL of stock (" + settings.stock + " " +
              settings.stockUnit + "), " + microlitres(p.totalBuffer) + " µL buffer";
    p.lines.push_back(p.total);
    // Warnings follow the total, so they are the last lines.
    for (const std::string& warning : p.warnings) p.lines.push_back("warning: " + warning);
    return p;
}

}  // namespace bindora::plan
