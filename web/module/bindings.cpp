// SPDX-License-Identifier: MIT
// What the page and node reach in the WebAssembly module: the "Calculate" button on the
// page's own fields, and the planner on a whole CSV table.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "core/arithmetic_fault.h"
#include "core/calculate.h"
#include "layout/fault_text.h"
#include "planner/planner.h"
#include "web/module/dom_fields.h"

namespace bindora::web {

namespace {

using emscripten::val;

// Runs one calculation on the page's fields. Returns the text to report when an arithmetic
// fault ended it, or an empty text; the fields stay as the calculation left them either way.
std::string command1Click() {
    DomFields fields;
    try {
        bindora::Command1_Click(fields);
    } catch (const ArithmeticFault& fault) {
        return layout::faultMessage(fault.kind());
    }
    return {};
}

// {status: 0, output, message: ""} with the planned table, or {status: 2, output: empty,
// message} for input the planner refuses as a whole: what the command-line planner writes to
// its standard output or, without its name, to its error output.
template <typename Output>
val planWith(const std::string& input, Output toOutput) {
    std::string output;
    val result = val::object();
    try {
        planner::planTable(input, output);
        result.set("status", 0);
        result.set("output", toOutput(output));
        result.set("message", std::string());
    } catch (const planner::PlanError& error) {
        result.set("status", 2);
        result.set("output", toOutput(std::string()));
        result.set("message", std::string(error.what()));
    }
    return result;
}

val planTable(const std::string& input) {
    return planWith(input, [](const std::string& text) { return val(text); });
}

// The same on bytes: a file's bytes go through unchanged, whatever its encoding.
val planTableBytes(const std::string& input) {
    return planWith(input, [](const std::string& bytes) {
        const val view(emscripten::typed_memory_view(
            bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
        return val::global("Uint8Array").new_(view);  // a copy that outlives the module's memory
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(bindora) {
    emscripten::function("Command1_Click", &command1Click);
    emscripten::function("planTable", &planTable);
    emscripten::function("planTableBytes", &planTableBytes);
}

}  // namespace bindora::web
