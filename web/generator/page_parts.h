// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace bindora::web {

// Everything the page carries besides its markup, as bytes read from the build.
struct PageParts {
    std::string coreModuleScript;  // the WebAssembly core and planner, as one script
    std::string pageScript;        // the handlers (one script of several files)
    std::string workerScript;      // the table planner's worker after the module (several files)
    std::string pageStyle;         // the rules every control of a kind shares
    std::string aboutPicture;      // PNG
    std::string icon;              // ICO
    struct Face {
        int weight;
        bool italic;
        std::string woff;
    };
    std::vector<Face> faces;  // the stand-in faces for Verdana
};

// The whole page: the window's controls placed from the layout tables, the planner below
// it, the fault dialog, then the scripts.
std::string pageHtml(const PageParts& parts);

// Every text the page draws in the window's fonts, for cutting the fonts down to them.
std::string pageCaptions();

// The script that names the module's planner statuses for the page's script and the planner's
// worker (bindoraPlanStatus), written from the module's own table of them.
std::string planStatusScript();

}  // namespace bindora::web
