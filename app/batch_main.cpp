// SPDX-License-Identifier: MIT
// bindora-batch: plans a whole panel of analytes from a CSV table, one fresh window per row.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bindora/version.h"
#include "planner/input_source.h"
#include "planner/planner.h"
#include "planner/usable_processors.h"

namespace {

// More threads than this would only add memory.
constexpr unsigned maxWorkers = 256;

unsigned defaultWorkers() {
    return std::min(bindora::planner::usableProcessors(), maxWorkers);
}

std::string helpText() {
    return R"(Usage: bindora-batch [-j N] [FILE]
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
Lines end in LF or CRLF, or also in CR alone when the header line does (classic Mac); the
output's lines end in LF. A UTF-8 byte-order mark starting the input starts the output too.
Each row gets six more columns: max_conc, capture_level (the two suggestions as shown),
max_conc_check, capture_level_check (ok, low, high, or empty when not judged), advice (the
message line) and error (empty, or zero-input, division-by-zero, overflow,
invalid-operation, unknown-class).
Options:
  -j N       plan rows on N threads (1 to 256; default: one per processor this process may
             use, by its affinity and its control group's CPU quota: )" +
           std::to_string(defaultWorkers()) + R"( here); the output
             is the same for every N, rows in input order; threads that cannot be started
             leave the rows to those that can
  --help     show this text and exit
  --version  show the version and exit
Memory: the input is read twice, a piece at a time (first its structure, then the rows),
in the same few megabytes at any length: about 4 MiB on one thread, 6 MiB plus 0.6 MiB per
thread on more, and a few times the longest row when that is over a megabyte. Standard
input is held in memory up to 4 MiB; longer input is first copied to a temporary file in
TMPDIR (/tmp when TMPDIR is not set), which needs free space for the whole input and is
removed at exit.
Exit status: 0 when every row was processed. 2, with nothing written, on a missing
required column, a row whose cell count differs from the header's, malformed quoting, an
input that cannot be opened or read, a temporary copy that cannot be made, or a bad
option. 2 also when the output cannot be written, when the input changes while it is
planned, or when memory runs out; the message then says if the output written so far
is incomplete.
)";
}

int fail(const std::string& message) {
    std::fprintf(stderr, "bindora-batch: %s\n", message.c_str());
    return 2;
}

struct WriteError {
    int error;
};

// Standard output, which remembers whether anything reached it.
class Output {
  public:
    void operator()(std::string_view piece) {
        if (piece.empty()) return;
        written_ = true;
        if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) {
            throw WriteError{errno};
        }
    }
    bool written() const { return written_; }

  private:
    bool written_ = false;
};

// Everything written is flushed and standard output closed: an error there (a full disk, a
// file system that reports at close) is a failure too.
int finish() {
    if (std::fflush(stdout) != 0 || std::fclose(stdout) != 0) {
        return fail(std::string("cannot write the output: ") + std::strerror(errno));
    }
    return 0;
}

std::optional<unsigned> workerCount(std::string_view text) {
    unsigned n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < 1 || n > maxWorkers) {
        return std::nullopt;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    bindora::planner::PlanOptions options;
    std::optional<unsigned> workers;
    std::optional<std::string> path;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            const std::string text = helpText();
            std::fwrite(text.data(), 1, text.size(), stdout);
            return finish();
        }
        if (arg == "--version") {
            std::printf("bindora-batch %s\n", bindora::version);
            return finish();
        }
        if (arg.substr(0, 2) == "-j") {
            std::string_view count = arg.substr(2);
            if (count.empty() && i + 1 < argc) count = argv[++i];
            workers = workerCount(count);
            if (!workers)
                return fail("-j needs a number of threads from 1 to " + std::to_string(maxWorkers));
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') return fail("unknown option " + std::string(arg));
        if (path) return fail("too many arguments (see --help)");
        path = std::string(arg);
    }

    Output output;
    // Once part of the table is out, a failure leaves it incomplete, and says so.
    const auto failAfter = [&](const std::string& message) {
        return fail(output.written() ? message + "; the output written so far is incomplete"
                                     : message);
    };
    try {
        options.workers = workers ? *workers : defaultWorkers();
        bindora::planner::InputSource input =
            !path || *path == "-" ? bindora::planner::InputSource::fromStandardInput()
                                  : bindora::planner::InputSource::fromFile(*path);
        bindora::planner::planTable(input, options, std::ref(output));
    } catch (const WriteError& error) {
        return fail(std::string("cannot write the output: ") + std::strerror(error.error));
    } catch (const std::bad_alloc&) {
        return failAfter("out of memory");
    } catch (const std::length_error&) {
        // A row longer than memory can hold.
        return failAfter("out of memory");
    } catch (const std::exception& error) {
        // The input's and the table's faults, and any the system reports (a thread, a lock).
        return failAfter(error.what());
    }
    return finish();
}
