// SPDX-License-Identifier: MIT
// Writes the page edition as one self-contained HTML file, the list of characters the page
// draws in the window's fonts (for cutting the embedded fonts down to them), or the script that
// names the module's planner statuses for the page's scripts.
//
//   bindora_page_generator --captions OUT
//   bindora_page_generator --plan-status OUT
//   bindora_page_generator --out OUT --module JS --script JS ... --worker-script JS ...
//                          --style CSS ... --about PNG --icon ICO --face WEIGHT:ITALIC:WOFF ...
// Several --script (--worker-script, --style) files become one script (the worker's inert
// source, one style) block, in the order given.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "web/generator/page_parts.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

// "700:1:path": weight, italic (0 or 1), the WOFF file.
bindora::web::PageParts::Face readFace(const std::string& argument) {
    const std::size_t first = argument.find(':');
    const std::size_t second = argument.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
        throw std::runtime_error("a face is WEIGHT:ITALIC:FILE, not " + argument);
    }
    return {std::stoi(argument.substr(0, first)),
            argument.substr(first + 1, second - first - 1) == "1",
            readFile(argument.substr(second + 1))};
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::map<std::string, std::string> options;
        std::vector<std::string> faces;
        std::string scripts;
        std::string workerScripts;
        std::string styles;
        for (int i = 1; i + 1 < argc; i += 2) {
            const std::string name = argv[i];
            if (name == "--face") {
                faces.emplace_back(argv[i + 1]);
            } else if (name == "--script") {
                scripts += readFile(argv[i + 1]) + "\n";
            } else if (name == "--worker-script") {
                workerScripts += readFile(argv[i + 1]) + "\n";
            } else if (name == "--style") {
                styles += readFile(argv[i + 1]) + "\n";
            } else {
                options[name] = argv[i + 1];
            }
        }
        if (options.count("--captions")) {
            writeFile(options.at("--captions"), bindora::web::pageCaptions());
            return 0;
        }
        if (options.count("--plan-status")) {
            writeFile(options.at("--plan-status"), bindora::web::planStatusScript());
            return 0;
        }
        bindora::web::PageParts parts;
        parts.coreModuleScript = readFile(options.at("--module"));
        if (scripts.empty() || workerScripts.empty() || styles.empty()) {
            throw std::runtime_error("no --script, --worker-script or --style");
        }
        parts.pageScript = scripts;
        parts.workerScript = workerScripts;
        parts.pageStyle = styles;
        parts.aboutPicture = readFile(options.at("--about"));
        parts.icon = readFile(options.at("--icon"));
        for (const std::string& face : faces) parts.faces.push_back(readFace(face));
        writeFile(options.at("--out"), bindora::web::pageHtml(parts));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bindora_page_generator: %s\n", error.what());
        return 1;
    }
}
