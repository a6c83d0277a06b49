// SPDX-License-Identifier: MIT
#include "plan/judgement.h"

namespace bindora::plan {

// Maps a calculation's outcome to its judgement and looks up the fixed words each judgement is
// shown with; wordsOf searches the judgementWords table in order.
const JudgementWords& wordsOf(Judgement judgement) {
    for (const JudgementWords& words : judgementWords) {
        if (words.judgement == judgement) return words;
    }
    return judgementWords[0];
}

Judgement judgementOf(const std::optional<Status>& status, bool weighed) {
    if (!weighed) return Judgement::NoCaptureData;
    if (!status) return Judgement::OnEdge;
    switch (*status) {
        case Status::InBand:
            return Judgement::InBand;
        case Status::TooHigh:
            return Judgement::TooHigh;
        case Status::TooLow:
            return Judgement::TooLow;
    }
    // A status outside the three named values also falls back to OnEdge.
    return Judgement::OnEdge;
}

}  // namespace bindora::plan
