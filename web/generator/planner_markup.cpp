// SPDX-License-Identifier: MIT
// "Plan a table" below the window: static markup that the planner script fills in.
#include "web/generator/page_sections.h"

namespace bindora::web {

namespace {

constexpr const char* planTitle = "Plan a table";
// The window's Tab round does not leave the window; the page script gives the planner a key.
constexpr const char* planHint =
    "Choose (Alt+P) or drop a CSV file; the planned table is saved as a download.";

}  // namespace

void writePlanner(std::ostream& html) {
    html << "<section id=\"planner\" aria-labelledby=\"planTitle\">\n"
         << "<label id=\"planTitle\" for=\"planFile\">" << planTitle << "</label>\n"
         << "<input type=\"file\" id=\"planFile\" accept=\".csv,text/csv\" "
            "aria-keyshortcuts=\"Alt+P\">\n"
         << "<p id=\"planHint\">" << planHint << "</p>\n"
         << "<p id=\"planProgressLine\" hidden><progress id=\"planProgress\" max=\"1\" "
            "value=\"0\" aria-labelledby=\"planTitle\"></progress> "
            "<button type=\"button\" id=\"planCancel\">Cancel</button></p>\n"
         << "<p id=\"planMessage\" role=\"status\"></p>\n"
         << "<p><a id=\"planDownload\" hidden></a></p>\n</section>\n";
}

std::string plannerCaptions() {
    return std::string(planTitle) + planHint;
}

}  // namespace bindora::web
