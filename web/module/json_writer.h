// SPDX-License-Identifier: MIT
#pragma once

// The module's structured answers to the page, written as JSON text that bindings.js parses:
// objects, arrays, strings, numbers and booleans, each comma and colon placed by the writer, so
// that no answer is assembled by hand and whatever a cell holds only ever becomes a JSON string.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/module/json_text.h"

namespace bindora::web {

class JsonWriter {
  public:
    JsonWriter& object() { return open('{', '}'); }
    JsonWriter& array() { return open('[', ']'); }
    // Closes the object or array opened last.
    JsonWriter& end();
    // The next value's name in the object open.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(bool truth);
    JsonWriter& value(double number);  // null when not finite
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) JsonWriter& value(Integer number) {
        beforeValue();
        out_ += std::to_string(number);
        return *this;
    }
    JsonWriter& null();

    // key(name) and value(v) together.
    template <typename Value>
    JsonWriter& member(std::string_view name, const Value& v) {
        return key(name).value(v);
    }
    // An array of a range's items, each written by `each(*this, item)`.
    template <typename Range, typename Each>
    JsonWriter& array(const Range& items, Each each) {
        array();
        for (const auto& item : items) each(*this, item);
        return end();
    }
    // An array of a range's items written as values.
    template <typename Range>
    JsonWriter& values(const Range& items) {
        return array(items, [](JsonWriter& json, const auto& item) { json.value(item); });
    }

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

  private:
    JsonWriter& open(char opening, char closing);
    void beforeValue();

    struct Open {
        char closing;
        bool any = false;  // something written inside it already
    };
    std::string out_;
    std::vector<Open> open_;
    bool afterKey_ = false;
};

}  // namespace bindora::web
