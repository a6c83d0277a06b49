// SPDX-License-Identifier: MIT
#include "ui/window_fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

namespace bindora::testing {
namespace {

TEST(WindowFonts, EveryCarriedFaceRegisters) {
    EXPECT_EQ(embeddedFaceCount(), 4);
    EXPECT_EQ(registerEmbeddedFaces(), embeddedFaceCount());
    EXPECT_EQ(registerEmbeddedFaces(), embeddedFaceCount());  // once only
}

struct FaceCase {
    const char* what;
    FontStyle style;
};

// clang-format off
const FaceCase faceCases[] = {
    {"regular",     fonts::inputBox},
    {"bold",        fonts::frameCaption},
    {"italic",      fonts::caption},
    {"bold italic", fonts::boldCaption},
    {"underlined",  fonts::underlinedCaption},
};
// clang-format on

// Without Verdana every style of the window lands on a carried condensed face of its own
// weight and a true italic, whatever else the desktop has installed.
TEST(WindowFonts, WithoutVerdanaEachStyleDrawsWithItsCondensedFace) {
    if (QFontDatabase::families().contains(QStringLiteral("Verdana"))) {
        GTEST_SKIP() << "Verdana is installed and is used as it is";
    }
    for (const FaceCase& c : faceCases) {
        const QFont font = windowFont(c.style);
        const QFontInfo info(font);
        EXPECT_TRUE(info.family().startsWith(QStringLiteral("DejaVu Sans")))
            << c.what << ": " << info.family().toStdString();
        EXPECT_EQ(info.bold(), c.style.weight == fonts::bold) << c.what;
        EXPECT_EQ(info.italic(), c.style.italic) << c.what;
        const QRawFont raw = QRawFont::fromFont(font);
        EXPECT_TRUE(raw.styleName().contains(QStringLiteral("Condensed")))
            << c.what << ": " << raw.styleName().toStdString();
        // A true italic face, not an upright one slanted by the toolkit.
        EXPECT_EQ(raw.style() == QFont::StyleNormal, !c.style.italic) << c.what;
    }
}

}  // namespace
}  // namespace bindora::testing
