// SPDX-License-Identifier: MIT
// A whole "Calculate" on seven arbitrary box texts and a class (or none selected). The click
// completes, ends silently on a zero input, or ends in one ArithmeticFault; it never writes an
// input box; every text it writes into an output box reads back as the number it stands for.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/advice.h"
#include "core/arithmetic_fault.h"
#include "core/calculate.h"
#include "core/colours.h"
#include "core/memory_fields.h"
#include "core/number_text.h"
#include "fuzz/field_reading.h"
#include "fuzz/property.h"
#include "fuzz/typed_window.h"

namespace {

using namespace bindora;
using namespace bindora::fuzz;
using enum TextBox;

constexpr std::array<TextBox, boxCount> windowOrder{Text967, Text975, Text966, Text976,
                                                    Text957, Text956, Text965};
constexpr std::array inputBoxes{Text967, Text975, Text966, Text976, Text957};
constexpr std::array outputBoxes{Text956, Text965};
// No calculation writes this, so a caption still holding it was never written.
constexpr std::string_view staleCaption = "caption of an earlier click";

bool isOutput(TextBox box) {
    return std::ranges::find(outputBoxes, box) != outputBoxes.end();
}

bool sameColours(const MemoryFields& a, const MemoryFields& b, TextBox box) {
    return a.foreColor(box) == b.foreColor(box) && a.backColor(box) == b.backColor(box);
}

// Forwards to the in-memory window and checks every operation of the calculation as it happens.
class WatchedWindow final : public Fields {
  public:
    explicit WatchedWindow(MemoryFields& window) : window_(window) {}

    std::string text(TextBox box) const override { return window_.text(box); }

    // The window may remember a number; it must be the one its current text reads as.
    double number(TextBox box) const override {
        const FieldReading afresh = readField(window_.text(box));
        if (afresh.overflow) {
            static_cast<void>(window_.number(box));  // must fault like its text
            require(false, "a remembered number hides the fault of its text");
        }
        const double remembered = window_.number(box);
        require(
            std::bit_cast<std::uint64_t>(remembered) == std::bit_cast<std::uint64_t>(afresh.value),
            "a remembered number is the number of the current text");
        return remembered;
    }

    void setText(TextBox box, std::string_view text) override {
        require(isOutput(box), "only output boxes are written");
        checkOutputText(text);
        window_.setText(box, text);
    }

    void setForeColor(TextBox box, Colour colour) override {
        require(isOutput(box), "only output boxes are coloured");
        require(colour == colours::alert.fore || colour == colours::normal.fore,
                "a text colour is the alert or the normal one");
        window_.setForeColor(box, colour);
    }

    void setBackColor(TextBox box, Colour colour) override {
        require(isOutput(box), "only output boxes are coloured");
        require(colour == colours::alert.back || colour == colours::normal.back,
                "a background is the alert or the normal one");
        window_.setBackColor(box, colour);
    }

    bool value(OptionButton option) const override { return window_.value(option); }

    void setCaption(std::string_view caption) override {
        require(std::ranges::find(advice::all, caption) != advice::all.end(),
                "the advice line gets one of the advice texts");
        window_.setCaption(caption);
    }

  private:
    MemoryFields& window_;
};

void choose(MemoryFields& window, std::optional<OptionButton> option) {
    if (option) {
        window.select(*option);
    } else {
        window.selectNone();
    }
}

MemoryFields openTyped(const TypedWindow& typed) {
    MemoryFields window;
    for (std::size_t i = 0; i < boxCount; ++i) window.setText(windowOrder[i], typed.texts[i]);
    return window;
}

// The class after the given one in test order; after none or "wink" comes "slow".
OptionButton nextClass(std::optional<OptionButton> option) {
    const int next = option ? (static_cast<int>(*option) + 1) % 4 : 0;
    return static_cast<OptionButton>(next);
}

// What a click leaves on screen that depends on nothing but the inputs and the class.
struct Shown {
    std::string maxConc;
    std::string captureLevel;
    std::string advice;
    bool operator==(const Shown&) const = default;
};

Shown shown(const MemoryFields& window) {
    return {window.text(Text956), window.text(Text965), window.caption()};
}

// One click of "Calculate" with the given class selected, checked as a whole. Empty when the
// click ended in an ArithmeticFault.
std::optional<CalculationEnd> click(MemoryFields& window, std::optional<OptionButton> option) {
    choose(window, option);
    window.setCaption(staleCaption);
    const MemoryFields before = window;

    WatchedWindow watched(window);
    calculationRun run;
    std::optional<CalculationEnd> end;
    try {
        end = calculate(watched, run);
    } catch (const ArithmeticFault&) {
        // Any other exception escapes and ends the run as a crash.
    }

    for (TextBox box : inputBoxes) {
        require(window.writes(box) == before.writes(box) && window.text(box) == before.text(box),
                "an input box is never written");
    }
    // The click clears the advice line as soon as the required inputs pass; before that it ends
    // on a zero input, or faults on a required input beyond the double range.
    const bool endedBeforeWriting = window.caption() == staleCaption;
    require(endedBeforeWriting == (end == CalculationEnd::ZeroInput) || !end.has_value(),
            "only a zero input ends a click before the advice line is cleared");
    if (endedBeforeWriting) {
        for (TextBox box : windowOrder) {
            require(window.writes(box) == before.writes(box) && sameColours(window, before, box),
                    "a click that ends in validation writes nothing");
        }
        return end;
    }
    require(end.has_value() || window.caption().empty(),
            "a later fault leaves the advice line empty");
    if (end == CalculationEnd::Completed) {
        require(run.suggestionFactor.has_value() == option.has_value(),
                "the factor is set exactly when a class block ran");
    }
    return end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TypedWindow typed =
        readTypedWindow(std::string_view(reinterpret_cast<const char*>(data), size));
    MemoryFields window = openTyped(typed);

    // A user tries another class and comes back: each click starts from what the one before
    // left, and a completed click of a class shows the same results whatever came before.
    const std::optional<CalculationEnd> first = click(window, typed.option);
    const Shown firstShown = shown(window);
    click(window, nextClass(typed.option));
    if (typed.option && first == CalculationEnd::Completed) {
        require(click(window, typed.option) == CalculationEnd::Completed,
                "a click that completed once completes again");
        require(shown(window) == firstShown, "a class shows the same results whatever came before");
    }
    return 0;
}
