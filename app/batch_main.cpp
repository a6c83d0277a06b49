// SPDX-License-Identifier: MIT
// bindora-batch: plans a whole panel of analytes from a CSV table, one fresh window per row.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "bindora/version.h"
#include "planner/input_source.h"
#include "planner/planner.h"

namespace {

constexpr std::string_view helpText =
    R"(Usage: bindora-batch [-j N] [FILE]
       bindora-batch --help | --version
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
Options:
  -j N       plan rows on N threads (1 to 256; default: one per processor); the output is
             the same for every N, rows in input order
  --help     show this text and exit
  --version  show the version and exit
Memory: a FILE is read in place, twice (first its structure, then the rows), and needs
the same few megabytes at any length, plus about half a megabyte per thread. Standard input is held in memory up to 4 MiB;
longer input is first copied to a temporary file in TMPDIR (default /tmp), which needs
free space for the whole input and is removed at exit.
Exit status: 0 when every row was processed; 2 on a missing required column, a row whose
cell count differs from the header's, malformed quoting, an unreadable input or a bad
option (nothing is written then), or when the output cannot be written.
)";

// More threads than this would only add memory.
constexpr unsigned maxWorkers = 256;

int fail(const std::string& message) {
    std::fprintf(stderr, "bindora-batch: %s\n", message.c_str());
    return 2;
}

std::optional<unsigned> workerCount(std::string_view text) {
    unsigned n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < 1 || n > maxWorkers) {
        return std::nullopt;
    }
    return n;
}

class WriteError {};

void writeOut(std::string_view piece) {
    if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) throw WriteError();
}

}  // namespace

int main(int argc, char** argv) {
    bindora::planner::PlanOptions options;
    options.workers = std::max(1u, std::thread::hardware_concurrency());
    std::optional<std::string> path;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fwrite(helpText.data(), 1, helpText.size(), stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("bindora-batch %s\n", bindora::version);
            return 0;
        }
        if (arg.substr(0, 2) == "-j") {
            std::string_view count = arg.substr(2);
            if (count.empty() && i + 1 < argc) count = argv[++i];
            const std::optional<unsigned> workers = workerCount(count);
            if (!workers)
                return fail("-j needs a number of threads from 1 to " + std::to_string(maxWorkers));
            options.workers = *workers;
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') return fail("unknown option " + std::string(arg));
        if (path) return fail("too many arguments (see --help)");
        path = std::string(arg);
    }

    try {
        bindora::planner::InputSource input =
            !path || *path == "-" ? bindora::planner::InputSource::fromStandardInput()
                                  : bindora::planner::InputSource::fromFile(*path);
        bindora::planner::planTable(
            input.text(), options, writeOut,
            [&](std::size_t from, std::size_t to) { input.release(from, to); });
    } catch (const bindora::planner::InputError& error) {
        return fail(error.what());
    } catch (const bindora::planner::PlanError& error) {
        return fail(error.what());
    } catch (const WriteError&) {
        return fail("cannot write the output");
    }
    if (std::fflush(stdout) != 0) return fail("cannot write the output");
    return 0;
}
