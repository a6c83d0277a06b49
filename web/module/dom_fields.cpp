// SPDX-License-Identifier: MIT
#include "web/module/dom_fields.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "layout/form_layout.h"
#include "web/css_colour.h"

// The page's elements, reached through a few functions written in JavaScript: plain calls,
// with no binding layer to set up when the module starts. Texts cross as UTF-8.

// The box's value in a buffer the module allocates (the caller frees it); its length in *size.
EM_JS(char*, bindora_box_text, (const char* id, std::size_t* size), {
    const text = new TextEncoder().encode(document.getElementById(UTF8ToString(id)).value);
    const buffer = _malloc(text.length + 1);
    HEAPU8.set(text, buffer);
    HEAPU32[size >> 2] = text.length;
    return buffer;
});

EM_JS(void, bindora_set_box_text, (const char* id, const char* text, std::size_t size), {
    document.getElementById(UTF8ToString(id)).value =
        new TextDecoder().decode(HEAPU8.subarray(text, text + size));
});

EM_JS(void, bindora_set_box_style, (const char* id, const char* property, const char* value), {
    document.getElementById(UTF8ToString(id)).style[UTF8ToString(property)] = UTF8ToString(value);
});

// The radio inside the option's area carries the state.
EM_JS(int, bindora_option_checked, (const char* id), {
    const radio = document.getElementById(UTF8ToString(id)).querySelector('input[type=radio]');
    return radio.checked ? 1 : 0;
});

// Plain text, never markup.
EM_JS(void, bindora_set_caption, (const char* id, const char* text, std::size_t size), {
    document.getElementById(UTF8ToString(id)).textContent =
        new TextDecoder().decode(HEAPU8.subarray(text, text + size));
});

namespace bindora::web {

namespace {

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

}  // namespace

std::string DomFields::text(TextBox box) const {
    std::size_t size = 0;
    const std::unique_ptr<char, decltype(&std::free)> buffer(bindora_box_text(boxName(box), &size),
                                                             &std::free);
    return std::string(buffer.get(), size);
}

void DomFields::setText(TextBox box, std::string_view text) {
    bindora_set_box_text(boxName(box), text.data(), text.size());
}

void DomFields::setForeColor(TextBox box, Colour colour) {
    bindora_set_box_style(boxName(box), "color", cssColour(colour).c_str());
}

void DomFields::setBackColor(TextBox box, Colour colour) {
    bindora_set_box_style(boxName(box), "backgroundColor", cssColour(colour).c_str());
}

bool DomFields::value(OptionButton option) const {
    return bindora_option_checked(optionName(option)) != 0;
}

void DomFields::setCaption(std::string_view caption) {
    bindora_set_caption("Label13", caption.data(), caption.size());
}

}  // namespace bindora::web
