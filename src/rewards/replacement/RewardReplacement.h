#pragma once
// Reward replacement by live events: while a currency, tower-mania or
// reward-replacement event runs, rewards from the sources its rules name are
// swapped for the event's own reward, scaled by the rule's multiplier.
//
// - ReplacementEventProvider picks the running events that may replace
//   rewards: the first non-empty group of currency events (when allowed),
//   tower-mania events, reward-replacement events.
// - RewardReplacementController keeps the one active event, chosen at every
//   refresh of the event controller, and answers the reward factory.
// - RewardReplacer holds the active event's rules and rewrites a description.
//
// Main thread only.

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/sections/events/core/config/EventCurrencyConfiguration.h"
#include "rewards/conversion/RewardConfigurationConverter.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/replacement/IRewardReplacementController.h"
#include "runtime/Event.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/IEventConfiguration.h"

namespace Core::Rewards {

namespace Tezra = Brask::Tezra;
using Tezra::Events::LiveEventPtr;
using RewardData = Tezra::Rewards::RewardData;
using RewardSource = Tezra::GameServer::Common::Models::Rewards::RewardSource;
using IRewardReplacementConfiguration = Tezra::GameServer::Common::Models::Events::IRewardReplacementConfiguration;
using RewardReplacementInfo = Tezra::GameServer::Common::Models::Events::RewardReplacementInfo;

class IReplacementEventProvider {
public:
    virtual ~IReplacementEventProvider() = default;
    virtual std::vector<LiveEventPtr> Get() = 0;
};

class ReplacementEventProvider final : public IReplacementEventProvider {
public:
    ReplacementEventProvider(
        std::shared_ptr<Tezra::Events::IEventController> eventController,
        std::shared_ptr<
            Tezra::Commons::Configuration::IConfigurationDataProvider<Tezra::Events::EventCurrencyConfiguration>>
            eventCurrencyConfigurationProvider);

    std::vector<LiveEventPtr> Get() override;

private:
    std::shared_ptr<Tezra::Events::IEventController> m_eventController;
    std::shared_ptr<
        Tezra::Commons::Configuration::IConfigurationDataProvider<Tezra::Events::EventCurrencyConfiguration>>
        m_eventCurrencyConfigurationProvider;
};

class IRewardReplacer {
public:
    virtual ~IRewardReplacer() = default;
    // `config` unchanged when no rule of `source` matches it; the
    // replacement's description otherwise. InvalidOperationException "The
    // config should be initialized before used!" before SetConfiguration gave
    // a usable replacement reward; the reading errors of a malformed
    // description pass out.
    virtual RewardData GetReplacementRewardConfiguration(const RewardData& config, RewardSource source) = 0;
    virtual void SetConfiguration(const IRewardReplacementConfiguration& configuration) = 0;
};

class RewardReplacer final : public IRewardReplacer {
public:
    // Converts the replacement reward with a converter made at each
    // SetConfiguration (RewardConfigurationConverterFactory).
    RewardReplacer() = default;
    // Converts with the given converter.
    explicit RewardReplacer(std::shared_ptr<Tezra::Rewards::IRewardConfigurationConverter> converter)
        : m_converter(std::move(converter)) {}

    RewardData GetReplacementRewardConfiguration(const RewardData& config, RewardSource source) override;
    void SetConfiguration(const IRewardReplacementConfiguration& configuration) override;

private:
    std::shared_ptr<Tezra::Rewards::IRewardConfigurationConverter> m_converter;
    std::optional<RewardData> m_replacementReward;
    std::unordered_map<RewardSource, std::vector<RewardReplacementInfo>> m_replacements;
};

class RewardReplacementController final : public IRewardReplacementController {
public:
    RewardReplacementController(std::shared_ptr<Tezra::Events::IEventController> eventController,
                                std::shared_ptr<Tezra::GameStates::IEventManager> eventManager,
                                std::shared_ptr<Tezra::Commons::ServerTime::IServerTime> time,
                                std::shared_ptr<IRewardReplacer> rewardReplacer,
                                std::shared_ptr<IReplacementEventProvider> replacementEventProvider);
    ~RewardReplacementController() override;
    RewardReplacementController(const RewardReplacementController&) = delete;
    RewardReplacementController& operator=(const RewardReplacementController&) = delete;

    RewardData TryGetReplacementConfiguration(const RewardData& data, RewardSource source) override;

    // The event whose rules apply (null when none).
    const LiveEventPtr& ActiveEvent() const { return m_activeEvent; }

private:
    void OnRefreshEventsCompleted();
    bool IsReplacing(const LiveEventPtr& event) const;

    std::shared_ptr<Tezra::Events::IEventController> m_eventController;
    std::shared_ptr<Tezra::GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Tezra::Commons::ServerTime::IServerTime> m_time;
    std::shared_ptr<IRewardReplacer> m_rewardReplacer;
    std::shared_ptr<IReplacementEventProvider> m_replacementEventProvider;
    LiveEventPtr m_activeEvent;
    Runtime::Connection m_refreshConnection;
    std::optional<Tezra::GameStates::EventHandlerKey> m_mergeHandlerKey;
};

}  // namespace Core::Rewards
