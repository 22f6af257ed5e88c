#pragma once
// The rewards of the Tower of Fortune floors (live events core: the floors climbed in one visit,
// submitted to the clan climb when handed out) and of the event tickets (live event content: the
// tickets of one event type, added to that event's data), with their inner reward factories.
// Owned by the live events, which take these classes over and implement the clan climb's
// progress and the ticket data here declared.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "rewards/core/IReward.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ui/LocalizedRewardFactoryBase.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Events {

// The clan climb's progress (reached through the service locator).
class IClanClimbProgressHandler {
public:
    virtual ~IClanClimbProgressHandler() = default;
    virtual Runtime::Task<void> SubmitProgressAsync(int32_t floors) = 0;
};

class TOFFloorReward final : public Rewards::BaseReward, public Rewards::IRewardConsumableBySystem {
public:
    TOFFloorReward(int32_t amount,
                   const std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>& localizationAdapter,
                   std::shared_ptr<IClanClimbProgressHandler> progressHandler);
    // Submits the floors without waiting; `onConsume` is not called.
    void Consume(Rewards::RewardSourceInfoPtr rewardSourceInfo,
                 std::function<void(Rewards::RewardPtr, bool)> onConsume) override;

private:
    std::shared_ptr<IClanClimbProgressHandler> m_progressHandler;
};

// No multiplier applies to floors.
class TOFFloorRewardFactory final : public Rewards::UI::LocalizedRewardFactoryBase {
public:
    explicit TOFFloorRewardFactory(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter);

private:
    Rewards::RewardPtr Build(int32_t amount, const Rewards::RewardData& data) override;
};

// A running event's ticket count.
class IEventTicketData {
public:
    virtual ~IEventTicketData() = default;
    virtual int32_t Tickets() = 0;
    virtual void SetTickets(int32_t tickets) = 0;
};

// The running events by type and their data components (reached through the service locator).
class IEventTicketEvents {
public:
    virtual ~IEventTicketEvents() = default;
    // The first running event of the type, or null.
    virtual LiveEventPtr GetRunningEvent(GameServer::Common::Models::Events::EventType eventType) = 0;
    // The event's data component when it holds tickets, else null.
    virtual std::shared_ptr<IEventTicketData> GetEventTicketData(const LiveEvent& event) = 0;
};

class IEventTicketRewardAnalyticsLogger {
public:
    virtual ~IEventTicketRewardAnalyticsLogger() = default;
    virtual void LogCurrencyChangeEvent(const std::string& rewardSourceName, const std::string& inventoryChangeTypeName,
                                        int32_t walletAmount, int32_t rewardAmount,
                                        const std::string& eventTypeName) = 0;
};

// Logs "currency_change" with the player-state fields.
class EventTicketRewardAnalyticsLogger final : public IEventTicketRewardAnalyticsLogger {
public:
    EventTicketRewardAnalyticsLogger(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                                     std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics);
    void LogCurrencyChangeEvent(const std::string& rewardSourceName, const std::string& inventoryChangeTypeName,
                                int32_t walletAmount, int32_t rewardAmount, const std::string& eventTypeName) override;

private:
    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
};

class EventTicketReward final : public Rewards::IReward, public Rewards::IRewardConsumableBySystem {
public:
    EventTicketReward(int32_t amount, GameServer::Common::Models::Events::EventType eventType,
                      std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                      std::shared_ptr<IEventTicketRewardAnalyticsLogger> analyticsLogger,
                      std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger);

    Rewards::RewardModels::RewardType RewardType() const override;
    int32_t Amount() const override { return m_amount; }
    // "<event type>-Ticket-Reward-Name", localised.
    std::string RewardName() const override;
    // "<event type>-Ticket-Reward-Description", localised.
    std::string RewardDescription() const override;
    // "<event type>Ticket".
    std::string RewardArtId() const override;
    // "RewardType" and "Amount"; nothing of the event type.
    Rewards::RewardData ToDictionary() const override;
    // Adds the tickets to the first running event of the type; without one, or when its data
    // holds no tickets, nothing happens. `onConsume` is not called.
    void Consume(Rewards::RewardSourceInfoPtr rewardSourceInfo,
                 std::function<void(Rewards::RewardPtr, bool)> onConsume) override;

    GameServer::Common::Models::Events::EventType EventType() const { return m_eventType; }
    // The event's tickets after this reward; 0 until consumed.
    int32_t EventAmount() const { return m_eventAmount; }

private:
    std::string EventTypeName() const;
    int32_t m_amount;
    GameServer::Common::Models::Events::EventType m_eventType;
    int32_t m_eventAmount = 0;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<IEventTicketRewardAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
};

// The tickets are for the event type the running reward replacement event names (the jetpack
// run without one); the amount is not multiplied.
class EventTicketRewardFactory final : public Rewards::UI::IInnerRewardFactory {
public:
    EventTicketRewardFactory(std::shared_ptr<IEventController> eventController,
                             std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                             std::shared_ptr<IEventTicketRewardAnalyticsLogger> analyticsLogger,
                             std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger);
    std::vector<Rewards::RewardModels::RewardType> RewardTypes() override;
    Rewards::RewardPtr Create(Rewards::RewardModels::RewardType rewardType, int32_t amount,
                              const Rewards::RewardData& data, Rewards::RewardModels::RewardSource rewardSource,
                              Rewards::IRewardMultiplierProvider& rewardMultiplierProvider,
                              Rewards::IRewardFactory& rootRewardFactory) override;

private:
    std::shared_ptr<IEventController> m_eventController;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<IEventTicketRewardAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
};

}  // namespace Brask::Tezra::Events
