// SPDX-License-Identifier: MIT
// What the page and node reach in the WebAssembly module: the "Calculate" button on the
// page's own fields, and the planner on a whole CSV table. Plain exported functions; their
// JavaScript faces (Command1_Click, planTable, planTableBytes) are in bindings.js.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

#include "core/arithmetic_fault.h"
#include "core/calculate.h"
#include "layout/fault_text.h"
#include "planner/planner.h"
#include "web/module/dom_fields.h"

namespace {

std::string faultText;   // the last calculation's fault message, or empty
std::string planResult;  // the last planned table, or the reason it was refused

}  // namespace

extern "C" {

// Runs one calculation on the page's fields. Returns the text to report when an arithmetic
// fault ended it, or an empty text; the fields stay as the calculation left them either way.
EMSCRIPTEN_KEEPALIVE const char* bindora_command1_click() {
    faultText.clear();
    bindora::web::DomFields fields;
    try {
        bindora::Command1_Click(fields);
    } catch (const bindora::ArithmeticFault& fault) {
        faultText = bindora::layout::faultMessage(fault.kind());
    }
    return faultText.c_str();
}

// Plans the table in input[0, size): 0 and the planned table, or 2 and the message for input
// the planner refuses as a whole (what the command-line planner writes to its standard output
// or, without its name, to its error output). Either is then read with bindora_plan_result.
EMSCRIPTEN_KEEPALIVE int bindora_plan_table(const char* input, std::size_t size) {
    planResult.clear();
    try {
        bindora::planner::planTable(std::string(input, size), planResult);
        return 0;
    } catch (const bindora::planner::PlanError& error) {
        planResult = error.what();
        return 2;
    }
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
