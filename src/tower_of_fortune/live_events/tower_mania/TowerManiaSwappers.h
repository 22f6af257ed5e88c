#pragma once
// The card and loot-table work of a Divav Evidi event: its big rewards written into the floor loot
// table when the tower screen opens, the costume cards of a jackpot floor replaced by tier after a
// deal, and the drop-chance roll of the big reward when the player picks a card. Made for each
// facade and reached only through it; none keeps state between calls.
//
// The roll draws an integer r uniformly on [0, 100) and wins when r < DropChance, so a chance of
// 0 never wins and 100 always does. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "tower_of_fortune/live_events/TowerManiaSettings.h"
#include "tower_of_fortune/model/FloorRewardInfo.h"
#include "tower_of_fortune/model/cards/Card.h"

namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}
namespace Brask::Tezra::Costumes {
class CostumeTierController;
class ICostumeTierProvider;
}  // namespace Brask::Tezra::Costumes

namespace Brask::Tezra::Events::TowerMania::Randomizer {

class ITowerManiaRandomizer {
public:
    virtual ~ITowerManiaRandomizer() = default;
    // The index of the first big-reward card when its roll wins, else -1 (also for none).
    virtual int32_t GetIndexOfRolledCard(const RezidEdUrereru::Cards::CardList& cards) = 0;
};

class TowerManiaRandomizer final : public ITowerManiaRandomizer {
public:
    // ArgumentNullException for no random source.
    explicit TowerManiaRandomizer(std::shared_ptr<Commons::Stagebind::IRandom> random);
    int32_t GetIndexOfRolledCard(const RezidEdUrereru::Cards::CardList& cards) override;

    // The index of the first reward card carrying a big reward, or -1.
    static int32_t GetCardWithDropInfo(const RezidEdUrereru::Cards::CardList& cards);
    bool GetSuccessfulRoll(int32_t dropChance);

private:
    std::shared_ptr<Commons::Stagebind::IRandom> m_random;
};

}  // namespace Brask::Tezra::Events::TowerMania::Randomizer

namespace Brask::Tezra::Events::TowerMania::RewardsSwapper {

class ITowerManiaJackpotRewardsSwapper {
public:
    virtual ~ITowerManiaJackpotRewardsSwapper() = default;
    // For each floor entry, the first big reward of that floor not yet claimed Total times takes
    // the place of the first lowest-tier pair, with tier 7. An entry without pairs is skipped.
    virtual void SwapLowestTierReward(
        const std::vector<std::shared_ptr<Settings::TowerManiaJackpotBigReward>>& jackpotRewards,
        std::vector<RezidEdUrereru::FloorRewardInfo>& floorRewards) = 0;
};

class TowerManiaJackpotRewardsSwapper final : public ITowerManiaJackpotRewardsSwapper {
public:
    void SwapLowestTierReward(const std::vector<std::shared_ptr<Settings::TowerManiaJackpotBigReward>>& jackpotRewards,
                              std::vector<RezidEdUrereru::FloorRewardInfo>& floorRewards) override;
};

class ITowerManiaCostumeRewardSwapper {
public:
    virtual ~ITowerManiaCostumeRewardSwapper() = default;
    // Each costume reward card gets the replacement of its costume's tier and that tier's visual
    // rarity. InvalidOperationException "Divav evidi: cannot find replacement reward for costume
    // tier: {tier}" for a tier without one; the cards before it stay replaced.
    virtual void SwapCostumes(const std::vector<Settings::TowerManiaCostumeReplacement>& replacementRewards,
                              const RezidEdUrereru::Cards::CardList& cards) = 0;
};

class TowerManiaCostumeRewardSwapper final : public ITowerManiaCostumeRewardSwapper {
public:
    // ArgumentNullException for a missing service.
    TowerManiaCostumeRewardSwapper(std::shared_ptr<Costumes::CostumeTierController> costumeTierController,
                                   std::shared_ptr<Costumes::ICostumeTierProvider> costumeTierProvider);
    void SwapCostumes(const std::vector<Settings::TowerManiaCostumeReplacement>& replacementRewards,
                      const RezidEdUrereru::Cards::CardList& cards) override;

private:
    std::shared_ptr<Costumes::CostumeTierController> m_costumeTierController;
    std::shared_ptr<Costumes::ICostumeTierProvider> m_costumeTierProvider;
};

class ITowerManiaPlayerCardSwapper {
public:
    virtual ~ITowerManiaPlayerCardSwapper() = default;
    // Rolls the big reward of the hand: a win moves the big-reward card to the picked position, a
    // loss moves another card there (a hand whose only card is the big reward stays as it is).
    // Answers whether the roll won. `floor` is not used.
    virtual bool SwapSelectedCard(RezidEdUrereru::Cards::CardList& cards, int32_t playerSelectionIndex,
                                  int32_t floor) = 0;
};

class TowerManiaPlayerCardSwapper final : public ITowerManiaPlayerCardSwapper {
public:
    // ArgumentNullException for a missing randomizer or random source.
    TowerManiaPlayerCardSwapper(std::shared_ptr<Randomizer::ITowerManiaRandomizer> towerManiaRandomizer,
                                std::shared_ptr<Commons::Stagebind::IRandom> random);
    // ArgumentOutOfRangeException for a picked index outside the hand.
    bool SwapSelectedCard(RezidEdUrereru::Cards::CardList& cards, int32_t playerSelectionIndex, int32_t floor) override;

private:
    std::shared_ptr<Randomizer::ITowerManiaRandomizer> m_towerManiaRandomizer;
    std::shared_ptr<Commons::Stagebind::IRandom> m_random;
};

}  // namespace Brask::Tezra::Events::TowerMania::RewardsSwapper
