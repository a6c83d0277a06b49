// SPDX-License-Identifier: MIT
// The columns' table is what every description of them says: --help (written from it) and the
// manual page (written by hand) name each column with its meaning, unit and words; the page
// lists each with its unit and words; and the window's captions over the boxes the number columns
// fill describe those boxes in the columns' units. --help and the manual page also give the
// same limits on standard input.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "layout/box_meanings.h"
#include "layout/form_layout.h"
#include "planner/concentration_units.h"
#include "planner/header_cells.h"
#include "planner/input_source.h"
#include "planner/table_shape.h"
#include "tests/planner/run_command.h"

namespace bindora::planner {
namespace {

// Lower case, every run of blanks, tabs and line ends one space: the manual page wraps its lines
// and starts sentences with a capital.
std::string flattened(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
        } else {
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return out;
}

std::string flattened(std::string_view text) {
    return flattened(std::string(text));
}

std::string fileText(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ColumnDocs, HelpAndManualPageSayWhatTheTableSays) {
    const std::string help =
        flattened(testing::runCommand(std::string(BINDORA_BATCH_PATH) + " --help").out);
    const std::string manual = flattened(fileText(BINDORA_MANUAL_PAGE));
    ASSERT_FALSE(manual.empty()) << BINDORA_MANUAL_PAGE;
    for (const PlanColumn& column : planColumns()) {
        SCOPED_TRACE(std::string(column.name));
        // The manual page gives the class list without its "dissociation class:" lead.
        std::string_view meaning = column.meaning;
        if (const auto colon = meaning.find(": "); colon != std::string_view::npos) {
            meaning.remove_prefix(colon + 2);
        }
        std::string words;
        for (std::size_t i = 0; i < column.words.size(); ++i) {
            words += (i > 0 ? ", " : "") + std::string(column.words[i]);
        }
        const std::string described =
            flattened(meaning) + (column.unit.empty() ? "" : ", " + flattened(column.unit));
        EXPECT_NE(manual.find("*" + std::string(column.name) + "* " + described), std::string::npos)
            << "manual page lacks: " << described;
        EXPECT_NE(manual.find("words: " + flattened(words) + "."), std::string::npos)
            << "manual page lacks the words " << words;
        EXPECT_NE(help.find(std::string(column.name) + " " + flattened(column.meaning)),
                  std::string::npos)
            << "--help lacks: " << column.meaning;
        EXPECT_NE(help.find("words: " + flattened(words)), std::string::npos);
    }
}

TEST(ColumnDocs, HelpAndManualPageNameTheConcentrationUnitsAndTheReasonColumn) {
    const std::string help =
        flattened(testing::runCommand(std::string(BINDORA_BATCH_PATH) + " --help").out);
    const std::string manual = flattened(fileText(BINDORA_MANUAL_PAGE));
    for (const std::string& said :
         {concentrationUnitsText(), std::string("the error in words: which cell and why"),
          std::string("seven more")}) {
        EXPECT_NE(help.find(flattened(said)), std::string::npos) << "--help lacks: " << said;
        EXPECT_NE(manual.find(flattened(said)), std::string::npos) << "manual page lacks: " << said;
    }
}

TEST(ColumnDocs, HelpAndManualPageGiveTheLimitsOfAStreamTheProgramHas) {
    const std::string help =
        flattened(testing::runCommand(std::string(BINDORA_BATCH_PATH) + " --help").out);
    const std::string manual = flattened(fileText(BINDORA_MANUAL_PAGE));
    ASSERT_FALSE(manual.empty()) << BINDORA_MANUAL_PAGE;
    for (const std::string& said : {"is held in memory up to " + sizeText(InputSource::memoryLimit),
                                    "at most " + sizeText(InputSource::copyLimit) + " is copied",
                                    "would be longer than " + sizeText(InputSource::copyLimit)}) {
        EXPECT_NE(help.find(flattened(said)), std::string::npos) << "--help lacks: " << said;
        EXPECT_NE(manual.find(flattened(said)), std::string::npos) << "manual page lacks: " << said;
    }
}

// The text of each cell of each row of the table's body, its markup taken out.
std::vector<std::vector<std::string>> bodyCells(const std::string& html, const std::string& id) {
    std::vector<std::vector<std::string>> rows;
    const std::size_t table = html.find("<table id=\"" + id + "\"");
    if (table == std::string::npos) return rows;
    const std::size_t body = html.find("<tbody>", table);
    const std::size_t end = html.find("</tbody>", body);
    if (body == std::string::npos || end == std::string::npos) return rows;
    bool inTag = false;
    bool inCell = false;
    for (std::size_t at = body; at < end; ++at) {
        const char c = html[at];
        if (c == '<') {
            inTag = true;
            const std::string_view tag = std::string_view(html).substr(at, 4);
            if (tag == "<tr>") rows.emplace_back();
            if ((tag == "<th " || tag == "<th>" || tag == "<td>") && !rows.empty()) {
                rows.back().emplace_back();
                inCell = true;
            }
            if (tag == "</th" || tag == "</td") inCell = false;
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag && inCell) {
            rows.back().back().push_back(c);
        }
    }
    return rows;
}

std::string joinedWords(const PlanColumn& column) {
    std::string words;
    for (std::size_t i = 0; i < column.words.size(); ++i) {
        words += (i > 0 ? ", " : "") + std::string(column.words[i]);
    }
    return words;
}

// The column list under the page's planner, as the page users open shows it: the committed page,
// which the page's own test keeps equal to the page the build writes, so that this holds without
// the page edition's build too.
TEST(ColumnDocs, ThePagesColumnListSaysWhatTheTableSays) {
    const std::string page = fileText(BINDORA_DIST_PAGE);
    ASSERT_FALSE(page.empty()) << BINDORA_DIST_PAGE;
    const auto rows = bodyCells(page, "planColumns");
    ASSERT_EQ(rows.size(), planColumns().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PlanColumn& column = planColumns()[i];
        SCOPED_TRACE(std::string(column.name));
        const std::vector<std::string> expected{
            std::string(column.name) + (column.required ? "" : " (optional)"),
            columnUnitsText(column), joinedWords(column)};
        EXPECT_EQ(rows[i], expected);
    }
}

// Where a lab copies the window's captions into its header, each caption over a box that names a
// column names a number column, and the window describes that box (the caption's tooltip, which
// is also its accessible description in the window) in the column's unit, as the page's and the
// plan's descriptions of the box do.
TEST(ColumnDocs, TheWindowDescribesTheColumnsBoxesInTheColumnsUnits) {
    std::vector<int> named(planColumns().size(), 0);
    for (const layout::TextBoxRow& box : layout::textBoxes) {
        const std::string_view caption = layout::captionOf(box.box);
        const int column = columnNamedBy(caption);
        if (column < 0) continue;
        SCOPED_TRACE(std::string(caption));
        const PlanColumn& read = planColumns()[static_cast<std::size_t>(column)];
        EXPECT_TRUE(read.number) << read.name;
        ++named[static_cast<std::size_t>(column)];
        std::string tooltip;
        for (const layout::LabelRow& label : layout::labels) {
            if (std::string_view(label.name) == box.captionLabel && label.tooltip)
                tooltip = label.tooltip;
        }
        while (!tooltip.empty() && tooltip.back() == ' ') tooltip.pop_back();
        const std::string unit = "(" + std::string(read.unit) + ")";
        EXPECT_TRUE(tooltip.size() >= unit.size() &&
                    tooltip.compare(tooltip.size() - unit.size(), unit.size(), unit) == 0)
            << "\"" << tooltip << "\" does not end in " << unit;
        EXPECT_EQ(std::string_view(layout::boxMeaning(box.box).unit), read.unit);
    }
    for (std::size_t c = 0; c < planColumns().size(); ++c) {
        if (planColumns()[c].number) {
            EXPECT_GT(named[c], 0) << "no caption of the window names " << planColumns()[c].name;
        }
    }
}

}  // namespace
}  // namespace bindora::planner
