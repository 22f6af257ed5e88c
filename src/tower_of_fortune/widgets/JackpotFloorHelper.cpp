/*
 * Builds the tower's floor reward list from configuration, writes a running costume event's hats
 * into it, and moves the jackpot egg to the ratchet floor stored in the player's tower data. The
 * list is a vector that the caller keeps and passes to each step, which changes its entries in
 * place; only the egg's floor and last ratchet time outlive it. The egg is therefore moved again
 * from its configured floor on every newly built list. InitializeJackpotEggRatcheting checks the
 * configuration first, then updates the stored floor, and swaps rewards last, because the swap
 * reads that stored floor.
 */
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "runtime/Exception.h"
#include "server/model/events/EventConfigurations.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::RezidEdUrereru {

namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;

// Works on a finished reward; a null reward counts as no jackpot, so callers may pass pairs
// without one.
bool IsJackpot(const Rewards::RewardPtr& reward) { return reward && reward->RewardType() == RewardType::Jackpot; }

// Works on the raw description, before a reward exists. The type must be exactly the string
// "Jackpot"; the is_string test comes first because get_ref throws on a JSON value of another
// type.
bool IsJackpotDescription(const TowerRewardDictionary& description) {
    const auto found = description.find(Rewards::RewardDataKeys::RewardType);
    if (found == description.end()) return false;
    const nlohmann::ordered_json& value = found->second.Get();
    return value.is_string() && value.get_ref<const std::string&>() == "Jackpot";
}

}  // namespace

JackpotFloorHelper::JackpotFloorHelper(RezidEdUrereruConfiguration config, ToFFloorConfiguration floorConfig,
                                       std::shared_ptr<IJackpotEggFloorData> tofDataProvider,
                                       std::shared_ptr<Commons::ServerTime::IServerTime> time,
                                       std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                                       std::shared_ptr<IRunningTowerCostumeEventHat> costumeEventHat)
    : m_config(std::move(config)),
      m_floorConfig(std::move(floorConfig)),
      m_tofData(std::move(tofDataProvider)),
      m_time(std::move(time)),
      m_rewardFactory(std::move(rewardFactory)),
      m_costumeEventHat(std::move(costumeEventHat)) {
    // The checks read the members, not the parameters: the parameters were moved from in the
    // initializer list and are null by now. The costume event source is left unchecked because it
    // is optional.
    if (!m_tofData) throw Runtime::ArgumentNullException("tofDataProvider");
    if (!m_time) throw Runtime::ArgumentNullException("time");
    if (!m_rewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
}

// Each description goes through CreateReward, so jackpot entries receive their extra key here too.
// Floors keep the configured order and are not merged: two entries for one floor stay two, and
// TryGetRewardForFloor then finds the first.
std::vector<FloorRewardInfo> JackpotFloorHelper::GenerateJackpotFloorRewardInfoFromConfig(
    const std::vector<FloorRewardInfoConfig>& floorRewardsData) {
    std::vector<FloorRewardInfo> floorRewards;
    floorRewards.reserve(floorRewardsData.size());
    for (const FloorRewardInfoConfig& floorConfig : floorRewardsData) {
        FloorRewardInfo info;
        info.Floor = floorConfig.Floor;
        for (const RewardTierPairConfig& pairConfig : floorConfig.RewardTierPairsData) {
            RewardTierPair pair;
            pair.Tier = pairConfig.Tier;
            pair.Reward = CreateReward(pairConfig.RewardData);
            info.RewardTierPairs.push_back(std::move(pair));
        }
        // SwapAndReplaceJackpotEgg relies on this order: it searches from the back for a high tier
        // and from the front for a low one. Tiers 3, 1, 2 become 1, 2, 3.
        std::stable_sort(info.RewardTierPairs.begin(), info.RewardTierPairs.end(),
                         [](const RewardTierPair& a, const RewardTierPair& b) { return a.Tier < b.Tier; });
        floorRewards.push_back(std::move(info));
    }
    return floorRewards;
}

Rewards::RewardPtr JackpotFloorHelper::CreateReward(const TowerRewardDictionary& configuration) {
    Rewards::RewardData data = Rewards::ToRewardData(configuration);
    // The key is added to the converted copy, so the configuration stays unchanged, and a value
    // already configured under this key is overwritten. Other reward types never get the key.
    if (IsJackpotDescription(configuration))
        data["SwapAllFeathersToRainbow"] = Rewards::Box(m_config.FeatherRewardType == RewardType::RainbowFeathers);
    return m_rewardFactory->CreateReward(data, RewardSource::RezidEdUrereru);
}

// Works only on its arguments, being static. Without a running costume event, its configuration or
// its list of hat drops, the floors stay as they were.
void JackpotFloorHelper::InjectEventHatsIntoConfiguration(
    std::vector<FloorRewardInfo>& floorRewards, ITowerCostumeEventHats& costumeController,
    Events::IEventFetcher& eventController, const std::vector<std::string>& unlockedBirds,
    Costumes::ICostumeTierProvider& tierProvider, Commons::ServerTime::IServerTime& time,
    EventShopHelper::EventCurrencyConfigurationProvider& eventCurrencyConfigurationProvider,
    Rewards::IRewardFactory& rewardFactory) {
    namespace Models = GameServer::Common::Models::Events;
    const Events::LiveEventPtr costumeEvent = costumeController.GetRunningTOFCostumeEvent();
    if (!costumeEvent) return;
    const auto configuration = costumeEvent->ToEvent<Models::ITOFCostumeEventConfiguration>().Configuration();
    if (!configuration || !configuration->HatDropInfos()) return;

    const std::vector<Events::LiveEventPtr> currencyEvents =
        eventController.GetRunningEvents<Models::CurrencyEventConfiguration>();
    // Only the first running currency event counts; with none running, a null event is handed to
    // the shop check.
    const Events::LiveEventPtr currencyEvent = currencyEvents.empty() ? nullptr : currencyEvents.front();
    // The shop's hats are read only while it is open. Otherwise the list is empty, so no drop is
    // held back because of the shop.
    const std::vector<Costumes::CostumePartId> shopHats =
        ::EventShopHelper::IsShopOpen(time, eventCurrencyConfigurationProvider, currencyEvent)
            ? ::EventShopHelper::GetEventShopHats(currencyEvent)
            : std::vector<Costumes::CostumePartId>();

    for (const Models::HatDropInfo& drop : *configuration->HatDropInfos()) {
        const Costumes::CostumePartId hat(configuration->HatSetId(), drop.BirdId);
        const bool unlocked = std::find(unlockedBirds.begin(), unlockedBirds.end(), drop.BirdId) != unlockedBirds.end();
        if (!unlocked || ::EventShopHelper::MatchingHatInShopItems(shopHats, hat)) continue;
        // The duplicate question is asked only for a hat the player owns; a hat not yet owned
        // passes straight on.
        if (costumeController.IsPartOwned(hat) && !costumeController.CanGetDuplicateRewardForEventCostume(hat))
            continue;
        const FloorRewardInfo* listed = nullptr;
        if (!TryGetRewardForFloor(floorRewards, drop.Floor, listed)) continue;
        // Dropping const is well defined here because the pointer leads into floorRewards, which
        // this method received as non-const. It lets the read-only lookup serve for writing too.
        FloorRewardInfo& floor = const_cast<FloorRewardInfo&>(*listed);
        // front() on an empty vector is undefined, so a floor without pairs has to be left before
        // the write below.
        if (floor.RewardTierPairs.empty()) {
            Engine::Debug::LogWarning("[JackpotFloorHelper] Floor " + std::to_string(floor.Floor) +
                                      " lists no reward, so the event hat of " + drop.BirdId + " is left out.");
            continue;
        }
        Rewards::RewardData description;
        description.insert_or_assign("RewardType", Rewards::Box(std::string("Costume")));
        description.insert_or_assign("Amount", Rewards::Box(int32_t{1}));
        description.insert_or_assign("CostumePartId", Rewards::Box(Flock::CostumePartIdDictionary::ToDictionary(hat)));
        // The pair is overwritten, not inserted, so the floor keeps its number of rewards and the
        // one that stood there is gone from the list.
        RewardTierPair& lowest = floor.RewardTierPairs.front();
        lowest.Reward = rewardFactory.CreateReward(description, RewardSource::RezidEdUrereru);
        // The tier is looked up by the hat set, not by the bird, so all drops of one event get the
        // same rarity.
        lowest.Tier = tierProvider.GetTier(costumeController.GetTierIdByCostumeName(configuration->HatSetId()))
                          .RarityLevelForVisual;
    }
}

// The pointer leads into the passed vector, so it is valid only until that vector is resized or
// destroyed. It is cleared first, so a caller never keeps an older result after false.
bool JackpotFloorHelper::TryGetRewardForFloor(const std::vector<FloorRewardInfo>& floorRewardInfos,
                                              std::optional<int32_t> floor, const FloorRewardInfo*& rewardInfo) {
    rewardInfo = nullptr;
    if (!floor) return false;
    for (const FloorRewardInfo& info : floorRewardInfos) {
        if (info.Floor != *floor) continue;
        rewardInfo = &info;
        return true;
    }
    return false;
}

// Counts across the whole list, not per floor: none fails just as two do. Pairs without a reward
// are not counted.
bool JackpotFloorHelper::ValidateFloorConfiguration(const std::vector<FloorRewardInfo>& floorRewards) const {
    int64_t jackpots = 0;
    for (const FloorRewardInfo& info : floorRewards)
        for (const RewardTierPair& pair : info.RewardTierPairs)
            if (IsJackpot(pair.Reward)) ++jackpots;
    if (jackpots == 1) return true;
    Engine::Debug::LogWarning(
        "Floor reward configuration is invalid for jackpot egg ratcheting! Can only contain one jackpot egg!");
    return false;
}

// Null rewards and the egg itself are refused. A costume is compared by its hat set, so every hat
// of the running event is refused whichever bird it is for. Without an event source, or with no
// event running, any costume is accepted.
bool JackpotFloorHelper::IsValidJackpotEggReplacement(const Rewards::RewardPtr& reward) const {
    if (!reward || IsJackpot(reward)) return false;
    const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(reward.get());
    if (!costume || !m_costumeEventHat) return true;
    const std::optional<std::string> eventHat = m_costumeEventHat->RunningTowerCostumeEventHatSetId();
    return !eventHat || costume->CostumePartId().SetId != *eventHat;
}

void JackpotFloorHelper::InitializeJackpotEggRatcheting(std::vector<FloorRewardInfo>& floorRewards) {
    if (!m_floorConfig.AllowJackpotEggRatcheting)
        throw Runtime::InvalidOperationException("Don't call this when ratcheting is not on!");

    const std::vector<int32_t>& ratchetFloors = m_floorConfig.RatchetFloors;
    if (ratchetFloors.empty()) {
        Engine::Debug::LogWarning("No ratchet floors are configured, jackpot egg ratcheting is off for this visit!");
        return;
    }
    // Every ratchet floor is checked before any player data is written, because a later ratchet
    // can put the egg on any of them.
    for (int32_t floor : ratchetFloors) {
        const FloorRewardInfo* info = nullptr;
        if (TryGetRewardForFloor(floorRewards, floor, info)) continue;
        Engine::Debug::LogWarning("The floor rewards have no entry for the ratchet floor " + std::to_string(floor) +
                                  ", jackpot egg ratcheting is off for this visit!");
        return;
    }

    // Catches both a player without a stored floor (-1) and a floor since removed from the ratchet
    // list. The egg starts at the first ratchet floor, and the time is set along with it so that
    // the check below measures from now and not from an old ratchet.
    if (std::find(ratchetFloors.begin(), ratchetFloors.end(), m_tofData->LastKnownJackpotEggFloor()) ==
        ratchetFloors.end()) {
        m_tofData->SetLastKnownJackpotEggFloor(ratchetFloors.front());
        m_tofData->SetLastJackpotRatchetTime(m_time->Now());
    }
    if (ShouldRatchetDown()) Ratchet(false);
    SwapAndReplaceJackpotEgg(floorRewards);
}

// The comparison is strict: with 60 minutes configured, exactly 60 minutes is not enough. After
// 300 minutes the egg still sinks a single floor, since Ratchet then stamps the current time.
bool JackpotFloorHelper::ShouldRatchetDown() const {
    const Runtime::TimeSpan since = m_time->Now() - m_tofData->LastJackpotRatchetTime();
    return since > Runtime::TimeSpan::FromMinutes(m_floorConfig.RatchetDownDurationMinutes);
}

void JackpotFloorHelper::Ratchet(bool up) {
    if (!m_floorConfig.AllowJackpotEggRatcheting)
        throw Runtime::InvalidOperationException("Don't call this when the feature isn't on!");
    const std::vector<int32_t>& ratchetFloors = m_floorConfig.RatchetFloors;
    if (ratchetFloors.empty()) {
        Engine::Debug::LogWarning("No ratchet floors are configured, the jackpot egg stays where it is!");
        return;
    }
    const auto found = std::find(ratchetFloors.begin(), ratchetFloors.end(), m_tofData->LastKnownJackpotEggFloor());
    // A stored floor outside the list gets position -1, and either direction then clamps to 0, the
    // first ratchet floor.
    const int64_t position = found == ratchetFloors.end() ? -1 : std::distance(ratchetFloors.begin(), found);
    // With ratchet floors 10, 20, 30 and the egg on 20 (position 1), up gives 2, floor 30, and
    // down gives 0, floor 10. Up from 30 gives 3, clamped back to 2, so the egg stays, yet its
    // time is still renewed below.
    const int64_t next =
        std::clamp<int64_t>(position + (up ? 1 : -1), 0, static_cast<int64_t>(ratchetFloors.size()) - 1);
    m_tofData->SetLastKnownJackpotEggFloor(ratchetFloors[static_cast<size_t>(next)]);
    m_tofData->SetLastJackpotRatchetTime(m_time->Now());
}

// Writes only after all searches have succeeded, so a failed one leaves the list as it was; the
// stored floor may already have moved by then. Example: the egg (tier 5) shares floor 10 with A
// (1) and B (2), and its target floor 20 holds C (1) and D (3). Floor 10 ends as A, B, B and floor
// 20 as egg (5), D (3); C drops out.
void JackpotFloorHelper::SwapAndReplaceJackpotEgg(std::vector<FloorRewardInfo>& floorRewards) {
    auto jackpotFloor = std::find_if(floorRewards.begin(), floorRewards.end(), [](const FloorRewardInfo& info) {
        return std::any_of(info.RewardTierPairs.begin(), info.RewardTierPairs.end(),
                           [](const RewardTierPair& pair) { return IsJackpot(pair.Reward); });
    });
    if (jackpotFloor == floorRewards.end()) {
        Engine::Debug::LogError("Can't find the jackpot egg in the floor rewards, turning off ratcheting!");
        return;
    }
    std::vector<RewardTierPair>& jackpotPairs = jackpotFloor->RewardTierPairs;
    // Searching from the back picks the last acceptable reward, the highest tier in sorted order,
    // to fill the egg's old place.
    const auto replacement =
        std::find_if(jackpotPairs.rbegin(), jackpotPairs.rend(),
                     [this](const RewardTierPair& pair) { return IsValidJackpotEggReplacement(pair.Reward); });
    if (replacement == jackpotPairs.rend()) {
        Engine::Debug::LogError(
            "Can't find a non-event hat reward to replace jackpot egg with, turning off ratcheting! Check your "
            "configurations!");
        return;
    }

    auto targetFloor = std::find_if(floorRewards.begin(), floorRewards.end(), [this](const FloorRewardInfo& info) {
        return info.Floor == m_tofData->LastKnownJackpotEggFloor();
    });
    auto target =
        targetFloor == floorRewards.end()
            ? std::vector<RewardTierPair>::iterator()
            : std::find_if(targetFloor->RewardTierPairs.begin(), targetFloor->RewardTierPairs.end(),
                           [this](const RewardTierPair& pair) { return IsValidJackpotEggReplacement(pair.Reward); });
    // The floor is tested first: when it is missing, target is a default-constructed iterator that
    // must not be compared.
    if (targetFloor == floorRewards.end() || target == targetFloor->RewardTierPairs.end()) {
        Engine::Debug::LogError(
            "Can't find a non-event hat reward to inject jackpot egg in, turning off ratcheting! Check your "
            "configurations!");
        return;
    }

    // Cannot miss, because this floor was chosen for holding a jackpot; hence no check against
    // end().
    auto jackpot = std::find_if(jackpotPairs.begin(), jackpotPairs.end(),
                                [](const RewardTierPair& pair) { return IsJackpot(pair.Reward); });
    const Rewards::RewardPtr replacementReward = replacement->Reward;
    const int32_t replacementTier = replacement->Tier;
    // The egg's pair must be copied out before its slot is overwritten, as the target is filled
    // from it afterwards.
    const Rewards::RewardPtr jackpotReward = jackpot->Reward;
    const int32_t jackpotTier = jackpot->Tier;
    jackpot->Reward = replacementReward;
    jackpot->Tier = replacementTier;
    target->Reward = jackpotReward;
    target->Tier = jackpotTier;
}

}  // namespace Brask::Tezra::RezidEdUrereru
