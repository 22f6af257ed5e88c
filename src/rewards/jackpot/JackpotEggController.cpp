/*
 * Chooses the daily egg and turns an egg's configuration into rewards. The choice lives in the
 * reward data provider as a regular index, an override index (-1 for none) and the date of the
 * last draw; the refresh writes it and the daily getters read it through DailyConfiguration. Named
 * eggs bypass that state, but all eggs end in GenerateRewards. Draws are seeded with the server's
 * day of the year, so repeating one on the same day with the same configuration gives the same
 * result.
 */
#include "rewards/jackpot/JackpotEggController.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/logging/KXDebug.h"
#include "rewards/core/RewardDictionaries.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/rewards/screens/config/RewardConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardUtility.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Rewards::JackpotEgg {

using Commons::Logging::KXDebug;
using Configuration::JackpotRewardConfiguration;
using RewardModels::RewardSource;
using RewardModels::RewardType;

namespace {

// Writes `tier` only when it returns true: {"RewardType": "Costume", "Tier": 3} gives 3, while a
// costume without a tier returns false and is built by the factory like any other reward. A tier
// that is not a number makes the JSON conversion throw.
bool IsCostumeWithTier(const Configuration::RewardDictionary& description, int32_t& tier) {
    auto type = description.find("RewardType");
    auto tierEntry = description.find("Tier");
    if (type == description.end() || tierEntry == description.end()) return false;
    const auto& typeJson = type->second.Get();
    if (!typeJson.is_string() || typeJson.get<std::string>() != "Costume") return false;
    tier = tierEntry->second.Get().get<int32_t>();
    return true;
}

// Looks the factory up at each use and throws when none is registered. The returned reference does
// not keep the factory alive, so the service has to stay registered while rewards are being built.
IRewardFactory& Factory() {
    auto factory = ::ServiceLocator<IRewardFactory>::Service();
    if (!factory) throw Runtime::InvalidOperationException("JackpotEgg, no reward factory is available");
    return *factory;
}

RewardData TypeAndAmount(const char* type, int32_t amount) {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box(type));
    data.insert_or_assign(RewardDataKeys::Amount, Box(amount));
    return data;
}

}  // namespace

JackpotEggController::JackpotEggController(std::shared_ptr<Player::IPlayerController> playerController,
                                           std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                                           std::shared_ptr<Costumes::ICostumeController> costumeController,
                                           std::shared_ptr<RewardDataProvider> persistentRewardDataProvider,
                                           std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_gameDataProvider(std::move(gameDataProvider)),
      m_costumeController(std::move(costumeController)),
      m_persistentRewardDataProvider(std::move(persistentRewardDataProvider)),
      m_playerController(std::move(playerController)),
      m_serverTime(std::move(serverTime)) {}

// Server time rather than the device clock decides the seed. It changes at the date change and
// repeats from year to year.
int32_t JackpotEggController::DayOfYearSeed() const { return m_serverTime->Now().DayOfYear(); }

// Not a plain getter: it can refresh or redraw the stored choice. The result is a copy, so it
// stays valid if the configuration is replaced later.
JackpotRewardConfiguration JackpotEggController::DailyConfiguration() {
    auto configuration = m_gameDataProvider->RewardConfiguration();
    auto data = m_persistentRewardDataProvider->Value();
    const auto& regular = configuration->JackpotRewardConfigurations;
    const auto& overrides = configuration->OverrideJackpotRewardConfigurations;
    const int32_t overrideIndex = data->OverrideJackpotIndex;
    if (overrideIndex >= 0 && static_cast<size_t>(overrideIndex) >= overrides.size()) {
        RefreshRandomDailyJackpotRewardIndex();
    } else if (overrideIndex != -1) {
        return overrides[static_cast<size_t>(overrideIndex)];
    }
    // Has to precede the index checks, since no index fits an empty list and a redraw could not
    // help.
    if (regular.empty()) {
        KXDebug::LogError("JackpotEgg, there is no jackpot reward configuration; the egg is empty");
        return {};
    }
    // Reads the stored index anew on each call, so the second check sees what the refresh wrote.
    // With a saved index of 4 and only three eggs left, the refresh redraws if the day has
    // changed; otherwise the direct draw below does.
    auto outOfRange = [&] {
        return data->CurrentJackPotIndex < 0 || static_cast<size_t>(data->CurrentJackPotIndex) >= regular.size();
    };
    if (outOfRange()) RefreshRandomDailyJackpotRewardIndex();
    // The same day with a shrunk list: draw again for this day.
    if (outOfRange()) data->CurrentJackPotIndex = GetRandomJackpotRewardIndex();
    return regular[static_cast<size_t>(data->CurrentJackPotIndex)];
}

void JackpotEggController::RefreshRandomDailyJackpotRewardIndex() {
    auto data = m_persistentRewardDataProvider->Value();
    const Runtime::DateTime now = m_serverTime->Now();
    // Only the dates are compared, so a draw at 23:59 is replaced at 00:01. If the server date is
    // earlier than the stored one, the egg is kept.
    if (data->LastJackpotRewardDate.Date() < now.Date()) {
        data->CurrentJackPotIndex = GetRandomJackpotRewardIndex();
        data->LastJackpotRewardDate = now;
    }
    // Cleared on every refresh, not just on a new day, so that an override whose period has ended
    // is dropped.
    data->OverrideJackpotIndex = -1;
    const auto& overrides = m_gameDataProvider->RewardConfiguration()->OverrideJackpotRewardConfigurations;
    for (size_t i = 0; i < overrides.size(); ++i) {
        // Both ends of the period are inclusive. When periods overlap, the first entry in the list
        // wins.
        if (overrides[i].StartDate <= now && overrides[i].EndDate >= now) {
            data->OverrideJackpotIndex = static_cast<int32_t>(i);
            break;
        }
    }
}

int32_t JackpotEggController::GetRandomJackpotRewardIndex() {
    const auto& regular = m_gameDataProvider->RewardConfiguration()->JackpotRewardConfigurations;
    // Summed in 64 bits so that large weights cannot overflow before the range check. The check
    // also leaves room for the + 1 below, which must still fit into an int32_t.
    int64_t total = 0;
    for (const auto& configuration : regular) total += configuration.Weight;
    if (total < 0 || total >= std::numeric_limits<int32_t>::max()) {
        KXDebug::LogError("JackpotEgg, the sum of the jackpot weights is out of range: " + std::to_string(total));
        return 0;
    }
    Commons::System::SystemRandom random(DayOfYearSeed());
    // The upper bound is exclusive, hence the + 1. Weights 10 and 30 give a draw from 0 to 40: 0
    // to 10 selects index 0, 11 to 40 selects index 1.
    const int64_t drawn = random.Next(0, static_cast<int32_t>(total) + 1);
    int64_t running = 0;
    for (size_t i = 0; i < regular.size(); ++i) {
        running += regular[i].Weight;
        if (running >= drawn) return static_cast<int32_t>(i);
    }
    // Reached only for an empty list, because the running sum ends at the total and the draw is
    // never above it. The 0 is then not a usable index, so callers must check for an empty list
    // before using it.
    return 0;
}

// Reports the stored choice without refreshing it, so the result is as recent as the last refresh.
int32_t JackpotEggController::GetJackpotEggIndex() {
    auto data = m_persistentRewardDataProvider->Value();
    if (data->OverrideJackpotIndex == -1) return data->CurrentJackPotIndex;
    const auto regularCount =
        static_cast<int32_t>(m_gameDataProvider->RewardConfiguration()->JackpotRewardConfigurations.size());
    return data->OverrideJackpotIndex + std::max(0, regularCount - 1);
}

// Counts the configured entries without creating rewards. This matches the length of the generated
// list, which keeps one element per entry.
int32_t JackpotEggController::GetDailyJackpotRewardAmount() {
    return static_cast<int32_t>(DailyConfiguration().Rewards.size());
}

RewardList JackpotEggController::GetDailyJackpotRewards(bool swapAllFeathersToRainbow) {
    return GenerateRewards(DailyConfiguration(), swapAllFeathersToRainbow);
}

// An unknown id is not an error for the caller: it is logged and the player receives the daily
// egg.
RewardList JackpotEggController::GetJackpotRewards(const std::string& id, bool swapAllFeathersToRainbow) {
    if (id.empty()) return GetDailyJackpotRewards(swapAllFeathersToRainbow);
    auto tweak = m_gameDataProvider->TweakData();
    auto found = tweak->JackpotRewards.find(id);
    if (found == tweak->JackpotRewards.end()) {
        KXDebug::LogError("JackpotEgg, unknown jackpot egg '" + id + "'; the daily egg is given instead");
        return GetDailyJackpotRewards(swapAllFeathersToRainbow);
    }
    return GenerateRewards(found->second, swapAllFeathersToRainbow);
}

RewardList JackpotEggController::GenerateRewards(const JackpotRewardConfiguration& configuration, bool swap) {
    // Shared by all costume entries of this egg and discarded afterwards, so it prevents repeats
    // within one egg only.
    std::vector<Brask::Tezra::Costumes::CostumePartId> alreadyPickedHats;
    IRewardFactory& factory = Factory();
    RewardList rewards;
    for (const auto& description : configuration.Rewards) {
        int32_t tier = 0;
        RewardPtr reward;
        if (IsCostumeWithTier(description, tier)) {
            reward = CreateHatPlayerDoesNotOwnOrHardCurrency(alreadyPickedHats, tier, RewardSource::JackpotEgg);
        } else {
            reward = factory.CreateReward(ToRewardData(description), RewardSource::JackpotEgg);
            // The factory may return null, so that is tested first. The swap keeps the amount: 25
            // feathers become 25 rainbow feathers.
            if (reward && reward->RewardType() == RewardType::Feathers && swap) {
                KXDebug::Log("JackpotEgg, changing feather into rainbow feathers for ToF");
                reward =
                    factory.CreateReward(TypeAndAmount("RainbowFeathers", reward->Amount()), RewardSource::JackpotEgg);
            }
        }
        // A null reward is added as well, which keeps positions aligned with the configuration;
        // callers have to expect null elements.
        rewards.push_back(std::move(reward));
    }
    std::string types;
    for (const auto& reward : rewards) {
        if (!types.empty()) types += ", ";
        types += reward ? Runtime::EnumToString(reward->RewardType()) : "";
    }
    KXDebug::Log("JackpotEgg, Generated Rewards: " + types);
    return rewards;
}

// Awards a costume part of the tier that this egg has not used yet, or gems when none is left. The
// part is recorded in `alreadyPickedHats` before the reward is created, so the next costume entry
// skips it.
RewardPtr JackpotEggController::CreateHatPlayerDoesNotOwnOrHardCurrency(
    std::vector<Brask::Tezra::Costumes::CostumePartId>& alreadyPickedHats, int32_t hatTier, RewardSource source) {
    std::vector<Brask::Tezra::Costumes::CostumePartId> candidates = RewardUtility::GetPartsAvailableForPlayerByWeight(
        *m_gameDataProvider->CostumeConfiguration(), *m_playerController, *m_costumeController,
        static_cast<float>(hatTier), static_cast<float>(hatTier), true);
    std::optional<Brask::Tezra::Costumes::CostumePartId> found;
    if (!candidates.empty()) {
        // Every costume entry starts again from the same seed. Two entries with the same
        // candidates would thus draw the same part first, and only the check against
        // `alreadyPickedHats` makes the second one move on.
        Commons::System::SystemRandom random(DayOfYearSeed());
        while (!candidates.empty()) {
            const auto position = static_cast<size_t>(random.Next(0, static_cast<int32_t>(candidates.size())));
            // Copied before the erase, which would invalidate a reference. As each pass removes
            // one candidate, the loop ends even if all of them were already picked.
            Brask::Tezra::Costumes::CostumePartId part = candidates[position];
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(position));
            // The last candidate is awarded when it was not picked for this egg.
            if (std::find(alreadyPickedHats.begin(), alreadyPickedHats.end(), part) == alreadyPickedHats.end()) {
                found = std::move(part);
                break;
            }
        }
    }
    IRewardFactory& factory = Factory();
    if (found) {
        alreadyPickedHats.push_back(*found);
        RewardData data = TypeAndAmount("Costume", 1);
        data.insert_or_assign(RewardDataKeys::CostumePartId, Box(Flock::CostumePartIdDictionary::ToDictionary(*found)));
        return factory.CreateReward(data, source);
    }
    KXDebug::Log("JackpotEgg, Created hard currency fallback reward");
    auto configuration = m_gameDataProvider->RewardConfiguration();
    int32_t gems = 0;
    // Only tiers 1 to 4 and 10 have a configured amount; for another tier, such as 5, the reward
    // is requested with 0 gems.
    switch (hatTier) {
        case 1:
            gems = configuration->Tier1CostumeFallbackGemsAmount;
            break;
        case 2:
            gems = configuration->Tier2CostumeFallbackGemsAmount;
            break;
        case 3:
            gems = configuration->Tier3CostumeFallbackGemsAmount;
            break;
        case 4:
            gems = configuration->Tier4CostumeFallbackGemsAmount;
            break;
        case 10:
            gems = configuration->Tier10CostumeFallbackGemsAmount;
            break;
        default:
            break;
    }
    return factory.CreateReward(TypeAndAmount("HardCurrency", gems), source);
}

}  // namespace Brask::Tezra::Rewards::JackpotEgg
