/*
 * Deals the scripted floors from a list prepared once in the constructor and passes every other
 * floor to a wrapped dealer. The constructor first marks the reward descriptions in the shared
 * configuration, then has the helper turn them into rewards. BuildAsync searches that prepared
 * list and does not read the configuration again. A hand that comes from the wrapped dealer is
 * checked against the tutorial controller before it is returned.
 */
#include "tower_of_fortune/model/cards/TutorialCardDealer.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/core/RewardData.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"

namespace Brask::Tezra::RezidEdUrereru::Cards {

namespace {

// Takes the flags from CreateExcludeAll instead of writing literals, so the JSON follows that
// definition. Each call returns a new value.
Runtime::Json::JsonValue ExcludeAll() {
    const Events::ExcludeEventConfiguration all = Events::ExcludeEventConfiguration::CreateExcludeAll();
    nlohmann::ordered_json value = nlohmann::ordered_json::object();
    value["ExcludeFeatherSwap"] = all.ExcludeFeatherSwap;
    value["ExcludeMutableAmount"] = all.ExcludeMutableAmount;
    value["IgnoreRewardReplacementEvents"] = all.IgnoreRewardReplacementEvents;
    return Runtime::Json::JsonValue(std::move(value));
}

}  // namespace

TutorialCardDealer::TutorialCardDealer(std::shared_ptr<RezidEdUrereruTutorialController> tutorialController,
                                       std::shared_ptr<RezidEdUrereruConfiguration> config,
                                       std::shared_ptr<ICardDealer> defaultCardDealer,
                                       std::shared_ptr<JackpotFloorHelper> jackpotFloorHelper)
    : m_tutorialController(std::move(tutorialController)),
      m_config(std::move(config)),
      m_defaultCardDealer(std::move(defaultCardDealer)) {
    // Must run before the rewards are generated below, which read these descriptions. The loops
    // bind by reference because a copy would lose the mark. An entry already present stays
    // whatever it holds, so a second dealer built on the same configuration changes nothing here.
    for (FloorRewardInfoConfig& floor : m_config->Tutorial.FloorRewardsData)
        for (RewardTierPairConfig& pair : floor.RewardTierPairsData)
            if (pair.RewardData.find(Rewards::RewardDataKeys::ExcludeEvents) == pair.RewardData.end())
                pair.RewardData.insert_or_assign(Rewards::RewardDataKeys::ExcludeEvents, ExcludeAll());
    m_floorRewards = jackpotFloorHelper->GenerateJackpotFloorRewardInfoFromConfig(m_config->Tutorial.FloorRewardsData);
}

// The parameters are taken by value and so live in the coroutine while it waits. The dealer itself
// must outlive the task, since its members are used after the co_await.
Runtime::Task<CardHand> TutorialCardDealer::BuildAsync(
    int32_t floorNumber, int32_t jackpotFloorsPassed,
    std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry> food,
    std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random) {
    auto scripted = std::find_if(m_floorRewards.begin(), m_floorRewards.end(),
                                 [floorNumber](const FloorRewardInfo& info) { return info.Floor == floorNumber; });
    if (scripted != m_floorRewards.end() && !scripted->RewardTierPairs.empty()) {
        CardHand hand;
        std::shared_ptr<RewardCard> best;
        for (const RewardTierPair& pair : scripted->RewardTierPairs) {
            auto card = std::make_shared<RewardCard>(pair.Reward, false, std::nullopt);
            card->SetTier(pair.Tier);
            // The strict comparison keeps the earlier card on a tie: with tiers 1, 3, 3 the second
            // card stays the best.
            if (!best || pair.Tier > best->Tier()) best = card;
            hand.Add(card);
        }
        // Never null here, because the branch is entered only with at least one reward pair.
        best->SetIsLuckyDraw(true);
        co_return hand;
    }

    Runtime::Task<CardHand> dealing =
        m_defaultCardDealer->BuildAsync(floorNumber, jackpotFloorsPassed, std::move(food), std::move(random));
    CardHand hand = co_await dealing;
    if (m_tutorialController->ShouldSelectPig(floorNumber)) {
        const bool hasPig = std::any_of(hand.Cards().begin(), hand.Cards().end(), [](const CardPtr& card) {
            return dynamic_cast<const PigCard*>(card.get()) != nullptr;
        });
        if (!hasPig) {
            // Removing a card first keeps the size of the hand: four cards become three and the
            // pig. An empty hand becomes the pig alone.
            if (hand.Count() > 0) hand.RemoveAt(hand.Count() - 1);
            hand.Add(std::make_shared<PigCard>());
        }
    }
    co_return hand;
}

Rewards::RewardPtr TutorialCardDealer::CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr ownedCostume) {
    return m_defaultCardDealer->CreateReplacementRewardForOwnedCostume(std::move(ownedCostume));
}

}  // namespace Brask::Tezra::RezidEdUrereru::Cards
