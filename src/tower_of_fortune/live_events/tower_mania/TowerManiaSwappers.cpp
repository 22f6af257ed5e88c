/*
 * Changes reward tables and dealt hands in place, each class handling a different moment of the
 * event. Big rewards enter the floor table by replacing a low-tier pair, and costume cards are
 * replaced after a deal. On a pick, the player card swapper asks the randomizer for a winning
 * index and then exchanges two positions in the hand. A result of -1 covers both a lost roll and a
 * hand without a big reward, so the swapper searches the hand again to tell which card to keep
 * away from the player.
 */
#include "tower_of_fortune/live_events/tower_mania/TowerManiaSwappers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bootstrap/commons/engine/IRandom.h"
#include "flock/costumes/CostumeTiers.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "rewards/core/IReward.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::TowerMania::Randomizer {

namespace Cards = RezidEdUrereru::Cards;

TowerManiaRandomizer::TowerManiaRandomizer(std::shared_ptr<Commons::Stagebind::IRandom> random)
    : m_random(std::move(random)) {
    if (!m_random) throw Runtime::ArgumentNullException("random");
}

// Takes the first match, so a second big-reward card in the same hand is treated as an ordinary
// one. Null cards and other card types fail the cast and are passed over.
int32_t TowerManiaRandomizer::GetCardWithDropInfo(const Cards::CardList& cards) {
    for (size_t i = 0; i < cards.size(); ++i) {
        const auto* card = dynamic_cast<const Cards::RewardCard*>(cards[i].get());
        if (card != nullptr && card->TowerManiaJackpotBigReward()) return static_cast<int32_t>(i);
    }
    return -1;
}

bool TowerManiaRandomizer::GetSuccessfulRoll(int32_t dropChance) {
    // An integer on [0, 100): every percent of the configured chance counts.
    return m_random->Range(0, 100) < dropChance;
}

int32_t TowerManiaRandomizer::GetIndexOfRolledCard(const Cards::CardList& cards) {
    const int32_t index = GetCardWithDropInfo(cards);
    // Leaves before the roll, so a hand without a big reward draws no number from the random
    // source.
    if (index < 0) return -1;
    // The static cast holds because GetCardWithDropInfo returns an index only after its dynamic
    // cast to RewardCard succeeded there.
    const auto& card = static_cast<const Cards::RewardCard&>(*cards[static_cast<size_t>(index)]);
    return GetSuccessfulRoll(card.TowerManiaJackpotBigReward()->DropChance) ? index : -1;
}

}  // namespace Brask::Tezra::Events::TowerMania::Randomizer

namespace Brask::Tezra::Events::TowerMania::RewardsSwapper {

namespace Cards = RezidEdUrereru::Cards;

// Not repeatable on the same table: a replaced pair rises to tier 7, so another call takes the
// next lowest. Tiers 1, 3, 5 become 7, 3, 5, and a second call would replace the 3.
void TowerManiaJackpotRewardsSwapper::SwapLowestTierReward(
    const std::vector<std::shared_ptr<Settings::TowerManiaJackpotBigReward>>& jackpotRewards,
    std::vector<RezidEdUrereru::FloorRewardInfo>& floorRewards) {
    for (RezidEdUrereru::FloorRewardInfo& entry : floorRewards) {
        // Null entries are skipped. Only the first entry for the floor is considered; if it is
        // used up, the floor keeps its pairs. With Total 3, a Claimed of 2 still goes in and 3
        // does not.
        auto found = std::find_if(jackpotRewards.begin(), jackpotRewards.end(),
                                  [&entry](const auto& big) { return big && big->Floor == entry.Floor; });
        if (found == jackpotRewards.end()) continue;
        const std::shared_ptr<Settings::TowerManiaJackpotBigReward>& bigReward = *found;
        if (bigReward->Claimed >= bigReward->Total) continue;
        // A floor without pairs has no tier to replace.
        if (entry.RewardTierPairs.empty()) continue;
        // With equal tiers min_element gives the earliest pair, so tiers 2, 2, 4 lose the first 2.
        auto lowest = std::min_element(entry.RewardTierPairs.begin(), entry.RewardTierPairs.end(),
                                       [](const auto& a, const auto& b) { return a.Tier < b.Tier; });
        lowest->Reward = bigReward->Reward;
        // The pair shares the settings object instead of copying it, so both see the same Claimed
        // count.
        lowest->TowerManiaJackpotBigReward = bigReward;
        lowest->Tier = 7;
    }
}

TowerManiaCostumeRewardSwapper::TowerManiaCostumeRewardSwapper(
    std::shared_ptr<Costumes::CostumeTierController> costumeTierController,
    std::shared_ptr<Costumes::ICostumeTierProvider> costumeTierProvider)
    : m_costumeTierController(std::move(costumeTierController)), m_costumeTierProvider(std::move(costumeTierProvider)) {
    if (!m_costumeTierController) throw Runtime::ArgumentNullException("costumeTierController");
    if (!m_costumeTierProvider) throw Runtime::ArgumentNullException("costumeTierProvider");
}

void TowerManiaCostumeRewardSwapper::SwapCostumes(
    const std::vector<Settings::TowerManiaCostumeReplacement>& replacementRewards, const Cards::CardList& cards) {
    for (const Cards::CardPtr& card : cards) {
        auto* rewardCard = dynamic_cast<Cards::RewardCard*>(card.get());
        if (rewardCard == nullptr) continue;
        // A card without a reward gives a null pointer here, which the cast passes through, so it
        // is skipped like a non-costume reward.
        const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(rewardCard->Reward().get());
        if (costume == nullptr) continue;
        const auto tier = m_costumeTierController->GetTierIdByCostumeName(costume->CostumePartId().SetId);
        auto replacement = std::find_if(replacementRewards.begin(), replacementRewards.end(),
                                        [tier](const auto& entry) { return entry.CostumeTier == tier; });
        if (replacement == replacementRewards.end())
            throw Runtime::InvalidOperationException("Divav evidi: cannot find replacement reward for costume tier: " +
                                                     std::string(ToString(tier)));
        // The tier was read before this call because the card lets go of its old reward here, and
        // `costume` points into that reward. Nothing may use `costume` from here on.
        rewardCard->SetReward(replacement->Reward);
        rewardCard->SetTier(m_costumeTierProvider->GetTier(tier).RarityLevelForVisual);
    }
}

TowerManiaPlayerCardSwapper::TowerManiaPlayerCardSwapper(
    std::shared_ptr<Randomizer::ITowerManiaRandomizer> towerManiaRandomizer,
    std::shared_ptr<Commons::Stagebind::IRandom> random)
    : m_towerManiaRandomizer(std::move(towerManiaRandomizer)), m_random(std::move(random)) {
    if (!m_towerManiaRandomizer) throw Runtime::ArgumentNullException("towerManiaRandomizer");
    if (!m_random) throw Runtime::ArgumentNullException("random");
}

bool TowerManiaPlayerCardSwapper::SwapSelectedCard(Cards::CardList& cards, int32_t playerSelectionIndex,
                                                   int32_t /*floor*/) {
    // Checked before the roll, so a bad index neither draws a number nor changes the hand. An
    // empty hand fails here for every index.
    if (playerSelectionIndex < 0 || playerSelectionIndex >= static_cast<int32_t>(cards.size()))
        throw Runtime::ArgumentOutOfRangeException("playerSelectionIndex");
    const auto picked = static_cast<size_t>(playerSelectionIndex);
    const int32_t rolled = m_towerManiaRandomizer->GetIndexOfRolledCard(cards);
    if (rolled >= 0) {
        // With the hand A, B, Big and position 0 picked, a win gives Big, B, A. If the big reward
        // was already picked, the swap changes nothing.
        std::swap(cards[picked], cards[static_cast<size_t>(rolled)]);
        return true;
    }
    std::vector<int32_t> others;
    const int32_t bigReward = Randomizer::TowerManiaRandomizer::GetCardWithDropInfo(cards);
    // Leaving the big reward out guarantees that a lost roll cannot hand it over, even when the
    // player touched that very card. Without a big reward the index is -1, and every card stays in
    // the draw.
    for (int32_t i = 0; i < static_cast<int32_t>(cards.size()); ++i)
        if (i != bigReward) others.push_back(i);
    // Only the big reward in the hand: no other card to put in its place.
    if (others.empty()) return false;
    // The upper bound must be exclusive, as it is used directly to index `others`. The draw may
    // return the picked card itself, which then stays in place.
    const int32_t drawn = others[static_cast<size_t>(m_random->Range(0, static_cast<int32_t>(others.size())))];
    std::swap(cards[picked], cards[static_cast<size_t>(drawn)]);
    return false;
}

}  // namespace Brask::Tezra::Events::TowerMania::RewardsSwapper
