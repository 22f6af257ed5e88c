/*
 * Deals a floor's hand: a floor listed in the jackpot rewards gets its configured cards, and every
 * other floor gets a generated mix of rewards, possibly a detector and, past the grace floors, a
 * pig. BuildAsync chooses the branch, shuffles the result and returns a task that is already
 * finished. Regular rewards are sized from AverageFloorCost, which follows the continue prices.
 * All steps draw from the one random source in turn, so adding, dropping or moving a draw changes
 * what the same seed deals afterwards.
 */
#include "tower_of_fortune/model/cards/StandardCardDealer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/commons/system/IRandom.h"
#include "player/controller/PlayerController.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardExtensions.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"
#include "server/model/events/IEventConfiguration.h"
#include "tower_of_fortune/data_driven/rewards/ITowerRewardFactory.h"
#include "tower_of_fortune/data_driven/rewards/TowerRewardFactory.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorRewardReplacer.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "ui/widgets/Helpers.h"

namespace Brask::Tezra::RezidEdUrereru {

namespace {

using GameServer::Common::Models::Rewards::RewardType;
namespace EventModels = GameServer::Common::Models::Events;
using FoodEntry = GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry;

}  // namespace

StandardCardDealer::StandardCardDealer(
    std::shared_ptr<const RezidEdUrereruConfiguration> config,
    std::shared_ptr<Player::IGameCardAvailabilityEvaluator> playerCards,
    std::shared_ptr<ITowerCostumeEventHats> costumeController, std::vector<FloorRewardInfo> jackpotFloorRewards,
    std::shared_ptr<PigDetector::IPigDetectorRewardReplacer> pigDetectorRewardReplacer,
    std::shared_ptr<ITowerRewardFactory> towerRewardFactory,
    std::shared_ptr<CostumeRewardReplacementProvider> costumeReplacement)
    : m_config(std::move(config)),
      m_playerCards(std::move(playerCards)),
      m_costumeController(std::move(costumeController)),
      m_jackpotFloorRewards(std::move(jackpotFloorRewards)),
      m_pigDetectorRewardReplacer(std::move(pigDetectorRewardReplacer)),
      m_towerRewardFactory(std::move(towerRewardFactory)),
      m_costumeReplacement(std::move(costumeReplacement)) {}

Runtime::Task<Cards::CardHand> StandardCardDealer::BuildAsync(
    int32_t floorNumber, int32_t jackpotFloorsPassed, std::optional<FoodEntry> food,
    std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random) {
    // An exception from the deal is stored in the returned task, so callers meet it there rather
    // than at the call.
    try {
        Cards::CardList cards;
        // The first entry for the floor wins if several name it. The day's food is not passed to
        // the jackpot branch, so such a floor never deals it.
        auto jackpot = std::find_if(m_jackpotFloorRewards.begin(), m_jackpotFloorRewards.end(),
                                    [floorNumber](const FloorRewardInfo& info) { return info.Floor == floorNumber; });
        if (jackpot != m_jackpotFloorRewards.end()) cards = BuildJackpotHand(*jackpot);
        else cards = BuildRegularHand(floorNumber, jackpotFloorsPassed, food, *random);
        // Until here a detector and a pig sit at the end of the hand and jackpot cards lie in
        // configured order; the shuffle is what hides their positions.
        UI::Widgets::Helper::ShuffleList(cards, *random);
        Cards::CardHand hand;
        for (Cards::CardPtr& card : cards) hand.Add(std::move(card));
        return Runtime::FromResult(std::move(hand));
    } catch (...) {
        return Runtime::FromException<Cards::CardHand>(std::current_exception());
    }
}

// Spreads a continue price over the cards of a floor in whole numbers. With CardCount 4, 2 grace
// floors and prices 100, 200, 400, a grace floor costs 100 / 4 / 2 = 12. Floor 7 above one jackpot
// floor has index (7 - 1 - 1 - 2) / 4 = 0 and costs 25; floor 8 has index 1 and costs 50.
// CardCount is a divisor throughout and must not be 0.
int32_t StandardCardDealer::AverageFloorCost(int32_t floorNumber, int32_t jackpotFloorsPassed) const {
    const RezidEdUrereruConfiguration& config = *m_config;
    const std::vector<int32_t>& prices = config.ContinueCostSequence;
    if (floorNumber <= config.AmountOfGraceFloors) return (prices.at(0) / config.CardCount) / 2;
    const int32_t index = (floorNumber - jackpotFloorsPassed - 1 - config.AmountOfGraceFloors) / config.CardCount;
    const int32_t last = static_cast<int32_t>(prices.size()) - 1;
    // Floors beyond the price list keep using its last price. The inner max keeps the clamp's
    // bounds in order when the list is empty, and at() then throws.
    return prices.at(static_cast<size_t>(std::clamp(index, 0, std::max(last, 0)))) / config.CardCount;
}

// One card per configured pair, with no pig, detector or lucky draw. No random number is drawn
// here, so the shuffle in BuildAsync makes the first draw of a jackpot deal.
Cards::CardList StandardCardDealer::BuildJackpotHand(const FloorRewardInfo& floor) const {
    Cards::CardList cards;
    for (const RewardTierPair& pair : floor.RewardTierPairs) {
        auto card = std::make_shared<Cards::RewardCard>(pair.Reward, false, std::nullopt);
        card->SetTier(pair.Tier);
        card->SetTowerManiaJackpotBigReward(pair.TowerManiaJackpotBigReward);
        // A pair may come without a reward, and the dealer without a costume controller; in both
        // cases the card is dealt with no event data.
        if (pair.Reward && pair.Reward->RewardType() == RewardType::Costume && m_costumeController) {
            const Costumes::CostumePartId part = Rewards::CostumeRewardExtensions::GetCostumePartId(*pair.Reward);
            if (m_costumeController->IsEventHat(part.SetId)) {
                card->SetIsEventHat(true);
                // The event's drop for this floor; a hat it has none for is dealt without one.
                std::optional<EventModels::HatDropInfo> drop;
                Events::LiveEventPtr event = m_costumeController->GetRunningTOFCostumeEvent();
                auto configuration =
                    event ? event->ToEvent<EventModels::ITOFCostumeEventConfiguration>().Configuration() : nullptr;
                if (configuration && configuration->HatDropInfos())
                    for (const EventModels::HatDropInfo& info : *configuration->HatDropInfos())
                        if (info.Floor.has_value() && *info.Floor == floor.Floor) {
                            drop = info;
                            break;
                        }
                card->SetHatEventDropInfo(std::move(drop));
            }
        }
        cards.push_back(std::move(card));
    }
    return cards;
}

Cards::CardList StandardCardDealer::BuildRegularHand(int32_t floorNumber, int32_t jackpotFloorsPassed,
                                                     const std::optional<FoodEntry>& food,
                                                     Brask::Tezra::Commons::System::IRandom& random) const {
    const RezidEdUrereruConfiguration& config = *m_config;
    const bool graceFloor = floorNumber <= config.AmountOfGraceFloors;
    const int32_t averageCost = AverageFloorCost(floorNumber, jackpotFloorsPassed);

    // Any configured value other than RainbowFeathers deals ordinary feathers.
    const RewardType feathers =
        config.FeatherRewardType == RewardType::RainbowFeathers ? RewardType::RainbowFeathers : RewardType::Feathers;
    std::vector<RewardType> kinds{RewardType::HardCurrency, feathers};
    if (m_playerCards && m_playerCards->HasCard("MagicDuck")) kinds.push_back(RewardType::Spell);
    // Past the grace floors one place is kept for the pig added at the end. With CardCount 4 that
    // means 3 kinds plus a pig, while a grace floor gets 4 kinds; feathers fill whatever is
    // lacking.
    const size_t count = static_cast<size_t>(std::max(0, config.CardCount - (graceFloor ? 0 : 1)));
    while (kinds.size() < count) kinds.push_back(feathers);
    // Shuffling before the cut makes the dropped kind random. With CardCount 3 past the grace
    // floors, gems, feathers and spell must shrink to 2; unshuffled, the spell would always be the
    // one lost.
    UI::Widgets::Helper::ShuffleList(kinds, random);
    if (kinds.size() > count) kinds.resize(count);

    std::optional<PigDetector::Detector> detector;
    RewardType replaced = RewardType::HardCurrency;
    if (m_pigDetectorRewardReplacer &&
        m_pigDetectorRewardReplacer->TryReplaceRewardWithDetector(floorNumber, kinds, detector, replaced)) {
        // The detector takes over the place of one reward, so only the first match goes: feathers,
        // gems, feathers with feathers replaced leaves gems, feathers.
        auto found = std::find(kinds.begin(), kinds.end(), replaced);
        if (found != kinds.end()) kinds.erase(found);
    } else {
        // Clears anything a refused attempt may have left, because a filled detector adds a card
        // further down.
        detector.reset();
    }

    // Drawn after the detector has taken its place, so the mark falls on a remaining reward card
    // and not on the detector or pig. With no kinds left the loop does not run and nothing is
    // marked.
    const int32_t luckyDraw = random.Next(0, static_cast<int32_t>(kinds.size()));
    std::vector<std::shared_ptr<Cards::RewardCard>> rewardCards;
    for (size_t j = 0; j < kinds.size(); ++j) {
        const bool best = static_cast<int32_t>(j) == luckyDraw;
        Rewards::RewardPtr reward =
            m_towerRewardFactory->CreateReward(kinds[j], best, static_cast<float>(averageCost), random);
        rewardCards.push_back(std::make_shared<Cards::RewardCard>(std::move(reward), best, std::nullopt));
    }

    // The day's food takes the reward of one card, which keeps its lucky-draw mark; a hand
    // without reward cards has no place for it.
    if (food.has_value() && !rewardCards.empty()) {
        // The entry's id travels with the reward as metadata. Its amount is used as given and is
        // not scaled by the floor's average cost.
        Rewards::RewardData metadata;
        metadata[Rewards::RewardDataKeys::ClaimIds] = Rewards::Box(food->Id.ToString());
        Rewards::RewardPtr foodReward = m_towerRewardFactory->CreateReward(RewardType::Food, food->Amount, metadata);
        // This draw happens only when food is dealt, so the same seed runs differently from here
        // on with and without food.
        const int32_t position = random.Next(0, static_cast<int32_t>(rewardCards.size()));
        rewardCards.at(static_cast<size_t>(position))->SetReward(std::move(foodReward));
    }

    // The cards are kept as RewardCard until now because SetReward does not exist on the base
    // Card.
    Cards::CardList cards(rewardCards.begin(), rewardCards.end());
    if (detector.has_value()) cards.push_back(std::make_shared<PigDetectorCard>(*detector));
    if (!graceFloor) cards.push_back(std::make_shared<Cards::PigCard>());
    return cards;
}

Rewards::RewardPtr StandardCardDealer::CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr ownedCostume) {
    if (!ownedCostume) throw Runtime::ArgumentNullException("ownedCostume");
    const Costumes::CostumePartId part = Rewards::CostumeRewardExtensions::GetCostumePartId(*ownedCostume);
    // The event's own duplicate reward needs a running event that grants one for this very part;
    // otherwise the general replacement provider decides.
    if (m_costumeController && m_costumeController->GetRunningTOFCostumeEvent() &&
        m_costumeController->CanGetDuplicateRewardForEventCostume(part)) {
        // The duplicate reward keeps the costume's amount and carries its description along as
        // metadata.
        Rewards::RewardData data = ownedCostume->ToDictionary();
        return m_towerRewardFactory->CreateReward(RewardType::DuplicateCostume, ownedCostume->Amount(), data);
    }
    return m_costumeReplacement->CreateReplacementRewardForOwnedCostume(*ownedCostume);
}

}  // namespace Brask::Tezra::RezidEdUrereru
