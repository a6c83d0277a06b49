// SPDX-License-Identifier: MIT
#include "text_entry.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWindow>

namespace bindora::testing {

namespace {

// Qt Test types ASCII only: it has no key for any other character.
bool isAscii(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() > 0x7e) return false;
    }
    return true;
}

// No key types a tab or a line end into a line edit, but a paste does.
bool hasControlCharacter(const QString& text) {
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control) return true;
    }
    return false;
}

// Qt names a character key by its upper-case code point, whatever the layout.
Qt::Key keyOf(char32_t codePoint) {
    return static_cast<Qt::Key>(QChar::toUpper(codePoint));
}

void typeCodePoints(QWindow& window, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, units);
        const char32_t codePoint = character.toUcs4().front();
        QTest::sendKeyEvent(QTest::Click, &window, keyOf(codePoint), character, Qt::NoModifier);
        i += units;
    }
}

void paste(QWindow& window, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

const char* routeName(EntryRoute route) {
    switch (route) {
        case EntryRoute::KeyClicks:
            return "keys";
        case EntryRoute::UnicodeKeys:
            return "unicode keys";
        case EntryRoute::Paste:
            return "paste";
    }
    return "?";
}

EntryRoute routeFor(const QString& text, bool preferPaste) {
    if (preferPaste || text.size() > longestTypedText || hasControlCharacter(text)) {
        return EntryRoute::Paste;
    }
    return isAscii(text) ? EntryRoute::KeyClicks : EntryRoute::UnicodeKeys;
}

void replaceSelection(QWindow& window, const QString& text, EntryRoute route) {
    if (text.isEmpty() && route != EntryRoute::Paste) {
        QTest::keyClick(&window, Qt::Key_Delete);
        return;
    }
    switch (route) {
        case EntryRoute::KeyClicks:
            QTest::keyClicks(QApplication::focusWidget(), text);
            break;
        case EntryRoute::UnicodeKeys:
            typeCodePoints(window, text);
            break;
        case EntryRoute::Paste:
            paste(window, text);
            break;
    }
}

}  // namespace bindora::testing
