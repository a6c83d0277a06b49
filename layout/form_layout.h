// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "bindora/version.h"
#include "core/colours.h"
#include "core/dissociation_class.h"
#include "core/fields.h"
#include "layout/font_style.h"
#include "layout/twips.h"

// The window Form1 as tables: every control with its place, caption, font, colours and
// tooltip. Positions are twips from the top-left corner of the container: the client area,
// or the frame's outer corner for the labels and lines a frame holds. A colour left empty is
// the desktop's standard colour for that kind of control. No toolkit here: the Qt window and
// the page generator both build from these tables.
namespace bindora::layout {

namespace detail {

constexpr std::size_t textLength(const char* text) {
    std::size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

// The caption names the version the program is built as; the association time is part of
// the model, not of the version.
inline constexpr const char* captionBeforeVersion = "Bindora (v";
inline constexpr const char* captionAfterVersion = " was designed for 180 s association)";
inline constexpr std::size_t captionLength =
    textLength(captionBeforeVersion) + textLength(version) + textLength(captionAfterVersion);

constexpr std::array<char, captionLength + 1> joinCaption() {
    std::array<char, captionLength + 1> text{};
    std::size_t n = 0;
    for (const char* part : {captionBeforeVersion, version, captionAfterVersion}) {
        for (const char* c = part; *c != '\0'; ++c) text[n++] = *c;
    }
    return text;
}

inline constexpr std::array<char, captionLength + 1> captionText = joinCaption();

}  // namespace detail

inline constexpr const char* windowCaption = detail::captionText.data();
inline constexpr int clientWidth = 7395;
inline constexpr int clientHeight = 6000;

struct FrameRow {
    const char* name;
    const char* caption;
    TwipsRect rect;
};

inline constexpr Colour frameCaptionColour = colours::grey;

inline constexpr std::array<FrameRow, 3> frames{{
    {"Frame1", "Dissociation  Curve", {360, 120, 6600, 1680}},
    {"Frame2", "Immobilized ligand", {120, 2040, 7155, 1455}},
    {"Frame3", "Captured ligand", {360, 3720, 6735, 1455}},
}};

struct TextBoxRow {
    const char* name;
    TextBox box;
    const char* captionLabel;  // the label centred over the box
    TwipsRect rect;
    FontStyle font;
    std::optional<Colour> fore;
    std::optional<Colour> back;
};

inline constexpr int textBoxWidth = 1200;
inline constexpr int textBoxHeight = 480;

inline constexpr std::array<TextBoxRow, 7> textBoxes{{
    {"Text967",
     TextBox::Text967,
     "Label1",
     {480, 2760, textBoxWidth, textBoxHeight},
     fonts::inputBox,
     {},
     {}},
    {"Text975",
     TextBox::Text975,
     "Label2",
     {2160, 2760, textBoxWidth, textBoxHeight},
     fonts::inputBox,
     {},
     {}},
    {"Text966",
     TextBox::Text966,
     "Label3",
     {3840, 2760, textBoxWidth, textBoxHeight},
     fonts::inputBox,
     {},
     {}},
    {"Text976",
     TextBox::Text976,
     "Label7",
     {960, 4440, textBoxWidth, textBoxHeight},
     fonts::inputBox,
     {},
     {}},
    {"Text957",
     TextBox::Text957,
     "Label8",
     {3120, 4440, textBoxWidth, textBoxHeight},
     fonts::inputBox,
     {},
     {}},
    {"Text956",
     TextBox::Text956,
     "Label4",
     {5640, 2760, textBoxWidth, textBoxHeight},
     fonts::outputBox,
     colours::systemHighlight,
     colours::white},
    // Only the text colour is set: the background stays the desktop's window background.
    {"Text965",
     TextBox::Text965,
     "Label9",
     {5400, 4440, textBoxWidth, textBoxHeight},
     fonts::outputBox,
     colours::systemHighlight,
     {}},
}};

struct LabelRow {
    const char* name;
    const char* container;  // a frame's name, or nullptr for the window
    const char* caption;
    TwipsRect rect;
    FontStyle font;
    std::optional<Colour> fore;
    const char* tooltip;  // nullptr: none
    bool command;         // a click on it runs a handler
};

inline constexpr std::array<LabelRow, 10> labels{{
    {"Label1",
     "Frame2",
     "initial slope",
     {120, 360, 1680, 240},
     fonts::caption,
     {},
     "The initial binding slope of the manually TESTED Analyte (RU/s) ",
     false},
    {"Label2",
     "Frame2",
     "response",
     {2040, 360, 1200, 240},
     fonts::caption,
     {},
     "Binding response of the manually TESTED Analyte (RU)",
     false},
    {"Label3",
     "Frame2",
     "concentration",
     {3540, 360, 1560, 240},
     fonts::caption,
     {},
     "Concentration of the manually TESTED Analyte (nM)",
     false},
    {"Label4",
     "Frame2",
     "Max conc (nM)",
     {5160, 360, 1935, 240},
     fonts::boldCaption,
     colours::darkGrey,
     "SUGGESTED highest Analyte concentration of the 6-point serial dilution for KD "
     "measurement (nM)",
     false},
    {"Label7",
     "Frame3",
     "expected max signal",
     {120, 360, 2145, 240},
     fonts::caption,
     {},
     "EXPECTED binding response of the highest concentration of Analyte (RU)",
     false},
    {"Label8",
     "Frame3",
     "tested capture level",
     {2460, 360, 1800, 240},
     fonts::caption,
     {},
     "Capture level of the manually TESTED Ligand (RU)",
     false},
    {"Label9",
     "Frame3",
     "Capture level (RU)",
     {4620, 360, 2040, 240},
     fonts::boldCaption,
     colours::darkGrey,
     "SUGGESTED Ligand capture level for KD measurement (RU)",
     false},
    {"Label13", nullptr, "", {240, 5160, 6855, 240}, fonts::caption, colours::red, nullptr, false},
    {"Label11",
     nullptr,
     "Clear all",
     {1680, 5520, 720, 360},
     fonts::underlinedCaption,
     colours::darkGrey,
     nullptr,
     true},
    {"Label5",
     nullptr,
     "About",
     {6360, 5520, 735, 255},
     fonts::caption,
     colours::grey,
     nullptr,
     true},
}};

// Screen readers read the message line's text as it changes; this says what the line is.
inline constexpr const char* adviceLineDescription = "Advice message";

struct OptionRow {
    const char* name;
    OptionButton option;
    const char* caption;
    TwipsRect rect;
    bool selected;
    const char* tooltip;
};

inline constexpr int optionHeight = 360;

inline constexpr std::array<OptionRow, optionButtonCount> options{{
    {"Option1",
     OptionButton::Option1,
     dissociationClasses[0].caption.data(),
     {600, 360, 1440, optionHeight},
     false,
     "Analyte does not dissociate from the surface, the dissociation curve is flat. "
     "(kd < 6e-5/s)\r\n"},
    {"Option2",
     OptionButton::Option2,
     dissociationClasses[1].caption.data(),
     {2280, 360, 1440, optionHeight},
     true,
     "Mild dissociation curve, neither too fast nor too slow, most commonly seen. "
     "(6e-5/s < kd < 3e-4/s)"},
    {"Option3",
     OptionButton::Option3,
     dissociationClasses[2].caption.data(),
     {3960, 360, 1440, optionHeight},
     false,
     "Analyte dissociates fast. However, regeneration is still needed. "
     "(3e-4/s < kd <3e-3/s)\r\n"},
    {"Option4",
     OptionButton::Option4,
     dissociationClasses[3].caption.data(),
     {5640, 360, 1080, optionHeight},
     false,
     "Analyte dissociates so rapidly that regeneration is generally not required. "
     "(kd > 3e-3/s)\r\n"},
}};
// The captions are the classes' own (string literals, so their data ends in a zero).
static_assert(inButtonOrder(options));
inline constexpr FontStyle optionFont = fonts::caption;

struct ButtonRow {
    const char* name;
    const char* caption;
    TwipsRect rect;
    FontStyle font;
};

inline constexpr ButtonRow calculateButton{
    "Command1", "Calculate", {3000, 5400, 1440, 480}, fonts::button};

struct PictureRow {
    const char* name;
    TwipsRect rect;
    std::optional<int> curve;  // the curve table's class shown as a thumbnail; none: About
    bool visible;
    const char* accessibleName;
    const char* accessibleDescription;
};

inline constexpr std::array<PictureRow, 5> pictures{{
    {"Picture1",
     {600, 840, 1080, 720},
     0,
     true,
     "slow curve",
     "Typical dissociation curve of the class slow"},
    {"Picture2",
     {2280, 840, 1080, 720},
     1,
     true,
     "mild curve",
     "Typical dissociation curve of the class mild"},
    {"Picture3",
     {3960, 840, 1080, 720},
     2,
     true,
     "fast curve",
     "Typical dissociation curve of the class fast"},
    {"Picture4",
     {5640, 840, 1080, 720},
     3,
     true,
     "wink curve",
     "Typical dissociation curve of the class wink"},
    // Wider and higher than the client area: its right and bottom border lie outside.
    {"Picture5", {0, 0, 7455, 6015}, std::nullopt, false, "About Bindora", "Click to close"},
}};

struct LineRow {
    const char* name;
    const char* container;
    int x1, y1, x2, y2;
    const char* accessibleName;
};

inline constexpr Colour lineColour = colours::grey;

inline constexpr std::array<LineRow, 12> lines{{
    {"Line4", "Frame2", 1680, 960, 1920, 960, "plus sign"},
    {"Line5", "Frame2", 1800, 840, 1800, 1080, "plus sign"},
    {"Line8", "Frame2", 3360, 960, 3600, 960, "plus sign"},
    {"Line9", "Frame2", 3480, 840, 3480, 1080, "plus sign"},
    {"Line1", "Frame2", 5040, 960, 5400, 960, "arrow"},
    {"Line2", "Frame2", 5280, 840, 5400, 960, "arrow"},
    {"Line3", "Frame2", 5280, 1080, 5400, 960, "arrow"},
    {"Line11", "Frame3", 2160, 960, 2400, 960, "plus sign"},
    {"Line10", "Frame3", 2280, 840, 2280, 1080, "plus sign"},
    {"Line14", "Frame3", 4320, 960, 4680, 960, "arrow"},
    {"Line13", "Frame3", 4560, 840, 4680, 960, "arrow"},
    {"Line12", "Frame3", 4560, 1080, 4680, 960, "arrow"},
}};

// Stacking order, topmost first: the controls on the window, then those inside each frame.
inline constexpr std::array<const char*, 23> windowStacking{
    "Picture5", "Text965", "Text976", "Picture4", "Picture3", "Picture2", "Picture1", "Text966",
    "Command1", "Text975", "Text967", "Option4",  "Option3",  "Option2",  "Option1",  "Frame1",
    "Text957",  "Text956", "Frame2",  "Frame3",   "Label5",   "Label11",  "Label13",
};
inline constexpr std::array<const char*, 11> frame2Stacking{
    "Label4", "Line1", "Line2",  "Line3",  "Line4",  "Line5",
    "Line8",  "Line9", "Label3", "Label2", "Label1",
};
inline constexpr std::array<const char*, 8> frame3Stacking{
    "Label7", "Label8", "Label9", "Line10", "Line11", "Line12", "Line13", "Line14",
};

// The controls that take the focus, in tab-index order. Labels, frames and lines hold the
// other indices of the numbering; of the option buttons only the selected one is a stop.
inline constexpr std::array<const char*, 17> tabOrder{
    "Text967",  "Text975",  "Text966",  "Text976",  "Text957",  "Command1",
    "Picture1", "Picture2", "Picture3", "Picture4", "Text965",  "Text956",
    "Option1",  "Option2",  "Option3",  "Option4",  "Picture5",
};

// The caption the window shows over a text box.
constexpr std::string_view captionOf(TextBox box) {
    for (const TextBoxRow& row : textBoxes) {
        if (row.box != box) continue;
        for (const LabelRow& label : labels) {
            if (std::string_view(label.name) == row.captionLabel) return label.caption;
        }
    }
    return {};
}

}  // namespace bindora::layout
