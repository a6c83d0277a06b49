// SPDX-License-Identifier: MIT
// What the page and node reach in the WebAssembly module: the "Calculate" button and the
// "Clear all" label on the page's own fields and the plan of the last calculation, the planner
// on a whole CSV table, at once or in pieces, and what the planner makes of a table before
// planning it (its separator, columns, decimal commas, cells). Plain exported functions; their
// JavaScript faces (Command1_Click, Label11_Click, plan, planText, day, dayRow,
// clearDay, dayExport, planTable, planTableBytes, planTableInPieces, describeTable,
// describedMatching, tableCells, planColumns, resultColumns, chosenHeaderLine, withHeaderLine,
// tabSeparated, plannedTabSeparated) are in bindings.js.
// Structured results go out as JSON text that bindings.js parses: cell text is only ever a JSON
// string.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/arithmetic_fault.h"
#include "core/calculate.h"
#include "core/calculation_run.h"
#include "core/clear_all.h"
#include "core/number_text.h"
#include "layout/box_meanings.h"
#include "layout/fault_text.h"
#include "layout/form_layout.h"
#include "plan/calculation.h"
#include "plan/day_list.h"
#include "plan/judgement.h"
#include "plan/plan_model.h"
#include "planner/column_choices.h"
#include "planner/column_problems.h"
#include "planner/planner.h"
#include "planner/printable.h"
#include "planner/series_columns.h"
#include "planner/table_shape.h"
#include "planner/table_text.h"
#include "web/module/dom_fields.h"
#include "web/module/json_text.h"
#include "web/module/plan_settings.h"
#include "web/module/plan_status.h"

// The planner in pieces hands each planned piece, and now and then how far it has got, to the
// functions the caller of planTableInPieces gave (bindings.js keeps them).
EM_JS(void, bindora_receive_piece, (const char* bytes, std::size_t size),
      { Module['bindoraPieces'].receive(HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, bindora_report_progress, (double done, double total),
      { Module['bindoraPieces'].progress(done, total); });
// The planner's status names for the JavaScript faces, from the one table of them.
EM_JS(void, bindora_name_plan_statuses, (const char* json),
      { Module['planStatus'] = Object.freeze(JSON.parse(UTF8ToString(json))); });
// The names of the plan's settings in the order their texts come in (plan_settings.h).
EM_JS(void, bindora_name_plan_settings, (const char* json),
      { Module['planSettingNames'] = Object.freeze(JSON.parse(UTF8ToString(json))); });
// What the faces say when the module's memory cannot hold a table, as the module says it.
EM_JS(void, bindora_name_no_memory, (const char* text),
      { Module['noMemoryMessage'] = UTF8ToString(text); });
// The separators the planner reads a table with, for the faces to check a caller's against.
EM_JS(void, bindora_name_separators, (const char* json),
      { Module['separators'] = Object.freeze(JSON.parse(UTF8ToString(json))); });
// The texts of the plan's settings that a settings object may leave out, by name.
EM_JS(void, bindora_name_setting_defaults, (const char* json),
      { Module['planSettingDefaults'] = Object.freeze(JSON.parse(UTF8ToString(json))); });

namespace {

using bindora::web::appendJson;
using bindora::web::appendJsonArray;
using bindora::web::jsonNumber;
using bindora::web::PlanStatus;
using bindora::web::planStatusNumber;

// Runs as the module starts, before its caller gets it: every call may read Module.planStatus.
const struct PlanStatusesNamed {
    PlanStatusesNamed() { bindora_name_plan_statuses(bindora::web::planStatusJson().c_str()); }
} planStatusesNamed;

const struct PlanSettingsNamed {
    PlanSettingsNamed() {
        std::string json;
        appendJsonArray(json, bindora::web::planSettingNames,
                        [&](std::string_view name) { appendJson(json, name); });
        bindora_name_plan_settings(json.c_str());
    }
} planSettingsNamed;

// A table the module's memory cannot hold: the same words whether the module or its faces ran
// out.
constexpr const char* noMemoryMessage =
    "the table needs more memory than this browser gives the page";

const struct NoMemoryNamed {
    NoMemoryNamed() { bindora_name_no_memory(noMemoryMessage); }
} noMemoryNamed;

const struct SeparatorsNamed {
    SeparatorsNamed() {
        std::string json;
        appendJsonArray(json, bindora::planner::separators,
                        [&](char separator) { appendJson(json, std::string_view(&separator, 1)); });
        bindora_name_separators(json.c_str());
    }
} separatorsNamed;

const struct SettingDefaultsNamed {
    SettingDefaultsNamed() {
        std::string json = "{";
        for (std::size_t i = 0; i < bindora::web::planSettingNames.size(); ++i) {
            const std::string text =
                bindora::web::absentSettingText(static_cast<bindora::web::PlanSetting>(i));
            if (text.empty()) continue;
            if (json.size() > 1) json += ',';
            appendJson(json, bindora::web::planSettingNames[i]);
            json += ':';
            appendJson(json, text);
        }
        bindora_name_setting_defaults((json + "}").c_str());
    }
} settingDefaultsNamed;

std::string faultText;   // the last calculation's fault message, or empty
std::string planResult;  // the last planned table, or the reason it was refused

// The last table described, as far as the page's column matching draws it: its header, the
// choice first offered, whether its first record is a row, and its decimal commas. Empty
// after a description that failed.
struct Described {
    std::vector<std::string> header;
    std::vector<int> choice;
    bool withoutHeader = false;
    std::vector<bindora::planner::DecimalCommas> decimalCommas;
    std::vector<bindora::planner::UnclaimedInput> unclaimed;
    std::optional<std::uint64_t> notUtf8Line;  // in the table's own lines
    bool windows1252 = false;
};
Described lastDescribed;

// A table in memory that tells how far the planner has read into it.
class WatchedInput final : public bindora::planner::TableInput {
  public:
    WatchedInput(std::string_view text, std::function<void(std::uint64_t)> reached)
        : memory_(text), reached_(std::move(reached)) {}
    std::string_view read(std::uint64_t offset, std::size_t count, std::string& buffer) override {
        reached_(offset);
        return memory_.read(offset, count, buffer);
    }

  private:
    bindora::planner::MemoryInput memory_;
    std::function<void(std::uint64_t)> reached_;
};

// Planned once `plan` has run; Refused and the message for input the planner refuses as a whole
// (what the command-line planner writes to its error output, without its name); Failed and the
// message for any other failure (memory, an internal error), which says nothing about the table.
// The exports return the status's number.
template <typename Plan>
int planGuarded(Plan plan) {
    try {
        plan();
        return planStatusNumber(PlanStatus::Planned);
    } catch (const bindora::planner::PlanError& error) {
        planResult = error.what();
        return planStatusNumber(PlanStatus::Refused);
    } catch (const std::bad_alloc&) {
        planResult = noMemoryMessage;
        return planStatusNumber(PlanStatus::Failed);
    } catch (const std::exception& error) {
        planResult = std::string("internal error: ") + error.what();
        return planStatusNumber(PlanStatus::Failed);
    }
}

// The column choice the page passes: `count` entries, or none when `count` is negative.
std::vector<int> columnChoice(const int* columns, int count) {
    if (count < 0 || !columns) return {};
    return std::vector<int>(columns, columns + count);
}

std::string separatorText(char separator) {
    return separator == 0 ? std::string() : std::string(1, separator);
}

// The last click as it left the window, kept for the plan the page asks for until the next
// click; unset before the first.
std::optional<bindora::plan::Calculation> lastCalculation;
// The calculation whose results the window shows: its plan stays after a click that computed
// nothing.
std::optional<bindora::plan::Calculation> shownCalculation;
// Clicks of "Calculate" so far: the day's list keeps each click once, at the first plan asked
// for it.
std::uint64_t clicks = 0;
bindora::plan::DayList day;
std::string dayAnswer;   // the last list, row or table asked for
std::string planAnswer;  // the last plan or plan text asked for

// How a click ended, as the page's script names it.
const char* endName(bindora::plan::End end) {
    switch (end) {
        case bindora::plan::End::Completed:
            return "completed";
        case bindora::plan::End::ZeroInput:
            return "zeroInput";
        case bindora::plan::End::Fault:
            break;
    }
    return "fault";
}

// The page's element of a box: the name of its layout row.
std::string_view boxName(bindora::TextBox box) {
    for (const bindora::layout::TextBoxRow& row : bindora::layout::textBoxes) {
        if (row.box == box) return row.name;
    }
    return {};
}

void appendBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void appendOptionalNumber(std::string& out, const std::optional<double>& value) {
    out += value && std::isfinite(*value) ? jsonNumber(*value) : "null";
}

std::string resultJson(const bindora::plan::ResultPlan& result) {
    std::string out = R"({"box":)";
    appendJson(out, boxName(result.box));
    out += R"(,"name":)";
    appendJson(out, result.name);
    out += R"(,"caption":)";
    appendJson(out, result.caption);
    out += R"(,"unit":)";
    appendJson(out, result.unit);
    out += R"(,"value":)";
    appendJson(out, result.value);
    out += R"(,"judgement":)";
    appendJson(out, bindora::plan::wordsOf(result.judgement).name);
    out += R"(,"flagged":)";
    appendBool(out, result.flagged);
    out += R"(,"check":)";
    appendJson(out, result.check);
    out += R"(,"basis":)";
    appendJson(out, result.basis);
    out += R"(,"description":)";
    appendJson(out, result.description);
    out += R"(,"line":)";
    appendJson(out, result.line);
    return out + "}";
}

void appendLines(std::string& out, const std::vector<bindora::plan::PlanLine>& lines) {
    appendJsonArray(out, lines, [&](const bindora::plan::PlanLine& line) {
        out += R"({"name":)";
        appendJson(out, line.name);
        out += R"(,"value":)";
        appendJson(out, line.value);
        out += R"(,"check":)";
        appendJson(out, line.check);
        out += R"(,"basis":)";
        appendJson(out, line.basis);
        out += R"(,"flagged":)";
        appendBool(out, line.flagged);
        out += "}";
    });
}

void appendStrings(std::string& out, const std::vector<std::string>& texts) {
    appendJsonArray(out, texts, [&](const std::string& text) { appendJson(out, text); });
}

// The pipetting table with its volumes as the plan writes them (µL to 0.1); the blank takes
// from nothing, so its take is empty.
std::string pipettingJson(const bindora::plan::Pipetting& pipetting) {
    using bindora::plan::microlitres;
    std::string out = R"({"refusal":)";
    appendJson(out, pipetting.refusal);
    out += R"(,"field":)";
    appendJson(out, std::string(bindora::web::settingOf(pipetting.field)));
    out += R"(,"fault":)";
    appendJson(out, pipetting.fault);
    out += R"(,"tubes":)";
    appendJsonArray(out, pipetting.tubes, [&](const bindora::plan::Tube& tube) {
        out += R"({"name":)";
        appendJson(out, tube.name);
        out += R"(,"concentration":)";
        appendJson(out, tube.concentration);
        out += R"(,"take":)";
        appendJson(out, tube.from.empty() ? std::string() : microlitres(tube.take));
        out += R"(,"from":)";
        appendJson(out, tube.from);
        out += R"(,"buffer":)";
        appendJson(out, microlitres(tube.buffer));
        out += R"(,"final":)";
        appendJson(out, microlitres(tube.finalVolume));
        out += "}";
    });
    const bool table = pipetting.refusal.empty();
    out += R"(,"totals":{"stock":)";
    appendJson(out, table ? microlitres(pipetting.totalStock) : std::string());
    out += R"(,"buffer":)";
    appendJson(out, table ? microlitres(pipetting.totalBuffer) : std::string());
    out += R"(,"line":)";
    appendJson(out, pipetting.total);
    out += R"(},"warnings":)";
    appendStrings(out, pipetting.warnings);
    out += R"(,"lines":)";
    appendStrings(out, pipetting.lines);
    return out + "}";
}

// The whole plan as the page draws it (see bindings.js), dated `when` (empty without a time).
std::string planJson(const bindora::plan::Plan& plan, std::string_view when) {
    std::string out = R"({"end":)";
    appendJson(out, endName(plan.end));
    out += R"(,"hasPlan":)";
    appendBool(out, plan.hasPlan);
    out += R"(,"note":)";
    appendJson(out, plan.note);
    out += R"(,"results":)";
    // Results belong to a completed calculation only; the others judged nothing.
    if (plan.hasPlan) {
        appendJsonArray(out, plan.results, [&](const auto& result) { out += resultJson(result); });
    } else {
        out += "[]";
    }
    out += R"(,"advice":)";
    appendJson(out, plan.advice);
    out += R"(,"factor":{"value":)";
    appendOptionalNumber(out, plan.factor.value);
    out += R"(,"refusal":)";
    appendJson(out, plan.factor.refusal);
    out += R"(},"factorNote":)";
    appendJson(out, plan.factorNote);
    out += R"(,"series":)";
    appendJsonArray(out, plan.series, [&](const std::string& value) { appendJson(out, value); });
    out += R"(,"seriesUnit":)";
    appendJson(out, bindora::layout::boxMeaning(bindora::planner::seriesBox).unit);
    out += R"(,"seriesEmpty":)";
    appendJson(out, plan.seriesEmpty);
    out += R"(,"announcement":)";
    appendJson(out, plan.announcement);
    out += R"(,"lines":)";
    appendLines(out, plan.lines);
    out += R"(,"pipetting":)";
    if (plan.pipetting) {
        out += pipettingJson(*plan.pipetting);
    } else {
        out += "null";
    }
    out += R"(,"recordLines":)";
    appendLines(out, plan.recordLines);
    out += R"(,"unread":)";
    appendStrings(out, plan.unread);
    out += R"(,"kept":)";
    appendJson(out, plan.kept);
    out += R"(,"when":)";
    appendJson(out, when);
    return out + "}";
}

// The request of the page's settings: `count` texts, one per name of planSettingNames, laid end
// to end from `texts`, the length of each in `sizes`.
bindora::web::PlanRequest requestOf(const char* texts, const std::uint32_t* sizes, int count) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        parts.emplace_back(texts + at, sizes[i]);
        at += sizes[i];
    }
    return bindora::web::planRequest(parts);
}

std::string whenOf(const bindora::web::PlanRequest& request) {
    return request.time ? bindora::plan::isoTime(*request.time) : std::string();
}

void appendRecord(std::string& out, const bindora::plan::Record& record) {
    out += R"({"analyte":)";
    appendJson(out, record.analyte);
    out += R"(,"ligand":)";
    appendJson(out, record.ligand);
    out += R"(,"run":)";
    appendJson(out, record.run);
    out += R"(,"operator":)";
    appendJson(out, record.operatorName);
    out += R"(,"note":)";
    appendJson(out, record.note);
    out += "}";
}

// An entry's inputs as typed, each with its box and the caption over it.
void appendKeptInputs(std::string& out, const bindora::plan::KeptCalculation& kept) {
    std::size_t i = 0;
    appendJsonArray(out, bindora::plan::inputBoxes, [&](bindora::TextBox box) {
        out += R"({"box":)";
        appendJson(out, boxName(box));
        out += R"(,"caption":)";
        appendJson(out, bindora::layout::captionOf(box));
        out += R"(,"text":)";
        appendJson(out, kept.inputs[i++]);
        out += "}";
    });
}

// The day's list as the page draws it (see bindings.js).
std::string dayJson(const bindora::plan::DayList& list) {
    std::string out;
    appendJsonArray(out, list.entries(), [&](const bindora::plan::DayEntry& entry) {
        out += R"({"when":)";
        appendJson(out, entry.when);
        out += R"(,"record":)";
        appendRecord(out, entry.kept.record);
        out += R"(,"inputs":)";
        appendKeptInputs(out, entry.kept);
        out += R"(,"class":)";
        appendJson(out, entry.kept.dissociationClass);
        out += R"(,"results":)";
        appendJsonArray(out, entry.plan.results, [&](const bindora::plan::ResultPlan& result) {
            out += resultJson(result);
        });
        out += R"(,"advice":)";
        appendJson(out, entry.plan.advice);
        out += R"(,"summary":)";
        appendJson(out, bindora::plan::daySummary(entry));
        out += "}";
    });
    return out;
}

// What planning came to, as JSON: the rows planned, not planned and empty, and the planner's
// words for them (planner::summaryText).
std::string summaryJson(const bindora::planner::PlanSummary& summary) {
    std::string out = "{\"planned\":" + std::to_string(summary.planned) +
                      ",\"unplanned\":" + std::to_string(summary.unplanned) +
                      ",\"empty\":" + std::to_string(summary.empty) + ",\"note\":";
    appendJson(out, bindora::planner::summaryText(summary));
    return out + "}";
}

}  // namespace

extern "C" {

// Runs one calculation on the page's fields. Returns the text to report when an arithmetic
// fault ended it, or an empty text; the fields stay as the calculation left them either way.
EMSCRIPTEN_KEEPALIVE const char* bindora_command1_click() {
    faultText.clear();
    bindora::web::DomFields fields;
    std::optional<bindora::FaultKind> fault;
    lastCalculation = bindora::plan::clickAndRecord(fields, &fault);
    shownCalculation = bindora::plan::shownAfter(std::move(shownCalculation), *lastCalculation);
    ++clicks;
    if (fault) faultText = bindora::layout::faultMessage(*fault);
    return faultText.c_str();
}

// "Clear all" on the page's fields: the advice line, the boxes and the results' red marking,
// as in the window. It cannot fault. The focus is the page's to move.
EMSCRIPTEN_KEEPALIVE void bindora_label11_click() {
    bindora::web::DomFields fields;
    bindora::Label11_Click(fields);
    shownCalculation.reset();
}

// The plan of the last click with the page's settings (requestOf), as JSON (see planJson;
// bindings.js lists its fields), or "null" before the first click.
EMSCRIPTEN_KEEPALIVE const char* bindora_plan(const char* texts, const std::uint32_t* sizes,
                                              int count) {
    planAnswer = "null";
    if (lastCalculation) {
        const bindora::web::PlanRequest request = requestOf(texts, sizes, count);
        day.keep(clicks, *lastCalculation, request.settings, whenOf(request));
        planAnswer =
            planJson(bindora::plan::makePlan(*lastCalculation, shownCalculation, request.settings),
                     whenOf(request));
    }
    return planAnswer.c_str();
}

// The same plan as "Copy plan" puts it on the clipboard, dated with the settings' time; empty
// before the first click.
EMSCRIPTEN_KEEPALIVE const char* bindora_plan_text(const char* texts, const std::uint32_t* sizes,
                                                   int count) {
    planAnswer.clear();
    if (lastCalculation) {
        const bindora::web::PlanRequest request = requestOf(texts, sizes, count);
        planAnswer = bindora::plan::planText(
            bindora::plan::makePlan(*lastCalculation, shownCalculation, request.settings),
            whenOf(request));
    }
    return planAnswer.c_str();
}

// The day's kept calculations, oldest first, as JSON (see dayJson; bindings.js lists its fields).
EMSCRIPTEN_KEEPALIVE const char* bindora_day() {
    dayAnswer = dayJson(day);
    return dayAnswer.c_str();
}

// What "Bring back" puts into the window for entry `index`: the input boxes' texts and the option
// of its class, as JSON, or "null" for an index outside the list.
EMSCRIPTEN_KEEPALIVE const char* bindora_day_row(int index) {
    dayAnswer = "null";
    const auto& entries = day.entries();
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return dayAnswer.c_str();
    const bindora::plan::KeptCalculation& kept = entries[static_cast<std::size_t>(index)].kept;
    dayAnswer = R"({"inputs":)";
    appendKeptInputs(dayAnswer, kept);
    dayAnswer += R"(,"class":)";
    appendJson(dayAnswer, kept.dissociationClass);
    dayAnswer += R"(,"option":)";
    appendJson(dayAnswer, bindora::plan::dayOption(kept.dissociationClass));
    dayAnswer += "}";
    return dayAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE void bindora_clear_day() {
    day.clear();
}

// The day as a table in the planner's own format, read with bindora_plan_result as a planned
// table is (Planned, or Failed and the message).
EMSCRIPTEN_KEEPALIVE int bindora_day_export() {
    std::string().swap(planResult);
    return planGuarded([&] { planResult = day.table(); });
}

// Plans the table in input[0, size): Planned and the planned table, or Refused or Failed and the
// message (see planGuarded). Either is then read with bindora_plan_result.
EMSCRIPTEN_KEEPALIVE int bindora_plan_table(const char* input, std::size_t size) {
    std::string().swap(planResult);
    const int status = planGuarded(
        [&] { bindora::planner::planTable(std::string_view(input, size), planResult); });
    return status;
}

// The same in pieces, for a page that must stay responsive and show progress: each piece of
// the planned table goes out through bindora_receive_piece as soon as it is planned (nothing
// before the whole table's structure has been checked), and bindora_report_progress counts
// input bytes twice over, since the structure check reads the whole table before the first row
// is planned. Planned leaves what planning came to (summaryJson) in the plan result; a
// refusal's message is read with bindora_plan_result.
// `separator` is ',', ';', '\t' or 0 (found from the header); `columns` is the column choice
// (see columnChoice); `decimalComma` 1 reads "0,5" in number cells as 0.5, 2 reads them as the
// user chose, as the window does (the comma ends the number), 0 leaves such a cell's row
// unplanned as what the reading would drop; `series` adds the
// series columns, with the factor as typed in factor[0, factorSize) (the default factor when
// `factor` is null), read as bindora-batch reads --factor: a refusal is Refused.
EMSCRIPTEN_KEEPALIVE int bindora_plan_table_in_pieces(const char* input, std::size_t size,
                                                      int separator, const int* columns,
                                                      int columnCount, int decimalComma, int series,
                                                      const char* factor, std::size_t factorSize) {
    std::string().swap(planResult);
    bindora::planner::PlanOptions options;
    options.separator = static_cast<char>(separator);
    options.columnOfCell = columnChoice(columns, columnCount);
    options.decimalComma = decimalComma == 1;
    options.commaEndsNumber = decimalComma == 2;
    if (series != 0) {
        if (!factor) {
            options.seriesFactor =
                bindora::plan::Dilution(bindora::planner::defaultSeriesFactorText);
        } else {
            const bindora::plan::Factor read =
                bindora::planner::readSeriesFactor(std::string_view(factor, factorSize));
            if (!read.value) {
                planResult = read.refusal;
                return planStatusNumber(PlanStatus::Refused);
            }
            options.seriesFactor = bindora::plan::Dilution(read.text);
        }
    }
    const double total = 2.0 * static_cast<double>(size);
    bool planning = false;
    // The planner reads the input once for its encoding, then again for its structure: the
    // progress shown never goes back.
    double shown = 0;
    WatchedInput watched(std::string_view(input, size), [&](std::uint64_t offset) {
        shown = std::max(shown, static_cast<double>(offset) + (planning ? total / 2 : 0.0));
        bindora_report_progress(shown, total);
    });
    return planGuarded([&] {
        const bindora::planner::PlanSummary summary =
            bindora::planner::planTable(watched, options, [&](std::string_view piece) {
                planning = true;
                bindora_receive_piece(piece.data(), piece.size());
            });
        planResult = summaryJson(summary);
    });
}

// What the planner makes of the table's header, and where its number cells look written with a
// decimal comma, as JSON in the plan result, with the status Planned when the header makes a
// table that can be planned and Refused when it does not (the message says why). Arguments as
// for planning in pieces; `withoutHeader` 1 for a table given a header line of the planner's
// names, 0 for one with its own, -1 to judge from the first record; `pasted` not 0 for rows
// pasted from a spreadsheet, whose separator, when none is named, is planner::pastedSeparator.
EMSCRIPTEN_KEEPALIVE int bindora_describe_table(const char* input, std::size_t size, int separator,
                                                const int* columns, int columnCount,
                                                int withoutHeader, int pasted) {
    std::string().swap(planResult);
    lastDescribed = {};
    return planGuarded([&] {
        bindora::planner::ShapeOptions options;
        options.separator = separator == 0 && pasted != 0
                                ? bindora::planner::pastedSeparator(std::string_view(input, size))
                                : static_cast<char>(separator);
        options.columnOfCell = columnChoice(columns, columnCount);
        const bindora::planner::TableShape shape =
            bindora::planner::describeTable(std::string_view(input, size), options);
        const auto& all = bindora::planner::planColumns();
        std::string out = "{\"status\":";
        out += std::to_string(
            planStatusNumber(shape.error.empty() ? PlanStatus::Planned : PlanStatus::Refused));
        out += ",\"message\":";
        appendJson(out, shape.error);
        out += ",\"separator\":";
        appendJson(out, separatorText(shape.separator));
        out += ",\"header\":";
        appendJsonArray(out, shape.header, [&](const std::string& cell) { appendJson(out, cell); });
        out += ",\"matched\":";
        appendJsonArray(out, shape.matched, [&](int c) { out += std::to_string(c); });
        out += ",\"columnNames\":";
        appendJsonArray(out, all, [&](const auto& column) { appendJson(out, column.name); });
        out += ",\"required\":";
        appendJsonArray(out, all,
                        [&](const auto& column) { out += column.required ? "true" : "false"; });
        out += ",\"missing\":";
        appendJsonArray(out, shape.missing, [&](int c) { appendJson(out, all[c].name); });
        // Whether the first record is a row rather than a header: as the caller knows it (a
        // table given a header line of the planner's names), or as it looks (withoutHeader < 0).
        const bool headerless =
            withoutHeader < 0 ? bindora::planner::looksWithoutHeader(shape.header, shape.matched)
                              : withoutHeader != 0;
        out += ",\"withoutHeader\":";
        out += headerless ? "true" : "false";
        const std::vector<int> matched =
            bindora::planner::firstColumnChoice(shape.matched, headerless && withoutHeader < 0);
        // A unit that cannot be read says what to do, before what else the choice lacks.
        std::vector<bindora::planner::ColumnProblem> problems =
            bindora::planner::columnProblems(shape.header, matched, headerless);
        if (auto unit = bindora::planner::unitProblem(shape)) {
            problems.insert(problems.begin(), std::move(*unit));
        }
        out += ",\"problems\":";
        appendJsonArray(out, problems, [&](const bindora::planner::ColumnProblem& problem) {
            out += "{\"cells\":";
            appendJsonArray(out, problem.cells, [&](int c) { out += std::to_string(c); });
            out += ",\"message\":";
            appendJson(out, problem.message);
            out += "}";
        });
        out += ",\"decimalCommas\":";
        appendJsonArray(out, shape.decimalCommas, [&](const bindora::planner::DecimalCommas& d) {
            out += "{\"column\":" + std::to_string(d.column) +
                   ",\"cell\":" + std::to_string(d.cell) + ",\"line\":" + std::to_string(d.line) +
                   "}";
        });
        out += "}";
        planResult = std::move(out);
        // A table given a header line of the planner's names counts its lines without it.
        std::optional<std::uint64_t> notUtf8 =
            bindora::planner::firstLineNotUtf8(std::string_view(input, size));
        if (notUtf8 && withoutHeader > 0) *notUtf8 = std::max<std::uint64_t>(*notUtf8 - 1, 1);
        // A first record that is a row has no header cells to look like inputs.
        lastDescribed = {
            shape.header,
            bindora::planner::firstColumnChoice(shape.choice, headerless && withoutHeader < 0),
            headerless,
            shape.decimalCommas,
            headerless ? std::vector<bindora::planner::UnclaimedInput>{} : shape.unclaimed,
            notUtf8,
            shape.encoding == bindora::planner::TextEncoding::Windows1252};
    });
}

// What the page's column matching draws of the table bindora_describe_table described last, as
// JSON in the plan result: each header cell's name, the choice first offered, the choice of no
// column with its words, the note on decimal commas ('' without any), the header cells that
// look like an input no column claims with the note naming them, and the note on a table read
// as Windows-1252 or on bytes that are not UTF-8 ('' for a table all UTF-8).
EMSCRIPTEN_KEEPALIVE int bindora_described_matching() {
    std::string().swap(planResult);
    return planGuarded([&] {
        const Described& d = lastDescribed;
        std::string out = "{\"cells\":";
        std::vector<std::string> names;
        for (std::size_t i = 0; i < d.header.size(); ++i) {
            names.push_back(
                bindora::planner::cellName(d.header, static_cast<int>(i), d.withoutHeader));
        }
        appendJsonArray(out, names, [&](const std::string& name) { appendJson(out, name); });
        out += ",\"choice\":";
        appendJsonArray(out, d.choice, [&](int c) { out += std::to_string(c); });
        out += ",\"notUsed\":{\"column\":" + std::to_string(bindora::planner::notRead) +
               ",\"heading\":";
        appendJson(out, bindora::planner::notReadWords);
        out += "},\"decimalCommaNote\":";
        appendJson(out,
                   bindora::planner::decimalCommaNote(d.decimalCommas, d.header, d.withoutHeader));
        out += ",\"unclaimed\":";
        appendJsonArray(out, d.unclaimed, [&](const bindora::planner::UnclaimedInput& input) {
            out += std::to_string(input.cell);
        });
        out += ",\"unclaimedNote\":";
        appendJson(out, bindora::planner::unclaimedNote(d.unclaimed, d.header));
        out += ",\"encodingNote\":";
        appendJson(out, d.windows1252   ? bindora::planner::windows1252Note()
                        : d.notUtf8Line ? bindora::planner::encodingNote(*d.notUtf8Line)
                                        : "");
        out += "}";
        planResult = std::move(out);
    });
}

// The table's first `maxRows` records (header first) as the planner reads them, and how many
// records it holds, as JSON in the plan result.
EMSCRIPTEN_KEEPALIVE int bindora_table_cells(const char* input, std::size_t size, int separator,
                                             double maxRows) {
    std::string().swap(planResult);
    return planGuarded([&] {
        // "All of them" comes as a number beyond the module's address range (the worker asks
        // for Number.MAX_SAFE_INTEGER): converting that to size_t would be undefined.
        constexpr std::size_t all = std::numeric_limits<std::size_t>::max();
        const std::size_t most = maxRows >= static_cast<double>(all) ? all
                                 : maxRows > 0 ? static_cast<std::size_t>(maxRows)
                                               : 0;
        const bindora::planner::TableCells cells = bindora::planner::tableCells(
            std::string_view(input, size), static_cast<char>(separator), most);
        std::string out = "{\"rows\":";
        appendJsonArray(out, cells.rows, [&](const std::vector<std::string>& row) {
            appendJsonArray(out, row, [&](const std::string& cell) { appendJson(out, cell); });
        });
        out += ",\"count\":" + std::to_string(cells.count) + ",\"message\":";
        appendJson(out, cells.error);
        out += "}";
        planResult = std::move(out);
    });
}

// The table in input[0, size) with the header line line[0, lineSize) before it, in the plan
// result (see planner::withHeaderLine).
EMSCRIPTEN_KEEPALIVE int bindora_with_header_line(const char* input, std::size_t size,
                                                  const char* line, std::size_t lineSize) {
    std::string().swap(planResult);
    return planGuarded([&] {
        planResult = bindora::planner::withHeaderLine(std::string_view(input, size),
                                                      std::string_view(line, lineSize));
    });
}

// A header line of the planner's names for a table without one, from the column choice (see
// columnChoice) and in the table's separator, in the plan result (see
// planner::chosenHeaderLine).
EMSCRIPTEN_KEEPALIVE int bindora_chosen_header_line(const int* columns, int columnCount,
                                                    int separator) {
    std::string().swap(planResult);
    return planGuarded([&] {
        planResult = bindora::planner::chosenHeaderLine(columnChoice(columns, columnCount),
                                                        static_cast<char>(separator));
    });
}

// A planned table as the page copies it for a spreadsheet, in the plan result (see
// planner::plannedTabSeparated).
EMSCRIPTEN_KEEPALIVE int bindora_planned_tab_separated(const char* input, std::size_t size,
                                                       int separator) {
    std::string().swap(planResult);
    return planGuarded([&] {
        planResult = bindora::planner::plannedTabSeparated(std::string_view(input, size),
                                                           static_cast<char>(separator));
    });
}

// The table's records with tabs between the cells, as a spreadsheet takes them from the
// clipboard, in the plan result (see planner::tabSeparated).
EMSCRIPTEN_KEEPALIVE int bindora_tab_separated(const char* input, std::size_t size, int separator) {
    std::string().swap(planResult);
    return planGuarded([&] {
        planResult = bindora::planner::tabSeparated(std::string_view(input, size),
                                                    static_cast<char>(separator));
    });
}

// The planner's columns, their units and the header words that name them, as JSON in the plan
// result.
EMSCRIPTEN_KEEPALIVE int bindora_plan_columns() {
    std::string().swap(planResult);
    return planGuarded([&] {
        std::string out;
        appendJsonArray(out, bindora::planner::planColumns(), [&](const auto& column) {
            out += "{\"name\":";
            appendJson(out, column.name);
            out += ",\"words\":";
            appendJsonArray(out, column.words,
                            [&](std::string_view word) { appendJson(out, word); });
            out += ",\"unit\":";
            appendJson(out, column.unit);
            out += ",\"heading\":";
            appendJson(out, bindora::planner::columnHeading(column));
            out += ",\"choice\":";
            appendJson(out, bindora::planner::choiceHeading(column));
            out += ",\"meaning\":";
            appendJson(out, column.meaning);
            out += column.required ? ",\"required\":true}" : ",\"required\":false}";
        });
        planResult = std::move(out);
    });
}

// The column choices (planner::columnChoices) as the page's "Read as" lists offer them, as JSON
// in the plan result: each column's entries together, in column order, each with its index (the
// number a column choice holds), its column and its words.
EMSCRIPTEN_KEEPALIVE int bindora_column_choices() {
    std::string().swap(planResult);
    return planGuarded([&] {
        const auto choices = bindora::planner::columnChoices();
        std::vector<int> shown;
        for (int column = 0; column < bindora::planner::ColumnCount; ++column) {
            for (std::size_t i = 0; i < choices.size(); ++i) {
                if (choices[i].column == column) shown.push_back(static_cast<int>(i));
            }
        }
        std::string out;
        appendJsonArray(out, shown, [&](int i) {
            out += "{\"choice\":" + std::to_string(i) +
                   ",\"column\":" + std::to_string(choices[static_cast<std::size_t>(i)].column) +
                   ",\"unit\":";
            appendJson(out, choices[static_cast<std::size_t>(i)].unit);
            out += ",\"words\":";
            appendJson(out, bindora::planner::choiceWords(i));
            out += "}";
        });
        planResult = std::move(out);
    });
}

// The columns the planner writes after a row's input cells, and after them the series' when
// `series` is not 0 (and which result the series dilutes), which of the results are the window's
// suggestions with their checks, and what each check code says of its suggestion, as JSON in the
// plan result: what the page's results view draws by.
EMSCRIPTEN_KEEPALIVE int bindora_result_columns(int series) {
    std::string().swap(planResult);
    return planGuarded([&] {
        using bindora::planner::resultColumns;
        using bindora::planner::seriesColumns;
        std::string out = "{\"results\":";
        appendJsonArray(out, resultColumns, [&](std::string_view name) { appendJson(out, name); });
        out += ",\"series\":";
        if (series != 0) {
            appendJsonArray(out, seriesColumns,
                            [&](std::string_view name) { appendJson(out, name); });
        } else {
            out += "[]";
        }
        // The result column whose value the series dilutes.
        out += ",\"seriesOf\":";
        for (const auto& suggestion : bindora::planner::suggestionColumns) {
            if (suggestion.box == bindora::planner::seriesBox)
                appendJson(out, resultColumns[suggestion.cell]);
        }
        out += ",\"suggestions\":";
        appendJsonArray(out, bindora::planner::suggestionColumns, [&](const auto& suggestion) {
            out += "{\"box\":";
            appendJson(out, boxName(suggestion.box));
            out += ",\"cell\":" + std::to_string(suggestion.cell) +
                   ",\"check\":" + std::to_string(suggestion.check) + "}";
        });
        // Only the codes of a judgement: an empty check judged nothing.
        std::vector<bindora::plan::JudgementWords> judged;
        for (const bindora::plan::JudgementWords& words : bindora::plan::judgementWords) {
            if (!words.checkCode.empty()) judged.push_back(words);
        }
        out += ",\"checks\":";
        appendJsonArray(out, judged, [&](const bindora::plan::JudgementWords& words) {
            out += "{\"code\":";
            appendJson(out, words.checkCode);
            out += ",\"judgement\":";
            appendJson(out, words.name);
            out += ",\"flagged\":";
            appendBool(out, words.flagged);
            out += "}";
        });
        out += "}";
        planResult = std::move(out);
    });
}

EMSCRIPTEN_KEEPALIVE const char* bindora_plan_result() {
    return planResult.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t bindora_plan_result_size() {
    return planResult.size();
}

// Gives the planned table's memory back once it has been copied out.
EMSCRIPTEN_KEEPALIVE void bindora_plan_release() {
    std::string().swap(planResult);
}

}  // extern "C"
