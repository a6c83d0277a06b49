// SPDX-License-Identifier: MIT
#pragma once

#include "core/fields.h"

namespace bindora::web {

// The calculation's fields on the page's elements, found by their control names. Every read
// asks the page afresh, so what the user typed a moment ago is what the calculation sees.
class DomFields : public Fields {
  public:
    std::string text(TextBox box) const override;
    void setText(TextBox box, std::string_view text) override;
    void setForeColor(TextBox box, Colour colour) override;
    void setBackColor(TextBox box, Colour colour) override;
    bool value(OptionButton option) const override;
    void setCaption(std::string_view caption) override;
};

}  // namespace bindora::web
