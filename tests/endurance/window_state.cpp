// SPDX-License-Identifier: MIT
#include "window_state.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <sstream>

#include "core/calculate.h"
#include "core/colours.h"

namespace bindora::testing {

namespace {

// The desktop colours the output boxes can take, by system colour number, as the palette
// names them.
struct SystemColour {
    int index;
    QPalette::ColorRole role;
};
// Only these three system colours are mapped; any other system colour becomes an invalid QColor.
constexpr std::array<SystemColour, 3> systemColours{{
    {5, QPalette::Base},        // window background: Text965 at start
    {8, QPalette::Text},        // window text
    {13, QPalette::Highlight},  // the normal text colour of an output box
}};

// Turns a model colour into the colour the screen shows, so the expected state compares with
// colours read from real widgets. A system colour becomes the application palette's colour for its
// role. Any other colour is unpacked with red in the low byte, green in the next and blue in the
// third; for example 0xff8040 gives red 64, green 128 and blue 255.
QColor shownColour(Colour colour) {
    if (colours::isSystemColour(colour)) {
        for (const SystemColour& system : systemColours) {
            if (system.index == colours::systemColourIndex(colour)) {
                return QApplication::palette().color(system.role);
            }
        }
        return QColor();  // a colour no output box ever takes: never equal to a shown one
    }
    return QColor(static_cast<int>(colour & 0xff), static_cast<int>((colour >> 8) & 0xff),
                  static_cast<int>((colour >> 16) & 0xff));
}

// Model texts are std::string holding UTF-8, the same encoding type() writes with toStdString.
QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Quotes at most the first 60 UTF-16 units, marks a cut with three dots inside the closing quote
// and always adds the full length. A 1000-unit text gives its first 60 units, then ...", then
// (1000 UTF-16 units).
std::string abbreviated(const QString& text) {
    constexpr qsizetype shown = 60;
    std::ostringstream out;
    out << '"' << text.left(shown).toStdString() << (text.size() > shown ? "...\"" : "\"") << " ("
        << text.size() << " UTF-16 units)";
    return out.str();
}

// Each colour appears as its #rrggbb name, with the text colour first.
std::string coloursText(const BoxColours& colours) {
    return colours.fore.name().toStdString() + " on " + colours.back.name().toStdString();
}

// Looks the control up by object name among the form's descendants. A missing control, or one of
// another type, throws, so a renamed control fails the read instead of being compared as a
// default.
template <typename Widget>
const Widget& child(const QWidget& form, const char* name) {
    const auto* widget = form.findChild<const Widget*>(QString::fromUtf8(name));
    if (!widget) throw std::runtime_error(std::string("no control ") + name);
    return *widget;
}

// The Text role is the text colour and the Base role the background, matching the fore and back
// colours the model keeps.
BoxColours coloursOf(const QLineEdit& box) {
    return {box.palette().color(QPalette::Text), box.palette().color(QPalette::Base)};
}

}  // namespace

// Reads the live form into the same shape ExpectedWindow::state builds, so firstDifference can
// compare the two field by field.
WindowState readWindow(const QWidget& form) {
    WindowState state;
    for (const NamedBox& named : namedBoxes) {
        state.texts[static_cast<std::size_t>(named.box)] =
            child<QLineEdit>(form, named.name).text();
    }
    state.maxConcColours = coloursOf(child<QLineEdit>(form, "Text956"));
    state.captureLevelColours = coloursOf(child<QLineEdit>(form, "Text965"));
    state.message = child<QLabel>(form, "Label13").text();
    // Options are numbered by their place in optionNames. If several are checked the last one
    // wins; if none is, selectedOption keeps the value WindowState starts with.
    for (std::size_t i = 0; i < optionNames.size(); ++i) {
        if (child<QRadioButton>(form, optionNames[i]).isChecked()) {
            state.selectedOption = static_cast<int>(i);
        }
    }
    // isVisible also reports the picture as hidden whenever the form itself is hidden.
    state.aboutShown = child<QWidget>(form, "Picture5").isVisible();
    return state;
}

// Reports only the first mismatch, checked in a fixed order: box texts in namedBoxes order, then
// the two output colour pairs, the message, the option and the About picture. An empty string
// means the two states agree.
std::string firstDifference(const WindowState& shown, const WindowState& expected) {
    std::ostringstream out;
    for (const NamedBox& named : namedBoxes) {
        const auto i = static_cast<std::size_t>(named.box);
        if (shown.texts[i] != expected.texts[i]) {
            out << named.name << " shows " << abbreviated(shown.texts[i]) << ", expected "
                << abbreviated(expected.texts[i]);
            return out.str();
        }
    }
    if (shown.maxConcColours != expected.maxConcColours) {
        return "Text956 is " + coloursText(shown.maxConcColours) + ", expected " +
               coloursText(expected.maxConcColours);
    }
    if (shown.captureLevelColours != expected.captureLevelColours) {
        return "Text965 is " + coloursText(shown.captureLevelColours) + ", expected " +
               coloursText(expected.captureLevelColours);
    }
    if (shown.message != expected.message) {
        return "Label13 shows " + abbreviated(shown.message) + ", expected " +
               abbreviated(expected.message);
    }
    if (shown.selectedOption != expected.selectedOption) {
        // Options are reported counting from 1, so index 0 prints as option 1.
        out << "option " << shown.selectedOption + 1 << " is on, expected "
            << expected.selectedOption + 1;
        return out.str();
    }
    if (shown.aboutShown != expected.aboutShown) {
        return shown.aboutShown ? "the About picture is shown" : "the About picture is hidden";
    }
    return {};
}

void ExpectedWindow::type(TextBox box, const QString& text) {
    fields_.setText(box, text.toStdString());
}

void ExpectedWindow::choose(OptionButton option) {
    // The choice is also kept in chosen_, because state reports chosen_ rather than anything read
    // back from fields_.
    chosen_ = option;
    fields_.select(option);
}

// Runs the program's own click handler on the model. An ArithmeticFault becomes its kind, and
// nullopt means the calculation finished without one; any other exception passes through to the
// caller.
std::optional<FaultKind> ExpectedWindow::calculate() {
    try {
        Command1_Click(fields_);
    } catch (const ArithmeticFault& fault) {
        return fault.kind();
    }
    return std::nullopt;
}

// The reset of "Clear all": message, all seven texts, the backgrounds of the outputs. The
// class and the text colours stay.
void ExpectedWindow::clearAll() {
    fields_.setCaption("");
    for (const NamedBox& named : namedBoxes) fields_.setText(named.box, "");
    fields_.setBackColor(TextBox::Text956, colours::white);
    fields_.setBackColor(TextBox::Text965, colours::white);
}

// Builds the expected counterpart of readWindow. The output colours go through shownColour, so a
// system colour compares with the palette colour the widget actually draws.
WindowState ExpectedWindow::state() const {
    WindowState state;
    for (const NamedBox& named : namedBoxes) {
        state.texts[static_cast<std::size_t>(named.box)] = fromUtf8(fields_.text(named.box));
    }
    state.maxConcColours = {shownColour(fields_.foreColor(TextBox::Text956)),
                            shownColour(fields_.backColor(TextBox::Text956))};
    state.captureLevelColours = {shownColour(fields_.foreColor(TextBox::Text965)),
                                 shownColour(fields_.backColor(TextBox::Text965))};
    state.message = fromUtf8(fields_.caption());
    state.selectedOption = static_cast<int>(chosen_);
    state.aboutShown = aboutShown_;
    return state;
}

}  // namespace bindora::testing
