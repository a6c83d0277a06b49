// SPDX-License-Identifier: MIT
// What the page and node reach in the WebAssembly module: the "Calculate" button and the
// "Clear all" label on the page's own fields, the plan of the last calculation and the day's
// list, the planner on a whole CSV table (at once, in pieces, or held here between calls), and
// what the planner makes of a table before planning it. Plain exported functions that only
// marshal: the decisions are the core's, the plan's and the planner's, the JSON is written by
// JsonWriter (json_writer.h). Their JavaScript faces are in bindings.js.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
#include "day/day_list.h"
#include "layout/fault_text.h"
#include "plan/calculation.h"
#include "planner/planner.h"
#include "planner/series_columns.h"
#include "planner/table_description.h"
#include "planner/table_shape.h"
#include "planner/table_text.h"
#include "web/module/dom_fields.h"
#include "web/module/held_tables.h"
#include "web/module/json_writer.h"
#include "web/module/kept_output.h"
#include "web/module/plan_json.h"
#include "web/module/plan_settings.h"
#include "web/module/plan_status.h"
#include "web/module/planner_json.h"

// The planner in pieces hands each planned piece, and now and then how far it has got, to the
// functions the caller of planTableInPieces gave (bindings.js keeps them).
EM_JS(void, bindora_receive_piece, (const char* bytes, std::size_t size),
      { Module['bindoraPiece'](bytes, size); });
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

using bindora::web::boxName;
using bindora::web::JsonWriter;
using bindora::web::PlanStatus;
using bindora::web::planStatusNumber;

// Runs as the module starts, before its caller gets it: every call may read Module.planStatus.
const struct PlanStatusesNamed {
    PlanStatusesNamed() { bindora_name_plan_statuses(bindora::web::planStatusJson().c_str()); }
} planStatusesNamed;

const struct PlanSettingsNamed {
    PlanSettingsNamed() {
        bindora_name_plan_settings(
            JsonWriter().values(bindora::web::planSettingNames).text().c_str());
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
        JsonWriter json;
        json.array(bindora::planner::separators, [](JsonWriter& out, const char& separator) {
            out.value(std::string_view(&separator, 1));
        });
        bindora_name_separators(json.text().c_str());
    }
} separatorsNamed;

const struct SettingDefaultsNamed {
    SettingDefaultsNamed() {
        JsonWriter json;
        json.object();
        for (std::size_t i = 0; i < bindora::web::planSettingNames.size(); ++i) {
            const std::string text =
                bindora::web::absentSettingText(static_cast<bindora::web::PlanSetting>(i));
            if (!text.empty()) json.member(bindora::web::planSettingNames[i], text);
        }
        bindora_name_setting_defaults(json.end().text().c_str());
    }
} settingDefaultsNamed;

// The tables the page's planner keeps here between calls (bindora_table_*).
bindora::web::HeldTables heldTables;

std::string faultText;   // the last calculation's fault message, or empty
std::string planResult;  // the last planned table, or the reason it was refused

// The last table described, for the page's column matching; empty after a description that
// failed.
bindora::planner::TableDescription lastDescribed;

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

// The last click as it left the window, kept for the plan the page asks for until the next
// click; unset before the first.
std::optional<bindora::plan::Calculation> lastCalculation;
// The calculation whose results the window shows: its plan stays after a click that computed
// nothing.
std::optional<bindora::plan::Calculation> shownCalculation;
// Clicks of "Calculate" so far: the day's list keeps each click once, when the page first asks
// it to (bindora_keep_calculation).
std::uint64_t clicks = 0;
bindora::plan::DayList day;
std::string dayAnswer;   // the last list, row or table asked for
std::string planAnswer;  // the last plan or plan text asked for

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
        planAnswer = bindora::web::planJson(
            bindora::plan::makePlan(*lastCalculation, shownCalculation, request.settings),
            whenOf(request));
    }
    return planAnswer.c_str();
}

// Keeps the last click in the day's list with the page's settings (requestOf), each click once
// (plan::DayList::keep): the page asks right after a click, so the list has the settings the
// click was planned with. 1 when it was kept now.
EMSCRIPTEN_KEEPALIVE int bindora_keep_calculation(const char* texts, const std::uint32_t* sizes,
                                                  int count) {
    if (!lastCalculation) return 0;
    const bindora::web::PlanRequest request = requestOf(texts, sizes, count);
    return day.keep(clicks, *lastCalculation, request.settings, whenOf(request)) ? 1 : 0;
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
    dayAnswer = bindora::web::dayJson(day);
    return dayAnswer.c_str();
}

// What "Bring back" puts into the window for entry `index`: the input boxes' texts and the option
// of its class, as JSON, or "null" for an index outside the list.
EMSCRIPTEN_KEEPALIVE const char* bindora_day_row(int index) {
    dayAnswer = "null";
    const auto& entries = day.entries();
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return dayAnswer.c_str();
    dayAnswer = bindora::web::dayRowJson(entries[static_cast<std::size_t>(index)].kept);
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
// `factor` is null), read as bindora-batch reads --factor: a refusal is Refused. With
// `keepBytes` or `keepRecords` above 0 the planned table stays here as a held table (whole up to
// keepBytes, else its first pieces holding at least keepRecords records), its number in the
// summary: the rows shown and the text copied are read from it, not from a copy brought back.
EMSCRIPTEN_KEEPALIVE int bindora_plan_table_in_pieces(const char* input, std::size_t size,
                                                      int separator, const int* columns,
                                                      int columnCount, int decimalComma, int series,
                                                      const char* factor, std::size_t factorSize,
                                                      double keepBytes, int keepRecords) {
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
    // The planned table kept for the rows shown and its copy as text.
    const bool keep = keepBytes > 0 || keepRecords > 0;
    bindora::web::KeptOutput kept(
        keepBytes >= static_cast<double>(std::numeric_limits<std::size_t>::max())
            ? std::numeric_limits<std::size_t>::max()
            : static_cast<std::size_t>(std::max(keepBytes, 0.0)),
        static_cast<std::size_t>(std::max(keepRecords, 0)), options.separator);
    return planGuarded([&] {
        const bindora::planner::PlanSummary summary =
            bindora::planner::planTable(watched, options, [&](std::string_view piece) {
                planning = true;
                bindora_receive_piece(piece.data(), piece.size());
                if (keep) kept.add(piece);
            });
        const int number = keep ? heldTables.hold(kept.take()) : 0;
        try {
            planResult = bindora::web::summaryJson(summary, number);
        } catch (...) {
            // Its number never reaches the caller, who could not release it.
            heldTables.release(number);
            throw;
        }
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
        using bindora::planner::FirstRecord;
        bindora::planner::ShapeOptions options;
        options.separator = static_cast<char>(separator);
        options.columnOfCell = columnChoice(columns, columnCount);
        const FirstRecord first = withoutHeader < 0    ? FirstRecord::Unknown
                                  : withoutHeader != 0 ? FirstRecord::GivenLine
                                                       : FirstRecord::Header;
        bindora::planner::TableDescription described = bindora::planner::describeForChoice(
            std::string_view(input, size), options, first, pasted != 0);
        planResult = bindora::web::describedJson(described);
        lastDescribed = std::move(described);
    });
}

// What the page's column matching draws of the table bindora_describe_table described last, as
// JSON in the plan result: each header cell's name, the choice first offered, the choice of no
// column with its words, the note on decimal commas ('' without any), the header cells that
// look like an input no column claims with the note naming them, and the note on a table read
// as Windows-1252 or on bytes that are not UTF-8 ('' for a table all UTF-8).
EMSCRIPTEN_KEEPALIVE int bindora_described_matching() {
    std::string().swap(planResult);
    return planGuarded([&] { planResult = bindora::web::matchingJson(lastDescribed); });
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
        planResult = bindora::web::tableCellsJson(cells);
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
    return planGuarded([&] { planResult = bindora::web::planColumnsJson(); });
}

// The column choices (planner::columnChoices) as the page's "Read as" lists offer them, as JSON
// in the plan result: each column's entries together, in column order, each with its index (the
// number a column choice holds), its column and its words.
EMSCRIPTEN_KEEPALIVE int bindora_column_choices() {
    std::string().swap(planResult);
    return planGuarded([&] { planResult = bindora::web::columnChoicesJson(); });
}

// The columns the planner writes after a row's input cells, and after them the series' when
// `series` is not 0 (and which result the series dilutes), which of the results are the window's
// suggestions with their checks, and what each check code says of its suggestion, as JSON in the
// plan result: what the page's results view draws by.
EMSCRIPTEN_KEEPALIVE int bindora_result_columns(int series) {
    std::string().swap(planResult);
    return planGuarded([&] { planResult = bindora::web::resultColumnsJson(series != 0); });
}

// A table held for the caller to copy its `size` bytes into (bindora_table_data): its number,
// or 0 when the module's memory cannot hold it.
EMSCRIPTEN_KEEPALIVE int bindora_table_hold(std::size_t size) {
    try {
        return heldTables.hold(std::string(size, '\0'));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// The last call's result (a table it made) held as it is, without a copy: its number, or 0
// when there is no memory for it, the result left as it was.
EMSCRIPTEN_KEEPALIVE int bindora_table_hold_result() {
    try {
        return heldTables.hold(std::move(planResult));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Where a held table's bytes are, and how many; null and 0 for a number not held.
EMSCRIPTEN_KEEPALIVE char* bindora_table_data(int number) {
    std::string* table = heldTables.find(number);
    return table ? table->data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE std::size_t bindora_table_size(int number) {
    const std::string* table = heldTables.find(number);
    return table ? table->size() : 0;
}

EMSCRIPTEN_KEEPALIVE void bindora_table_release(int number) {
    heldTables.release(number);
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
