// SPDX-License-Identifier: MIT
// Starts a program on the X server of $DISPLAY and prints, on one line, the milliseconds from
// its start to the first drawing into its window, and its resident memory in KiB at that
// moment and once it has settled. Then ends the program.
//
//   bindora_startup_probe PROGRAM [ARGUMENTS...]
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "first_paint.h"

namespace {

using Clock = std::chrono::steady_clock;

// A program that has not painted by then is broken, not slow.
constexpr auto paintDeadline = std::chrono::seconds(30);
// Long enough for the work a program does after its first paint (the rest of its start-up
// events, deferred loading) to end, short enough to keep 30 runs quick.
constexpr auto settleTime = std::chrono::milliseconds(500);

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    try {
        bindora::bench::FirstPaintWatcher watcher;
        const auto start = Clock::now();
        bindora::bench::ChildProcess program(std::vector<std::string>(argv + 1, argv + argc));
        const auto painted = watcher.waitForFirstPaint(start + paintDeadline);
        if (!painted) {
            std::fprintf(stderr, "%s showed no painted window\n", argv[1]);
            return 1;
        }
        const long atPaint = program.residentKib().value_or(-1);
        const double cpu = program.cpuMilliseconds().value_or(-1);
        std::this_thread::sleep_for(settleTime);
        const long settled = program.residentKib().value_or(-1);
        if (program.hasExited() || atPaint < 0 || settled < 0) {
            std::fprintf(stderr, "%s ended during the measurement\n", argv[1]);
            return 1;
        }
        const std::chrono::duration<double, std::milli> elapsed = *painted - start;
        std::printf("%.2f %ld %ld %.2f\n", elapsed.count(), atPaint, settled, cpu);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
