// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/exact_number.h"
#include "plan/series.h"

namespace bindora::plan {

// A unit the stock's concentration may be given in, and one of it in nM as a power of ten (the
// stock is compared and divided exactly). The page offers those `offered` in its list of units;
// "uM" is read too, as typed without a µ key, but not offered.
struct StockUnit {
    std::string_view name;
    int nanomolarPower;
    bool offered;
};
inline constexpr std::array<StockUnit, 5> stockUnits{{
    {"pM", -3, true},
    {"nM", 0, true},
    {"µM", 3, true},
    {"uM", 3, false},
    {"mM", 6, true},
}};

// A 1.5 mL tube, in µL: what a tube holds unless the scientist says otherwise.
inline constexpr std::string_view defaultCapacityText = "1500";

// What the scientist types for the pipetting table, as typed.
struct PipettingSettings {
    std::string stock;             // the stock's concentration
    std::string stockUnit = "nM";  // pM, nM, µM (or uM) or mM
    std::string volume;            // µL each concentration needs (the injection and its rinse)
    std::string replicates = "1";  // injections of each concentration
    std::string deadVolume = "0";  // µL each tube keeps
    bool blank = true;             // a tube of buffer alone
    std::optional<std::size_t> repeat;   // a concentration (1 to 6) injected again as a check
    std::string repeatInjections = "1";  // how many more injections of it
    std::string capacity{defaultCapacityText};  // µL a tube holds
};

// A volume in µL, exact: worked out from the decimals typed, so that a half shown to 0.1 is a
// true half.
using Volume = exact::Ratio;

// One tube of the serial dilution, highest first, as the bench pipettes it: what is taken and
// the buffer each to 0.1 µL, and the tube's volume their sum, so that every row adds up as shown.
struct Tube {
    std::string name;           // "tube 1" ... "tube 6", "blank"
    std::string concentration;  // in nM, as the series shows it; empty for the blank
    Volume take;                // from the stock or from the tube before it
    std::string from;           // "stock", "tube 1", ...; empty for the blank
    Volume buffer;
    Volume finalVolume;
};

// The field a refusal is about, for the page to say it under that field too.
enum class PipettingField {
    None,  // the refusal is about no one field (or there is none)
    Stock,
    StockUnit,
    Volume,
    Replicates,
    DeadVolume,
    Repeat,
    RepeatInjections,
    Capacity,
};

struct Pipetting {
    std::string refusal;  // why there is no table; empty when there is one
    PipettingField field = PipettingField::None;
    std::string fault;  // the field's fault, as the refusal says it after "No pipetting table: "
    std::vector<Tube> tubes;
    Volume totalStock;
    Volume totalBuffer;
    std::string total;                  // "total: 5.9 µL of stock (10 µM), 1114.1 µL buffer"
    std::vector<std::string> warnings;  // transfers below 1 µL, tubes above the capacity
    std::vector<std::string> lines;     // the table as the copy and the sheet write it
};

// A serial dilution from the highest concentration (nM, as the calculation wrote it) by the
// factor: working from the lowest tube, each holds what it needs plus what the next one takes
// from it. The repeated concentration needs its replicates and its further injections. Refused
// when a volume to pipette is above 0 but would show as 0.0 µL: no one can follow that line.
Pipetting pipettingFor(std::string_view highest, const Dilution& factor,
                       const PipettingSettings& settings);

// Said by the pipetting table as the series says it.
inline constexpr std::string_view noHighestRefusal =
    "No pipetting table: the suggested highest concentration is not above 0.";

// Above the table's lines on the copy and the sheet.
inline constexpr std::string_view pipettingCaption = "pipetting, highest first (µL):";

// A volume in µL to 0.1, an exact half up.
std::string microlitres(const Volume& volume);

}  // namespace bindora::plan
