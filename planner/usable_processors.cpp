// SPDX-License-Identifier: MIT
#include "planner/usable_processors.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace bindora::planner {

namespace {

// Splits at every separator and keeps empty parts: "a,,b" gives three parts, "" gives one empty
// part, and a trailing separator leaves a trailing empty part. On the last pass `at` is npos, and
// substr clamps the length, so the last part runs to the end of the text.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// Drops only the one empty part that a final newline leaves, so "x\ny\n" gives two lines, while
// blank lines in the middle stay as empty views.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> all = split(text, '\n');
    if (!all.empty() && all.back().empty()) all.pop_back();
    return all;
}

// Trailing newlines and blanks are stripped because the cgroup files end in a newline. Any other
// leftover text, or a word such as "max", makes from_chars fail or stop short, and the result is
// nullopt.
std::optional<std::int64_t> number(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Processors for `quota` microseconds of CPU time in every `period`, rounded up.
std::optional<unsigned> processorsFor(std::optional<std::int64_t> quota,
                                      std::optional<std::int64_t> period) {
    // A missing, zero or negative value means no limit at this level. This is how cgroup v2's
    // "max" (which does not parse) and v1's -1 quota both come out as no quota.
    if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
    // Ceiling division in integers: quota 150000 over period 100000 gives 1 + 1 = 2 processors,
    // and 200000 over 100000 gives exactly 2.
    const std::int64_t whole = *quota / *period + (*quota % *period != 0 ? 1 : 0);
    return static_cast<unsigned>(std::clamp<std::int64_t>(whole, 1, 1 << 20));
}

// mountinfo writes blanks and backslashes in paths as octal escapes.
std::string unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash followed by three octal digits becomes that one byte, so "\040" becomes a
        // blank. `i + 3 < size` makes sure all three digits exist. A backslash that is not
        // followed by octal digits is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            unsigned value = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + 3, value, 8);
            if (error == std::errc() && end == digits.data() + 3) {
                out.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

struct Hierarchy {
    std::string root;   // the part of the hierarchy mounted
    std::string mount;  // where
};

// The cgroup2 mount (`version2`), or the cgroup v1 mount holding the cpu controller.
std::optional<Hierarchy> findMount(std::string_view mountinfo, bool version2) {
    // In mountinfo, the fields before " - " hold the mount's root (index 3) and its mount point
    // (index 4). After it come the filesystem type, the source and the super options.
    for (std::string_view line : lines(mountinfo)) {
        const std::size_t dash = line.find(" - ");
        if (dash == std::string_view::npos) continue;
        const std::vector<std::string_view> before = split(line.substr(0, dash), ' ');
        const std::vector<std::string_view> after = split(line.substr(dash + 3), ' ');
        // Lines with too few fields are skipped instead of being indexed out of range.
        if (before.size() < 5 || after.size() < 3) continue;
        if (version2 ? after[0] != "cgroup2" : after[0] != "cgroup") continue;
        if (!version2) {
            const std::vector<std::string_view> options = split(after[2], ',');
            // For v1 the cpu hierarchy lists "cpu" among its comma-separated super options, such
            // as "rw,cpu,cpuacct". Each option is compared whole, so a "cpuacct" or "cpuset"
            // option alone does not match.
            if (std::find(options.begin(), options.end(), "cpu") == options.end()) continue;
        }
        return Hierarchy{unescaped(before[3]), unescaped(before[4])};
    }
    return std::nullopt;
}

// This process's group in the hierarchy: cgroup v2's "0::" line, or v1's line naming cpu.
std::optional<std::string> groupPath(std::string_view cgroups, bool version2) {
    for (std::string_view line : lines(cgroups)) {
        const std::vector<std::string_view> fields = split(line, ':');
        if (fields.size() < 3) continue;
        // The path may hold colons itself.
        const std::string_view path = line.substr(fields[0].size() + fields[1].size() + 2);
        const std::vector<std::string_view> controllers = split(fields[1], ',');
        // The v2 line has ID 0 and an empty controller list. The v1 line names cpu among its
        // controllers, as in "4:cpu,cpuacct:/user.slice".
        const bool wanted = version2 ? fields[0] == "0" && fields[1].empty()
                                     : std::find(controllers.begin(), controllers.end(), "cpu") !=
                                           controllers.end();
        if (wanted) return std::string(path);
    }
    return std::nullopt;
}

// The lowest quota on the way from the group's folder up to the hierarchy's mount point.
std::optional<unsigned> lowestQuota(const FileReader& readFile, const Hierarchy& hierarchy,
                                    const std::string& group, bool version2) {
    std::string relative = group;
    // A root of "/" means the whole hierarchy is mounted, so the group path is appended to the
    // mount point unchanged.
    if (hierarchy.root != "/") {
        // A group outside the mounted part (another namespace) is seen from the mount point.
        const bool inside =
            group.compare(0, hierarchy.root.size(), hierarchy.root) == 0 &&
            (group.size() == hierarchy.root.size() || group[hierarchy.root.size()] == '/');
        // With root "/docker/abc", the group "/docker/abc/x" becomes "/x". The group
        // "/docker/abcd" does not count as inside, because the character after the root is not
        // '/'. A group outside the root leaves only the mount point to check.
        relative = inside ? group.substr(hierarchy.root.size()) : std::string();
    }
    while (!relative.empty() && relative.back() == '/') relative.pop_back();
    std::optional<unsigned> lowest;
    for (;;) {
        // For example, "/sys/fs/cgroup" + "/a/b". Stripping the trailing slashes above keeps a
        // group of "/" from giving a doubled slash here.
        const std::string dir = hierarchy.mount + relative;
        std::optional<unsigned> here;
        if (version2) {
            // cpu.max holds "quota period". "150000 100000" gives 2 processors; "max 100000" gives
            // no value at this level.
            if (const std::optional<std::string> max = readFile(dir + "/cpu.max")) {
                const std::vector<std::string_view> fields = split(*max, ' ');
                if (fields.size() == 2) here = processorsFor(number(fields[0]), number(fields[1]));
            }
        } else {
            const std::optional<std::string> quota = readFile(dir + "/cpu.cfs_quota_us");
            const std::optional<std::string> period = readFile(dir + "/cpu.cfs_period_us");
            // v1 needs both files. A quota of -1 gives no value here.
            if (quota && period) here = processorsFor(number(*quota), number(*period));
        }
        // The strictest level wins: a parent that allows 1 processor caps a child that allows 4.
        if (here && (!lowest || *here < *lowest)) lowest = here;
        // The mount point itself, where relative is empty, is the last level checked.
        if (relative.empty()) return lowest;
        // Cuts off the last '/'-led part to climb one level: "/a/b" becomes "/a", then "".
        relative.erase(relative.rfind('/'));
    }
}

// Returns nullopt when the file cannot be opened or a read fails. An empty file gives an empty
// string, not nullopt.
std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return std::move(text).str();
}

// Starts with a set sized for 1024 CPUs and doubles it, up to 65536, as long as sched_getaffinity
// answers EINVAL. On success it returns the count of allowed CPUs, at least 1. Any other failure
// falls back to hardware_concurrency, which may report 0, so the result is held at 1 or more.
unsigned affinityProcessors() {
    for (int size = 1024; size <= (1 << 16); size *= 2) {
        cpu_set_t* set = CPU_ALLOC(size);
        if (!set) break;
        const std::size_t bytes = CPU_ALLOC_SIZE(size);
        // Clears the whole set, so bits the kernel does not write read as unset.
        CPU_ZERO_S(bytes, set);
        const bool known = ::sched_getaffinity(0, bytes, set) == 0;
        const int count = known ? CPU_COUNT_S(bytes, set) : 0;
        // The set is freed before the outcome is acted on, so every path releases it.
        CPU_FREE(set);
        if (known) return static_cast<unsigned>(std::max(count, 1));
        if (errno != EINVAL) break;  // EINVAL: the set is too small for this machine
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

std::optional<unsigned> cgroupProcessorLimit(const FileReader& readFile) {
    const std::optional<std::string> mountinfo = readFile("/proc/self/mountinfo");
    const std::optional<std::string> cgroups = readFile("/proc/self/cgroup");
    // Both /proc files are required; if either is missing, there is no limit.
    if (!mountinfo || !cgroups) return std::nullopt;
    std::optional<unsigned> lowest;
    // Both cgroup versions are tried, since both may be mounted together, and the lower limit of
    // the two is kept. A version whose mount or group line is absent is skipped.
    for (const bool version2 : {true, false}) {
        const std::optional<Hierarchy> hierarchy = findMount(*mountinfo, version2);
        const std::optional<std::string> group = groupPath(*cgroups, version2);
        if (!hierarchy || !group) continue;
        const std::optional<unsigned> limit = lowestQuota(readFile, *hierarchy, *group, version2);
        if (limit && (!lowest || *limit < *lowest)) lowest = limit;
    }
    return lowest;
}

unsigned usableProcessors() {
    const unsigned affinity = affinityProcessors();
    const std::optional<unsigned> quota = cgroupProcessorLimit(readWholeFile);
    // Affinity allowing 8 CPUs with cpu.max "150000 100000" gives min(8, 2) = 2.
    return quota ? std::max(1u, std::min(affinity, *quota)) : affinity;
}

}  // namespace bindora::planner
