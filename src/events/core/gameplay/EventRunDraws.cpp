/*
 * Holds the non-template helpers that check a range, draw from it and word the errors.
 */
#include "events/core/gameplay/EventRunDraws.h"

#include "game/level/LevelCatalogue.h"

namespace Brask::Tezra::Events {

// The reference points into the caller's optional, so it must not outlive it.
const ::Brask::Tezra::Commons::System::MinMax& EventRunDraws::Require(
    const std::optional<::Brask::Tezra::Commons::System::MinMax>& range, const char* name) {
    if (!range) {
        throw Runtime::InvalidOperationException(std::string("The event definition has no ") + name + " range.");
    }
    return *range;
}

int32_t EventRunDraws::Draw(const std::optional<::Brask::Tezra::Commons::System::MinMax>& range, SeededRandom& random,
                            const char* name) {
    // A range of 2 to 5 with a draw of 11 gives 2 + 11 mod 4 = 5.
    return Require(range, name).GetRandomValueInRange(random);
}

std::string EventRunDraws::ThemeList(const char* list, const Saga::ThemeDefinition& theme) {
    return std::string(list) + " of the theme " + theme.ThemeId;
}

}  // namespace Brask::Tezra::Events
