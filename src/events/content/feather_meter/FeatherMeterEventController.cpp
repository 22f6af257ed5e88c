/*
 * Answers whether a bird's feather-meter event is running or has ended with the player's
 * participation, and finds or creates the bird's record in the player data. The queries for
 * running events go through GetRunningEvent, which filters the fetched events by configuration,
 * level and bird. GetEventData uses that result to fill a new record, and SetEventSeen later
 * overwrites the same fields from the event it is given. Records are shared pointers, so what a
 * caller writes into one is seen by later queries that find it.
 */
#include "events/content/feather_meter/FeatherMeterEventController.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events::FeatherMeter {

FeatherMeterEventController::FeatherMeterEventController(
    std::shared_ptr<IEventFetcher> eventController, std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>> progress,
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Content::FeatherMeterPlayerData>> playerData)
    : m_eventController(std::move(eventController)),
      m_serverTime(std::move(serverTime)),
      m_progress(std::move(progress)),
      m_playerData(std::move(playerData)) {}

bool FeatherMeterEventController::HasRunningEvent(const std::string& birdId) {
    return GetRunningEvent(birdId) != nullptr;
}

std::shared_ptr<const FeatherMeterEvent> FeatherMeterEventController::GetRunningEvent(const std::string& birdId) {
    using Configuration = GameServer::Common::Models::Events::GamePlayFeatherMeterEventConfiguration;
    if (!m_eventController) return nullptr;
    std::shared_ptr<Player::PlayerProgress> progress = m_progress ? m_progress->Value() : nullptr;
    // Without loaded progress the level counts as 0, so an event with a minimum level of 1 or more
    // is not found.
    const int32_t lastLevel = progress ? progress->LastLevelUnlocked() : 0;
    for (const LiveEventPtr& running : m_eventController->GetRunningEvents<Configuration>()) {
        if (!running) continue;
        auto typed = std::make_shared<const FeatherMeterEvent>(running->ToEvent<Configuration>());
        std::shared_ptr<Configuration> configuration;
        // Reading the configuration can throw. Catching it inside the loop keeps one bad event
        // from hiding the events after it.
        try {
            configuration = typed->Configuration();
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError("The feather-meter event " + running->Id().ToString() +
                                    " has an unreadable configuration and is skipped: " + error.Message());
            continue;
        }
        // The minimum itself is enough: with a minimum of 20, level 19 is skipped and level 20
        // passes. Events without a configuration are dropped here too, so the code below can read
        // the bird's id.
        if (!configuration || configuration->MinimumSagaLevel > lastLevel) continue;
        if (configuration->BirdIdentifier == birdId) return typed;
    }
    return nullptr;
}

bool FeatherMeterEventController::HasParticipatedExpiredEvent(const std::string& birdId) {
    std::shared_ptr<Content::FeatherMeterEventData> record = GetEventData(birdId);
    // The comparison is strict, so at the exact end date the event does not count as ended yet.
    // Without a server time the answer is false.
    return record->HasParticipated && m_serverTime && record->EndDate < m_serverTime->Now();
}

std::shared_ptr<Content::FeatherMeterEventData> FeatherMeterEventController::GetEventData(const std::string& birdId) {
    std::shared_ptr<Content::FeatherMeterPlayerData> data = m_playerData ? m_playerData->Value() : nullptr;
    if (data) {
        auto found = std::find_if(data->EventDatas.begin(), data->EventDatas.end(),
                                  [&](const auto& record) { return record && record->BirdIdentifier == birdId; });
        if (found != data->EventDatas.end()) return *found;
    }
    auto record = std::make_shared<Content::FeatherMeterEventData>();
    record->BirdIdentifier = birdId;
    // With no running event the new record keeps its default end date and requirement until
    // SetEventSeen fills them in.
    if (std::shared_ptr<const FeatherMeterEvent> running = GetRunningEvent(birdId)) {
        record->EndDate = running->EndDate;
        record->MeterRequirement = running->Configuration()->MeterRequirement;
    }
    if (data) {
        // The list and the caller share this one record, which is how feathers added by the
        // accumulator reach the player data.
        data->EventDatas.push_back(record);
    } else {
        Engine::Debug::LogError("The player document has no feather meters yet; the feather meter of " + birdId +
                                " is not kept.");
    }
    return record;
}

std::shared_ptr<Content::FeatherMeterEventData> FeatherMeterEventController::SetEventSeen(
    const FeatherMeterEvent& event) {
    std::shared_ptr<GameServer::Common::Models::Events::GamePlayFeatherMeterEventConfiguration> configuration =
        event.Configuration();
    // Checked before GetEventData, so a failing call adds no record.
    if (!configuration) throw Runtime::ArgumentException("The feather-meter event has no configuration.", "event");
    std::shared_ptr<Content::FeatherMeterEventData> record = GetEventData(configuration->BirdIdentifier);
    // Seeing the event is enough to count as taking part, which later lets the bird be unlocked
    // after the end date. The end date and requirement are replaced on each call, while the
    // feathers already gathered stay.
    record->HasParticipated = true;
    record->EndDate = event.EndDate;
    record->MeterRequirement = configuration->MeterRequirement;
    return record;
}

}  // namespace Brask::Tezra::Events::FeatherMeter
