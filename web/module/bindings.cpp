// SPDX-License-Identifier: MIT
// What the page and node reach in the WebAssembly module: the "Calculate" button on the
// page's own fields, the planner on a whole CSV table, at once or in pieces, and what the planner
// makes of a table before planning it (its separator, columns, decimal commas, cells). Plain
// exported functions; their JavaScript faces (Command1_Click, planTable, planTableBytes,
// planTableInPieces, describeTable, tableCells, planColumns) are in bindings.js. Structured
// results go out as JSON text that bindings.js parses: cell text is only ever a JSON string.
#include <emscripten/emscripten.h>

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
#include "core/number_text.h"
#include "layout/fault_text.h"
#include "planner/planner.h"
#include "planner/series_columns.h"
#include "planner/table_shape.h"
#include "web/module/dom_fields.h"
#include "web/module/json_text.h"

// The planner in pieces hands each planned piece, and now and then how far it has got, to the
// functions the caller of planTableInPieces gave (bindings.js keeps them).
EM_JS(void, bindora_receive_piece, (const char* bytes, std::size_t size),
      { Module['bindoraPieces'].receive(HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, bindora_report_progress, (double done, double total),
      { Module['bindoraPieces'].progress(done, total); });

namespace {

using bindora::web::appendJson;
using bindora::web::appendJsonArray;
using bindora::web::jsonNumber;

std::string faultText;   // the last calculation's fault message, or empty
std::string planResult;  // the last planned table, or the reason it was refused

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

// 0 once `plan` has run; 2 and the message for input the planner refuses as a whole (what the
// command-line planner writes to its error output, without its name); 3 and the message for
// any other failure (memory, an internal error), which says nothing about the table.
template <typename Plan>
int planGuarded(Plan plan) {
    try {
        plan();
        return 0;
    } catch (const bindora::planner::PlanError& error) {
        planResult = error.what();
        return 2;
    } catch (const std::bad_alloc&) {
        planResult = "the table needs more memory than this browser gives the page";
        return 3;
    } catch (const std::exception& error) {
        planResult = std::string("internal error: ") + error.what();
        return 3;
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

// How the last calculation ended and how it read the inputs (JSON).
std::string outcomeText;

const char* statusName(const std::optional<bindora::Status>& status) {
    if (!status) return "unset";
    switch (*status) {
        case bindora::Status::InBand:
            return "inBand";
        case bindora::Status::TooLow:
            return "tooLow";
        case bindora::Status::TooHigh:
            return "tooHigh";
    }
    return "unset";
}

// How the calculation's own reading took one input box, for the page to explain a click
// that computed nothing or read a decimal comma: "number" (nonzero), "comma" (the text holds
// a comma; `read` is what it was read as), "empty" (nothing but blanks), "zero" (a number that
// is 0), "text" (no digit at all: no number), "overflow" (beyond the double range).
std::string inputReading(const bindora::Fields& fields, bindora::TextBox box) {
    const std::string text = fields.text(box);
    double read = 0;
    try {
        read = bindora::fieldNumber(text);
    } catch (const bindora::ArithmeticFault&) {
        return R"({"kind":"overflow","read":null})";
    }
    const auto has = [&text](const char* any) {
        return text.find_first_of(any) != std::string::npos;
    };
    const char* kind = "number";
    if (has(",")) {
        kind = "comma";
    } else if (read == 0) {
        if (text.find_first_not_of(" \t\n") == std::string::npos) {
            kind = "empty";
        } else {
            kind = has("0123456789") ? "zero" : "text";
        }
    }
    return std::string(R"({"kind":")") + kind + R"(","read":)" + jsonNumber(read) + "}";
}

// The outcome of one click: how it ended, the two assessment codes, the suggestion as the
// window shows it, and each input's reading, in the order slope, response, concentration,
// expected max signal, tested capture level.
std::string outcomeJson(const char* end, const bindora::calculationRun& run,
                        const bindora::Fields& fields) {
    std::string json = std::string(R"({"end":")") + end + R"(","analyte":")" +
                       statusName(run.analyteStatus) + R"(","ligand":")" +
                       statusName(run.ligandStatus) + R"(","suggestion":)";
    try {
        json += jsonNumber(bindora::fieldNumber(fields.text(bindora::TextBox::Text956)));
    } catch (const bindora::ArithmeticFault&) {
        json += "null";
    }
    json += R"(,"inputs":)";
    const bindora::TextBox inputs[] = {bindora::TextBox::Text967, bindora::TextBox::Text975,
                                       bindora::TextBox::Text966, bindora::TextBox::Text976,
                                       bindora::TextBox::Text957};
    appendJsonArray(json, inputs, [&](bindora::TextBox box) { json += inputReading(fields, box); });
    return json + "}";
}

}  // namespace

extern "C" {

// Runs one calculation on the page's fields. Returns the text to report when an arithmetic
// fault ended it, or an empty text; the fields stay as the calculation left them either way.
// How it ended is then read with bindora_command1_outcome.
EMSCRIPTEN_KEEPALIVE const char* bindora_command1_click() {
    faultText.clear();
    bindora::web::DomFields fields;
    bindora::calculationRun run;
    const char* end = "fault";
    try {
        end = bindora::calculate(fields, run) == bindora::CalculationEnd::Completed ? "completed"
                                                                                    : "zeroInput";
    } catch (const bindora::ArithmeticFault& fault) {
        faultText = bindora::layout::faultMessage(fault.kind());
    }
    outcomeText = outcomeJson(end, run, fields);
    return faultText.c_str();
}

// The last click's outcome as JSON: {end: "completed" | "zeroInput" | "fault", analyte, ligand:
// "inBand" | "tooLow" | "tooHigh" | "unset", suggestion: the number Text956 reads as, inputs:
// [{kind, read}] (see inputReading)}.
EMSCRIPTEN_KEEPALIVE const char* bindora_command1_outcome() {
    return outcomeText.c_str();
}

// A text the page asks for (such as the dilution factor) read as the window reads its boxes;
// NaN for a number beyond the double range.
EMSCRIPTEN_KEEPALIVE double bindora_read_number(const char* text, std::size_t size) {
    try {
        return bindora::fieldNumber(std::string_view(text, size));
    } catch (const bindora::ArithmeticFault&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// Plans the table in input[0, size): 0 and the planned table, or 2 or 3 and the message (see
// planGuarded). Either is then read with bindora_plan_result.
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
// is planned. A refusal's message is read with bindora_plan_result.
// `separator` is ',', ';', '\t' or 0 (found from the header); `columns` is the column choice
// (see columnChoice); `decimalComma` reads "0,5" in number cells as 0.5; `series` adds the
// series columns, with the factor as typed in factor[0, factorSize) (the default factor when
// `factor` is null), read as bindora-batch reads --factor: a refusal is a status 2.
EMSCRIPTEN_KEEPALIVE int bindora_plan_table_in_pieces(const char* input, std::size_t size,
                                                      int separator, const int* columns,
                                                      int columnCount, int decimalComma, int series,
                                                      const char* factor, std::size_t factorSize) {
    std::string().swap(planResult);
    bindora::planner::PlanOptions options;
    options.separator = static_cast<char>(separator);
    options.columnOfCell = columnChoice(columns, columnCount);
    options.decimalComma = decimalComma != 0;
    if (series != 0) {
        if (!factor) {
            options.seriesFactor = bindora::planner::defaultSeriesFactor;
        } else {
            const bindora::plan::Factor read =
                bindora::planner::readSeriesFactor(std::string_view(factor, factorSize));
            if (!read.value) {
                planResult = read.refusal;
                return 2;
            }
            options.seriesFactor = read.value;
        }
    }
    const double total = 2.0 * static_cast<double>(size);
    bool planning = false;
    WatchedInput watched(std::string_view(input, size), [&](std::uint64_t offset) {
        bindora_report_progress(static_cast<double>(offset) + (planning ? total / 2 : 0.0), total);
    });
    return planGuarded([&] {
        bindora::planner::planTable(watched, options, [&](std::string_view piece) {
            planning = true;
            bindora_receive_piece(piece.data(), piece.size());
        });
    });
}

// What the planner makes of the table's header, and where its number cells look written with a
// decimal comma, as JSON in the plan result: 0 when the header makes a table that can be
// planned, 2 when it does not (the message says why). Arguments as for planning in pieces.
EMSCRIPTEN_KEEPALIVE int bindora_describe_table(const char* input, std::size_t size, int separator,
                                                const int* columns, int columnCount) {
    std::string().swap(planResult);
    return planGuarded([&] {
        bindora::planner::ShapeOptions options;
        options.separator = static_cast<char>(separator);
        options.columnOfCell = columnChoice(columns, columnCount);
        const bindora::planner::TableShape shape =
            bindora::planner::describeTable(std::string_view(input, size), options);
        const auto& all = bindora::planner::planColumns();
        std::string out = "{\"status\":";
        out += shape.error.empty() ? '0' : '2';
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
        out += ",\"decimalCommas\":";
        appendJsonArray(out, shape.decimalCommas, [&](const bindora::planner::DecimalCommas& d) {
            out += "{\"column\":" + std::to_string(d.column) +
                   ",\"cell\":" + std::to_string(d.cell) + ",\"line\":" + std::to_string(d.line) +
                   "}";
        });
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
        const std::size_t most = maxRows > 0 ? static_cast<std::size_t>(maxRows) : 0;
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
            out += ",\"meaning\":";
            appendJson(out, column.meaning);
            out += column.required ? ",\"required\":true}" : ",\"required\":false}";
        });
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
