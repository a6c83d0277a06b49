// SPDX-License-Identifier: MIT
#include "child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace bindora::bench {

namespace {
// How long a program gets to end after SIGTERM before SIGKILL.
constexpr auto gracePeriod = std::chrono::seconds(2);
// Interval between non-blocking reap checks during the grace period, so two seconds means at most
// about 400 checks.
constexpr auto reapPoll = std::chrono::milliseconds(5);
}  // namespace

// The argv pointers point into the strings of `command`, so they only need to live through the
// spawn call. posix_spawn does not search PATH, so the program must be named by a path.
ChildProcess::ChildProcess(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + command.front());
    }
}

// Stops the program, if it has not been reaped yet, with SIGTERM. It then polls until the grace
// period ends, then sends SIGKILL and waits, so no zombie stays behind.
ChildProcess::~ChildProcess() {
    if (hasExited()) return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + gracePeriod;
    while (!hasExited() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(reapPoll);
    }
    if (!hasExited()) {
        kill(pid_, SIGKILL);
        // This blocking wait reaps the killed child, which cannot ignore SIGKILL.
        waitpid(pid_, nullptr, 0);
    }
}

// The flag matters: once waitpid has reaped the child, a later waitpid on its pid fails, so
// without it a reaped child would read as still running.
bool ChildProcess::hasExited() {
    if (!reaped_) reaped_ = waitpid(pid_, nullptr, WNOHANG) == pid_;
    return reaped_;
}

// Reads the status file one word at a time, treating each line's first word as its key. It returns
// empty when the file cannot be opened or has no VmRSS line.
std::optional<long> ChildProcess::residentKib() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            if (status >> kib) return kib;
            break;
        }
        // Skips the rest of a line that is not VmRSS, so the next read starts at the next line's
        // key.
        status.ignore(1 << 16, '\n');
    }
    return std::nullopt;
}

// Sums the first schedstat field over every thread directory. For example, 30,000,000 ns and
// 12,500,000 ns give 42.5 ms. A thread whose file cannot be read adds nothing, so the result can
// be 0 rather than empty.
std::optional<double> ChildProcess::cpuMilliseconds() const {
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid_) + "/task", error);
    if (error) return std::nullopt;
    double nanoseconds = 0;
    for (const auto& task : tasks) {
        // The first field of schedstat: nanoseconds on a CPU.
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) nanoseconds += onCpu;
    }
    return nanoseconds / 1e6;
}

}  // namespace bindora::bench
