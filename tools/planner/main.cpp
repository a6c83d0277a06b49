// SPDX-License-Identifier: MIT
// bindora-batch: plans a whole panel of analytes from a CSV table, one fresh window per row.

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "tools/planner/planner.h"

namespace {

// The help text is written unchanged to standard output for --help or -h.
constexpr std::string_view helpText =
    R"(Usage: bindora-batch [FILE]
Plans each CSV row as one click of "Calculate" on a freshly opened Bindora window.
Reads FILE, or standard input when FILE is absent or "-"; writes CSV to standard output.
Input columns, matched by name in any order (case and surrounding blanks ignored):
  class           slow, mild, fast or wink (empty or missing: mild)
  slope           initial binding slope, RU/s (required)
  response        binding response, RU (required)
  concentration   tested concentration, nM (required)
  max_signal      expected max signal, RU (optional)
  tested_capture  tested capture level, RU (optional)
Other columns are carried through. Cells are read as typed text, as the window reads them.
Each row gets six more columns: max_conc, capture_level (the two suggestions as shown),
max_conc_check, capture_level_check (ok, low, high, or empty when not judged), advice (the
message line) and error (empty, or zero-input, division-by-zero, overflow,
invalid-operation, unknown-class).
Exit status: 0 when every row was processed; 2 on a missing required column, a row whose
cell count differs from the header's, or malformed quoting (nothing is written then).
)";

bool readAll(std::FILE* in, std::string& text) {
    char buffer[1 << 16];
    // The input is read in 64 KiB chunks until fread returns 0. ferror then tells a read error
    // apart from the end of the file.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
    return !std::ferror(in);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "bindora-batch: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) return fail("too many arguments (see --help)");
    // With no argument, standard input is read, the same as for "-".
    const std::string_view arg = argc == 2 ? argv[1] : "-";
    if (arg == "--help" || arg == "-h") {
        std::fwrite(helpText.data(), 1, helpText.size(), stdout);
        return 0;
    }
    // Any other argument starting with '-' is an unknown option, but a bare "-" still means
    // standard input.
    if (arg.size() > 1 && arg[0] == '-') return fail("unknown option " + std::string(arg));

    std::string input;
    if (arg == "-") {
        if (!readAll(stdin, input)) return fail("cannot read standard input");
    } else {
        // Binary mode hands the reader the file's bytes, CRs included, on platforms that translate
        // text mode.
        std::FILE* file = std::fopen(argv[1], "rb");
        // The message adds the system's reason for the failed open.
        if (!file) return fail("cannot open " + std::string(arg) + ": " + std::strerror(errno));
        const bool ok = readAll(file, input);
        std::fclose(file);
        if (!ok) return fail("cannot read " + std::string(arg));
    }

    std::string output;
    // The reserve is the input size plus half again, since every row gains six columns. The string
    // still grows if the output turns out longer.
    output.reserve(input.size() + input.size() / 2);
    try {
        // Output goes to stdout only after planTable returns, so a PlanError exits with 2 and
        // nothing written.
        bindora::planner::planTable(input, output);
    } catch (const bindora::planner::PlanError& error) {
        return fail(error.what());
    }
    // A short write or a failed flush, such as on a closed pipe or a full disk, also exits with 2.
    if (std::fwrite(output.data(), 1, output.size(), stdout) != output.size() ||
        std::fflush(stdout) != 0) {
        return fail("cannot write the output");
    }
    return 0;
}
