/*
 * Resolves a source id against a fixed catalogue of two entries and takes the player to the
 * matching place. The constructor settles the id once, and the later calls work from the stored
 * entry. Whether the chest can be reached is asked of the event controller on each call, so the
 * answer can change while a handler lives.
 */
#include "events/content/evolution_costume/EvolutionMultiplierSources.h"

#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "events/core/controller/EventController.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Events::EvolutionCostume {

// Built on the first call and kept for the rest of the program, so the reference stays valid. The
// chest's text key ends in SeasonalGacha, not in its id, so keys can't be put together from ids.
const std::vector<EvolutionCostumeMultiplierSourceData>& EvolutionMultiplierSourceDataRepository::Sources() {
    static const std::vector<EvolutionCostumeMultiplierSourceData> sources{
        {EvolutionMultiplierSources::CostumeChestEvent(),
         "EvolutionCostumeMultiplierEvent-CostumeEvolutionSource-SeasonalGacha"},
        {EvolutionMultiplierSources::SeasonPass(), "EvolutionCostumeMultiplierEvent-CostumeEvolutionSource-SeasonPass"},
    };
    return sources;
}

EvolutionMultiplierSourceHandler::EvolutionMultiplierSourceHandler(
    std::shared_ptr<EventController> eventFetcher, std::shared_ptr<GameStates::IEventManager> gameStates,
    std::shared_ptr<UI::EventPopupLauncher> eventPopupLauncher, EvolutionMultiplierSourceId sourceId)
    : m_eventFetcher(std::move(eventFetcher)),
      m_gameStates(std::move(gameStates)),
      m_eventPopupLauncher(std::move(eventPopupLauncher)) {
    // GetSourceData would quietly give empty data for an unknown id, so the error line depends on
    // this check coming first.
    if (!ValidateSourceId(sourceId)) {
        Engine::Debug::LogError("Invalid source " + sourceId.Value.value_or(""));
        sourceId = EvolutionMultiplierSources::Empty();
    }
    m_sourceData = GetSourceData(sourceId);
}

// The empty source has no value at all; an id that holds an empty string is a different id and
// fails here.
bool EvolutionMultiplierSourceHandler::ValidateSourceId(const EvolutionMultiplierSourceId& id) {
    return HasData(id) || id == EvolutionMultiplierSources::Empty();
}

EvolutionCostumeMultiplierSourceData EvolutionMultiplierSourceHandler::GetSourceData(
    const EvolutionMultiplierSourceId& id) {
    for (const EvolutionCostumeMultiplierSourceData& data : EvolutionMultiplierSourceDataRepository::Sources())
        if (data.Id == id) return data;
    return {};
}

bool EvolutionMultiplierSourceHandler::HasData(const EvolutionMultiplierSourceId& id) {
    for (const EvolutionCostumeMultiplierSourceData& data : EvolutionMultiplierSourceDataRepository::Sources())
        if (data.Id == id) return true;
    return false;
}

bool EvolutionMultiplierSourceHandler::IsCostumeChestSource(const EvolutionMultiplierSourceId& id) {
    return id == EvolutionMultiplierSources::CostumeChestEvent();
}

bool EvolutionMultiplierSourceHandler::IsSeasonPassSource(const EvolutionMultiplierSourceId& id) {
    return id == EvolutionMultiplierSources::SeasonPass();
}

bool EvolutionMultiplierSourceHandler::IsCostumeChestSourceAndEventRunning() {
    // The source is compared first and a null controller counts as no running event.
    return IsCostumeChestSource(m_sourceData.Id) && m_eventFetcher &&
           m_eventFetcher->IsEventRunning<GameServer::Common::Models::Events::CostumeChestEventConfiguration>();
}

bool EvolutionMultiplierSourceHandler::CanGoToSource() {
    return IsCostumeChestSourceAndEventRunning() || IsSeasonPassSource(m_sourceData.Id);
}

void EvolutionMultiplierSourceHandler::GoToSource() {
    // Asked again at the moment of going, since a chest event may have ended after the button was
    // shown; then nothing happens.
    if (!CanGoToSource()) return;
    if (IsCostumeChestSource(m_sourceData.Id)) OpenCostumeChest();
    else if (IsSeasonPassSource(m_sourceData.Id)) OpenSeasonPass();
}

void EvolutionMultiplierSourceHandler::OpenCostumeChest() {
    // The controller isn't checked here: GoToSource gets this far only after
    // IsCostumeChestSourceAndEventRunning has found it set.
    std::vector<SourceEventPtr> chests =
        m_eventFetcher->GetEvents(GameServer::Common::Models::Events::EventType::CostumeChestEvent);
    // Guards front() below, which must not be called on an empty list.
    if (chests.empty()) {
        Engine::Debug::LogError("There is no costume chest event to open.");
        return;
    }
    if (!m_eventPopupLauncher) {
        Engine::Debug::LogError("There is no event popup launcher; the costume chest event is not opened.");
        return;
    }
    // With several chest events, the first in the controller's list is opened.
    m_eventPopupLauncher->LaunchEventPopup(*chests.front());
}

void EvolutionMultiplierSourceHandler::OpenSeasonPass() {
    if (!m_gameStates) {
        Engine::Debug::LogError("There is no event bus; the season pass is not asked for.");
        return;
    }
    m_gameStates->Send(GameStateChangeEventArgs(::Code::System::GameState::SeasonPass, nullptr));
}

}  // namespace Brask::Tezra::Events::EvolutionCostume
