// SPDX-License-Identifier: MIT
// Concentrations recorded in pM, µM or mM are read in nM by moving the decimal point in the
// cell's text: a row then reads exactly as the same row typed in nM.
#include "planner/concentration_units.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/arithmetic_fault.h"
#include "core/number_text.h"
#include "planner/planner.h"

namespace bindora::planner {
namespace {

std::string plan(std::string_view input, PlanOptions options = {}) {
    std::string out;
    planTable(input, options, [&](std::string_view piece) { out += piece; });
    return out;
}

// The result cells of every row, without the input cells, which differ between the tables, and
// without the reason, which quotes them.
std::vector<std::vector<std::string>> resultsOf(const std::string& table, char separator) {
    const TableCells cells = tableCells(table, separator, SIZE_MAX);
    EXPECT_EQ(cells.error, "");
    std::vector<std::vector<std::string>> results;
    for (const auto& row : cells.rows) {
        results.emplace_back(row.end() - static_cast<std::ptrdiff_t>(resultColumns.size()),
                             row.end() - 1);
    }
    return results;
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ConcentrationUnits, ACellReadsAsTheSameCellTypedInNanomolar) {
    struct Case {
        const char* cell;
        int places;
        const char* nanomolar;  // as a person would type it in nM
    };
    const std::vector<Case> cases{
        {"0.5", 3, "500"},
        {".5", 3, "500"},
        {"5", 3, "5000"},
        {"5.", 3, "5000"},
        {"1e-3", 3, "1"},
        {"1.5E2", 3, "150000"},
        {"2D-1", 3, "200"},
        {"-2", 3, "-2000"},
        {"+0.25", 3, "250"},
        {" 3 ", 3, "3000"},
        {"1 000", 3, "1000000"},
        {"0.12345", 3, "123.45"},
        // A double multiplied by 1000 would read 1004.9999999999999 here.
        {"1.005", 3, "1005"},
        {"0.1", 3, "100"},
        {"0.001", 6, "1000"},
        {"1500", -3, "1.5"},
        {"5", -3, "0.005"},
        {".5", -3, "0.0005"},
        {"1e5", -3, "100"},
        {"100", 0, "100"},
        // What follows the number is read as before: a second point, text, a bare exponent.
        {"1.2.3", 3, "1200"},
        {"5 uM", 3, "5000"},
        {"5e", 3, "5000"},
        {"5e+x", 3, "5000"},
        {"0,5", 3, "0"},
        {"&H10", 3, "16000"},
        {"&HFFFF", 3, "-1000"},
        {"&O10", -3, "0.008"},
        // No number at all stays what it is.
        {"n.d.", 3, "0"},
        {"", 3, "0"},
        {"-", 3, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " by " + std::to_string(c.places));
        std::string buffer;
        const std::string_view typed = movedDecimalPoint(c.cell, c.places, buffer);
        EXPECT_TRUE(sameBits(fieldNumber(typed), fieldNumber(c.nanomolar)))
            << typed << " reads " << fieldNumber(typed);
    }
    // The case that shows why no double is multiplied.
    ASSERT_FALSE(sameBits(fieldNumber("1.005") * 1000, fieldNumber("1005")));
    std::string buffer;
    EXPECT_EQ(movedDecimalPoint("n.d.", 3, buffer), "n.d.");
    EXPECT_EQ(movedDecimalPoint(" 7 ", 0, buffer), " 7 ");
    // Beyond the double range once moved: the window faults on it as on the nM text.
    EXPECT_THROW(fieldNumber(movedDecimalPoint("1e306", 3, buffer)), ArithmeticFault);
}

TEST(ConcentrationUnits, TheHeadersUnitsAndTheirPlaces) {
    const std::vector<std::pair<std::string_view, std::optional<int>>> cases{
        {"pM", -3},         {"nM", 0},          {"uM", 3},       {"\u00B5M", 3}, {"\u03BCM", 3},
        {"mM", 6},          {"UM", 3},          {" u M ", 3},    {"M", 9},       {"\u00B5g/mL", {}},
        {"\xB5M", {}},      {"nmol", {}},       {"", {}},        {"pmol/L", -3}, {"nmol/l", 0},
        {"\u00B5mol/L", 3}, {"\u03BCmol/L", 3}, {"umol / L", 3}, {"mmol/L", 6},  {"mol/L", 9},
        {"mol", {}},        {"g/L", {}},
    };
    for (const auto& [unit, places] : cases) {
        EXPECT_EQ(concentrationPlaces(unit), places) << unit;
    }
    EXPECT_EQ(concentrationUnitsText(),
              "pM (also pmol/L), nM (also nmol/L), \u00B5M (also \u03BCM, uM, \u00B5mol/L, "
              "\u03BCmol/L or umol/L), mM (also mmol/L) or M (also mol/L)");
}

TEST(ConcentrationUnits, ATableInMicromolarPlansAsTheSameTableTypedInNanomolar) {
    // Cells the window reads in many ways, and rows it flags, faults on or cannot plan.
    const std::vector<std::pair<std::string, std::string>> rows{
        {"0.1", "100"}, {".05", "50"},     {"1e-1", "100"},    {" 0.2 ", "200"},
        {"0.01", "10"}, {"1.005", "1005"}, {"0", "0"},         {"n.d.", "n.d."},
        {"", ""},       {"-0.1", "-100"},  {"1e306", "1e309"}, {"0.1 uM", "100 uM"},
    };
    struct Case {
        const char* name;
        std::string unit;
        int places;
        char separator;
    };
    const std::vector<Case> cases{
        {"uM, commas", "uM", 3, ','},
        {"micro sign, semicolons", "\u00B5M", 3, ';'},
        {"Greek mu, tabs", "\u03BCM", 3, '\t'},
        {"in brackets", "[UM]", 3, ','},
        {"pM", "pM", -3, ','},
        {"mM", "mM", 6, ';'},
        {"nM", "nM", 0, ','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sep(1, c.separator);
        const std::string unit = c.unit.front() == '[' ? c.unit : "(" + c.unit + ")";
        std::string inUnit = "class" + sep + "slope" + sep + "response" + sep + "Conc " + unit +
                             sep + "max_signal" + sep + "tested_capture\n";
        std::string inNanomolar = "class" + sep + "slope" + sep + "response" + sep + "Conc (nM)" +
                                  sep + "max_signal" + sep + "tested_capture\n";
        for (const auto& [micromolar, nanomolar] : rows) {
            // The row's number in the case's unit: the nM text with its point moved back.
            std::string buffer;
            const std::string cell =
                c.places == 3 ? micromolar
                              : std::string(movedDecimalPoint(nanomolar, -c.places, buffer));
            for (const char* cls : {"slow", "wink"}) {
                const std::string rest = sep + "0.5" + sep + "30" + sep;
                inUnit += cls + rest + cell + sep + "100" + sep + "200\n";
                inNanomolar += cls + rest + nanomolar + sep + "100" + sep + "200\n";
            }
        }
        const std::string planned = plan(inUnit);
        EXPECT_EQ(resultsOf(planned, c.separator), resultsOf(plan(inNanomolar), c.separator));
        // The reason quotes the cell as the table writes it.
        EXPECT_NE(planned.find("concentration \"\"n.d.\"\" is not a number"), std::string::npos);
        if (c.places == 3) {
            EXPECT_NE(planned.find("concentration \"\"1e306\"\" is beyond the double range (about "
                                   "1.8E+308) once read in nM"),
                      std::string::npos);
        }
    }
}

TEST(ConcentrationUnits, DecimalCommasAndAChosenColumnAreReadInTheHeadersUnit) {
    const std::string nanomolar = plan("slope;response;Conc (nM)\n0,5;30;500\n", [] {
        PlanOptions o;
        o.decimalComma = true;
        return o;
    }());
    PlanOptions options;
    options.decimalComma = true;
    EXPECT_EQ(resultsOf(plan("slope;response;Conc (\u00B5M)\n0,5;30;0,5\n", options), ';'),
              resultsOf(nanomolar, ';'));
    // A column the user chose is read in the unit of the entry chosen, one its header agrees
    // with; a header unit the planner cannot read is refused whatever the choice.
    options.decimalComma = false;
    options.columnOfCell = {Slope, Response, *choiceOfUnit(Concentration, "uM")};
    EXPECT_EQ(resultsOf(plan("a;b;c (uM)\n0.5;30;0.5\n", options), ';'),
              resultsOf(plan("slope;response;conc\n0.5;30;500\n", PlanOptions{}), ';'));
    EXPECT_THROW(plan("a;b;c (ug/mL)\n0.5;30;500\n", options), PlanError);
    options.columnOfCell = {Slope, Response, Concentration};
    EXPECT_THROW(plan("a;b;c (uM)\n0.5;30;0.5\n", options), PlanError);
}

}  // namespace
}  // namespace bindora::planner
