/*
 * Moves a reward card into or out of the picked position of a hand, depending on one random draw.
 * RollAndSwap draws and passes on to one of two helpers, which return early when the card is
 * already where the roll wants it. Otherwise both go through Swap, which checks the two indexes
 * before it exchanges the cards. The hand is changed in place, while SelectedCardIndex is only
 * read.
 */
#include "tower_of_fortune/live_events/card_swap/CardRewardSwapper.h"

#include <utility>

#include "bootstrap/commons/system/IRandom.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::CardSwap {

CardRewardSwapper::CardRewardSwapper(std::shared_ptr<Commons::System::IRandom> random) : m_random(std::move(random)) {
    if (!m_random) throw Runtime::ArgumentNullException("random");
}

void CardRewardSwapper::RollAndSwap(CardSelectionContext& cardSelection, int32_t rewardIndex, int32_t dropChance) {
    if (IsSuccessfulRoll(dropChance)) EnsureRewardAtSelectedIndex(cardSelection, rewardIndex);
    else RemoveRewardFromSelectedIndex(cardSelection, rewardIndex);
}

// With a chance of 30 the draws 0 to 29 win and 30 to 99 lose; a chance of 0 cannot win and one of
// 100 cannot lose.
bool CardRewardSwapper::IsSuccessfulRoll(int32_t dropChance) { return m_random->Next(0, 100) < dropChance; }

void CardRewardSwapper::EnsureRewardAtSelectedIndex(CardSelectionContext& cardSelection, int32_t rewardIndex) {
    if (rewardIndex == cardSelection.SelectedCardIndex) return;
    if (!cardSelection.CardContentListAtTimeOfSelect) throw Runtime::NullReferenceException();
    Swap(*cardSelection.CardContentListAtTimeOfSelect, cardSelection.SelectedCardIndex, rewardIndex);
}

void CardRewardSwapper::RemoveRewardFromSelectedIndex(CardSelectionContext& cardSelection, int32_t rewardIndex) {
    if (rewardIndex != cardSelection.SelectedCardIndex) return;
    if (!cardSelection.CardContentListAtTimeOfSelect) throw Runtime::NullReferenceException();
    Cards::CardList& cards = *cardSelection.CardContentListAtTimeOfSelect;
    // In a hand of four, a picked reward card at 2 goes to 0, and one at 0 goes to 3.
    const int32_t other = rewardIndex == 0 ? static_cast<int32_t>(cards.size()) - 1 : 0;
    Swap(cards, rewardIndex, other);
}

void CardRewardSwapper::Swap(Cards::CardList& cards, int32_t firstIndex, int32_t secondIndex) {
    const auto size = static_cast<int64_t>(cards.size());
    if (firstIndex < 0 || firstIndex >= size) throw Runtime::ArgumentOutOfRangeException("firstIndex");
    if (secondIndex < 0 || secondIndex >= size) throw Runtime::ArgumentOutOfRangeException("secondIndex");
    std::swap(cards[static_cast<size_t>(firstIndex)], cards[static_cast<size_t>(secondIndex)]);
}

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::CardSwap
