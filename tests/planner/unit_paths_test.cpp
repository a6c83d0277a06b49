// SPDX-License-Identifier: MIT
// Every way a column comes to be read (its header, a choice, a changed choice, the refusal's
// remedy, a headerless paste, a planned table planned again, bindora-batch --column) reads it
// in the unit chosen and nothing else: a table in each unit plans as the same rows typed in nM,
// or is refused.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "planner/column_choices.h"
#include "planner/column_problems.h"
#include "planner/concentration_units.h"
#include "planner/planner.h"
#include "planner/table_text.h"
#include "tests/planner/run_command.h"

namespace bindora::planner {
namespace {

std::string plan(std::string_view input, const PlanOptions& options = {}) {
    std::string out;
    planTable(input, options, [&](std::string_view piece) { out += piece; });
    return out;
}

// The result cells of every row but the reason, which quotes the input cells.
std::vector<std::vector<std::string>> resultsOf(const std::string& table) {
    const TableCells cells = tableCells(table, ';', SIZE_MAX);
    EXPECT_EQ(cells.error, "");
    std::vector<std::vector<std::string>> results;
    for (const auto& row : cells.rows) {
        if (row.size() < resultColumns.size()) {
            results.push_back(row);
            continue;
        }
        results.emplace_back(row.end() - static_cast<std::ptrdiff_t>(resultColumns.size()),
                             row.end() - 1);
    }
    return results;
}

// Concentrations as typed in nM: read in several ways, planned, flagged or not planned.
const std::vector<std::string> nanomolarCells{"100",  "0.5", "2500", "1e3", "0",
                                              "n.d.", "-20", " 42 ", "",    "1.005"};
const char* const classes[] = {"slow", "mild", "fast", "wink"};

// The rows with the concentration in a unit `places` from nM, each line's cells in the order of
// `header`'s: class, slope, response, the concentration, Rmax (a column not read), max signal,
// tested capture.
std::string rows(int places) {
    std::string out;
    for (std::size_t i = 0; i < nanomolarCells.size(); ++i) {
        std::string buffer;
        const std::string cell(movedDecimalPoint(nanomolarCells[i], -places, buffer));
        out += std::string(classes[i % 4]) + ";0.5;30;" + cell + ";77;100;200\n";
    }
    return out;
}

std::string header(const std::string& concentration) {
    return "Class;Slope (RU/s);Response (RU);" + concentration +
           ";Rmax (RU);Max signal (RU);Tested capture (RU)\n";
}

const std::string french =
    "Classe;Pente (RU/s);R\u00E9ponse (RU);Konz.;Rmax (RU);Signal max (RU);Capture (RU)\n";
constexpr std::size_t concentrationCell = 3;
constexpr std::size_t rmaxCell = 4;

// A French header's choice: the concentration in `entry`, Rmax not read.
std::vector<int> frenchChoice(int entry) {
    return {Class, Slope, Response, entry, notRead, MaxSignal, TestedCapture};
}

PlanOptions chosen(std::vector<int> choice) {
    PlanOptions options;
    options.columnOfCell = std::move(choice);
    return options;
}

std::string planError(std::string_view input, const PlanOptions& options) {
    try {
        plan(input, options);
    } catch (const PlanError& error) {
        return error.what();
    }
    return "(planned)";
}

std::string scratch(const std::string& name) {
    return ::testing::TempDir() + std::to_string(getpid()) + "-unit-paths-" + name;
}

testing::CommandRun batch(const std::string& table, const std::string& arguments) {
    const std::string file = scratch("table.csv");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << table;
    const testing::CommandRun run = testing::runCommand(
        std::string(BINDORA_BATCH_PATH) + " " + arguments + " '" + file + "'", scratch("err"));
    std::remove(file.c_str());
    std::remove(scratch("err").c_str());
    return run;
}

// Each spelling of each unit, and where the decimal point moves from nM.
struct Unit {
    const char* written;
    int places;
};
const Unit units[] = {
    {"pM", -3},     {"pmol/L", -3}, {"nM", 0},          {"nmol/L", 0},      {"\u00B5M", 3},
    {"\u03BCM", 3}, {"uM", 3},      {"\u00B5mol/L", 3}, {"\u03BCmol/L", 3}, {"umol/L", 3},
    {"mM", 6},      {"mmol/L", 6},  {"M", 9},           {"mol/L", 9},
};

TEST(UnitPaths, EveryPathReadsAConcentrationInTheUnitChosen) {
    const std::string nanomolar = plan(header("Conc (nM)") + rows(0));
    const auto expected = resultsOf(nanomolar);
    ASSERT_EQ(expected.size(), nanomolarCells.size() + 1);
    for (const Unit& unit : units) {
        SCOPED_TRACE(unit.written);
        const std::string written(unit.written);
        const std::optional<int> entry = choiceOfUnit(Concentration, written);
        ASSERT_TRUE(entry);
        EXPECT_EQ(columnChoices()[static_cast<std::size_t>(*entry)].places, unit.places);

        // The header's unit.
        const std::string headed = header("Conc (" + written + ")") + rows(unit.places);
        EXPECT_EQ(resultsOf(plan(headed)), expected) << "header";

        // The header's choice as the page first offers it, then another cell changed to not read.
        std::vector<int> choice = describeTable(headed, {}).choice;
        EXPECT_EQ(choice[concentrationCell], *entry);
        choice[rmaxCell] = notRead;
        EXPECT_EQ(resultsOf(plan(headed, chosen(choice))), expected) << "changed choice";

        // A header without a unit, its column chosen in the unit.
        const std::string table = french + rows(unit.places);
        const std::string planned = plan(table, chosen(frenchChoice(*entry)));
        EXPECT_EQ(resultsOf(planned), expected) << "choice";
        // Planned again with the same choice (the result cells are not read), then by its words.
        std::vector<int> again = frenchChoice(*entry);
        again.resize(again.size() + resultColumns.size(), notRead);
        EXPECT_EQ(plan(planned, chosen(again)), planned) << "planned again";
        const std::string plannedByHeader = plan(headed);
        EXPECT_EQ(plan(plannedByHeader), plannedByHeader) << "header planned again";

        // The box's own unit chosen for a header in another: refused, and its remedy plans.
        if (unit.places != 0) {
            std::vector<int> wrong = describeTable(headed, {}).choice;
            wrong[concentrationCell] = Concentration;
            const std::string refusal = planError(headed, chosen(wrong));
            EXPECT_NE(refusal.find("choose " + choiceWords(*entry) + " for it"), std::string::npos)
                << refusal;
            wrong[concentrationCell] = *entry;
            EXPECT_EQ(resultsOf(plan(headed, chosen(wrong))), expected) << "remedy";
        }

        // Rows pasted without a header: the page puts the choice's header line before them.
        const std::string line = chosenHeaderLine(frenchChoice(*entry), ';');
        const std::string pasted = withHeaderLine(rows(unit.places), line);
        EXPECT_EQ(resultsOf(plan(pasted, chosen(frenchChoice(*entry)))), expected) << "pasted";
        EXPECT_EQ(resultsOf(plan(pasted)), expected) << "pasted, by its header line";

        // bindora-batch naming the header cell with the unit, or its position.
        for (const std::string& named : {"Konz.:" + written, "4:" + written}) {
            const testing::CommandRun run =
                batch(table,
                      "--column class=Classe --column 'slope=Pente (RU/s)' --column "
                      "'response=R\u00E9ponse (RU)' --column 'concentration=" +
                          named +
                          "' --column 'max_signal=Signal max (RU)' --column "
                          "'tested_capture=Capture (RU)'");
            EXPECT_EQ(run.status, 0) << named;
            EXPECT_EQ(resultsOf(run.out), expected) << named;
        }
    }
}

// A header giving its unit as a last word rather than in parentheses is read in it too, once
// its column is chosen: "Conc uM" chosen in nM would be a thousandfold wrong.
TEST(UnitPaths, AUnitAsTheHeadersLastWordIsTheUnitChosen) {
    const auto expected = resultsOf(plan(header("Conc (nM)") + rows(0)));
    const std::string table = header("Conc uM") + rows(3);
    const int micromolar = *choiceOfUnit(Concentration, "uM");
    std::vector<int> choice{Class,   Slope,     Response,     Concentration,
                            notRead, MaxSignal, TestedCapture};
    EXPECT_NE(
        planError(table, chosen(choice))
            .find("the header cell \"Conc uM\" gives the unit uM, but its column is chosen as "
                  "concentration (nM): choose concentration (\u00B5M) for it"),
        std::string::npos);
    choice[concentrationCell] = micromolar;
    EXPECT_EQ(resultsOf(plan(table, chosen(choice))), expected);
    const testing::CommandRun run = batch(table, "--column 'concentration=Conc uM'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(resultsOf(run.out), expected);
    // A last word that is no unit of the column is no unit.
    EXPECT_EQ(headerUnit("Conc uM", Slope), "");
    EXPECT_EQ(headerUnit("Sample 3", Concentration), "");
    EXPECT_EQ(headerUnit("Conc [pM]", Concentration), "pM");
}

TEST(UnitPaths, AUnitThatCannotBeReadExactlyIsRefusedOnEveryPath) {
    struct Case {
        std::string cell;  // a header cell giving the unit
        int column;
        std::string unit;
        std::string says;
    };
    const Case cases[] = {
        {"Conc (ng/mL)", Concentration, "ng/mL",
         "it reads concentration in pM, nM, \u00B5M, mM or M; convert the column to one of them"},
        {"Conc (nmol)", Concentration, "nmol", "cannot read concentration exactly"},
        {"Conc (RU)", Concentration, "RU", "cannot read concentration exactly"},
        {"Slope (RU/min)", Slope, "RU/min",
         "it reads slope in RU/s; convert the column to RU/s and write that unit in its header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_FALSE(choiceOfUnit(c.column, c.unit));
        std::string line = "Class;Slope (RU/s);Response (RU);Conc (nM);Rmax (RU)\n";
        const std::string replaced = c.column == Slope ? "Slope (RU/s)" : "Conc (nM)";
        const std::size_t cell = c.column == Slope ? 1 : 3;
        line.replace(line.find(replaced), replaced.size(), c.cell);
        const std::string table = line + "slow;0.5;30;100;77\n";

        // By the header: refused, its cell named, and no entry offered for it.
        const TableShape shape = describeTable(table, {});
        EXPECT_NE(shape.error.find(c.says), std::string::npos) << shape.error;
        EXPECT_EQ(shape.refusedUnitCell, cell);
        EXPECT_EQ(shape.choice[cell], notRead);
        const std::optional<ColumnProblem> problem = unitProblem(shape);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->cells, std::vector<int>{static_cast<int>(cell)});
        EXPECT_NE(planError(table, {}).find(c.says), std::string::npos);

        // Any entry of the column chosen for it, with another cell changed: refused all the same.
        for (std::size_t e = 0; e < columnChoices().size(); ++e) {
            if (columnChoices()[e].column != c.column) continue;
            std::vector<int> choice{Class, Slope, Response, Concentration, notRead};
            choice[cell] = static_cast<int>(e);
            EXPECT_NE(planError(table, chosen(choice)).find(c.says), std::string::npos) << e;
        }

        // bindora-batch: by the cell's text, or naming the unit for a cell without one.
        const std::string role(planColumns()[static_cast<std::size_t>(c.column)].name);
        testing::CommandRun run = batch(table, "--column '" + role + "=" + c.cell + "'");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        std::string bare = table;
        bare.replace(bare.find(c.cell), c.cell.size(), "X");
        run = batch(bare, "--column '" + role + "=X:" + c.unit + "'");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
    }
}

// An export whose headers are in French or Japanese plans from the command line, each column
// named once, to the results of the same rows under English headers.
TEST(UnitPaths, FrenchAndJapaneseExportsPlanAsTheEnglishTable) {
    const std::string english =
        "Class;Slope (RU/s);Response (RU);Conc (nM)\n"
        "slow;0.5;30;100\nfast;2;20;10\nwink;5;10;100\nmild;0.2;40;2500\n";
    const std::string french =
        "Classe;Pente (RU/s);R\u00E9ponse (RU);Concentration (\u00B5M)\n"
        "slow;0.5;30;0.1\nfast;2;20;0.01\nwink;5;10;0.1\nmild;0.2;40;2.5\n";
    const std::string japanese =
        "\u5206\u985E;\u50BE\u304D (RU/s);\u5FDC\u7B54 (RU);"
        "\u6FC3\u5EA6 (nM)\n"
        "slow;0.5;30;100\nfast;2;20;10\nwink;5;10;100\nmild;0.2;40;2500\n";
    const testing::CommandRun reference = batch(english, "");
    ASSERT_EQ(reference.status, 0);
    const testing::CommandRun fr =
        batch(french,
              "--column class=Classe --column 'slope=Pente (RU/s)' --column "
              "'response=R\u00E9ponse (RU)'");
    EXPECT_EQ(fr.status, 0);
    EXPECT_EQ(resultsOf(fr.out), resultsOf(reference.out));
    const testing::CommandRun ja =
        batch(japanese,
              "--column class=1 --column 'slope=\u50BE\u304D (RU/s)' --column "
              "'response=\u5FDC\u7B54 (RU)' --column 'concentration=\u6FC3\u5EA6 (nM)'");
    EXPECT_EQ(ja.status, 0);
    EXPECT_EQ(resultsOf(ja.out), resultsOf(reference.out));
    // Without the options neither plans.
    EXPECT_EQ(batch(french, "").status, 2);
    EXPECT_EQ(batch(japanese, "").status, 2);
}

TEST(UnitPaths, ColumnOptionsThatNameNothingAreRefused) {
    const std::string table = "Pente;R\u00E9ponse;Konz. (\u00B5M)\n0.5;30;0.1\n";
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"--column speed=Pente",
         "--column: no column is named \"speed\"; the columns are class, "
         "slope, response, concentration, max_signal and tested_capture"},
        {"--column slope", "--column: give ROLE=HEADER"},
        {"--column slope=", "--column: give the header cell of slope after \"=\""},
        {"--column slope=Pent --column response=2 --column concentration=3",
         "no header cell is \"Pent\" (for slope), nor is it a position from 1 to 3"},
        {"--column slope=4 --column response=2 --column concentration=3",
         "no header cell is \"4\" (for slope)"},
        {"--column slope=1 --column response=Pente --column concentration=3",
         "the header cell \"Pente\" is named for two columns"},
        {"--column slope=1 --column response=2 --column 'concentration=3:ng/mL'",
         "the unit ng/mL named for concentration is not one the planner reads it in exactly: it "
         "reads concentration in pM, nM, \u00B5M, mM or M"},
        {"--column slope=1 --column response=2 --column 'concentration=3:nM'",
         "the header cell \"Konz. (\u00B5M)\" gives the unit \u00B5M, but its column is chosen "
         "as concentration (nM): choose concentration (\u00B5M) for it, or correct its header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const testing::CommandRun run = batch(table, c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("bindora-batch: " + c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace bindora::planner
