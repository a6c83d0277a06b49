// SPDX-License-Identifier: MIT
// Writes the worked rows as JSON, so that the page's tests, which run in node, check the very
// rows the C++ tests do instead of a copy of them.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/arithmetic_fault.h"
#include "tests/support/data/control_names.h"
#include "tests/support/data/worked_rows.h"

namespace {

using namespace bindora;
using namespace bindora::testing;

// The rows hold plain ASCII texts; quotes and backslashes are escaped all the same.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string nullable(const char* text) {
    return text ? quoted(text) : "null";
}

// The assessment's own code (0 in band, 1 too low, 9 too high), or null where nothing is judged.
std::string statusCode(const std::optional<Status>& status) {
    return status ? std::to_string(static_cast<int>(*status)) : "null";
}

std::string inputs(const InputTexts& in) {
    return "{\"slope\": " + quoted(in.slope) + ", \"response\": " + quoted(in.response) +
           ", \"concentration\": " + quoted(in.concentration) +
           ", \"maxSignal\": " + quoted(in.maxSignal) +
           ", \"testedCapture\": " + quoted(in.testedCapture) + "}";
}

std::string row(const WorkedRow& r) {
    return "{\"label\": " + quoted(r.label) + ", \"option\": " + quoted(optionName(r.option)) +
           ", \"inputs\": " + inputs(r.inputs) + ", \"maxConc\": " + quoted(r.maxConc) +
           ", \"captureLevel\": " + quoted(r.captureLevel) +
           ", \"analyteStatus\": " + statusCode(r.analyteStatus) +
           ", \"ligandStatus\": " + statusCode(r.ligandStatus) +
           ", \"advice\": " + quoted(r.advice) + "}";
}

std::string fault(const FaultRow& f) {
    return "{\"label\": " + quoted(f.label) + ", \"option\": " + quoted(optionName(f.option)) +
           ", \"inputs\": " + inputs(f.inputs) + ", \"fault\": " + quoted(faultTitle(f.fault)) +
           ", \"maxConcBeforeFault\": " + nullable(f.maxConcBeforeFault) + "}";
}

}  // namespace

int main() {
    std::string json = "{\n\"rows\": [\n";
    for (const WorkedRow& r : worked::rows) json += "  " + row(r) + ",\n";
    json += "  " + row(worked::onTheBandEdge) + "\n],\n\"faults\": [\n";
    for (std::size_t i = 0; i < worked::faults.size(); ++i) {
        json += "  " + fault(worked::faults[i]) + (i + 1 < worked::faults.size() ? ",\n" : "\n");
    }
    json += "]\n}\n";
    return std::fputs(json.c_str(), stdout) < 0 ? 1 : 0;
}
