// SPDX-License-Identifier: MIT
#include "web/module/json_writer.h"

#include <cmath>

namespace bindora::web {

// No comma right after a key, since its colon separates. None at the top level, and none before a
// container's first item, which `any` then marks as begun.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty()) return;
    if (open_.back().any) out_.push_back(',');
    open_.back().any = true;
}

// A container is itself a value of its parent, so its comma is settled before the opening bracket
// goes out.
JsonWriter& JsonWriter::open(char opening, char closing) {
    beforeValue();
    out_.push_back(opening);
    open_.push_back({closing});
    return *this;
}

// Needs a container open; its closing character was stored when it opened.
JsonWriter& JsonWriter::end() {
    out_.push_back(open_.back().closing);
    open_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    appendJson(out_, name);
    out_.push_back(':');
    // The next beforeValue sees this flag and puts no comma between key and value.
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    appendJson(out_, text);
    return *this;
}

JsonWriter& JsonWriter::value(bool truth) {
    beforeValue();
    out_ += truth ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    // NaN and infinities have no JSON text, so null is written.
    if (!std::isfinite(number)) return null();
    beforeValue();
    out_ += jsonNumber(number);
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

}  // namespace bindora::web
