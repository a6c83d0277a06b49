// SPDX-License-Identifier: MIT
#pragma once

#include "core/fields.h"
#include "ui/form1_controls.h"

namespace bindora {

// The calculation's view of the window: its field operations carried out on the real text
// boxes, option buttons and message line. Each change shows at once.
class WidgetFields final : public Fields {
  public:
    explicit WidgetFields(const Form1Controls& controls) : controls_(controls) {}

    std::string text(TextBox box) const override;
    void setText(TextBox box, std::string_view text) override;
    void setForeColor(TextBox box, Colour colour) override;
    void setBackColor(TextBox box, Colour colour) override;
    bool value(OptionButton option) const override;
    void setCaption(std::string_view caption) override;

  private:
    const Form1Controls& controls_;
};

}  // namespace bindora
