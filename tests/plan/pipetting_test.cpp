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

// To 0.1, exact halves up.
Fraction toTenths(Fraction f) {
    return {(f.num * 20 / f.den + 1) / 2, 10};
}

std::string tenths(Fraction f) {
    const std::int64_t scaled = toTenths(f).num * 10 / toTenths(f).den;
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
        // The tube holds what is pipetted into it, as shown.
        r.finalVolume.push_back(tenths(toTenths(take) + toTenths(total - take)));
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
    const Pipetting p = pipettingFor("187", 2, settings("10", "µM", "130", "1", "30"));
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
    Fraction volume;
    std::int64_t replicates;
    Fraction dead;
    int repeat;          // 0: none
    int injections = 1;  // more of the repeated one
};

TEST(Pipetting, VolumesAgreeWithAnExactReference) {
    auto with = [](PipettingSettings s, bool blank, int repeat, const char* injections = "1") {
        s.blank = blank;
        if (repeat) s.repeat = static_cast<std::size_t>(repeat);
        s.repeatInjections = injections;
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
        // Exact halves of the decimal volumes, which the doubles' sums and differences missed:
        // tube 5's 9.15 µL, tube 6's 0.65 and 1.95 µL.
        {"a final volume on a half", 706, 2, "2", settings("5", "µM", "1.1", "1", "5"), 5000,
         Fraction(11, 10), 1, 5, 0},
        {"a transfer on a half", 1116, 4, "4", settings("2000", "nM", "2.3", "1", "0.3"), 2000,
         Fraction(23, 10), 1, Fraction(3, 10), 0},
        // The repeated concentration adds its own injections, not another set of replicates.
        {"three replicates, the second injected twice more", 187, 2, "2",
         with(settings("10", "µM", "130", "3", "30"), true, 2, "2"), 10000, 130, 3, 30, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Pipetting p =
            pipettingFor(std::to_string(c.highest), Dilution(c.factorText), c.settings);
        ASSERT_EQ(p.refusal, "");
        std::vector<Fraction> needs(6, c.volume * Fraction(c.replicates));
        if (c.repeat) {
            needs[static_cast<std::size_t>(c.repeat - 1)] =
                c.volume * Fraction(c.replicates + c.injections);
        }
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
                      tenths(c.volume * Fraction(c.replicates) + c.dead));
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
        // A text that goes on after its number is refused, not read as its number.
        {settings("10x", "µM", "130"),
         "No pipetting table: The stock concentration (\"10x\") goes on after its number: type "
         "the number alone."},
        {settings("10", "µM", "130 µL"),
         "No pipetting table: The volume per concentration (\"130 µL\") goes on after its "
         "number: type the number alone."},
        {settings("10", "µM", "130", "2x"),
         "No pipetting table: The replicates (\"2x\") goes on after its number: type the number "
         "alone."},
        {settings("10", "µM", "130", "1", "2.5.1"),
         "No pipetting table: The dead volume (\"2.5.1\") goes on after its number: type the "
         "number alone."},
        {settings("10", "µM", "130.0000000000000000000000000001"),
         "No pipetting table: The volume per concentration (\"130.0000000000000000000000000001\") "
         "has more than 30 significant figures."},
        // Compared as decimals: 0.186999999999999999 µM lies below 187 nM, though its nearest
        // double does not.
        {settings("0.186999999999999999", "µM", "130"),
         "No pipetting table: The stock concentration (0.186999999999999999 µM) is below the "
         "highest concentration (187 nM)."},
    };
    for (const auto& [s, refusal] : cases) {
        const Pipetting p = pipettingFor("187", 2, s);
        EXPECT_EQ(p.refusal, refusal);
        EXPECT_EQ("No pipetting table: " + p.fault, refusal);
        EXPECT_NE(p.field, PipettingField::None) << refusal;
        EXPECT_TRUE(p.tubes.empty());
    }
    EXPECT_EQ(pipettingFor("0", 2, settings("10", "µM", "130")).refusal,
              "No pipetting table: the suggested highest concentration is not above 0.");
    const std::pair<const char*, const char*> capacities[] = {
        {"1.5 mL", "(\"1.5 mL\") goes on after its number: type the number alone."},
        {"0", "(\"0\") is not a positive number."},
        {"", "(\"\") is not a positive number."},
    };
    for (const auto& [capacity, why] : capacities) {
        PipettingSettings s = settings("10", "µM", "130");
        s.capacity = capacity;
        const Pipetting p = pipettingFor("187", 2, s);
        EXPECT_EQ(p.refusal, std::string("No pipetting table: The tube capacity ") + why);
        EXPECT_EQ(p.field, PipettingField::Capacity);
    }
    // The field a refusal is about: the first of the page's order that is at fault.
    const std::pair<PipettingSettings, PipettingField> fields[] = {
        {settings("0.1", "µM", "130"), PipettingField::Stock},  // below the highest
        {settings("", "µM", ""), PipettingField::Stock},
        {settings("10", "kM", "x"), PipettingField::StockUnit},
        {settings("10", "µM", "130 µL", "2x"), PipettingField::Volume},
        {settings("10", "µM", "130", "2x", "-1"), PipettingField::Replicates},
        {settings("10", "µM", "130", "2", "5.5.1"), PipettingField::DeadVolume},
        {settings("10", "mM", "0.5"), PipettingField::None},  // a volume shown as 0.0
    };
    for (const auto& [s, field] : fields) {
        EXPECT_EQ(pipettingFor("187", 2, s).field, field) << s.stock << " " << s.volume;
    }
    // The stock exactly at the highest concentration is enough.
    EXPECT_EQ(pipettingFor("187", 2, settings("0.187", "µM", "130")).refusal, "");
    PipettingSettings repeated = settings("10", "µM", "130");
    repeated.repeat = 3;
    repeated.repeatInjections = "0";
    EXPECT_EQ(pipettingFor("187", 2, repeated).refusal,
              "No pipetting table: The injections of the repeated concentration (\"0\") is not a "
              "positive number.");
}

// A warned transfer is shown with as many decimals as it takes to be below 1 µL and above 0.
TEST(Pipetting, AWarnedTransferShowsEnoughDigitsToBeTrue) {
    struct Case {
        const char* stock;
        const char* unit;
        const char* volume;
        const char* warned;  // the start of the only warning
    };
    const Case cases[] = {
        // Tube 6 takes half its volume: 0.96875 µL to 0.1 would be "1.0 µL: less than 1 µL".
        {"187", "nM", "1.9375", "tube 6 takes 0.97 µL"},
        {"187", "nM", "1.999", "tube 6 takes 0.9995 µL"},
        // 393.75 µL × 187 nM / 1 mM = 0.0736 µL: shown as 0.1, the table stands, warned.
        {"1", "mM", "200", "tube 1 takes 0.1 µL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warned);
        const Pipetting p = pipettingFor("187", 2, settings(c.stock, c.unit, c.volume));
        ASSERT_EQ(p.refusal, "");
        ASSERT_EQ(p.warnings.size(), 1u);
        EXPECT_EQ(p.warnings[0].substr(0, p.warnings[0].find(" from")), c.warned);
    }
}

// A volume to pipette above 0 that would show as 0.0 µL refuses the table, saying what would be
// taken, with figures enough to be true, and what to change.
TEST(Pipetting, AVolumeShownAsZeroIsRefused) {
    struct Case {
        PipettingSettings settings;
        const char* refusal;
    };
    const std::string dilute =
        ", which shows as 0.0 µL and cannot be pipetted: a more dilute stock (an intermediate "
        "dilution of it) or a larger volume per concentration makes it measurable.";
    const std::string larger =
        ", which shows as 0.0 µL and cannot be pipetted: a larger volume per concentration makes "
        "it measurable.";
    const std::string further =
        ", which shows as 0.0 µL and cannot be pipetted: a stock further above the highest "
        "concentration, or a larger volume per concentration makes it measurable.";
    const Case cases[] = {
        // 0.5 µL per injection: tube 1 holds 0.984375 µL, 0.0184 µL of it stock.
        {settings("10", "µM", "0.5"), "tube 1 would take 0.018 µL from stock"},
        // 255.9375 µL × 187 nM / 1 mM = 0.04786 µL: to two figures 0.048, below 0.05.
        {settings("1", "mM", "130"), "tube 1 would take 0.048 µL from stock"},
        {settings("10", "mM", "10"), "tube 1 would take 0.00037 µL from stock"},
        {settings("10000", "mM", "10"), "tube 1 would take 3.7e-7 µL from stock"},
        // The stock at the highest concentration: tube 1 needs no buffer, tube 2 takes
        // 0.0484375 µL of it.
        {settings("187", "nM", "0.05"), "tube 2 would take 0.048 µL from tube 1"},
        // 0.0499993 µL: to two figures "0.050", which would not read as below 0.05.
        {settings("1", "mM", "135.81"), "tube 1 would take 0.049999 µL from stock"},
        // A stock just above the highest: tube 1's 315 µL need 0.0337 µL of buffer.
        {settings("187.02", "nM", "130", "1", "30"), "tube 1 would take 0.034 µL of buffer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const Pipetting p = pipettingFor("187", 2, c.settings);
        const std::string start = std::string("No pipetting table: ") + c.refusal;
        ASSERT_EQ(p.refusal.substr(0, start.size()), start);
        const std::string rest = p.refusal.substr(start.size());
        EXPECT_TRUE(rest == dilute || rest == larger || rest == further) << rest;
        EXPECT_EQ(rest == larger, c.settings.stock == "187");
        EXPECT_EQ(rest == further, c.settings.stock == "187.02");
        EXPECT_TRUE(p.tubes.empty());
        EXPECT_TRUE(p.lines.empty());
        EXPECT_TRUE(p.warnings.empty());
    }
}

// Each part is rounded to 0.1 µL and the tube holds their sum: 0.55 + 4.95 µL is shown as
// 0.6 + 5.0 = 5.6 µL, not 5.5; the total buffer is the sum of the buffers shown.
TEST(Pipetting, EveryRowAddsUpAsShown) {
    PipettingSettings s = settings("1000", "nM", "5.5");
    s.blank = false;
    const Pipetting p = pipettingFor("1000", Dilution("10"), s);
    ASSERT_EQ(p.refusal, "");
    const std::vector<std::string> lines = {
        "tube 1: 1000 nM, 6.1 µL of stock + 0.0 µL buffer = 6.1 µL",
        "tube 2: 100 nM, 0.6 µL of tube 1 + 5.5 µL buffer = 6.1 µL",
        "tube 3: 10.0 nM, 0.6 µL of tube 2 + 5.5 µL buffer = 6.1 µL",
        "tube 4: 1.00 nM, 0.6 µL of tube 3 + 5.5 µL buffer = 6.1 µL",
        // 6.05 µL of which 0.605 is taken: 5.445 µL of buffer shows as 5.4.
        "tube 5: 0.100 nM, 0.6 µL of tube 4 + 5.4 µL buffer = 6.0 µL",
        "tube 6: 0.0100 nM, 0.6 µL of tube 5 + 5.0 µL buffer = 5.6 µL",
        "total: 6.1 µL of stock (1000 nM), 26.9 µL buffer",
    };
    EXPECT_EQ(std::vector<std::string>(p.lines.begin(), p.lines.begin() + 7), lines);
}

// A tube (the blank too) holding more than the capacity is warned, once for all of them; a
// tube exactly at it is not.
TEST(Pipetting, TubesAboveTheCapacityAreWarned) {
    struct Case {
        const char* replicates;
        const char* capacity;
        const char* warning;  // empty: none
    };
    const Case cases[] = {
        // The worked example with 10 replicates: 2618.4375 µL in tube 1, pipetted as 49.0 µL of
        // stock and 2569.5 µL of buffer; tube 2 as 1288.4 + 1288.4 µL.
        {"10", "1500",
         "tube 1 (2618.5 µL), tube 2 (2576.8 µL), tube 3 (2493.8 µL), tube 4 (2327.6 µL) and "
         "tube 5 (1995.0 µL) hold more than the tube capacity of 1500 µL: use larger tubes or "
         "split the volume"},
        {"10", "2500",
         "tube 1 (2618.5 µL) and tube 2 (2576.8 µL) hold more than the tube "
         "capacity of 2500 µL: use larger tubes or split the volume"},
        {"10", "2576.8",
         "tube 1 (2618.5 µL) holds more than the tube capacity of 2576.8 µL: "
         "use larger tubes or split the volume"},
        {"10", "5000", ""},
        {"1", "1500", ""},
        // Tube 6 and the blank hold 160 µL.
        {"1", "150",
         "tube 1 (315.0 µL), tube 2 (310.0 µL), tube 3 (300.0 µL), tube 4 (280.0 µL), tube 5 "
         "(240.0 µL), tube 6 (160.0 µL) and blank (160.0 µL) hold more than the tube capacity "
         "of 150 µL: use larger tubes or split the volume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.replicates) + " replicates, capacity " + c.capacity);
        PipettingSettings s = settings("10", "µM", "130", c.replicates, "30");
        s.capacity = c.capacity;
        const Pipetting p = pipettingFor("187", 2, s);
        ASSERT_EQ(p.refusal, "");
        const std::vector<std::string> expected =
            *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
        EXPECT_EQ(p.warnings, expected);
        if (*c.warning) {
            EXPECT_EQ(p.lines.back(), "warning: " + std::string(c.warning));
        }
    }
    PipettingSettings unset = settings("10", "µM", "130", "10", "30");
    EXPECT_EQ(unset.capacity, "1500");  // a 1.5 mL tube unless the scientist sets another
}

}  // namespace
}  // namespace bindora::plan
