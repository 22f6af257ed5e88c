/*
 * Decides whether a player can still be given access to a personal event, requests that access,
 * and hides personal events the player has no access to. The factory asks the service about the
 * event and creates either an access reward or the configured replacement; consuming the access
 * reward starts the unlock in the background. The service judges by its last fetched list of
 * scheduled events, so an event absent from that list is replaced. A completed controller refresh
 * and a successful unlock both start a new fetch, and the fetch in turn retries unlocks that
 * failed.
 */
#include "events/core/gameplay/PersonalEvents.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/core/controller/EventsClientAdapters.h"
#include "rewards/core/RewardData.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Events {

TEZRA_JSON_RECORD_IMPL(PersonalEventReplacementReward)

namespace {

constexpr const char* PersonalEventsLogTag = "[PersonalEvents] ";

using PersonalEventsRewardType = Rewards::RewardModels::RewardType;

// A missing or unreadable asset gives null instead of an exception, so the service can still be
// built; the gap shows only when the factory needs the replacement and throws. A null loader is
// treated like a missing asset.
std::shared_ptr<const PersonalEventReplacementReward> PersonalEventsLoadReplacement(
    Brask::Frameworks::Assets::IAssetLoader* loader) {
    auto asset = loader ? loader->Load<Brask::Frameworks::Assets::TextAsset>(PersonalEventReplacementReward::ASSET_NAME)
                        : nullptr;
    if (!asset) {
        Engine::Debug::LogError(std::string(PersonalEventsLogTag) + "The asset \"" +
                                PersonalEventReplacementReward::ASSET_NAME + "\" is missing");
        return nullptr;
    }
    try {
        return std::make_shared<const PersonalEventReplacementReward>(
            Runtime::Json::Deserialize<PersonalEventReplacementReward>(asset->Text()));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(PersonalEventsLogTag) + "The asset \"" +
                                PersonalEventReplacementReward::ASSET_NAME + "\" is unreadable: " + error.what());
        return nullptr;
    }
}

// A retried unlock that fails again was logged where it failed, and is kept for the next refresh.
Runtime::Task<void> PersonalEventsRetryUnlock(Runtime::Task<void> unlock) {
    try {
        co_await unlock;
    } catch (const std::exception&) {
    }
}

}  // namespace

// HasPersonalEventAccess looks access up under this id, so a changed prefix or Guid text would
// make it miss access already stored.
std::string PersonalEventAccessResourceId(const Runtime::Guid& eventId) {
    return "PersonalEventAccess-" + eventId.ToString();
}

// No repository, no such resource and an amount of 0 all count as no access.
bool HasPersonalEventAccess(Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository* repository,
                            const Runtime::Guid& eventId) {
    if (repository == nullptr) return false;
    auto resource = repository->Get(PersonalEventAccessResourceId(eventId));
    return resource && resource->Amount() > 0;
}

// Keeps the order of the events and drops null entries. Without a repository all personal events
// are removed, while the others pass.
std::vector<SourceEventPtr> RemoveUnearnedPersonalEventFilter::FilterEvents(std::vector<SourceEventPtr> events) {
    auto repository =
        ::ServiceLocator<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository>::Service();
    std::vector<SourceEventPtr> kept;
    kept.reserve(events.size());
    for (SourceEventPtr& event : events) {
        if (!event) continue;
        if (!event->IsPersonal || HasPersonalEventAccess(repository.get(), event->Id()))
            kept.push_back(std::move(event));
    }
    return kept;
}

PersonalEventService::PersonalEventService(std::shared_ptr<IEventsClient> eventsClient,
                                           std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                           std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                           std::shared_ptr<IEventController> eventFetcher,
                                           std::function<Runtime::Task<void>()> refreshScheduledEvents,
                                           std::shared_ptr<ResourceRepository> playerResources)
    : m_eventsClient(std::move(eventsClient)),
      m_serverTime(std::move(serverTime)),
      m_replacementReward(PersonalEventsLoadReplacement(assetLoader.get())),
      m_eventFetcher(std::move(eventFetcher)),
      m_refreshScheduledEvents(std::move(refreshScheduledEvents)),
      m_playerResources(std::move(playerResources)) {
    // The two required services are checked after the members are set, so the replacement asset
    // has been loaded by then. That load happens once: a replacement missing here stays missing
    // for the life of this service.
    if (!m_eventsClient) throw Runtime::ArgumentNullException("eventsClient");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (m_eventFetcher) {
        m_refreshConnection =
            m_eventFetcher->OnRefreshEventsCompleted().Subscribe([this] { Runtime::Forget(FetchScheduledEvents()); });
    }
}

PersonalEventService::~PersonalEventService() = default;

PersonalEventService::ResourceRepository* PersonalEventService::Resources() const {
    if (m_playerResources) return m_playerResources.get();
    return ::ServiceLocator<ResourceRepository>::Service().get();
}

Runtime::Task<void> PersonalEventService::FetchScheduledEvents() {
    // The service can be destroyed while the request is pending. The weak pointer lives in the
    // coroutine, so it can be tested after the wait before any member is touched.
    std::weak_ptr<bool> alive = m_alive;
    try {
        auto response = co_await m_eventsClient->GetScheduledEventsAsync();
        if (alive.expired()) co_return;
        m_scheduledEvents = std::move(response.ScheduledEvents);
    } catch (const std::exception& error) {
        if (alive.expired()) co_return;
        Engine::Debug::LogWarning(std::string(PersonalEventsLogTag) +
                                  "The scheduled events were not fetched; the known ones stay: " + error.what());
    }
    // Reached after a failed fetch as well; the retries are then judged by the list already known.
    RetryFailedUnlocks();
}

void PersonalEventService::RetryFailedUnlocks() {
    std::unordered_set<std::string> failed;
    // Emptying the member first lets a retry that fails put its id back for the next fetch without
    // disturbing the loop, which walks the local set.
    failed.swap(m_failedUnlocks);
    for (const std::string& eventId : failed) {
        // Activate would refuse such an event too, but the retry wrapper swallows its exception,
        // so the id would vanish without a log line.
        if (ShouldReplaceEvent(eventId)) {
            Engine::Debug::LogWarning(std::string(PersonalEventsLogTag) + "The unlock of the event " + eventId +
                                      " is no longer retried: the event cannot be unlocked any more");
            continue;
        }
        Runtime::Forget(PersonalEventsRetryUnlock(Activate(eventId)));
    }
}

// True when the event cannot be unlocked: its id is unreadable or unknown, it is not personal, it
// is disabled or outside its dates, or the player already has access. Both dates are inclusive: an
// event ending at 12:00 can be unlocked at exactly 12:00, but not a moment later.
bool PersonalEventService::ShouldReplaceEvent(const std::string& eventId) {
    Runtime::Guid id;
    if (!Runtime::Guid::TryParse(eventId, id)) return true;
    const GameServer::Common::Models::Events::Event* found = nullptr;
    for (const auto& event : m_scheduledEvents) {
        if (event.Id() == id) {
            found = &event;
            break;
        }
    }
    if (found == nullptr || !found->IsPersonal) return true;
    Runtime::DateTime now = m_serverTime->Now();
    if (found->StartDate > now || found->EndDate < now || !found->IsEnabled) return true;
    return HasPersonalEventAccess(Resources(), id);
}

// Looks only at the id, so an event that is disabled or already over still gives its date. On
// false, endDate is left at MinValue.
bool PersonalEventService::TryGetEndDate(const std::string& eventId, Runtime::DateTime& endDate) {
    endDate = Runtime::DateTime::MinValue();
    Runtime::Guid id;
    if (!Runtime::Guid::TryParse(eventId, id)) return false;
    for (const auto& event : m_scheduledEvents) {
        if (event.Id() == id) {
            endDate = event.EndDate;
            return true;
        }
    }
    return false;
}

std::shared_ptr<const PersonalEventReplacementReward> PersonalEventService::GetReplacementReward() {
    return m_replacementReward;
}

Runtime::Task<void> PersonalEventService::Activate(std::string eventId) {
    // Checked again here because time can pass between the creation of the reward and its use: the
    // event may have ended or been unlocked meanwhile.
    if (ShouldReplaceEvent(eventId)) {
        throw Runtime::InvalidOperationException(
            "The event cannot be unlocked. Player should get the replacement reward");
    }
    // Cannot fail on the id's format, since ShouldReplaceEvent answers true for an id that does
    // not parse.
    Runtime::Guid id = Runtime::Guid::Parse(eventId);
    co_await Unlock(std::move(eventId), id);
}

Runtime::Task<void> PersonalEventService::Unlock(std::string eventId, Runtime::Guid id) {
    std::weak_ptr<bool> alive = m_alive;
    std::exception_ptr failure;
    try {
        co_await m_eventsClient->UnlockPersonalAsync(id);
    } catch (const std::exception& error) {
        failure = std::current_exception();
        if (!alive.expired()) {
            // The set holds an id once, so repeated failures of one event lead to a single retry
            // per fetch.
            m_failedUnlocks.insert(eventId);
            Engine::Debug::LogError(std::string(PersonalEventsLogTag) + "The unlock of the event " + eventId +
                                    " failed; it is tried again after the next refresh: " + error.what());
        }
    }
    // The caller learns of the failure even when the service is gone; only the bookkeeping above
    // depends on the service being alive.
    if (failure) std::rethrow_exception(failure);
    if (alive.expired()) co_return;
    Runtime::Forget(FetchScheduledEvents());
    // Awaited, unlike the fetch before it, so the activation ends only after this refresh. An
    // exception from it reaches the caller but queues no retry, because the unlock itself
    // succeeded.
    if (m_refreshScheduledEvents) co_await m_refreshScheduledEvents();
}

PersonalEventReward::PersonalEventReward(std::string eventId, Runtime::DateTime endDate,
                                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                         std::shared_ptr<PersonalEventService> service)
    : m_eventId(std::move(eventId)),
      m_endDate(endDate),
      m_serverTime(std::move(serverTime)),
      m_service(std::move(service)) {}

Rewards::RewardModels::RewardType PersonalEventReward::RewardType() const {
    return PersonalEventsRewardType::PersonalEventAccess;
}

// Create reads the same "EventId" key, so this data can be turned back into a reward. The amount
// is fixed at 1.
Rewards::RewardData PersonalEventReward::ToDictionary() const {
    Rewards::RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box("PersonalEventAccess"));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(int32_t{1}));
    data.insert_or_assign("EventId", Rewards::Box(m_eventId));
    return data;
}

namespace {

// The activation runs on its own: its failure is logged here and never reaches the hand-out.
Runtime::Task<void> PersonalEventsActivateInBackground(std::shared_ptr<PersonalEventService> service,
                                                       std::string eventId) {
    // The coroutine holds its own reference to the service and its own copy of the id, so both
    // outlast the reward that started it.
    try {
        co_await service->Activate(eventId);
    } catch (const std::exception& error) {
        // A failed request was logged where it failed, with its retry.
        if (service->ShouldReplaceEvent(eventId)) {
            // Activate's refusal is thrown without a log line, so it is reported here.
            Engine::Debug::LogError(std::string(PersonalEventsLogTag) + "The event " + eventId +
                                    " was not unlocked: " + error.what());
        }
    }
}

}  // namespace

// Returns without waiting for the unlock to finish. A reward without a service does nothing here.
void PersonalEventReward::Consume(Rewards::RewardSourceInfoPtr, std::function<void(Rewards::RewardPtr, bool)>) {
    if (m_service) Runtime::Forget(PersonalEventsActivateInBackground(m_service, m_eventId));
}

Runtime::TimeSpan PersonalEventReward::RemainingTime() const {
    return m_endDate - (m_serverTime ? m_serverTime->Now() : Runtime::DateTime::MinValue());
}

// RemainingTime turns negative after the end: with an end of 12:00 and a clock at 12:05 it gives
// minus five minutes, which becomes zero here for display.
Runtime::TimeSpan PersonalEventRewardCountdown(const PersonalEventReward& reward) {
    Runtime::TimeSpan remaining = reward.RemainingTime();
    return remaining.TotalSeconds() > 0 ? remaining : Runtime::TimeSpan();
}

PersonalEventRewardFactory::PersonalEventRewardFactory(std::shared_ptr<PersonalEventService> service,
                                                       std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_service(std::move(service)), m_serverTime(std::move(serverTime)) {
    // Create uses the service unconditionally, so a null one is refused at once. The clock is not
    // checked, only handed on to the rewards.
    if (!m_service) throw Runtime::ArgumentNullException("service");
}

std::vector<Rewards::RewardModels::RewardType> PersonalEventRewardFactory::RewardTypes() {
    return {PersonalEventsRewardType::PersonalEventAccess};
}

Rewards::RewardPtr PersonalEventRewardFactory::Create(Rewards::RewardModels::RewardType, int32_t,
                                                      const Rewards::RewardData& data,
                                                      Rewards::RewardModels::RewardSource rewardSource,
                                                      Rewards::IRewardMultiplierProvider&,
                                                      Rewards::IRewardFactory& rootRewardFactory) {
    if (!data.contains("EventId")) throw Runtime::KeyNotFoundException("EventId is missing from the reward data");
    std::string eventId = Rewards::ValueText(data.at("EventId"));
    // The replacement is considered first, so an access reward is created only for an event that
    // can be unlocked at this moment. The amount passed in is ignored: the replacement brings its
    // own.
    if (m_service->ShouldReplaceEvent(eventId)) {
        auto replacement = m_service->GetReplacementReward();
        if (!replacement) {
            throw Runtime::InvalidOperationException(std::string("The asset \"") +
                                                     PersonalEventReplacementReward::ASSET_NAME + "\" is missing");
        }
        Rewards::RewardData metadata = Rewards::RewardDataJson::Deserialize(replacement->metaJson);
        // Going through the root factory lets the replacement be of another reward type, with its
        // own metadata; the reward source is carried over.
        return rootRewardFactory.CreateReward(replacement->type, replacement->amount, rewardSource, &metadata);
    }
    Runtime::DateTime endDate;
    if (m_service->TryGetEndDate(eventId, endDate)) {
        return std::make_shared<PersonalEventReward>(eventId, endDate, m_serverTime, m_service);
    }
    // Guards the agreement between the two lookups: ShouldReplaceEvent has just found the event in
    // the same list that TryGetEndDate searches.
    throw Runtime::InvalidOperationException(Runtime::Format("Failed to get end date of event {0}", eventId));
}

}  // namespace Brask::Tezra::Events
