// SPDX-License-Identifier: MIT
#include "plan/pipetting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace bindora::plan {
namespace {

// Exact fractions for the reference volumes: the expectations are worked out here in another
// way (each tube's final volume as the sum of what it and every tube after it need, each
// divided down by the factor), not by the model's own loop.
struct Fraction {
    std::int64_t num;
    std::int64_t den = 1;
    Fraction(std::int64_t n = 0, std::int64_t d = 1) : num(n), den(d) {
        const std::int64_t g = std::gcd(num, den);
        if (g > 1) {
            num /= g;
            den /= g;
        }
    }
    Fraction operator+(Fraction o) const { return {num * o.den + o.num * den, den * o.den}; }
    Fraction operator-(Fraction o) const { return {num * o.den - o.num * den, den * o.den}; }
    Fraction operator*(Fraction o) const { return {num * o.num, den * o.den}; }
    Fraction operator/(Fraction o) const { return {num * o.den, den * o.num}; }
};

// To 0.1, exact halves up (none of the cases below meets one).
std::string tenths(Fraction f) {
    const std::int64_t scaled = (f.num * 20 / f.den + 1) / 2;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld.%lld", static_cast<long long>(scaled / 10),
                  static_cast<long long>(scaled % 10));
    return buffer;
}

struct Reference {
    std::vector<std::string> take, buffer, finalVolume;
};

// need: µL a tube needs for itself (replicates × volume, more for the repeated one), dead: µL
// it keeps; highest over stock as a fraction.
Reference reference(std::vector<Fraction> needs, Fraction dead, Fraction factor,
                    Fraction highestOverStock) {
    Reference r;
    const std::size_t n = needs.size();
    for (std::size_t i = 0; i < n; ++i) {
        Fraction total;
        Fraction divisor(1);
        for (std::size_t j = i; j < n; ++j) {
            total = total + (needs[j] + dead) / divisor;
            divisor = divisor * factor;
        }
        const Fraction take = i == 0 ? total * highestOverStock : total / factor;
        r.take.push_back(tenths(take));
        r.buffer.push_back(tenths(total - take));
        r.finalVolume.push_back(tenths(total));
    }
    return r;
}

PipettingSettings settings(const char* stock, const char* unit, const char* volume,
                           const char* replicates = "1", const char* dead = "0") {
    PipettingSettings s;
    s.stock = stock;
    s.stockUnit = unit;
    s.volume = volume;
    s.replicates = replicates;
    s.deadVolume = dead;
    return s;
}

TEST(Pipetting, TheWorkedExample) {
    const Pipetting p = pipettingFor(187, 2, settings("10", "µM", "130", "1", "30"));
    ASSERT_EQ(p.refusal, "");
    const std::vector<std::string> lines = {
        "tube 1: 187 nM, 5.9 µL of stock + 309.1 µL buffer = 315.0 µL",
        "tube 2: 93.5 nM, 155.0 µL of tube 1 + 155.0 µL buffer = 310.0 µL",
        "tube 3: 46.8 nM, 150.0 µL of tube 2 + 150.0 µL buffer = 300.0 µL",
        "tube 4: 23.4 nM, 140.0 µL of tube 3 + 140.0 µL buffer = 280.0 µL",
        "tube 5: 11.7 nM, 120.0 µL of tube 4 + 120.0 µL buffer = 240.0 µL",
        "tube 6: 5.84 nM, 80.0 µL of tube 5 + 80.0 µL buffer = 160.0 µL",
        "blank: 160.0 µL buffer = 160.0 µL",
        "total: 5.9 µL of stock (10 µM), 1114.1 µL buffer",
    };
    EXPECT_EQ(p.lines, lines);
    EXPECT_EQ(p.total, lines.back());
    EXPECT_TRUE(p.warnings.empty());
}

struct Case {
    const char* label;
    std::int64_t highest;
    Fraction factor;
    const char* factorText;
    PipettingSettings settings;
    std::int64_t stockNanomolar;
    std::int64_t volume, replicates, dead;
    int repeat;  // 0: none
};

TEST(Pipetting, VolumesAgreeWithAnExactReference) {
    auto with = [](PipettingSettings s, bool blank, int repeat) {
        s.blank = blank;
        if (repeat) s.repeat = static_cast<std::size_t>(repeat);
        return s;
    };
    const Case cases[] = {
        {"worked example", 187, 2, "2", settings("10", "µM", "130", "1", "30"), 10000, 130, 1, 30,
         0},
        {"three replicates", 187, 2, "2", settings("10", "µM", "130", "3", "30"), 10000, 130, 3, 30,
         0},
        {"the fourth repeated", 366, 3, "3", with(settings("5", "uM", "100", "1", "20"), true, 4),
         5000, 100, 1, 20, 4},
        {"no dead volume, no blank", 50, Fraction(3, 2), "1.5",
         with(settings("1000", "nM", "60"), false, 0), 1000, 60, 1, 0, 0},
        {"stock in picomolar", 40, Fraction(5, 2), "2.5", settings("200000", "pM", "80", "2", "10"),
         200, 80, 2, 10, 0},
        {"stock in millimolar", 800, 2, "2", settings("0.5", "mM", "150", "1", "25"), 500000, 150,
         1, 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const double factor = static_cast<double>(c.factor.num) / static_cast<double>(c.factor.den);
        const Pipetting p = pipettingFor(static_cast<double>(c.highest), factor, c.settings);
        ASSERT_EQ(p.refusal, "");
        std::vector<Fraction> needs(6, Fraction(c.volume * c.replicates));
        if (c.repeat)
            needs[static_cast<std::size_t>(c.repeat - 1)] = Fraction(2 * c.volume * c.replicates);
        const Reference r =
            reference(needs, Fraction(c.dead), c.factor, Fraction(c.highest, c.stockNanomolar));
        ASSERT_EQ(p.tubes.size(), c.settings.blank ? 7u : 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(microlitres(p.tubes[i].take), r.take[i]) << "tube " << i + 1;
            EXPECT_EQ(microlitres(p.tubes[i].buffer), r.buffer[i]) << "tube " << i + 1;
            EXPECT_EQ(microlitres(p.tubes[i].finalVolume), r.finalVolume[i]) << "tube " << i + 1;
        }
        if (c.settings.blank) {
            EXPECT_EQ(microlitres(p.tubes[6].buffer),
                      tenths(Fraction(c.volume * c.replicates + c.dead)));
        }
    }
}

TEST(Pipetting, RefusalsNameTheField) {
    const std::pair<PipettingSettings, const char*> cases[] = {
        {settings("0.1", "µM", "130"),
         "No pipetting table: The stock concentration (0.1 µM) is below the highest concentration "
         "(187 nM)."},
        {settings("", "µM", "130"),
         "No pipetting table: The stock concentration (\"\") is not a positive number."},
        {settings("1,5", "µM", "130"),
         "No pipetting table: The stock concentration (\"1,5\") is not a positive number: a point "
         "is "
         "the decimal mark (1.5)."},
        {settings("10", "kM", "130"),
         "No pipetting table: The stock's unit (\"kM\") is not pM, nM, µM or mM."},
        {settings("10", "µM", "abc"),
         "No pipetting table: The volume per concentration (\"abc\") is not a positive number."},
        {settings("10", "µM", "0"),
         "No pipetting table: The volume per concentration (\"0\") is not a positive number."},
        {settings("10", "µM", "130", "1.5"),
         "No pipetting table: The replicates (\"1.5\") is not a whole number of at most 1000."},
        {settings("10", "µM", "130", "1", "-5"),
         "No pipetting table: The dead volume (\"-5\") is not a positive number."},
    };
    for (const auto& [s, refusal] : cases) {
        const Pipetting p = pipettingFor(187, 2, s);
        EXPECT_EQ(p.refusal, refusal);
        EXPECT_TRUE(p.tubes.empty());
    }
    EXPECT_NE(pipettingFor(0, 2, settings("10", "µM", "130")).refusal, "");
}

TEST(Pipetting, TransferBelowOneMicrolitreIsWarned) {
    const Pipetting p = pipettingFor(187, 2, settings("1", "mM", "130", "1", "30"));
    ASSERT_EQ(p.refusal, "");
    ASSERT_EQ(p.warnings.size(), 1u);
    EXPECT_EQ(p.warnings[0],
              "tube 1 takes 0.1 µL from stock: less than 1 µL cannot be pipetted accurately; an "
              "intermediate dilution of the stock helps");
    EXPECT_EQ(p.lines.back(), "warning: " + p.warnings[0]);
}

}  // namespace
}  // namespace bindora::plan
