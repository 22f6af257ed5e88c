#pragma once
// Personal events: live events the game server schedules for everybody but that only players who
// earned them take part in. A reward of the type PersonalEventAccess names the event; consuming it
// unlocks the event on the server, which records the unlock as the player resource
// "PersonalEventAccess-<event id>". The event controller's active chain hides every personal event
// the player has not unlocked. A reward for an event that can no longer be unlocked, or that the
// player holds already, becomes the replacement reward of the "PersonalEventReplacementReward" asset.
//
// An unlock that fails after its reward was consumed is logged and tried again after each later
// refresh of the scheduled events, for as long as the event can still be unlocked.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "events/core/controller/EventFilters.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/IInnerRewardFactory.h"
#include "runtime/Event.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/Event.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IReadOnlyPlayerResourceHttpRepository;
}

namespace Brask::Tezra::Events {

class IEventController;
class IEventsClient;

// The id of the player resource that records the unlock of `eventId`.
std::string PersonalEventAccessResourceId(const Runtime::Guid& eventId);
// The resource exists with an amount above 0. Without a repository nothing is unlocked.
bool HasPersonalEventAccess(Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository* repository,
                            const Runtime::Guid& eventId);

// The reward given instead of the access to an event that cannot be unlocked.
struct PersonalEventReplacementReward {
    static constexpr const char* ASSET_NAME = "PersonalEventReplacementReward";

    Rewards::RewardModels::RewardType type = Rewards::RewardModels::RewardType::Feathers;
    int32_t amount = 0;
    // A JSON object of reward metadata.
    std::string metaJson = "{}";

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("type", s.type);
        v("amount", s.amount);
        v("metaJson", s.metaJson);
    }
};
TEZRA_JSON_RECORD(PersonalEventReplacementReward);

// Keeps every event that is not personal and every personal event the player unlocked, in order.
// The player-resource repository comes from the service locator, once per call.
class RemoveUnearnedPersonalEventFilter final : public IEventFilter {
public:
    std::vector<SourceEventPtr> FilterEvents(std::vector<SourceEventPtr> events) override;
};

class PersonalEventService {
public:
    using ResourceRepository = Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository;

    // Loads the replacement reward and keeps the server's scheduled events fresh after each refresh
    // of the event controller. `refreshScheduledEvents` is the controller's refresh from the server.
    // A missing `playerResources` is read from the service locator at each use.
    PersonalEventService(std::shared_ptr<IEventsClient> eventsClient,
                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                         std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                         std::shared_ptr<IEventController> eventFetcher,
                         std::function<Runtime::Task<void>()> refreshScheduledEvents,
                         std::shared_ptr<ResourceRepository> playerResources = nullptr);
    virtual ~PersonalEventService();
    PersonalEventService(const PersonalEventService&) = delete;
    PersonalEventService& operator=(const PersonalEventService&) = delete;

    // Unlocks the event on the server, then refreshes the events. Fails with InvalidOperationException
    // when the event cannot be unlocked; a failed request keeps the event for a retry after the next
    // refresh.
    virtual Runtime::Task<void> Activate(std::string eventId);
    // Yes for a non-GUID id, an event the server does not schedule as personal, one not running
    // now or disabled, and one the player unlocked already.
    virtual bool ShouldReplaceEvent(const std::string& eventId);
    // The end of the scheduled event; false and the minimum date without one.
    virtual bool TryGetEndDate(const std::string& eventId, Runtime::DateTime& endDate);
    // Null when the asset is missing or unreadable (logged once at creation).
    virtual std::shared_ptr<const PersonalEventReplacementReward> GetReplacementReward();

    // Replaces the kept scheduled events with the server's; a failure keeps them (logged). Then
    // retries the unlocks that failed before.
    Runtime::Task<void> FetchScheduledEvents();
    const std::vector<GameServer::Common::Models::Events::Event>& ScheduledEvents() const { return m_scheduledEvents; }

private:
    Runtime::Task<void> Unlock(std::string eventId, Runtime::Guid id);
    ResourceRepository* Resources() const;
    void RetryFailedUnlocks();

    std::shared_ptr<IEventsClient> m_eventsClient;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<const PersonalEventReplacementReward> m_replacementReward;
    std::shared_ptr<IEventController> m_eventFetcher;
    std::function<Runtime::Task<void>()> m_refreshScheduledEvents;
    std::shared_ptr<ResourceRepository> m_playerResources;
    std::vector<GameServer::Common::Models::Events::Event> m_scheduledEvents;
    std::unordered_set<std::string> m_failedUnlocks;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Runtime::Connection m_refreshConnection;
};

// The access to a personal event as a reward. Consuming it unlocks the event in the background;
// the consume callback is not called.
class PersonalEventReward final : public Rewards::IReward, public Rewards::IRewardConsumableBySystem {
public:
    PersonalEventReward(std::string eventId, Runtime::DateTime endDate,
                        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                        std::shared_ptr<PersonalEventService> service);

    Rewards::RewardModels::RewardType RewardType() const override;
    int32_t Amount() const override { return 1; }
    std::string RewardName() const override { return {}; }
    std::string RewardDescription() const override { return {}; }
    std::string RewardArtId() const override { return "PersonalEvent_FeatherFrenzy"; }
    // "RewardType" "PersonalEventAccess", "Amount" 1, "EventId".
    Rewards::RewardData ToDictionary() const override;
    void Consume(Rewards::RewardSourceInfoPtr rewardSourceInfo,
                 std::function<void(Rewards::RewardPtr, bool)> onConsume) override;

    const std::string& EventId() const { return m_eventId; }
    Runtime::DateTime EndDate() const { return m_endDate; }
    // The end minus server now (negative after the end).
    Runtime::TimeSpan RemainingTime() const;

private:
    std::string m_eventId;
    Runtime::DateTime m_endDate;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<PersonalEventService> m_service;
};

// The countdown a label of the reward shows: the remaining time, or zero once it is not above zero.
Runtime::TimeSpan PersonalEventRewardCountdown(const PersonalEventReward& reward);

class PersonalEventRewardFactory final : public Rewards::UI::IInnerRewardFactory {
public:
    PersonalEventRewardFactory(std::shared_ptr<PersonalEventService> service,
                               std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    std::vector<Rewards::RewardModels::RewardType> RewardTypes() override;
    // KeyNotFoundException "EventId is missing from the reward data"; InvalidOperationException
    // "Failed to get end date of event <id>", or when the replacement asset is missing.
    Rewards::RewardPtr Create(Rewards::RewardModels::RewardType rewardType, int32_t amount,
                              const Rewards::RewardData& data, Rewards::RewardModels::RewardSource rewardSource,
                              Rewards::IRewardMultiplierProvider& rewardMultiplierProvider,
                              Rewards::IRewardFactory& rootRewardFactory) override;

private:
    std::shared_ptr<PersonalEventService> m_service;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Brask::Tezra::Events
