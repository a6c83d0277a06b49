// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "core/memory_fields.h"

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

// Typing the five inputs into a window, as a user would before clicking "Calculate".
struct Inputs {
    const char* slope;
    const char* response;
    const char* concentration;
    const char* maxSignal = "";
    const char* testedCapture = "";
};

inline void type(MemoryFields& window, const Inputs& in) {
    window.setText(TextBox::Text967, in.slope);
    window.setText(TextBox::Text975, in.response);
    window.setText(TextBox::Text966, in.concentration);
    window.setText(TextBox::Text976, in.maxSignal);
    window.setText(TextBox::Text957, in.testedCapture);
}

}  // namespace bindora::testing
