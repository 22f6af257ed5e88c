#pragma once
// Decides by a roll whether the card the player picked is a given reward card: on a won roll the
// reward card is moved to the picked position, on a lost one it is moved away from it. The
// selection's SelectedCardIndex is left as it is; the caller reads the card there afterwards.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/model/cards/CardSelection.h"

namespace Brask::Tezra::Commons::System {
class IRandom;
}

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::CardSwap {

class CardRewardSwapper {
public:
    using Dependencies = std::tuple<std::shared_ptr<Commons::System::IRandom>>;

    // `random` is this swapper's own source, not the run's.
    explicit CardRewardSwapper(std::shared_ptr<Commons::System::IRandom> random);
    virtual ~CardRewardSwapper() = default;

    // `rewardIndex` is the reward card's place in the hand, `dropChance` a percentage.
    virtual void RollAndSwap(CardSelectionContext& cardSelection, int32_t rewardIndex, int32_t dropChance);

protected:
    // A draw from 0 to 99 below `dropChance`.
    bool IsSuccessfulRoll(int32_t dropChance);
    static void EnsureRewardAtSelectedIndex(CardSelectionContext& cardSelection, int32_t rewardIndex);
    // The reward card, when picked, trades places with the first card, or with the last when it is
    // the first itself.
    static void RemoveRewardFromSelectedIndex(CardSelectionContext& cardSelection, int32_t rewardIndex);
    // ArgumentOutOfRangeException for an index outside the list.
    static void Swap(Cards::CardList& cards, int32_t firstIndex, int32_t secondIndex);

private:
    std::shared_ptr<Commons::System::IRandom> m_random;
};

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::CardSwap
