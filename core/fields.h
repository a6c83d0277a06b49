// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bindora {

// The seven text boxes the calculation reads and writes, named as on the window.
enum class TextBox {
    Text967,  // initial binding slope, RU/s (required input)
    Text975,  // binding response, RU (required input)
    Text966,  // tested concentration, nM (required input)
    Text976,  // expected max signal, RU (optional input)
    Text957,  // tested capture level, RU (optional input)
    Text956,  // suggested highest concentration, nM (output)
    Text965,  // suggested capture level, RU (output)
};

// The four dissociation-class option buttons, in the order the calculation tests them.
enum class OptionButton { Option1, Option2, Option3, Option4 };
// Every table with a row per class or option is sized by this count, and checks at compile
// time that its rows follow the buttons' order, so that a class added to one and missed in
// another does not build.
inline constexpr std::size_t optionButtonCount = 4;

// A colour packed as &HBBGGRR; with the top bit set, &H80000000 + n names system colour n.
using Colour = std::uint32_t;

// The only window operations the calculation needs. Every set takes effect at once, so a
// later get in the same calculation sees it. Texts are UTF-8.
class Fields {
  public:
    virtual ~Fields() = default;

    virtual std::string text(TextBox box) const = 0;
    // The box's text read as a number with fieldNumber, afresh at every call. A field set
    // may override it to remember the number of an unchanged text: the result is the same.
    virtual double number(TextBox box) const;
    virtual void setText(TextBox box, std::string_view text) = 0;
    virtual void setForeColor(TextBox box, Colour colour) = 0;
    virtual void setBackColor(TextBox box, Colour colour) = 0;
    virtual bool value(OptionButton option) const = 0;
    // Caption of Label13, the advice line.
    virtual void setCaption(std::string_view caption) = 0;
};

}  // namespace bindora
