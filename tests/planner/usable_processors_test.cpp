// SPDX-License-Identifier: MIT
// The CPU quota of the process's control group, as cgroup v2 and v1 show it, on file trees as
// hosts and containers lay them out.
#include "planner/usable_processors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>

namespace bindora::planner {
namespace {

using Files = std::map<std::string, std::string>;

// One mountinfo line: the unified v2 hierarchy mounted at /sys/fs/cgroup, with the filesystem type
// after " - ".
const std::string version2Mount = "30 23 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw\n";
// Hybrid layout: v1 controllers cpu,cpuacct and cpuset each have their own mount, and v2 sits
// under unified. The cases give only the v1 cpu controller's files for this layout.
const std::string hybridMounts =
    "33 32 0:30 / /sys/fs/cgroup/cpu,cpuacct rw,relatime - cgroup cgroup rw,cpu,cpuacct\n"
    "35 32 0:32 / /sys/fs/cgroup/cpuset rw,relatime - cgroup cgroup rw,cpuset\n"
    "42 32 0:39 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";

struct QuotaCase {
    const char* name;
    Files files;
    // The expected limit; nullopt means no quota was found or none could be read.
    std::optional<unsigned> processors;
};

TEST(UsableProcessors, FollowTheLowestCpuQuotaOnTheWayUp) {
    // A quota over its period is rounded up to whole processors: 150000/100000 = 1.5 gives 2,
    // 5000/100000 = 0.05 gives 1, and 250000/100000 = 2.5 gives 3. Along the path from the group
    // up to the root the lowest limit wins, and "max" or -1 sets none.
    const QuotaCase cases[] = {
        {"v2 container, a quota and a half",
         {{"/proc/self/mountinfo", version2Mount},
          {"/proc/self/cgroup", "0::/\n"},
          {"/sys/fs/cgroup/cpu.max", "150000 100000\n"}},
         2},
        {"v2, the lower quota of a parent",
         {{"/proc/self/mountinfo", version2Mount},
          {"/proc/self/cgroup", "0::/a/b.slice\n"},
          {"/sys/fs/cgroup/a/b.slice/cpu.max", "max 100000\n"},
          {"/sys/fs/cgroup/a/cpu.max", "300000 100000\n"},
          {"/sys/fs/cgroup/cpu.max", "800000 100000\n"}},
         3},
        {"v2, no quota",
         {{"/proc/self/mountinfo", version2Mount},
          {"/proc/self/cgroup", "0::/user.slice\n"},
          {"/sys/fs/cgroup/user.slice/cpu.max", "max 100000\n"}},
         std::nullopt},
        {"v2, a twentieth of a processor",
         {{"/proc/self/mountinfo", version2Mount},
          {"/proc/self/cgroup", "0::/\n"},
          {"/sys/fs/cgroup/cpu.max", "5000 100000\n"}},
         1},
        {"v1 in a container",
         {{"/proc/self/mountinfo", hybridMounts},
          {"/proc/self/cgroup", "5:cpuset:/\n4:cpu,cpuacct:/docker/f00\n0::/\n"},
          {"/sys/fs/cgroup/cpu,cpuacct/docker/f00/cpu.cfs_quota_us", "200000\n"},
          {"/sys/fs/cgroup/cpu,cpuacct/docker/f00/cpu.cfs_period_us", "100000\n"},
          {"/sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
          {"/sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"}},
         2},
        {"v1 mounted from the group itself",
         {{"/proc/self/mountinfo",
           "33 32 0:30 /docker/f00 /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n"},
          {"/proc/self/cgroup", "4:cpu:/docker/f00\n"},
          {"/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "250000\n"},
          {"/sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
         3},
        {"hybrid host, no quota anywhere",
         {{"/proc/self/mountinfo", hybridMounts},
          {"/proc/self/cgroup", "4:cpu,cpuacct:/\n0::/\n"},
          {"/sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
          {"/sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"}},
         std::nullopt},
        {"a mount point with a blank",
         {{"/proc/self/mountinfo", "30 23 0:26 / /cg\\040root rw - cgroup2 none rw\n"},
          {"/proc/self/cgroup", "0::/\n"},
          {"/cg root/cpu.max", "100000 100000\n"}},
         1},
        {"no control groups",
         {{"/proc/self/mountinfo", "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"},
          {"/proc/self/cgroup", ""}},
         std::nullopt},
        {"nothing readable", {}, std::nullopt},
        {"unreadable numbers",
         {{"/proc/self/mountinfo", version2Mount},
          {"/proc/self/cgroup", "0::/\n"},
          {"/sys/fs/cgroup/cpu.max", "lots 0\n"}},
         std::nullopt},
    };
    // A v1 mount whose root is the group /docker/f00 has its files directly under the mount point,
    // and \040 in a mount point stands for a blank, as "/cg root" shows.
    for (const QuotaCase& c : cases) {
        // Stands in for the file system: any path not in the case reads as absent, so the cases
        // also cover missing files.
        const auto readFile = [&](const std::string& path) -> std::optional<std::string> {
            const auto found = c.files.find(path);
            if (found == c.files.end()) return std::nullopt;
            return found->second;
        };
        EXPECT_EQ(cgroupProcessorLimit(readFile), c.processors) << c.name;
    }
}

TEST(UsableProcessors, AtLeastOneAndNoMoreThanTheMachineHas) {
    // On the real machine the result lies between 1 and the configured processor count, whatever
    // quota applies.
    const unsigned processors = usableProcessors();
    EXPECT_GE(processors, 1u);
    EXPECT_LE(processors, static_cast<unsigned>(::sysconf(_SC_NPROCESSORS_CONF)));
}

}  // namespace
}  // namespace bindora::planner
