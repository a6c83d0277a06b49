// SPDX-License-Identifier: MIT
// The columns' table is what every description of them says: --help (written from it) and the
// manual page (written by hand) name each column with its meaning, unit and words.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace bindora::planner
