// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace bindora::testing {

// A well-formed table of `rows` rows that reaches every kind of row: each class, an unknown
// and an empty one, zero inputs, each fault, capture data on and off, quoted cells holding
// commas, quotes and line ends, CRLF and LF line ends and blank lines between rows.
inline std::string variedTable(std::size_t rows) {
    // clang-format off
    constexpr std::array classes{"slow", "mild", "fast", "wink", "", " Wink ", "medium"};
    constexpr std::array slopes{"0.5", "0.2", "2", "1e300", "0", "abc", "\"0,5\"", "5", "1 e-1"};
    constexpr std::array responses{"30", "40", "20", "1e-300", "10", "3 0", "-7.25"};
    constexpr std::array concentrations{"100", "50", "10", "&H64", "-5", "100 nM", "0.001"};
    constexpr std::array maxSignals{"100", "", "60", "1e400", "\"1\"\"2\"", "-3", "250"};
    constexpr std::array testedCaptures{"200", "", "150", "0", "\"a\nb\"", "500", "2e2"};
    // clang-format on
    std::string table = "note,class,slope,response,concentration,max_signal,tested_capture\n";
    for (std::size_t i = 0; i < rows; ++i) {
        table += i % 11 == 0 ? "\"row " + std::to_string(i) + ", quoted\"" : std::to_string(i);
        for (const char* cell :
             {classes[i % classes.size()], slopes[i / 2 % slopes.size()],
              responses[i / 3 % responses.size()], concentrations[i / 5 % concentrations.size()],
              maxSignals[i / 7 % maxSignals.size()],
              testedCaptures[i % 13 % testedCaptures.size()]}) {
            table += ',';
            table += cell;
        }
        table += i % 2 == 0 ? "\r\n" : "\n";
        if (i % 97 == 0) table += "\n";
    }
    return table;
}

}  // namespace bindora::testing
