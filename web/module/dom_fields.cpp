// SPDX-License-Identifier: MIT
#include "web/module/dom_fields.h"

#include <emscripten/val.h>

#include <stdexcept>
#include <string>

#include "layout/form_layout.h"
#include "web/css_colour.h"

namespace bindora::web {

namespace {

using emscripten::val;

const char* boxName(TextBox box) {
    for (const layout::TextBoxRow& entry : layout::textBoxes) {
        if (entry.box == box) return entry.name;
    }
    throw std::out_of_range("no text box of that kind on the page");
}

const char* optionName(OptionButton option) {
    for (const layout::OptionRow& entry : layout::options) {
        if (entry.option == option) return entry.name;
    }
    throw std::out_of_range("no option button of that kind on the page");
}

val element(const char* id) {
    val found = val::global("document").call<val>("getElementById", std::string(id));
    if (found.isNull()) throw std::runtime_error(std::string("the page has no element ") + id);
    return found;
}

}  // namespace

std::string DomFields::text(TextBox box) const {
    return element(boxName(box))["value"].as<std::string>();
}

void DomFields::setText(TextBox box, std::string_view text) {
    element(boxName(box)).set("value", std::string(text));
}

void DomFields::setForeColor(TextBox box, Colour colour) {
    element(boxName(box))["style"].set("color", cssColour(colour));
}

void DomFields::setBackColor(TextBox box, Colour colour) {
    element(boxName(box))["style"].set("backgroundColor", cssColour(colour));
}

// The radio inside the option's area carries the state.
bool DomFields::value(OptionButton option) const {
    return element(optionName(option))
        .call<val>("querySelector", std::string("input[type=radio]"))["checked"]
        .as<bool>();
}

// Plain text, never markup.
void DomFields::setCaption(std::string_view caption) {
    element("Label13").set("textContent", std::string(caption));
}

}  // namespace bindora::web
