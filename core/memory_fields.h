// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/colours.h"
#include "core/fields.h"

namespace bindora {

// The calculation's fields held in memory, as on a freshly opened window: seven empty text
// boxes, "mild" selected, an empty advice line and the start colours of the output boxes.
class MemoryFields final : public Fields {
  public:
    // The system window background of Text965 at start; memory has no desktop to ask.
    static constexpr Colour systemWindowBackground = colours::systemColourFlag + 5;

    MemoryFields();

    // Back to the freshly opened state; keeps the texts' storage for the next use.
    void reopen();

    std::string text(TextBox box) const override;
    // Parses a text once until it changes; a text that faults is parsed (and faults) again.
    double number(TextBox box) const override;
    void setText(TextBox box, std::string_view text) override;
    void setForeColor(TextBox box, Colour colour) override;
    void setBackColor(TextBox box, Colour colour) override;
    bool value(OptionButton option) const override;
    void setCaption(std::string_view caption) override;

    // Selecting one option clears the others, as in the window's exclusive group.
    void select(OptionButton option);
    // Leaves no option selected, which the window itself cannot do.
    void selectNone();

    Colour foreColor(TextBox box) const { return boxes_[index(box)].fore; }
    Colour backColor(TextBox box) const { return boxes_[index(box)].back; }
    const std::string& caption() const { return caption_; }
    // The box's text without a copy; valid until the box is written again.
    const std::string& textOf(TextBox box) const { return boxes_[index(box)].text; }
    // How many times each box's text was written; lets tests prove inputs are never touched.
    int writes(TextBox box) const { return boxes_[index(box)].writes; }
    // Whether the box's number was read since the window was opened: what a calculation that
    // stopped had looked at, so that its reason names nothing it never read.
    bool wasRead(TextBox box) const { return boxes_[index(box)].read; }

  private:
    struct Box {
        std::string text;
        Colour fore = 0;
        Colour back = 0;
        int writes = 0;
        mutable std::optional<double> number;
        mutable bool read = false;
    };
    static std::size_t index(TextBox box) { return static_cast<std::size_t>(box); }

    std::array<Box, 7> boxes_;
    std::array<bool, optionButtonCount> options_{};
    std::string caption_;
};

}  // namespace bindora
