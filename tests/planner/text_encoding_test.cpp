// SPDX-License-Identifier: MIT
// A table saved in Windows-1252 is read as that: its header names columns and gives units (µ as
// the one byte 0xB5), every message quotes its text as the characters it holds, and the output
// keeps the input's bytes. Full-width digits, signs, points and brackets read as ASCII in number
// cells and headers.
#include "planner/text_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "planner/cell_text.h"
#include "planner/column_choices.h"
#include "planner/planner.h"
#include "planner/table_shape.h"
#include "tests/planner/planned_table.h"

namespace bindora::planner {
namespace {

// The planner's cells after the `inputCells` a row carries: the results, for each row.
std::vector<std::vector<std::string>> resultsOf(const std::string& table, char separator,
                                                std::size_t inputCells) {
    const TableCells cells = tableCells(table, separator, SIZE_MAX);
    EXPECT_EQ(cells.error, "");
    std::vector<std::vector<std::string>> out;
    for (const auto& row : cells.rows) out.emplace_back(row.begin() + inputCells, row.end());
    return out;
}

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.emplace_back(text.substr(at, end - at));
        at = end == std::string_view::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(TextEncoding, ATableIsWindows1252WhenNotUtf8AndEveryByteDecodes) {
    struct Case {
        const char* label;
        std::string text;
        TextEncoding encoding;
    };
    const std::vector<Case> cases{
        {"ASCII", "slope,response\n1,2\n", TextEncoding::Utf8},
        {"UTF-8 letters", "R\xC3\xA9ponse;Konz (\xC2\xB5M)\n", TextEncoding::Utf8},
        {"a Windows-1252 letter", "R\xE9ponse\n", TextEncoding::Windows1252},
        {"micro as one byte", "Conc (\xB5M)\n", TextEncoding::Windows1252},
        {"the euro sign and curly quotes", "\x80;\x93x\x94\n", TextEncoding::Windows1252},
        {"UTF-8 and a Windows-1252 letter mixed", "R\xC3\xA9ponse;\xE9\n",
         TextEncoding::Windows1252},
        {"UTF-8 cut short at the end", "ab\xC3", TextEncoding::Windows1252},
        {"a byte-order mark says UTF-8", "\xEF\xBB\xBFR\xE9ponse\n", TextEncoding::Utf8},
        {"an overlong form", "\xC0\xAF", TextEncoding::Windows1252},
        {"a surrogate", "\xED\xA0\x80", TextEncoding::Windows1252},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodingOf(c.text), c.encoding) << c.label;
        // Given a byte at a time, as pieces of a file cut anywhere.
        EncodingScan scan;
        for (char byte : c.text) scan.add(std::string_view(&byte, 1));
        EXPECT_EQ(scan.encoding(), c.encoding) << c.label << ", a byte at a time";
    }
    // Each byte Windows-1252 leaves undefined keeps a table that is not UTF-8 from being read as
    // it: such a table is read as it always was.
    for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        EXPECT_EQ(encodingOf(std::string("R\xE9ponse ") + undefined), TextEncoding::Utf8)
            << static_cast<int>(static_cast<unsigned char>(undefined));
    }
}

TEST(TextEncoding, EveryDefinedByteDecodesAndComesBack) {
    EXPECT_EQ(fromWindows1252("\x80\x8A\x9F\xA0\xB5\xE9\xFF"),
              "\u20AC\u0160\u0178\u00A0\u00B5\u00E9\u00FF");
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string decoded = fromWindows1252(one);
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
            EXPECT_EQ(decoded, "\uFFFD") << byte;
            continue;
        }
        EXPECT_EQ(toWindows1252(decoded), one) << byte;
    }
    // A character Windows-1252 has no byte for.
    EXPECT_EQ(toWindows1252("\xE6\xBF\x83 \u2212"), "? ?");
}

// A French spreadsheet's export: semicolons, decimal commas, Windows-1252, µ as 0xB5.
const std::string frenchExport =
    "\xC9"
    "chantillon;Slope (RU/s);Response (RU);Concentration (\xB5M);Remarque\n"
    "L\xF6sung A;0,5;30;0,1;d\xE9j\xE0 vu\n"
    "B\xE9ta;0,2;40;0,1;\xAB ok \xBB\n"
    "Gamma;n.d.\xE9;40;0,1;\n";
// The same rows in ASCII, the concentration in nM.
const std::string sameRowsInNm =
    "sample;Slope (RU/s);Response (RU);Concentration (nM);note\n"
    "a;0.5;30;100;x\n"
    "b;0.2;40;100;y\n";

TEST(TextEncoding, AWindows1252ExportPlansAsItsRowsInUtf8AndKeepsItsBytes) {
    PlanOptions options;
    options.decimalComma = true;
    TableShape seen;
    options.checked = [&](const TableShape& shape) { seen = shape; };
    const Planned french = planned(frenchExport, options);
    EXPECT_EQ(seen.encoding, TextEncoding::Windows1252);
    // Its header cells as read: decoded, each naming its column.
    EXPECT_EQ(seen.header,
              (std::vector<std::string>{"\u00C9chantillon", "Slope (RU/s)", "Response (RU)",
                                        "Concentration (\u00B5M)", "Remarque"}));
    EXPECT_EQ(seen.matched, (std::vector<int>{-1, Slope, Response, Concentration, -1}));

    const Planned english = planned(sameRowsInNm);
    const auto frenchResults = resultsOf(french.text, ';', 5);
    const auto englishResults = resultsOf(english.text, ';', 5);
    ASSERT_EQ(frenchResults.size(), 4u);
    EXPECT_EQ(frenchResults[1], englishResults[1]);
    EXPECT_EQ(frenchResults[2], englishResults[2]);
    EXPECT_EQ(frenchResults[1][0], "136") << "read in µM, not nM";

    // Every record starts with the input's own bytes.
    const std::vector<std::string> in = linesOf(frenchExport);
    const std::vector<std::string> out = linesOf(french.text);
    ASSERT_EQ(out.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(out[i].substr(0, in[i].size() + 1), in[i] + ";") << "line " << i + 1;
    }
    // The reason quotes the cell as the characters it holds: in the summary as UTF-8, in the
    // output in the table's own encoding, so that the file stays in one.
    ASSERT_EQ(french.summary.first.size(), 1u);
    EXPECT_EQ(french.summary.first[0].reason, "slope \"n.d.\u00E9\" is not a number");
    EXPECT_NE(out[3].find("slope \"\"n.d.\xE9\"\" is not a number"), std::string::npos) << out[3];
    EXPECT_EQ(encodingOf(french.text), TextEncoding::Windows1252);
}

TEST(TextEncoding, MessagesQuoteAWindows1252HeaderAsItsCharacters) {
    struct Case {
        const char* label;
        std::string table;
        std::string message;  // a part of the planner's message
    };
    const std::vector<Case> cases{
        {"a unit the planner does not read", "slope;response;Conc (\xB5g/L)\n1;2;3\n",
         "the header cell \"Conc (\u00B5g/L)\" gives the unit \u00B5g/L"},
        {"two cells naming one column", "slope;response;Conc (\xB5M);concentration\n1;2;3;4\n",
         "the header cells \"Conc (\u00B5M)\" and \"concentration\" both name the column"},
    };
    for (const Case& c : cases) {
        try {
            planned(c.table);
            ADD_FAILURE() << c.label << ": planned";
        } catch (const PlanError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.label << ": " << error.what();
        }
        const TableShape shape = describeTable(c.table, {});
        EXPECT_NE(shape.error.find(c.message), std::string::npos) << c.label << ": " << shape.error;
        // The cells the page shows are the same characters.
        const TableCells cells = tableCells(c.table, ';', 1);
        ASSERT_EQ(cells.rows.size(), 1u);
        EXPECT_EQ(cells.rows[0], shape.header) << c.label;
    }
    // A table that is not UTF-8 and not Windows-1252 either is read as before: its stray bytes
    // are escapes in the message.
    try {
        planned("slope;response;Conc (\xB5g/L\x81)\n1;2;3\n");
        ADD_FAILURE() << "planned";
    } catch (const PlanError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Conc (\\xB5g/L\\x81)\""), std::string::npos)
            << error.what();
    }
}

// Text in full-width forms: each ASCII character of the list as its form.
std::string fullWidth(std::string_view ascii) {
    std::string out;
    for (char c : ascii) {
        bool found = false;
        for (const FullWidthForm& form : fullWidthForms) {
            if (form.ascii != c || (c == ' ' && form.point != U'\u3000')) continue;
            const char32_t p = form.point;
            out.push_back(static_cast<char>(0xE0 | (p >> 12)));
            out.push_back(static_cast<char>(0x80 | ((p >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (p & 0x3F)));
            found = true;
        }
        if (!found) out.push_back(c);
    }
    return out;
}

TEST(FullWidthForms, NumberCellsReadAsTheirAsciiFormsInEveryNumberColumn) {
    EXPECT_EQ(fullWidth("12.5"), "\uFF11\uFF12\uFF0E\uFF15");
    const std::string header = "slope,response,concentration,max_signal,tested_capture\n";
    const std::vector<std::string> row{"0.5", "30", "100", "100", "200"};
    // Each text in turn in each number column, the other cells the row's.
    const std::vector<std::string> texts{"12.5", "+0.5", "-5", "1e2", "1E2", " 30", "0.125"};
    for (std::size_t column = 0; column < row.size(); ++column) {
        for (const std::string& text : texts) {
            std::string ascii = header;
            std::string wide = header;
            for (std::size_t i = 0; i < row.size(); ++i) {
                ascii += (i ? "," : "") + (i == column ? text : row[i]);
                wide += (i ? "," : "") + (i == column ? fullWidth(text) : row[i]);
            }
            auto asciiResults = resultsOf(planned(ascii + "\n").text, ',', 5);
            auto wideResults = resultsOf(planned(wide + "\n").text, ',', 5);
            ASSERT_EQ(asciiResults.size(), 2u);
            ASSERT_EQ(wideResults.size(), 2u);
            // The reason quotes the cell as written, full-width forms and all.
            asciiResults[1].pop_back();
            wideResults[1].pop_back();
            EXPECT_EQ(wideResults[1], asciiResults[1]) << "column " << column << ": " << text;
        }
    }
    // Unread text stays as written.
    std::string buffer;
    EXPECT_EQ(withAsciiForms("\u6FC3\u5EA6 \uFF21", buffer), "\u6FC3\u5EA6 \uFF21");
}

TEST(FullWidthForms, HeaderBracketsGiveTheUnit) {
    const std::string rows = "\n0.5,30,0.1\n";
    const std::string inNm =
        resultsOf(planned("slope,response,conc\n0.5,30,100\n").text, ',', 3)[1][0];
    ASSERT_EQ(inNm, "136");
    struct Case {
        const char* label;
        std::string header;
        std::vector<int> choice;
    };
    const std::vector<Case> cases{
        {"full-width parentheses", "slope,response,Conc\uFF08\u00B5M\uFF09", {}},
        {"full-width brackets", "slope\uFF3BRU/s\uFF3D,response,Conc\uFF3B\u00B5M\uFF3D", {}},
        {"a Japanese header chosen as the concentration",
         "slope,response,\u6FC3\u5EA6\uFF08\u00B5M\uFF09",
         {Slope, Response, *choiceOfUnit(Concentration, "\u00B5M")}},
    };
    for (const Case& c : cases) {
        PlanOptions options;
        options.columnOfCell = c.choice;
        const Planned out = planned(c.header + rows, options);
        EXPECT_EQ(resultsOf(out.text, ',', 3)[1][0], inNm) << c.label;
        // The header is carried as written.
        EXPECT_EQ(out.text.substr(0, c.header.size() + 1), c.header + ",") << c.label;
    }
    // In nM, the Japanese export's own unit.
    PlanOptions chosen;
    chosen.columnOfCell = {Slope, Response, Concentration};
    EXPECT_EQ(resultsOf(planned("slope,response,\u6FC3\u5EA6\uFF08nM\uFF09\n\uFF10\uFF0E\uFF15,"
                                "\uFF13\uFF10,\uFF11\uFF10\uFF10\n",
                                chosen)
                            .text,
                        ',', 3)[1][0],
              inNm);
}

}  // namespace
}  // namespace bindora::planner
