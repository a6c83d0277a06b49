// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>

namespace bindora::testing {

// A choice and how often it is made relative to the others in its table.
template <typename T>
struct Weighted {
    T value;
    int weight;
};

// The one source of chance of a scenario. The engine's output is fixed by the standard and
// the draws below use nothing else, so a seed replays the same run on every library.
class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

    // 0 to n - 1 (n > 0). The modulo bias is far below anything a scenario could notice.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
    int between(int low, int high) {
        return low + static_cast<int>(below(static_cast<std::size_t>(high - low + 1)));
    }
    bool percent(int chance) { return below(100) < static_cast<std::size_t>(chance); }
    // Uniform in [low, high) from the top 53 bits of one draw.
    double uniform(double low, double high) {
        return low + (high - low) * static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }

    // Any element of a non-empty array or container, all equally likely.
    template <typename Items>
    const auto& pick(const Items& items) {
        return *(std::begin(items) + static_cast<std::ptrdiff_t>(below(std::size(items))));
    }
    // The value of one entry of a table of Weighted choices.
    template <typename Table>
    const auto& pickWeighted(const Table& table) {
        int total = 0;
        for (const auto& entry : table) total += entry.weight;
        int draw = static_cast<int>(below(static_cast<std::size_t>(total)));
        for (const auto& entry : table) {
            if (draw < entry.weight) return entry.value;
            draw -= entry.weight;
        }
        return std::begin(table)->value;  // unreachable with positive weights
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace bindora::testing
