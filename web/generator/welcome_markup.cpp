// SPDX-License-Identifier: MIT
// The few lines above the window: what Bindora suggests and on what assumption, the page's
// access keys, and where the rest is explained. A reader meets them before the window.
#include <string>
#include <string_view>

#include "layout/form_layout.h"
#include "web/generator/html_text.h"
#include "web/generator/page_sections.h"

namespace bindora::web {

namespace {

constexpr const char* welcomeTitle = "Bindora";
constexpr const char* welcomeWhat =
    "From one test injection, Bindora suggests the highest analyte concentration of a 6-point "
    "dilution series and the ligand capture level for a KD measurement.";
// The association the model was made for, as the window's caption says it.
constexpr std::string_view association = "180 s";
static_assert(std::string_view(layout::detail::captionAfterVersion).find("180 s association") !=
                  std::string_view::npos,
              "the page's words must name the association the window's caption names");
constexpr const char* keysCaption = "Keys:";
struct AccessKey {
    const char* keys;
    const char* what;
};
// The keys the page's scripts listen for (plan.js, planner.js); the window's own Tab round
// goes on below the window from its last stop.
constexpr AccessKey accessKeys[] = {
    {"Alt+L", "the plan's dilution factor"},
    {"Alt+P", "the table planner"},
};
constexpr const char* readmeNote = "More in the README, part \"Using Bindora\".";

std::string welcomeAssumption() {
    return "The suggestions assume a " + std::string(association) + " association.";
}

}  // namespace

void writeWelcome(std::ostream& html) {
    html << "<header id=\"welcome\">\n<h1 id=\"welcomeTitle\">" << htmlText(welcomeTitle)
         << "</h1>\n<p id=\"welcomeWhat\">" << htmlText(welcomeWhat) << ' '
         << htmlText(welcomeAssumption()) << "</p>\n<p id=\"welcomeKeys\">"
         << htmlText(keysCaption);
    const char* separator = " ";
    for (const AccessKey& key : accessKeys) {
        html << separator << "<kbd>" << htmlText(key.keys) << "</kbd> " << htmlText(key.what);
        separator = ", ";
    }
    html << ". " << htmlText(readmeNote) << "</p>\n</header>\n";
}

std::string welcomeCaptions() {
    std::string text =
        std::string(welcomeTitle) + welcomeWhat + welcomeAssumption() + keysCaption + readmeNote;
    for (const AccessKey& key : accessKeys) text += std::string(key.keys) + key.what;
    return text + ".,";
}

}  // namespace bindora::web
