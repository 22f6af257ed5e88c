#pragma once
// Which card of a data-driven floor's hand the player gets when touching one: first the pig
// roll (the highest pig Chance, r x 100 <= Chance), then a draw among the reward cards weighed by
// Chance. Its random source is its own, apart from the run's seeded one. A repick makes no pig
// roll and never yields the pig.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "tower_of_fortune/model/cards/Card.h"

namespace Brask::Tezra::Commons::System {
class IRandom;
}

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {

class DataDrivenCardPicker {
public:
    explicit DataDrivenCardPicker(std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random);

    // The card the player gets. A hand without a reward card of Chance > 0 (the pig lost its
    // roll, or a repick) yields its first visible card, or its first card when none is visible.
    CardPtr PickCard(const CardList& cards, bool isRepick);
    // False without a pig of Chance > 0, and then nothing is drawn.
    bool IsPigSelected(const CardList& cards);
    // The first pig card; null for none.
    CardPtr PickPigCard(const CardList& cards);
    // The first card of the weighted order whose cumulative share reaches r x 100; null when no
    // reward card has Chance > 0 (and then nothing is drawn).
    CardPtr PickRegularCard(const CardList& cards);
    // The reward cards of Chance > 0, lowest Chance first (stable), each with its running sum of
    // ceil(Chance / total x 100).
    std::vector<std::pair<CardPtr, int32_t>> CalculateCardChances(const CardList& cards) const;

private:
    std::shared_ptr<Brask::Tezra::Commons::System::IRandom> m_random;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer
