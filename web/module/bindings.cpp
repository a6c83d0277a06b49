// SPDX-License-Identifier: MIT
// What the page and node reach in the WebAssembly module: the "Calculate" button on the
// page's own fields, and the planner on a whole CSV table.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <utility>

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

// A Uint8Array's bytes copied into the module's memory in one step: through the binding's own
// conversion each byte would cross on its own, which costs as much as planning the table.
std::string bytesOf(const val& bytes) {
    std::string copy(bytes["length"].as<std::size_t>(), '\0');
    if (!copy.empty()) {
        val::module_property("HEAPU8").call<void>(
            "set", bytes, val(reinterpret_cast<std::uintptr_t>(copy.data())));
    }
    return copy;
}

// A copy of `bytes` that outlives the module's memory.
val uint8Array(std::string_view bytes) {
    const val view(emscripten::typed_memory_view(
        bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
    return val::global("Uint8Array").new_(view);
}

// {status: 0, message: ""} once the whole table is planned, or {status: 2, message} for input
// the planner refuses as a whole (what the command-line planner writes to its error output,
// without its name). Any other failure (memory, an internal error) is {status: 3, message}.
val outcome(int status, const std::string& message) {
    val result = val::object();
    result.set("status", status);
    result.set("message", message);
    return result;
}

template <typename Plan>
val planGuarded(Plan plan) {
    try {
        plan();
        return outcome(0, {});
    } catch (const planner::PlanError& error) {
        return outcome(2, error.what());
    } catch (const std::bad_alloc&) {
        return outcome(3, "the table needs more memory than this browser gives the page");
    } catch (const std::exception& error) {
        return outcome(3, std::string("internal error: ") + error.what());
    }
}

// {status, output, message}: the planned table at once (as text, or as bytes for a file's
// bytes, which go through unchanged whatever their encoding), empty unless status is 0.
template <typename Input, typename Output>
val planWhole(const Input& input, Output toOutput) {
    std::string output;
    val result = planGuarded([&] { planner::planTable(input, output); });
    if (result["status"].as<int>() != 0) output.clear();
    result.set("output", toOutput(output));
    return result;
}

// The binding's own conversion to a JavaScript string drops a leading byte-order mark, which
// the planner keeps: the text is decoded with the mark kept.
val planTable(const std::string& input) {
    return planWhole(input, [](const std::string& text) {
        val options = val::object();
        options.set("ignoreBOM", true);
        return val::global("TextDecoder")
            .new_(val("utf-8"), options)
            .call<val>("decode", uint8Array(text));
    });
}

val planTableBytes(const val& bytes) {
    return planWhole(bytesOf(bytes), [](const std::string& out) { return uint8Array(out); });
}

// A table in memory that tells how far the planner has read into it.
class WatchedInput final : public planner::TableInput {
  public:
    WatchedInput(std::string_view text, std::function<void(std::uint64_t)> reached)
        : memory_(text), reached_(std::move(reached)) {}
    std::string_view read(std::uint64_t offset, std::size_t count, std::string& buffer) override {
        reached_(offset);
        return memory_.read(offset, count, buffer);
    }

  private:
    planner::MemoryInput memory_;
    std::function<void(std::uint64_t)> reached_;
};

// The planned table in pieces, for a page that must stay responsive and show progress: each
// piece of output goes to `receive(Uint8Array)` as soon as it is planned, and
// `progress(done, total)` counts input bytes twice over (the structure check reads the whole
// table before the first row is planned), so total is twice the input's size. Nothing is
// received before the structure check has passed.
val planTableInPieces(const val& bytes, const val& receive, const val& progress) {
    const std::string input = bytesOf(bytes);
    const double size = static_cast<double>(input.size());
    bool planning = false;
    WatchedInput watched(input, [&](std::uint64_t offset) {
        progress(static_cast<double>(offset) + (planning ? size : 0.0), 2 * size);
    });
    return planGuarded([&] {
        planner::planTable(watched, planner::PlanOptions{}, [&](std::string_view piece) {
            planning = true;
            receive(uint8Array(piece));
        });
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(bindora) {
    emscripten::function("Command1_Click", &command1Click);
    emscripten::function("planTable", &planTable);
    emscripten::function("planTableBytes", &planTableBytes);
    emscripten::function("planTableInPieces", &planTableInPieces);
}

}  // namespace bindora::web
