// SPDX-License-Identifier: MIT
#pragma once

// What the page asks a plan with, as it crosses into the module: one text per name of
// `planSettingNames`, in that order. The names are the settings object's paths as bindings.js
// reads them (the module hands the list to its faces at start, Module.planSettingNames), so the
// order lives here alone and no JSON is read on this side. Free of emscripten.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "plan/plan_model.h"

namespace bindora::web {

enum class PlanSetting : std::size_t {
    Factor,
    Pipetting,  // non-empty when a pipetting table is asked for
    Stock,
    StockUnit,
    Volume,
    Replicates,
    DeadVolume,
    Blank,             // "0": no blank; anything else (or nothing): a blank
    Repeat,            // empty or "none": no repeated concentration
    RepeatInjections,  // how many more injections of it; empty: one
    Capacity,          // µL a tube holds; empty: a 1.5 mL tube
    Analyte,
    Ligand,
    Run,
    Operator,
    Note,
    EpochMilliseconds,  // empty: no time given
    OffsetMinutes,
    Count,
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(PlanSetting::Count)>
    planSettingNames{
        "factor",
        "pipetting",
        "pipetting.stock",
        "pipetting.stockUnit",
        "pipetting.volume",
        "pipetting.replicates",
        "pipetting.deadVolume",
        "pipetting.blank",
        "pipetting.repeat",
        "pipetting.repeatInjections",
        "pipetting.capacity",
        "record.analyte",
        "record.ligand",
        "record.run",
        "record.operator",
        "record.note",
        "time.epochMilliseconds",
        "time.offsetMinutes",
    };

// The setting a pipetting refusal is about, named as the page's settings object names it;
// empty for none.
inline std::string_view settingOf(plan::PipettingField field) {
    using plan::PipettingField;
    const auto name = [](PlanSetting setting) {
        return planSettingNames[static_cast<std::size_t>(setting)];
    };
    switch (field) {
        case PipettingField::Stock:
            return name(PlanSetting::Stock);
        case PipettingField::StockUnit:
            return name(PlanSetting::StockUnit);
        case PipettingField::Volume:
            return name(PlanSetting::Volume);
        case PipettingField::Replicates:
            return name(PlanSetting::Replicates);
        case PipettingField::DeadVolume:
            return name(PlanSetting::DeadVolume);
        case PipettingField::Repeat:
            return name(PlanSetting::Repeat);
        case PipettingField::RepeatInjections:
            return name(PlanSetting::RepeatInjections);
        case PipettingField::Capacity:
            return name(PlanSetting::Capacity);
        case PipettingField::None:
            break;
    }
    return {};
}

// The text of a setting that the page's settings object leaves out: the plan's own dilution
// factor for a factor not given (one given empty stays empty, and the plan refuses it), empty
// for every other setting.
inline std::string absentSettingText(PlanSetting setting) {
    return setting == PlanSetting::Factor ? plan::PlanSettings{}.factor : std::string();
}

// The settings and the reader's clock of one request.
struct PlanRequest {
    plan::PlanSettings settings;
    std::optional<plan::LocalTime> time;
};

// The request of the texts, one per name; missing texts read as empty.
inline PlanRequest planRequest(std::span<const std::string_view> texts) {
    const auto text = [&](PlanSetting setting) {
        const auto at = static_cast<std::size_t>(setting);
        return at < texts.size() ? texts[at] : std::string_view();
    };
    PlanRequest request;
    request.settings.factor = std::string(text(PlanSetting::Factor));
    if (!text(PlanSetting::Pipetting).empty()) {
        plan::PipettingSettings p;
        p.stock = std::string(text(PlanSetting::Stock));
        // An empty unit, replicates or dead volume is the field's default, as the page shows it.
        if (!text(PlanSetting::StockUnit).empty()) p.stockUnit = text(PlanSetting::StockUnit);
        p.volume = std::string(text(PlanSetting::Volume));
        if (!text(PlanSetting::Replicates).empty()) p.replicates = text(PlanSetting::Replicates);
        if (!text(PlanSetting::DeadVolume).empty()) p.deadVolume = text(PlanSetting::DeadVolume);
        p.blank = text(PlanSetting::Blank) != "0";
        if (!text(PlanSetting::RepeatInjections).empty()) {
            p.repeatInjections = text(PlanSetting::RepeatInjections);
        }
        if (!text(PlanSetting::Capacity).empty()) p.capacity = text(PlanSetting::Capacity);
        const std::string repeat(text(PlanSetting::Repeat));
        if (!repeat.empty() && repeat != "none") {
            // Anything but a count is kept as 0, which the pipetting table refuses by name, as
            // it refuses a count beyond the six.
            char* end = nullptr;
            const long chosen = std::strtol(repeat.c_str(), &end, 10);
            p.repeat =
                *end == '\0' && chosen > 0 ? static_cast<std::size_t>(chosen) : std::size_t{0};
        }
        request.settings.pipetting = std::move(p);
    }
    request.settings.record = {
        std::string(text(PlanSetting::Analyte)), std::string(text(PlanSetting::Ligand)),
        std::string(text(PlanSetting::Run)), std::string(text(PlanSetting::Operator)),
        std::string(text(PlanSetting::Note))};
    const std::string epoch(text(PlanSetting::EpochMilliseconds));
    if (!epoch.empty()) {
        char* end = nullptr;
        const double milliseconds = std::strtod(epoch.c_str(), &end);
        // Within some hundred thousand years of 1970, and an offset within a day: no clock
        // says otherwise, and the date's arithmetic stays in range.
        if (*end == '\0' && std::isfinite(milliseconds) && std::abs(milliseconds) < 1e16) {
            const std::string offset(text(PlanSetting::OffsetMinutes));
            const long minutes = std::strtol(offset.c_str(), nullptr, 10);
            request.time = plan::LocalTime{milliseconds, static_cast<int>(minutes % (24 * 60))};
        }
    }
    return request;
}

}  // namespace bindora::web
