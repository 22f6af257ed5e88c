/*
 * Adds the pigs popped in a finished run to the stored data of each running event of this kind.
 * Initialize registers one handler and keeps its key, with which the destructor removes it again.
 * Reads go to the same stored data that the handler increases, so they give the current count.
 */
#include "events/content/bring_the_anger/BringTheAngerEventController.h"

#include <functional>
#include <utility>

#include "events/core/controller/EventController.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/RunProgress.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "runtime/Exception.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Events::BringTheAnger {

BringTheAngerEventController::BringTheAngerEventController(std::shared_ptr<EventController> eventController,
                                                           std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_eventController(std::move(eventController)), m_eventManager(std::move(eventManager)) {
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
}

BringTheAngerEventController::~BringTheAngerEventController() {
    // The handler captures this object, so it must not outlive it. Without Initialize there is no
    // key to remove.
    if (m_registered) m_eventManager->RemoveHandler<GameStates::RunFinishedEventArgs>(m_handlerKey);
}

void BringTheAngerEventController::Initialize() {
    // A second handler would count each run twice, and its key would replace the first one.
    if (m_registered) return;
    m_handlerKey = m_eventManager->RegisterHandler<GameStates::RunFinishedEventArgs>(
        std::function<void(const GameStates::RunFinishedEventArgs&)>(
            [this](const GameStates::RunFinishedEventArgs& args) { OnRunFinishedEventArgs(args); }));
    m_registered = true;
}

int64_t BringTheAngerEventController::GetPigsPoppedForEvent(const GameServer::Common::Models::Events::Event& event) {
    return m_eventController->GetEventDataComponent<BringTheAngerEventData>(event)->PigsPopped;
}

void BringTheAngerEventController::OnRunFinishedEventArgs(const GameStates::RunFinishedEventArgs& args) {
    // A run without progress data adds nothing.
    if (!args.RunProgress) return;
    const int64_t popped = args.RunProgress->PigsPopped;
    // Each event gets the full number: 12 pigs with two running events add 12 to both.
    for (const auto& event :
         m_eventController->GetRunningEvents<GameServer::Common::Models::Events::BringTheAngerEventConfiguration>())
        m_eventController->GetEventDataComponent<BringTheAngerEventData>(*event)->PigsPopped += popped;
}

}  // namespace Brask::Tezra::Events::BringTheAnger
