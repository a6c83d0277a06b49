// SPDX-License-Identifier: MIT
// Tables as labs keep them: semicolons or tabs, headers in their own words with units, numbers
// with decimal commas, and the user's own choice of columns.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dissociation_class.h"
#include "planner/csv.h"
#include "planner/header_cells.h"
#include "planner/planned_row.h"
#include "planner/planner.h"
#include "planner/table_shape.h"
#include "tests/support/data/worked_rows.h"

namespace bindora::planner {
namespace {

// Runs the planner over an in-memory table and joins every piece the sink receives, in order, so a
// test can compare the whole planned table as one string.
std::string plan(std::string_view input, PlanOptions options = {}) {
    std::string out;
    planTable(input, options, [&](std::string_view piece) { out += piece; });
    return out;
}

// Returns the PlanError message, or "(planned)" when planning succeeds, so an expected message
// compared against an accepted table fails visibly; other exception types are not caught and fail
// the test.
std::string refusal(std::string_view input, PlanOptions options = {}) {
    try {
        plan(input, std::move(options));
    } catch (const PlanError& error) {
        return error.what();
    }
    return "(planned)";
}

// The result cells the window gives for the texts, written with `separator`.
std::string resultCells(const RowInputs& inputs, char separator) {
    // The oracle for one row: planRow computes the results as the window would for the same texts.
    // Each cell is written with the table's own separator, so quoting follows that separator. For
    // example, the advice's comma needs no quotes in a semicolon table.
    const RowResult result = planRow(inputs);
    std::string out;
    for (std::string_view cell :
         {std::string_view(result.maxConc), std::string_view(result.captureLevel),
          result.maxConcCheck, result.captureLevelCheck, std::string_view(result.advice),
          result.error, std::string_view(result.reason)}) {
        out.push_back(separator);
        csv::appendCell(out, cell, separator);
    }
    return out;
}

// Every decimal point made a decimal comma, as a spreadsheet set to comma decimals writes it.
std::string withCommas(std::string text) {
    // Every point becomes a comma wherever it stands, so each number text in the fixture is
    // rewritten as a comma-decimal spreadsheet would write it.
    for (char& c : text) c = c == '.' ? ',' : c;
    return text;
}

TEST(LabTable, DecimalCommasReadWithTheOptionPlanAsPointsTypedIntoTheWindow) {
    // The worked calculations, written by a comma-decimal spreadsheet: semicolons, units in the
    // header, the lab's own words. Their point-decimal texts typed into the window are the
    // oracle.
    std::string input =
        "Slope (RU/s);Response (RU);Conc (nM);Dissociation;"
        "Expected max signal [RU];Capture level (RU)\r\n";
    // The output header is the input header, then the seven result columns in a fixed order. The
    // line ends stay CRLF, as in the input.
    std::string expected =
        "Slope (RU/s);Response (RU);Conc (nM);Dissociation;"
        "Expected max signal [RU];Capture level (RU);max_conc;capture_level;"
        "max_conc_check;capture_level_check;advice;error;reason\r\n";
    for (const testing::WorkedRow& row : testing::worked::rows) {
        const testing::InputTexts& in = row.inputs;
        // The class cell is the caption of the class the row's option selects; at() throws if the
        // option is not an index into dissociationClasses.
        const std::string_view cls =
            dissociationClasses.at(static_cast<std::size_t>(row.option)).caption;
        std::string cells;
        for (const char* text : {in.slope, in.response, in.concentration}) {
            cells += withCommas(text) + ";";
        }
        cells +=
            std::string(cls) + ";" + withCommas(in.maxSignal) + ";" + withCommas(in.testedCapture);
        input += cells + "\r\n";
        // Input cells are copied as written with commas, but the results come from the point
        // texts. The match therefore holds only if the decimal-comma option reads "0,5" exactly as
        // "0.5".
        expected += cells +
                    resultCells({row.option, in.slope, in.response, in.concentration, in.maxSignal,
                                 in.testedCapture},
                                ';') +
                    "\r\n";
    }
    // Without at least one comma, the test would pass even if the option did nothing.
    ASSERT_NE(input.find(','), std::string::npos);  // the fixture has decimal commas at all
    PlanOptions options;
    options.decimalComma = true;
    EXPECT_EQ(plan(input, options), expected);
    // Three workers with two-row batches must give byte-identical output, so rows split across
    // batches and threads must be written back in input order.
    options.workers = 3;
    options.batchRows = 2;
    EXPECT_EQ(plan(input, options), expected);
}

TEST(LabTable, SeparatorsFoundFromTheHeaderAndKeptInTheOutput) {
    const std::string results =
        "max_conc{}capture_level{}max_conc_check{}capture_level_check{}"
        "advice{}error{}reason";
    // Turns every "{}" placeholder into the separator. Each search restarts from the start, which
    // ends because a one-byte separator never forms "{}".
    const auto with = [&](char separator, std::string text) {
        for (std::size_t at; (at = text.find("{}")) != std::string::npos;) {
            text.replace(at, 2, 1, separator);
        }
        return text;
    };
    struct Case {
        const char* name;
        std::string input;
        std::string output;
        // Zero means no separator is named, so the planner takes it from the header line.
        char separator = 0;
    };
    const Case cases[] = {
        {"tabs, as pasted from a spreadsheet", "slope\tresponse\tconcentration\n0.5\t30\t100\n",
         with('\t', "slope{}response{}concentration{}" + results +
                        "\n0.5{}30{}100{}136{}{}ok{}{}{}{}\n")},
        // The advice holds a comma: in a semicolon table it needs no quotes; a semicolon in a
        // cell does.
        {"semicolons, quoted separators inside cells",
         "slope;response;concentration;note\n1;2;3;\"a;b\"\n1;2;3;\"say \"\"x\"\"\"\n",
         "slope;response;concentration;note;" + with(';', results) +
             "\n1;2;3;\"a;b\";0;;low;;Out of dynamic range, please retest.;;\n"
             "1;2;3;\"say \"\"x\"\"\";0;;low;;Out of dynamic range, please retest.;;\n"},
        {"a comma table keeps quoting the advice",
         "slope,response,concentration,\"a;b\"\n1,2,3,x\n",
         "slope,response,concentration,a;b," + with(',', results) +
             "\n1,2,3,x,0,,low,,\"Out of dynamic range, please retest.\",,\n"},
        // Both kinds in the header: the one naming columns wins.
        {"semicolons with a comma in a header cell",
         "slope;response;concentration;note, free text\n1;2;3;x\n",
         "slope;response;concentration;note, free text;" + with(';', results) +
             "\n1;2;3;x;0;;low;;Out of dynamic range, please retest.;;\n"},
        {"commas with a semicolon and a tab in header cells",
         "slope,response,concentration,a;b\tc\n1,2,3,x\n",
         "slope,response,concentration,a;b\tc," + with(',', results) +
             "\n1,2,3,x,0,,low,,\"Out of dynamic range, please retest.\",,\n"},
        {"a separator named overrides the header", "slope\tresponse\tconcentration\n1\t2\t3\n",
         with('\t', "slope{}response{}concentration{}" + results +
                        "\n1{}2{}3{}0{}{}low{}{}Out of dynamic range, please retest.{}{}\n"),
         '\t'},
    };
    // Every case runs with its named separator, or with zero to let the header decide.
    for (const Case& c : cases) {
        PlanOptions options;
        options.separator = c.separator;
        EXPECT_EQ(plan(c.input, options), c.output) << c.name;
    }
}

TEST(LabTable, RefusesHeadersItCannotReadWithAMessageThatNamesTheCells) {
    struct Case {
        const char* name;
        std::string input;
        std::string message;
        char separator = 0;
        std::vector<int> columns = {};
    };
    // Messages are compared in full. A columns list gives one entry per header cell, naming the
    // column that cell holds; -1 leaves the cell unmatched.
    const Case cases[] = {
        {"no separator", "slope response concentration\n1 2 3\n",
         "the header has no required column slope, response, concentration; its line has no "
         "comma, semicolon or tab between cells"},
        {"two cells for one column", "Slope (RU/s);Response;Conc (nM);concentration\n1;2;3;4\n",
         "the header cells \"Conc (nM)\" and \"concentration\" both name the column "
         "concentration"},
        {"two cells for an optional column", "slope,response,concentration,Max_Signal,max signal\n",
         "the header cells \"Max_Signal\" and \"max signal\" both name the column max_signal"},
        {"a unit the planner does not convert", "Slope (RU/s);Response (RU);Conc (nmol)\n1;2;3\n",
         "the header cell \"Conc (nmol)\" gives the unit nmol, in which the planner cannot read "
         "concentration exactly: it reads concentration in pM, nM, \u00B5M, mM or M; convert the "
         "column to one of them and write it in its header"},
        {"a mass concentration", "Slope;Response;Conc (\u00B5g/mL)\n1;2;3\n",
         "the header cell \"Conc (\u00B5g/mL)\" gives the unit \u00B5g/mL, in which the planner "
         "cannot read concentration exactly: it reads concentration in pM, nM, \u00B5M, mM or M; "
         "convert the column to one of them and write it in its header"},
        {"a unit of another column", "Slope [RU];response;conc\n1;2;3\n",
         "the header cell \"Slope [RU]\" gives the unit RU, in which the planner cannot read "
         "slope exactly: it reads slope in RU/s; convert the column to RU/s and write that unit "
         "in its header"},
        {"a missing column", "Initial slope\tBinding response\tnote\n",
         "the header has no required column concentration"},
        {"the wrong separator named", "slope;response;concentration\n1;2;3\n",
         "the header has no required column slope, response, concentration", ','},
        {"a separator the planner does not read", "slope|response|concentration\n",
         "the separator must be a comma, a semicolon or a tab", '|'},
        {"a chosen column twice",
         "a;b;c\n1;2;3\n",
         "the header cells \"a\" and \"c\" both name the column slope",
         0,
         {1, 2, 1}},
        {"a choice for too few cells",
         "a;b;c\n1;2;3\n",
         "the column choice has 2 entries where the header has 3 cells",
         0,
         {1, 2}},
        {"a choice of no column",
         "a;b;c\n1;2;3\n",
         "the column choice names no column 11",
         0,
         {1, 2, 11}},
        {"a choice without a required column",
         "slope;response;concentration\n1;2;3\n",
         "the header has no required column concentration",
         0,
         {1, 2, -1}},
    };
    // The same options go to planning and to describeTable, and both must give the same message. A
    // table described as broken is therefore also refused when planned, with the same words.
    for (const Case& c : cases) {
        PlanOptions options;
        options.separator = c.separator;
        options.columnOfCell = c.columns;
        EXPECT_EQ(refusal(c.input, options), c.message) << c.name;
        ShapeOptions shape;
        shape.separator = c.separator;
        shape.columnOfCell = c.columns;
        EXPECT_EQ(describeTable(c.input, shape).error, c.message) << c.name;
    }
}

TEST(LabTable, HeaderWordsNameColumnsWhateverTheirCaseBlanksAndUnits) {
    const std::pair<std::string_view, int> cases[] = {
        {"slope", Slope},
        {"Initial Slope (RU/s)", Slope},
        {"  BINDING_RESPONSE [RU] ", Response},
        {"Conc (nM)", Concentration},
        {"conc(nM)", Concentration},
        {"Tested concentration", Concentration},
        {"Dissociation", Class},
        {"dissociation class", Class},
        {"Max_Signal", MaxSignal},
        {"max signal", MaxSignal},
        {"MaxSignal (RU)", MaxSignal},
        {"Expected max signal", MaxSignal},
        {"tested_capture", TestedCapture},
        {"Capture level (RU)", TestedCapture},
        {"tested capture level", TestedCapture},
        // Near names are not names.
        {"slope s", -1},
        {"slopes", -1},
        {"concentration (nM) x", -1},
        {"(RU)", -1},
        {"max-signal", -1},
        {"", -1},
        {"response (RU", -1},
    };
    // columnNamedBy gives -1 for a cell that names no column.
    for (const auto& [cell, column] : cases) {
        EXPECT_EQ(columnNamedBy(cell), column) << cell;
    }
}

TEST(LabTable, UnitsWrittenAsLabsWriteThemAreRead) {
    // Comma and semicolon headers with units in brackets or parentheses, in any case and spacing,
    // must all be described without error.
    for (const char* header : {"Slope (RU/s),Response (ru),Conc (nM),Max signal (RU)",
                               "slope [RU s-1],response [Resonance Units],conc [NM],class ()",
                               "Slope (RU/sec);Response;Concentration ( nM )"}) {
        EXPECT_EQ(describeTable(std::string(header) + "\n", {}).error, "") << header;
    }
}

TEST(LabTable, AChosenMatchingOverridesTheWords) {
    // The header's own words would take "Slope" for the slope; the user chose otherwise.
    const std::string input = "a;b;c;Slope\n1;2;3;0.5\n";
    PlanOptions options;
    // One entry per header cell. The -1 leaves the fourth cell, "Slope", unmatched, while the
    // first three cells take the required columns.
    options.columnOfCell = {Slope, Response, Concentration, -1};
    EXPECT_EQ(plan(input, options),
              "a;b;c;Slope;max_conc;capture_level;max_conc_check;capture_level_check;advice;"
              "error;reason\n1;2;3;0.5;0;;low;;Out of dynamic range, please retest.;;\n");
    // Left to the words alone, only "Slope" names a column, so two required columns are missing.
    EXPECT_EQ(refusal(input), "the header has no required column response, concentration");
    ShapeOptions shape;
    shape.columnOfCell = options.columnOfCell;
    const TableShape described = describeTable(input, shape);
    EXPECT_EQ(described.matched, (std::vector<int>{Slope, Response, Concentration, -1}));
    EXPECT_EQ(described.error, "");
    // With no choice, the matching comes from the header words: only the fourth cell is matched.
    EXPECT_EQ(describeTable(input, {}).matched, (std::vector<int>{-1, -1, -1, Slope}));
}

TEST(LabTable, DescribesTheHeaderAndTheFirstDecimalCommaOfEachNumberColumn) {
    // Physical lines: a blank line and a quoted cell over two lines come before the commas.
    const std::string input =
        "\xEF\xBB\xBF"
        "note;Slope (RU/s);Response (RU);Conc (nM);Dissociation;Max signal\r\n"
        "\r\n"
        "\"two\r\nlines\";0.5;30;100;mild;\r\n"
        "a,b;0.5;30;100;slow,fast;1,2,3\r\n"  // commas, but none a decimal comma
        "x;-0,5;30;100;mild;\r\n"
        "y;1;2,25;1 000,5;mild; 12,5 \r\n";
    const TableShape shape = describeTable(input, {});
    EXPECT_EQ(shape.separator, ';');
    EXPECT_EQ(shape.header, (std::vector<std::string>{"note", "Slope (RU/s)", "Response (RU)",
                                                      "Conc (nM)", "Dissociation", "Max signal"}));
    EXPECT_EQ(shape.matched,
              (std::vector<int>{-1, Slope, Response, Concentration, Class, MaxSignal}));
    EXPECT_TRUE(shape.missing.empty());
    EXPECT_EQ(shape.error, "");
    ASSERT_EQ(shape.decimalCommas.size(), 3u);
    EXPECT_EQ(shape.decimalCommas[0].column, Slope);
    EXPECT_EQ(shape.decimalCommas[0].cell, 1u);
    EXPECT_EQ(shape.decimalCommas[0].line, 6u);
    EXPECT_EQ(shape.decimalCommas[1].column, Response);
    EXPECT_EQ(shape.decimalCommas[1].line, 7u);
    EXPECT_EQ(shape.decimalCommas[2].column, MaxSignal);
    EXPECT_EQ(shape.decimalCommas[2].cell, 5u);
    EXPECT_EQ(shape.decimalCommas[2].line, 7u);

    // The planner finds the same while it checks the structure, a few bytes at a time, in
    // pieces that end anywhere, read as a file is read: copied into one buffer, which the next
    // piece overwrites. The facts reach the caller before any output.
    class CopiedInput final : public TableInput {
      public:
        // read copies up to count bytes from offset into the caller's one buffer and returns a
        // view of it, or an empty view past the end. Because each read overwrites the buffer, the
        // planner cannot keep views into an earlier piece.
        explicit CopiedInput(std::string_view text) : text_(text) {}
        std::string_view read(std::uint64_t offset, std::size_t count,
                              std::string& buffer) override {
            buffer.assign(offset < text_.size() ? text_.substr(offset, count) : "");
            return buffer;
        }

      private:
        std::string_view text_;
    };
    // Reads range from one byte to a size larger than the whole input, so pieces end both inside
    // cells and at record ends.
    for (std::size_t readBytes :
         {std::size_t{1}, std::size_t{7}, std::size_t{40}, std::size_t{1} << 20}) {
        PlanOptions options;
        options.readBytes = readBytes;
        bool written = false;
        std::vector<DecimalCommas> seen;
        // The checked callback must run before any output piece reaches the sink; the written flag
        // catches the opposite order. Here only the column and line of each comma are compared.
        options.checked = [&](const TableShape& checked) {
            EXPECT_FALSE(written);
            EXPECT_EQ(checked.header, shape.header);
            seen = checked.decimalCommas;
        };
        CopiedInput copied(input);
        planTable(copied, options, [&](std::string_view) { written = true; });
        // ASSERT stops the run before the loop indexes past the entries found.
        ASSERT_EQ(seen.size(), 3u) << readBytes;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].column, shape.decimalCommas[i].column) << readBytes;
            EXPECT_EQ(seen[i].line, shape.decimalCommas[i].line) << readBytes;
        }
    }

    // A comma table can hold them only in quoted cells.
    const TableShape quoted =
        describeTable("slope,response,concentration\n1,2,3\n\"0,5\",2,3\n", {});
    ASSERT_EQ(quoted.decimalCommas.size(), 1u);
    EXPECT_EQ(quoted.decimalCommas[0].line, 3u);
}

TEST(LabTable, CellsAsThePlannerReadsThem) {
    // Holds a quoted tab, a blank line, and a quoted cell with a doubled quote and a line feed.
    const std::string input = "slope\tnote\n1\t\"a\tb\"\n\n2\t\"c\"\"\nd\"\n3\tx\n";
    // At most two rows are returned, but count still gives all four records; the blank line is not
    // a record.
    const TableCells some = tableCells(input, '\t', 2);
    EXPECT_EQ(some.rows, (std::vector<std::vector<std::string>>{{"slope", "note"}, {"1", "a\tb"}}));
    EXPECT_EQ(some.count, 4u);
    // A zero separator lets tableCells find the tab from the header.
    const TableCells all = tableCells(input, 0, 100);
    ASSERT_EQ(all.rows.size(), 4u);
    EXPECT_EQ(all.rows[2], (std::vector<std::string>{"2", "c\"\nd"}));
    EXPECT_EQ(all.error, "");
    const TableCells broken = tableCells("a;b\n1;\"2\n", ';', 10);
    EXPECT_EQ(broken.error, "line 2: a quoted cell is never closed");
    // Empty input has no records.
    EXPECT_EQ(tableCells("", 0, 10).count, 0u);
}

}  // namespace
}  // namespace bindora::planner
