// SPDX-License-Identifier: MIT
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace bindora::testing {

struct CommandRun {
    int status;  // exit status, or -1 when the command did not exit normally
    std::string out;
    std::string err;  // standard error, when asked for
};

// Runs a shell command and collects its standard output. When `afterBytes` of it have come,
// `meanwhile` runs while the command waits to write the rest (once its output fills the pipe).
// With `errorsTo`, standard error is collected through that file.
inline CommandRun runCommand(const std::string& command, const std::string& errorsTo = "",
                             std::size_t afterBytes = 0,
                             const std::function<void()>& meanwhile = {}) {
    CommandRun run{-1, "", ""};
    const std::string full =
        errorsTo.empty() ? command : "{ " + command + "\n} 2>'" + errorsTo + "'";
    std::FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return run;
    char buffer[1 << 16];
    // Read without the stream's buffer, so that no more than asked for is taken from the pipe.
    const int fd = fileno(pipe);
    bool done = !meanwhile;
    for (;;) {
        const std::size_t want = done ? sizeof buffer : afterBytes - run.out.size();
        const ssize_t n = want == 0 ? 0 : ::read(fd, buffer, want);
        if (n > 0) run.out.append(buffer, static_cast<std::size_t>(n));
        if (!done && (run.out.size() >= afterBytes || n <= 0)) {
            meanwhile();
            done = true;
            continue;
        }
        if (n <= 0) break;
    }
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (!errorsTo.empty()) {
        std::ifstream file(errorsTo, std::ios::binary);
        run.err.assign(std::istreambuf_iterator<char>(file), {});
        std::remove(errorsTo.c_str());
    }
    return run;
}

}  // namespace bindora::testing
