#pragma once
// The configuration contracts of live events. Every configuration class
// derives from EventConfiguration (which meets IEventConfiguration); the
// other contracts are met by the classes of the kinds that share them.
// Contracts extend each other virtually, so a class meets each once.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "server/model/events/leaderboards/LocalLeaderboardConfiguration.h"
#include "server/model/events/run_modifiers/RunModifier.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// Records of the configuration classes that some contracts name.
struct HatDropInfo;
struct HatDuplicationInfo;
struct RewardReplacementConfiguration;

// In document order.
using CloudAssetMap = Runtime::OrderedDictionary<std::string, std::string>;
using RunModifierList = std::vector<RunModifiers::RunModifier>;

class IEventConfiguration {
public:
    virtual ~IEventConfiguration() = default;

    // Localisation key of the event's header.
    virtual const std::string& HeaderLocalizationKey() const = 0;
    virtual void SetHeaderLocalizationKey(std::string value) = 0;
    // Localisation key of the message at the bottom of the event's popup.
    virtual const std::string& BottomMessageLocalizationKey() const = 0;
    virtual void SetBottomMessageLocalizationKey(std::string value) = 0;
    // Named downloadable assets of the event.
    virtual const CloudAssetMap& CloudAssets() const = 0;
    virtual void SetCloudAssets(CloudAssetMap value) = 0;
    // A new list each call.
    virtual std::vector<Rewards::Reward> GetRewards() const = 0;
};

class ICostumeEventConfiguration : public virtual IEventConfiguration {
public:
    virtual const std::string& HatSetId() const = 0;
};

class ITOFCostumeEventConfiguration : public virtual ICostumeEventConfiguration {
public:
    // Absent when the configuration names no list.
    virtual const std::optional<std::vector<HatDropInfo>>& HatDropInfos() const = 0;
    virtual float TemporaryMultiplier() const = 0;
    virtual const std::optional<Events::HatDuplicationInfo>& HatDuplicationInfo() const = 0;
    virtual const std::string& TOFDataDrivenConfigId() const = 0;
};

class IRewardReplacementConfiguration {
public:
    virtual ~IRewardReplacementConfiguration() = default;
    virtual const std::optional<Rewards::Reward>& ReplacementReward() const = 0;
    // Absent when the configuration names no list.
    virtual const std::optional<std::vector<RewardReplacementConfiguration>>& ReplacementConfigurations() const = 0;
};

class ITicketableEventConfiguration {
public:
    virtual ~ITicketableEventConfiguration() = default;
    virtual int32_t InitialTicketQuantity() const = 0;
    virtual const std::optional<Rewards::RewardQuantity>& TicketReplacementRewardQuantity() const = 0;
};

class IEventLocalLeaderboardConfiguration {
public:
    virtual ~IEventLocalLeaderboardConfiguration() = default;
    virtual const std::optional<LocalLeaderboardConfiguration>& Leaderboard() const = 0;
};

class IRunModifierEvent {
public:
    virtual ~IRunModifierEvent() = default;
    virtual const RunModifierList& RunModifiers() const = 0;
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
