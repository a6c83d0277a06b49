// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bindora::planner {

// The processors this process may use: those its affinity allows it to run on, fewer when its
// control group's CPU quota allows less time than that (rounded up); at least one.
unsigned usableProcessors();

// The text of a file, or nothing when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The processors the CPU quotas of this process's control group and those above it allow
// (rounded up), or nothing when none is set; cgroup v2 (cpu.max) and v1 (cpu.cfs_quota_us).
// The files are read through `readFile`, from /proc/self/mountinfo and /proc/self/cgroup on.
std::optional<unsigned> cgroupProcessorLimit(const FileReader& readFile);

}  // namespace bindora::planner
