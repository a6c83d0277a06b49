// SPDX-License-Identifier: MIT
#pragma once

// The published curve rows of the four thumbnails, and how to read a curve back from pixels:
// shared by the picture tests and by any test of a window that shows the thumbnails.

#include <QImage>
#include <array>
#include <optional>

namespace bindora::test {

inline constexpr QRgb curvePaper = 0xFFFFFFFF;
inline constexpr QRgb curveInk = 0xFF0000FF;

struct PixelRun {
    int top;
    int bottom;
};

// The published rows of each curve at selected columns, top and bottom of a vertical run.
struct ListedColumns {
    int firstX;
    int lastX;
    std::array<PixelRun, 4> rows;  // slow, mild, fast, wink
};

// clang-format off
inline constexpr std::array<ListedColumns, 22> listedColumns{{
    { 0,  4, {{{36, 36}, {36, 36}, {36, 36}, {36, 36}}}},
    { 5,  5, {{{34, 36}, {34, 36}, {34, 36}, {32, 36}}}},
    { 6,  6, {{{28, 33}, {28, 33}, {28, 33}, {24, 31}}}},
    { 7,  7, {{{25, 28}, {25, 28}, {24, 27}, {19, 23}}}},
    { 8,  8, {{{21, 24}, {21, 24}, {20, 24}, {16, 19}}}},
    { 9,  9, {{{18, 21}, {18, 21}, {18, 20}, {13, 15}}}},
    {10, 10, {{{17, 18}, {17, 18}, {16, 17}, {12, 13}}}},
    {12, 12, {{{13, 15}, {14, 15}, {13, 14}, {10, 11}}}},
    {14, 14, {{{11, 12}, {12, 12}, {11, 12}, {10, 10}}}},
    {16, 16, {{{10, 11}, {10, 11}, {10, 11}, { 9,  9}}}},
    {19, 19, {{{ 9,  9}, { 9,  9}, { 9, 10}, { 9,  9}}}},
    {22, 22, {{{ 9,  9}, { 9,  9}, { 9,  9}, { 9, 10}}}},
    {24, 24, {{{ 9,  9}, { 9,  9}, { 9,  9}, {13, 15}}}},
    {26, 26, {{{ 9,  9}, { 9,  9}, {10, 10}, {17, 18}}}},
    {28, 28, {{{ 9,  9}, { 9,  9}, {10, 10}, {20, 21}}}},
    {33, 33, {{{ 9,  9}, {10, 10}, {11, 11}, {25, 26}}}},
    {39, 39, {{{ 9,  9}, {10, 10}, {12, 12}, {30, 30}}}},
    {47, 47, {{{ 9,  9}, {11, 11}, {13, 13}, {33, 33}}}},
    {51, 51, {{{ 9,  9}, {11, 11}, {14, 14}, {34, 34}}}},
    {58, 58, {{{ 9,  9}, {11, 11}, {15, 15}, {35, 35}}}},
    {61, 61, {{{ 9,  9}, {12, 12}, {15, 15}, {35, 35}}}},
    {67, 67, {{{ 9,  9}, {12, 12}, {16, 16}, {35, 35}}}},
}};
// clang-format on

// The one run of blue pixels in a column; nullopt when the column holds none, or more than
// one, or a pixel that is neither white nor blue.
inline std::optional<PixelRun> blueRun(const QImage& image, int x) {
    std::optional<PixelRun> run;
    bool ended = false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(x, y);
        if (pixel == curveInk) {
            if (ended) return std::nullopt;
            if (!run) run = PixelRun{y, y};
            run->bottom = y;
        } else if (pixel == curvePaper) {
            ended = ended || run.has_value();
        } else {
            return std::nullopt;
        }
    }
    return run;
}

}  // namespace bindora::test
