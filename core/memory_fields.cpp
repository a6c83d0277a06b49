// SPDX-License-Identifier: MIT
#include "core/memory_fields.h"

#include "core/number_text.h"

namespace bindora {

namespace {
// Window text on window background, the desktop's default for a text box.
constexpr Colour systemWindowText = colours::systemColourFlag + 8;
}  // namespace

MemoryFields::MemoryFields() {
    reopen();
}

// Every box is reset, including the cached number and the read flag, so wasRead reports only what
// was read since this call and no stale parse outlives it.
void MemoryFields::reopen() {
    for (Box& box : boxes_) {
        box.text.clear();
        box.fore = systemWindowText;
        box.back = systemWindowBackground;
        box.writes = 0;
        box.number.reset();
        box.read = false;
    }
    // The output boxes' start colours replace the defaults just set; Text965 keeps
    // systemWindowBackground as its background.
    boxes_[index(TextBox::Text956)].fore = colours::systemHighlight;
    boxes_[index(TextBox::Text956)].back = colours::white;
    boxes_[index(TextBox::Text965)].fore = colours::systemHighlight;
    // Selecting Option2 also clears every other option, as select does.
    select(OptionButton::Option2);
    caption_.clear();
}

std::string MemoryFields::text(TextBox box) const {
    return boxes_[index(box)].text;
}

double MemoryFields::number(TextBox box) const {
    const Box& b = boxes_[index(box)];
    // The flag is set before parsing, so a text whose parse throws still counts as read.
    b.read = true;
    // The cache is filled only when fieldNumber returns; when it throws, nothing is stored and the
    // next call parses again.
    if (!b.number) b.number = fieldNumber(b.text);
    return *b.number;
}

void MemoryFields::setText(TextBox box, std::string_view text) {
    Box& b = boxes_[index(box)];
    b.text.assign(text);
    // Dropping the cached number makes the next number() parse the new text.
    b.number.reset();
    ++b.writes;
}

void MemoryFields::setForeColor(TextBox box, Colour colour) {
    boxes_[index(box)].fore = colour;
}
void MemoryFields::setBackColor(TextBox box, Colour colour) {
    boxes_[index(box)].back = colour;
}

bool MemoryFields::value(OptionButton option) const {
    return options_[static_cast<std::size_t>(option)];
}

void MemoryFields::setCaption(std::string_view caption) {
    caption_.assign(caption);
}

void MemoryFields::select(OptionButton option) {
    options_ = {};
    options_[static_cast<std::size_t>(option)] = true;
}

void MemoryFields::selectNone() {
    options_ = {};
}

}  // namespace bindora
