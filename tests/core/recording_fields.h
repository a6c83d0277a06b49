// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "core/memory_fields.h"
#include "tests/support/data/control_names.h"
#include "tests/support/data/worked_rows.h"

namespace bindora::testing {

// A fresh in-memory window that also logs every text write in order, so a test can see
// values that a later write replaced.
class RecordingFields : public Fields {
  public:
    struct Write {
        TextBox box;
        std::string text;
    };

    MemoryFields window;
    std::vector<Write> writes;

    std::string text(TextBox box) const override { return window.text(box); }
    void setText(TextBox box, std::string_view text) override {
        writes.push_back({box, std::string(text)});
        window.setText(box, text);
    }
    void setForeColor(TextBox box, Colour c) override { window.setForeColor(box, c); }
    void setBackColor(TextBox box, Colour c) override { window.setBackColor(box, c); }
    bool value(OptionButton option) const override { return window.value(option); }
    void setCaption(std::string_view caption) override { window.setCaption(caption); }

    std::vector<std::string> writesTo(TextBox box) const {
        std::vector<std::string> texts;
        for (const Write& w : writes) {
            if (w.box == box) texts.push_back(w.text);
        }
        return texts;
    }
};

using Inputs = InputTexts;

// Typing the five inputs into a window, as a user would before clicking "Calculate".
inline void type(MemoryFields& window, const Inputs& in) {
    const auto texts = in.inBoxOrder();
    for (std::size_t i = 0; i < texts.size(); ++i) window.setText(namedBoxes[i].box, texts[i]);
}

}  // namespace bindora::testing
