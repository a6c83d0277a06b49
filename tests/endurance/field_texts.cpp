// SPDX-License-Identifier: MIT
#include "field_texts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bindora::testing {

namespace {

// The required boxes mostly get numbers, so that most clicks run a whole calculation; the
// optional ones are as often left empty as not.
constexpr std::array<Weighted<TextKind>, 7> requiredBoxKinds{{
    {TextKind::PlausibleNumber, 65},
    {TextKind::NumberLike, 20},
    {TextKind::AsciiNoise, 2},
    {TextKind::Unicode, 7},
    {TextKind::Empty, 3},
    {TextKind::CopiedCell, 3},
    {TextKind::VeryLong, 3},
}};
constexpr std::array<Weighted<TextKind>, 7> optionalBoxKinds{{
    {TextKind::PlausibleNumber, 40},
    {TextKind::NumberLike, 20},
    {TextKind::AsciiNoise, 5},
    {TextKind::Unicode, 12},
    {TextKind::Empty, 20},
    {TextKind::CopiedCell, 3},
    {TextKind::VeryLong, 3},
}};

bool isRequired(TextBox box) {
    return box == TextBox::Text967 || box == TextBox::Text975 || box == TextBox::Text966;
}

// Decimal logarithms of the values a test injection gives in each input box; together they
// reach every class's band edges and both advice directions.
struct DecadeRange {
    TextBox box;
    double low;
    double high;
};
constexpr std::array<DecadeRange, 5> plausibleDecades{{
    {TextBox::Text967, -3.0, 1.3},  // initial slope, RU/s
    {TextBox::Text975, 0.0, 3.3},   // response, RU
    {TextBox::Text966, 0.0, 4.0},   // concentration, nM
    {TextBox::Text976, 1.0, 3.3},   // expected max signal, RU
    {TextBox::Text957, 1.0, 3.7},   // tested capture level, RU
}};

constexpr std::array<const char*, 5> signs{"+", "-", "--", "+-", "-+"};
constexpr std::array<const char*, 4> exponentLetters{"e", "E", "d", "D"};
// Exponents at and beyond the double range's edges.
constexpr std::array<const char*, 6> extremeExponents{"308", "309", "400", "-300", "-330", "99999"};
constexpr std::array<const char*, 4> radixPrefixes{"&H", "&h", "&O", "&o"};
constexpr const char* hexDigits = "0123456789abcdefABCDEF";
constexpr std::array<const char*, 12> trailingJunk{"%",  "!",  "#",  "&", "$",   "e",
                                                   "E+", "..", " 5", "x", "1/2", "-"};

// Pieces of non-ASCII text, in UTF-8: lookalike digits, blanks and signs, letters of other
// scripts, combining and format characters, characters beyond the 16-bit plane. All of them
// are characters a line edit accepts from a key press.
constexpr std::array<const char*, 30> unicodePieces{
    "\u00a0",
    "\u2009",
    "\u202f",
    "\u3000",  // no-break, thin, ideographic blanks
    "\uff11",
    "\uff15",
    "\uff0e",  // fullwidth 1, 5 and full stop
    "\u0663",
    "\u06f5",
    "\u0966",  // Arabic-Indic, Persian, Devanagari
    "\u00b2",
    "\u00bd",
    "\u00b5",
    "\u00e9",  // superscript 2, one half, micro, e acute
    "\u2212",
    "\u2013",
    "\u00b7",  // minus sign, en dash, middle dot
    "\u200d",
    "\u200f",
    "\ufeff",
    "\u0301",  // joiner, RTL mark, BOM, combining acute
    "\u03a9",
    "\u4e2d",
    "\uac00",  // Greek, Han, Hangul
    "\U0001f600",
    "\U0001d7cf",
    "\ue000",                // emoji, mathematical 1, private use
    "\U0001f1e9\U0001f1ea",  // a flag: two regional indicators
    "1",
    ".",
};
// ASCII pieces mixed into Unicode texts so that some of them start like numbers.
constexpr std::array<const char*, 6> asciiPieces{"0", "7", "42", ".", "e", "-"};

// What a very long text is made of: the number it ends with matters only for some.
enum class LongPattern { ManyDigits, TinyFraction, BlanksThenNumber, RepeatedUnicode, Noise };
constexpr std::array<Weighted<LongPattern>, 5> longPatterns{{
    {LongPattern::ManyDigits, 3},
    {LongPattern::TinyFraction, 2},
    {LongPattern::BlanksThenNumber, 3},
    {LongPattern::RepeatedUnicode, 2},
    {LongPattern::Noise, 2},
}};
constexpr int shortestLongText = 256;

// Blank, tab and line feed are ignored anywhere in a number; a carriage return is not.
constexpr std::array<char16_t, 5> whitespaceCharacters{u' ', u' ', u'\t', u'\n', u'\r'};

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

const char* kindName(TextKind kind) {
    switch (kind) {
        case TextKind::PlausibleNumber:
            return "plausible";
        case TextKind::NumberLike:
            return "number-like";
        case TextKind::AsciiNoise:
            return "ascii";
        case TextKind::Unicode:
            return "unicode";
        case TextKind::Empty:
            return "empty";
        case TextKind::CopiedCell:
            return "copied-cell";
        case TextKind::VeryLong:
            return "very-long";
    }
    return "?";
}

TextKind FieldTextGenerator::nextKind(TextBox box) {
    return random_.pickWeighted(isRequired(box) ? requiredBoxKinds : optionalBoxKinds);
}

QString FieldTextGenerator::make(TextKind kind, TextBox box) {
    QString text;
    switch (kind) {
        case TextKind::PlausibleNumber:
            text = plausibleNumber(box);
            break;
        case TextKind::NumberLike:
            text = numberLike();
            break;
        case TextKind::AsciiNoise:
            text = asciiNoise(random_.between(1, 24));
            break;
        case TextKind::Unicode:
            text = unicodeText(random_.between(1, 10));
            break;
        case TextKind::Empty:
            break;
        case TextKind::CopiedCell:
            text = whitespace(random_.between(0, 2)) + plausibleNumber(box) +
                   whitespace(random_.between(1, 3));
            break;
        case TextKind::VeryLong:
            text = veryLong();
            break;
    }
    if (text.size() > maxLength_) text.truncate(maxLength_);
    if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
    return text;
}

QString FieldTextGenerator::plausibleNumber(TextBox box) {
    DecadeRange range = plausibleDecades.front();
    for (const DecadeRange& r : plausibleDecades) {
        if (r.box == box) range = r;
    }
    const double value = std::pow(10.0, random_.uniform(range.low, range.high));
    QString text;
    switch (random_.below(4)) {
        case 0: {
            // Enough decimals to keep a small value from reading as 0 (zeros come from the
            // other kinds).
            const int needed = std::max(0, 1 - static_cast<int>(std::floor(std::log10(value))));
            text = QString::number(value, 'f', std::max(needed, random_.between(0, 4)));
            break;
        }
        case 1:
            text = QString::number(value, 'g', random_.between(1, 17));
            break;
        case 2:
            text = QString::number(value, 'e', random_.between(0, 6));
            break;
        default:  // as written in a lab notebook: few digits
            text = QString::number(value, 'g', 3);
            break;
    }
    // Blanks are ignored anywhere and a leading plus is a sign: all read as the same value.
    if (random_.percent(10))
        text.insert(static_cast<qsizetype>(random_.below(text.size() + 1)), u' ');
    if (random_.percent(15)) text.prepend(blanks(random_.between(1, 3)));
    if (random_.percent(10)) text.append(blanks(random_.between(1, 3)));
    if (random_.percent(8)) text.prepend(u'+');
    return text;
}

QString FieldTextGenerator::numberLike() {
    QString text = blanks(random_.percent(20) ? random_.between(1, 3) : 0);
    if (random_.percent(30)) text += utf8(random_.pick(signs));
    if (random_.percent(20)) {
        const QString prefix = utf8(random_.pick(radixPrefixes));
        text += prefix;
        const bool hex = prefix.back().toLower() == u'h';
        const int count = random_.between(0, 10);
        for (int i = 0; i < count; ++i) {
            text += hex ? QLatin1Char(hexDigits[random_.below(22)])
                        : QChar(u'0' + random_.between(0, 7));
        }
        if (random_.percent(20)) text += u'&';
    } else {
        text += digits(random_.between(0, 20));
        if (random_.percent(50)) text += u'.' + digits(random_.between(0, 8));
        if (random_.percent(35)) {
            text += utf8(random_.pick(exponentLetters));
            if (random_.percent(40)) text += utf8(random_.pick(signs)).left(1);
            text += random_.percent(8) ? utf8(random_.pick(extremeExponents))
                                       : digits(random_.between(0, 3));
        }
    }
    const int commas = random_.percent(15) ? random_.between(1, 2) : 0;
    for (int i = 0; i < commas; ++i) {
        text.insert(static_cast<qsizetype>(random_.below(text.size() + 1)), u',');
    }
    if (random_.percent(15)) text += utf8(random_.pick(trailingJunk));
    return text;
}

QString FieldTextGenerator::asciiNoise(int length) {
    QString text;
    for (int i = 0; i < length; ++i) text += QChar(random_.between(0x20, 0x7e));
    return text;
}

QString FieldTextGenerator::unicodeText(int pieces) {
    QString text;
    for (int i = 0; i < pieces; ++i) {
        text += utf8(random_.percent(70) ? random_.pick(unicodePieces) : random_.pick(asciiPieces));
    }
    return text;
}

QString FieldTextGenerator::veryLong() {
    // Lengths spread evenly over the decades, so the longest ones are rare.
    const int length = static_cast<int>(
        std::exp(random_.uniform(std::log(shortestLongText), std::log(maxLength_ + 1.0))));
    QString text;
    text.reserve(length + 16);
    switch (random_.pickWeighted(longPatterns)) {
        case LongPattern::ManyDigits:  // far beyond the double range from 309 digits on
            text = QChar(u'1' + random_.between(0, 8)) + digits(length - 1);
            break;
        case LongPattern::TinyFraction:  // underflows to 0
            text = QStringLiteral("0.") + QString(length - 3, u'0') + u'1';
            break;
        case LongPattern::BlanksThenNumber:
            text = whitespace(length - 8) + plausibleNumber(TextBox::Text966);
            break;
        case LongPattern::RepeatedUnicode:
            while (text.size() < length) text += unicodeText(1);
            break;
        case LongPattern::Noise:
            text = asciiNoise(length);
            break;
    }
    return text.left(length);
}

QString FieldTextGenerator::digits(int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += QChar(u'0' + random_.between(0, 9));
    return text;
}

QString FieldTextGenerator::blanks(int count) {
    return QString(count > 0 ? count : 0, u' ');
}

QString FieldTextGenerator::whitespace(int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += random_.pick(whitespaceCharacters);
    return text;
}

}  // namespace bindora::testing
