// SPDX-License-Identifier: MIT
// The plan under the window: why a click computed nothing, the serial dilution from the
// suggested highest concentration, copying and printing it, and what a screen reader hears
// after each calculation. Static markup that the plan script fills in.
#include <string>

#include "bindora/version.h"
#include "web/generator/html_text.h"
#include "web/generator/page_sections.h"

namespace bindora::web {

namespace {

constexpr const char* planTitle = "Dilution plan";
constexpr const char* planEmpty = "Calculate to see the serial dilution of the suggestion.";
constexpr const char* seriesCaption = "6-point serial dilution (nM):";
constexpr const char* factorCaption = "Dilution factor";
// The window's Tab round does not leave the window; the plan script gives the factor a key.
constexpr const char* factorKey = "(Alt+L)";
constexpr const char* factorHint = "at least 1.5";
constexpr const char* copyCaption = "Copy plan";
constexpr const char* printCaption = "Print plan";
constexpr const char* sheetTitle = "Bindora dilution plan";
constexpr const char* minimumFactor = "1.5";

}  // namespace

void writePlan(std::ostream& html) {
    html << "<section id=\"plan\" aria-labelledby=\"planHeading\">\n"
         // The focused box's caption, what it holds and its unit, for a sighted keyboard user
         // (a screen reader has them as the box's name and description already).
         << "<p id=\"boxHelp\" aria-hidden=\"true\"></p>\n"
         << "<p id=\"calcNote\" hidden></p>\n"
         << "<h2 id=\"planHeading\">" << planTitle << "</h2>\n"
         << "<p id=\"planEmpty\">" << planEmpty << "</p>\n"
         << "<div id=\"planBody\" hidden>\n"
         << "<p id=\"planSeriesCaption\">" << seriesCaption << "</p>\n"
         << "<ol id=\"planSeries\" aria-labelledby=\"planSeriesCaption\"></ol>\n"
         << "<p id=\"planCapture\"></p>\n</div>\n"
         << "<p id=\"planFactorLine\"><label for=\"planFactor\">" << factorCaption
         << "</label> <input type=\"text\" id=\"planFactor\" value=\"2\" size=\"5\" "
            "inputmode=\"decimal\" data-minimum=\""
         << minimumFactor
         << "\" aria-keyshortcuts=\"Alt+L\" aria-describedby=\"planFactorNote\" "
            "autocomplete=\"off\" spellcheck=\"false\"> <span id=\"planFactorNote\">"
         << factorHint << "</span> <span id=\"planFactorKey\">" << factorKey << "</span></p>\n"
         << "<p id=\"planActions\"><button type=\"button\" id=\"planCopy\" disabled>" << copyCaption
         << "</button> <button type=\"button\" id=\"planPrint\" disabled>" << printCaption
         << "</button> <span id=\"planCopied\" role=\"status\"></span></p>\n"
         // Said once after every calculation: the two results, their checks and the advice.
         << "<div id=\"announcement\" role=\"status\" class=\"unseen\"></div>\n"
         << "</section>\n"
         // Printed instead of the page: the plan on one sheet, filled in by the plan script.
         << "<section id=\"planSheet\">\n<h1>" << sheetTitle << "</h1>\n"
         << "<p id=\"sheetWhen\"></p>\n<table id=\"sheetTable\"><tbody></tbody></table>\n"
         << "<p id=\"sheetVersion\">Bindora version " << htmlText(version) << "</p>\n"
         << "</section>\n";
}

std::string planCaptions() {
    return std::string(planTitle) + planEmpty + seriesCaption + factorCaption + factorHint +
           copyCaption + printCaption + sheetTitle + factorKey;
}

}  // namespace bindora::web
