/*
 * Stands in, in memory, for the ports that costume chest code talks to, so a test sets public
 * fields and reads back what was asked. Most answers come straight from those fields or are fixed
 * constants. The reward factory holds the most logic: its build hook turns a call's type and data
 * dictionary into a reward whose contents can be inspected. No fake takes a lock, so each belongs
 * to one thread at a time.
 */
#pragma once
// Fakes shared by the costume chest's tests: an analytics logger that keeps each event, the
// free-pull controller, a reward factory that builds hat coins as the shared one does and plain
// rewards for the rest, and the ownership and evolution reads of the roll's reward factory.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "costumes/ports/events/CostumeChestFreePullController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/costumes/DuplicateCostumeCoins.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::CostumeChest::Testing {

using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using RewardType = Rewards::RewardModels::RewardType;
using RewardSource = Rewards::RewardModels::RewardSource;

// One object fills three analytics roles. The session and player-state hooks add no fields, so a
// recorded event holds just what was passed to LogEvent.
class RecordingAnalyticsLogger final : public Analytics::IAnalyticsLogger,
                                       public Analytics::ISessionAnalytics,
                                       public Analytics::IPlayerStateAnalytics {
public:
    void LogEvent(const std::string& eventName, const Analytics::AnalyticsFields& fields) override {
        events.emplace_back(eventName, fields);
    }
    void LogPostInstall(const std::string&) override {}
    void SetSessionData(Analytics::AnalyticsFields&) override {}
    int SessionCount() const override { return 1; }
    void SetPlayerState(Analytics::AnalyticsFields&) override {}

    // The pointers lead into `events`, so a later LogEvent may reallocate the vector and leave
    // them dangling. Ask again after more events are logged.
    std::vector<const Analytics::AnalyticsFields*> Named(const std::string& name) const {
        std::vector<const Analytics::AnalyticsFields*> found;
        for (const auto& [eventName, fields] : events)
            if (eventName == name) found.push_back(&fields);
        return found;
    }

    std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
};

// Keeps two cases apart that a plain lookup would blur: a key that was not set gives "<absent>", a
// key set without a value gives "<null>".
inline std::string FieldOf(const Analytics::AnalyticsFields& fields, const std::string& key) {
    const Analytics::AnalyticsFields::Value* value = fields.Find(key);
    if (value == nullptr) return "<absent>";
    return value->value_or("<null>");
}

// The fields are independent of each other. MarkAsClaimed raises `used` but leaves `hasFreePull`
// as it was, so a test that needs the pull gone must clear the flag itself.
class FakeFreePulls final : public Events::CostumeChestFreePullController {
public:
    bool HasFreePull(const GameServer::Common::Models::Events::Event&) override { return hasFreePull; }
    bool IsGoingToHaveFreePullTomorrow(const GameServer::Common::Models::Events::Event&) override { return false; }
    int32_t GetPullNumber(const GameServer::Common::Models::Events::Event&) override { return day; }
    void MarkAsClaimed() override { ++used; }
    int32_t GetNumberOfUsedPulls(const GameServer::Common::Models::Events::Event&) override { return used; }
    Events::CostumeChestFreePullClaim GetClaim() override { return {{}, used, std::nullopt}; }
    // Goes back by count alone: if the claim was taken with `used` at 1 and MarkAsClaimed then
    // made it 2, restoring brings back 1. `hasFreePull` and `day` stay as they are.
    void RestoreClaim(const Events::CostumeChestFreePullClaim& claim) override { used = claim.NumberOfClaims; }

    bool hasFreePull = false;
    int32_t used = 0;
    int32_t day = 1;
};

// A reward of the data it was built from.
class BuiltReward final : public Rewards::BaseReward {
public:
    BuiltReward(Rewards::RewardModels::RewardType type, int32_t amount, Rewards::RewardData data)
        : BaseReward(type, amount, "", "", ""), m_data(std::move(data)) {}
    // Gives back the constructor's dictionary unchanged, so a test can check which keys reached
    // the factory.
    Rewards::RewardData ToDictionary() const override { return m_data; }
    const Rewards::RewardData& Data() const { return m_data; }

private:
    Rewards::RewardData m_data;
};

// Hat coins as the shared factory builds them (part and tier from the data), plain rewards
// for every other type; each call is kept.
inline std::shared_ptr<Rewards::Testing::FakeRewardFactory> CoinsAwareRewardFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> Rewards::RewardPtr {
        // These two entries yield null whatever the type; the remaining entries carry type, amount
        // and data on to the code below.
        if (call.entry == Rewards::Testing::FakeRewardFactory::Entry::Data ||
            call.entry == Rewards::Testing::FakeRewardFactory::Entry::TryCreate)
            return nullptr;
        const Rewards::RewardData& data = call.data;
        if (call.type != RewardType::DuplicateCostumeCoins)
            return std::make_shared<BuiltReward>(call.type, call.amount, data);
        // Part and tier are looked up separately and stay empty when their key is missing, so
        // coins can carry one, both or neither.
        std::optional<Costumes::CostumePartId> part;
        if (auto found = data.find(Rewards::RewardDataKeys::CostumePartId); found != data.end())
            part = Flock::CostumePartIdDictionary::FromDictionary(Rewards::Unbox<Rewards::RewardData>(found->second));
        std::optional<CostumeEvolutionTier> tier;
        if (auto found = data.find("Evolution"); found != data.end())
            tier = Rewards::Unbox<CostumeEvolutionTier>(found->second);
        return std::make_shared<Costumes::DuplicateCostumeCoins>(
            call.type, call.amount, "SeasonalGacha-Store-DuplicateCurrency", "DuplicateCostumeCoins", part, tier);
    };
    return factory;
}

// The player's hats by "set/bird": the owned evolution and whether it is the maximum.
class FakeHats final : public Costumes::IReadOnlyCostumeInventoryController, public Costumes::IEvolutionController {
public:
    struct Owned {
        CostumeEvolutionTier tier = CostumeEvolutionTier::Basic;
        bool maxOwned = false;
    };

    // Owning the same set and bird again replaces both tier and flag: a second call without
    // `maxOwned` turns an earlier true back to false.
    void Own(const std::string& set, const std::string& bird, CostumeEvolutionTier tier, bool maxOwned = false) {
        owned[set + "/" + bird] = Owned{tier, maxOwned};
    }

    bool IsPartOwned(const Costumes::CostumePartId& partId) override { return Find(partId) != nullptr; }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return false; }

    CostumeEvolutionTier GetMaxEvolutionTier(const Costumes::CostumePartId&) override {
        return CostumeEvolutionTier::Final;
    }
    // Reads the flag given to Own and compares no tiers, so a hat owned at Final with the default
    // flag still answers false.
    bool IsMaxEvolutionOwned(const Costumes::CostumePartId& partId) override {
        const Owned* found = Find(partId);
        return found != nullptr && found->maxOwned;
    }
    // `tier` is written on both paths. An owned Basic hat and a missing one leave the same tier,
    // and the return value tells them apart.
    bool TryGetOwnedEvolution(const Costumes::CostumePartId& partId, CostumeEvolutionTier& tier) override {
        const Owned* found = Find(partId);
        tier = found ? found->tier : CostumeEvolutionTier::Basic;
        return found != nullptr;
    }
    bool TryGetNextEvolution(const Costumes::CostumePartId&, CostumeEvolutionTier& next) override {
        next = CostumeEvolutionTier::Basic;
        return false;
    }
    CostumeEvolutionTier UpgradeCostumeEvolution(const Costumes::CostumePartId&) override {
        return CostumeEvolutionTier::Basic;
    }
    bool IsEvolutionReleased(const std::string&, CostumeEvolutionTier) override { return true; }

    std::map<std::string, Owned> owned;

private:
    // Looks up with find, so asking about a hat does not add it to the map. The pointer stays
    // valid while that entry remains, even when other hats are added.
    const Owned* Find(const Costumes::CostumePartId& partId) const {
        auto found = owned.find(partId.SetId + "/" + partId.BirdId);
        return found == owned.end() ? nullptr : &found->second;
    }
};

}  // namespace Brask::Tezra::CostumeChest::Testing
