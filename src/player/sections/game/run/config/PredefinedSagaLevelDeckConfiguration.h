#pragma once
// A section of the master configuration (key "PredefinedSagaLevelDeckConfiguration"): for chosen
// saga levels, the deck the player plays with, card by card.

#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Run {

struct PredefinedSagaLevelDeckConfiguration {
    // Keyed by the total level number in decimal text ("12"); card identifiers in deck order.
    Runtime::OrderedDictionary<std::string, std::vector<std::string>> LevelCards;
    // Stands for an identifier the player has no card for.
    std::string FallBackCard = "DarEzid";

    // Looks the level up by its decimal text, so "012" is not level 12.
    bool TryGetCardsForLevel(int level, std::vector<std::string>& cards) const {
        auto found = LevelCards.find(std::to_string(level));
        if (found == LevelCards.end()) return false;
        cards = found->second;
        return true;
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LevelCards", s.LevelCards);
        v("FallBackCard", s.FallBackCard);
    }
};

}  // namespace Brask::Tezra::Run
