/*
 * Keeps the fetched bird fever events in a list and answers from it whether a fever runs, which
 * birds it names and how strongly it boosts them. The answers about the fever go through
 * TryGetActiveEvent, which compares the windows with the server time at the moment of asking, so a
 * fever starts and ends without a refresh. The list is filled at the first ask and, once
 * Initialize has subscribed, again after each refresh of the event controller.
 */
#include "events/content/bird_fever/BirdFeverService.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "player/controller/PlayerBirdQueries.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::BirdFever {

using BirdFeverServiceConfiguration = GameServer::Common::Models::Events::BirdFeverEventConfiguration;

BirdFeverService::BirdFeverService(std::shared_ptr<Commons::ServerTime::IServerTime> time,
                                   std::shared_ptr<EventController> eventController,
                                   std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds)
    : m_time(std::move(time)),
      m_eventController(std::move(eventController)),
      m_playerUnlockedBirds(std::move(playerUnlockedBirds)) {
    // The members are tested because the parameters are already empty after the moves above.
    if (!m_time) throw Runtime::ArgumentNullException("time");
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
    if (!m_playerUnlockedBirds) throw Runtime::ArgumentNullException("playerUnlockedBirds");
}

BirdFeverService::~BirdFeverService() = default;

void BirdFeverService::Initialize() {
    // The callback holds a bare this until Dispose cuts the connection. Without this call the list
    // from the first ask stays as it is.
    m_refreshConnection = m_eventController->OnRefreshEventsCompleted().Subscribe([this] { RefreshBirdFeverEvents(); });
}

void BirdFeverService::Dispose() { m_refreshConnection.Disconnect(); }

void BirdFeverService::RefreshBirdFeverEvents() {
    if (!m_events) m_events.emplace();
    // Cleared before fetching, so a null result leaves no fever instead of the previous ones.
    m_events->clear();
    // Every fever the fetcher knows, not only the running ones: the window is checked at each ask.
    std::shared_ptr<const TypedEventList<BirdFeverServiceConfiguration>> events =
        m_eventController->GetEvents<BirdFeverServiceConfiguration>();
    if (events) m_events->assign(events->begin(), events->end());
}

std::shared_ptr<const BirdFeverEvent> BirdFeverService::TryGetActiveEvent() {
    // An empty list counts as filled, so having no fever does not cause a new fetch at each ask.
    if (!m_events) RefreshBirdFeverEvents();
    const Runtime::DateTime now = m_time->Now();
    // If two windows overlap, the first event in fetched order wins.
    for (const auto& event : *m_events)
        if (event->StartDate <= now && event->EndDate >= now) return event;
    return nullptr;
}

bool BirdFeverService::IsEventActive() { return TryGetActiveEvent() != nullptr; }

std::shared_ptr<const BirdFeverServiceConfiguration> BirdFeverService::ActiveConfiguration() {
    std::shared_ptr<const BirdFeverEvent> active = TryGetActiveEvent();
    if (!active)
        throw Runtime::InvalidOperationException("Make sure the bird-fever-event is running before calling this!");
    std::shared_ptr<const BirdFeverServiceConfiguration> configuration = active->Configuration();
    // An event without data reads as the record's defaults: no bird, multiplier 0.
    return configuration ? configuration : std::make_shared<const BirdFeverServiceConfiguration>();
}

int32_t BirdFeverService::GetBirdMultiplier() { return ActiveConfiguration()->BirdPowerMultiplier; }

std::vector<std::string> BirdFeverService::GetBirdIds() { return ActiveConfiguration()->BirdIdentifiers; }

bool BirdFeverService::IsValidFeverEventIdentifier(const std::string& birdId) {
    // A locked bird gets false before the fever is looked up, so the exception for a missing fever
    // can reach only callers asking about an unlocked bird.
    if (!m_playerUnlockedBirds->UnlockedBird(birdId)) return false;
    std::shared_ptr<const BirdFeverServiceConfiguration> configuration = ActiveConfiguration();
    // The local shared pointer keeps this list alive during the search; for an event without data
    // it is the sole owner.
    const std::vector<std::string>& ids = configuration->BirdIdentifiers;
    return std::find(ids.begin(), ids.end(), birdId) != ids.end();
}

}  // namespace Brask::Tezra::Events::BirdFever
