// SPDX-License-Identifier: MIT
#include "web/module/kept_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "web/module/held_tables.h"

namespace bindora::web {
namespace {

// A planned table of `rows` records of about 10 bytes each, in pieces of `perPiece` records.
std::vector<std::string> pieces(int rows, int perPiece) {
    std::vector<std::string> out{"a,b,c\n"};
    for (int r = 0; r < rows; r += perPiece) {
        std::string piece;
        for (int k = r; k < r + perPiece && k < rows; ++k)
            piece += "1,2," + std::to_string(k) + "\n";
        out.push_back(piece);
    }
    return out;
}

std::string kept(std::size_t bytes, std::size_t records, const std::vector<std::string>& all) {
    KeptOutput output(bytes, records, ',');
    for (const std::string& piece : all) output.add(piece);
    return output.take();
}

TEST(KeptOutput, WholeUpToItsBytesThenAsFarAsItsRecords) {
    const std::vector<std::string> all = pieces(1000, 10);
    std::string whole;
    for (const std::string& piece : all) whole += piece;
    // Under the limit in bytes: all of it, for the copy as text.
    EXPECT_EQ(kept(whole.size(), 5, all), whole);
    // Past it: a prefix of whole pieces that holds the records asked for, and not the rest.
    const std::string prefix = kept(100, 50, all);
    EXPECT_LT(prefix.size(), whole.size());
    EXPECT_EQ(whole.compare(0, prefix.size(), prefix), 0);
    const auto lines = static_cast<std::size_t>(std::count(prefix.begin(), prefix.end(), '\n'));
    EXPECT_GE(lines, 50u);
    // Kept on past the bytes until the records are there, however few records fit in them.
    const std::string many = kept(10, 400, all);
    EXPECT_GE(static_cast<std::size_t>(std::count(many.begin(), many.end(), '\n')), 400u);
    // A table with fewer records than asked for is kept whole.
    EXPECT_EQ(kept(10, 5000, all), whole);
}

TEST(HeldTables, NumbersAreNeverZeroAndAReleasedOneFindsNothing) {
    HeldTables held;
    const int first = held.hold("a");
    const int second = held.hold("b");
    EXPECT_NE(first, 0);
    EXPECT_NE(second, first);
    ASSERT_NE(held.find(second), nullptr);
    EXPECT_EQ(*held.find(second), "b");
    held.release(first);
    EXPECT_EQ(held.find(first), nullptr);
    EXPECT_NE(held.hold("c"), first);
    held.release(0);  // never held: nothing happens
    EXPECT_EQ(held.size(), 2u);
}

}  // namespace
}  // namespace bindora::web
