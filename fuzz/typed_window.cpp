// SPDX-License-Identifier: MIT
#include "fuzz/typed_window.h"

namespace bindora::fuzz {

namespace {

using enum OptionButton;

// Indexed so that the digits '0' to '4' in a seed file name the choice they look like.
constexpr std::array<std::optional<OptionButton>, 5> classChoices{std::nullopt, Option1, Option2,
                                                                  Option3, Option4};
// Subtracted below so byte '0' (48) gives (48 + 5 - 3) % 5 = 0, and '1' to '4' give 1 to 4.
constexpr unsigned digitZeroOffset = '0' % classChoices.size();
constexpr char textSeparator = '|';

}  // namespace

TypedWindow readTypedWindow(std::string_view input) {
    TypedWindow window;
    if (input.empty()) return window;
    // Every byte value selects one of the five choices, so no input is rejected.
    const unsigned selector = static_cast<unsigned char>(input.front());
    window.option =
        classChoices[(selector + classChoices.size() - digitZeroOffset) % classChoices.size()];
    input.remove_prefix(1);
    for (std::size_t box = 0; box < boxCount && !input.empty(); ++box) {
        // Only the last box ignores separators and takes the rest, so its text may hold '|'.
        const std::size_t end = box + 1 < boxCount ? input.find(textSeparator) : input.npos;
        window.texts[box] = std::string(input.substr(0, end));
        // Once the input runs out, the remaining boxes keep their empty texts.
        input.remove_prefix(end == input.npos ? input.size() : end + 1);
    }
    return window;
}

}  // namespace bindora::fuzz
