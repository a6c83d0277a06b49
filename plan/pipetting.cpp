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

// A transfer below this cannot be pipetted accurately by hand.
constexpr double smallestTransfer = 1.0;

std::optional<double> nanomolarPer(std::string_view unit) {
    for (const StockUnit& u : stockUnits) {
        if (u.name == unit) return u.nanomolar;
    }
    return std::nullopt;
}

// "pM, nM, µM or mM": the units offered, as a refusal names them.
std::string offeredUnits() {
    std::vector<std::string_view> names;
    for (const StockUnit& u : stockUnits) {
        if (u.offered) names.push_back(u.name);
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

// A positive number, or why not, naming the field.
std::optional<double> positive(std::string_view field, std::string_view text, std::string& why) {
    double value = 0;
    if (isDecimalNumber(text)) {
        try {
            value = fieldNumber(text);
        } catch (const ArithmeticFault&) {
            value = 0;
        }
    }
    if (value > 0 && std::isfinite(value)) return value;
    if (why.empty()) {
        why = std::string(field) + " (\"" + std::string(text) + "\") is not a positive number" +
              (text.find(',') != std::string_view::npos ? ": " + decimalMarkHint(text) : "");
    }
    return std::nullopt;
}

std::optional<double> wholeCount(std::string_view field, std::string_view text, std::string& why) {
    const std::optional<double> value = positive(field, text, why);
    if (value && *value == std::floor(*value) && *value <= 1000) return value;
    if (value && why.empty()) {
        why = std::string(field) + " (\"" + std::string(text) +
              "\") is not a whole number of at most 1000";
    }
    return std::nullopt;
}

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

}  // namespace

std::string microlitres(double volume) {
    // Halves up, as a scientist rounds by hand (printf alone would take 306.25 to 306.2).
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", std::floor(volume * 10 + 0.5) / 10);
    return buffer;
}

Pipetting pipettingFor(double highest, double factor, const PipettingSettings& settings) {
    Pipetting p;
    if (!(highest > 0) || !(factor >= minimumFactor)) {
        p.refusal =
            "No pipetting table: it needs a suggested highest concentration above 0 and a "
            "dilution factor.";
        return p;
    }
    std::string why;
    const std::optional<double> stock = positive("The stock concentration", settings.stock, why);
    const std::optional<double> perUnit = nanomolarPer(settings.stockUnit);
    if (!perUnit && why.empty()) {
        why = "The stock's unit (\"" + settings.stockUnit + "\") is not " + offeredUnits();
    }
    const std::optional<double> volume =
        positive("The volume per concentration", settings.volume, why);
    const std::optional<double> replicates = wholeCount("The replicates", settings.replicates, why);
    const std::optional<double> dead = notNegative("The dead volume", settings.deadVolume, why);
    if (settings.repeat && (*settings.repeat < 1 || *settings.repeat > seriesPoints) &&
        why.empty()) {
        why = "The repeated concentration is not one of the six";
    }
    if (why.empty() && *stock * *perUnit < highest) {
        why = "The stock concentration (" + settings.stock + " " + settings.stockUnit +
              ") is below the highest concentration (" + threeFigures(highest) + " nM)";
    }
    if (!why.empty()) {
        p.refusal = "No pipetting table: " + why + ".";
        return p;
    }

    const double need = *replicates * *volume;
    const auto series = dilutionSeries(highest, factor);
    std::array<double, seriesPoints> finals{};
    // From the lowest up: a tube holds its own need plus what the next one takes from it.
    double given = 0;
    for (std::size_t i = seriesPoints; i-- > 0;) {
        const bool repeated = settings.repeat && *settings.repeat == i + 1;
        finals[i] = need + (repeated ? need : 0) + *dead + given;
        given = finals[i] / factor;
    }
    for (std::size_t i = 0; i < seriesPoints; ++i) {
        Tube tube;
        tube.name = "tube " + std::to_string(i + 1);
        tube.concentration = series[i];
        tube.finalVolume = finals[i];
        tube.take = i == 0 ? finals[0] * highest / (*stock * *perUnit) : finals[i] / factor;
        tube.from = i == 0 ? "stock" : "tube " + std::to_string(i);
        tube.buffer = tube.finalVolume - tube.take;
        if (tube.take < smallestTransfer) {
            p.warnings.push_back(tube.name + " takes " + microlitres(tube.take) + " µL from " +
                                 tube.from + ": less than 1 µL cannot be pipetted accurately" +
                                 (i == 0 ? "; an intermediate dilution of the stock helps" : ""));
        }
        p.tubes.push_back(tube);
    }
    p.totalStock = p.tubes[0].take;
    for (const Tube& tube : p.tubes) p.totalBuffer += tube.buffer;
    if (settings.blank) {
        Tube blank;
        blank.name = "blank";
        blank.buffer = need + *dead;
        blank.finalVolume = blank.buffer;
        p.totalBuffer += blank.buffer;
        p.tubes.push_back(blank);
    }
    for (const Tube& tube : p.tubes) {
        std::string line = tube.name + ": ";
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
    for (const std::string& warning : p.warnings) p.lines.push_back("warning: " + warning);
    return p;
}

}  // namespace bindora::plan
