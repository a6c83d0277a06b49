// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace bindora::bench {

// A program started for one measurement, ended when the object goes.
class ChildProcess {
  public:
    explicit ChildProcess(const std::vector<std::string>& command);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool hasExited();
    // VmRSS from /proc: the pages of the program in memory now, in KiB.
    std::optional<long> residentKib() const;
    // Time all threads of the program have run on a CPU so far, from /proc, in milliseconds.
    std::optional<double> cpuMilliseconds() const;

  private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

}  // namespace bindora::bench
