/*
 * Passes the map's calls on to the saga map events, in the order they were given to the
 * constructor. Most calls go through ForEachEventToUpdate or its async twin, which share one rule:
 * the first active event gets the call alone, and without one the enabled events get it in turn
 * until one has become active. The cost modifier and the start check use rules of their own and
 * can consult several events.
 */
#include "saga/map_events/SagaMapEventController.h"

#include <utility>

namespace Brask::Tezra::Saga {

SagaMapEventController::SagaMapEventController(std::vector<std::shared_ptr<ISagaMapEvent>> events) {
    for (std::shared_ptr<ISagaMapEvent>& sagaEvent : events) {
        // Null entries are dropped here, so the loops below dereference events without checking.
        if (sagaEvent) m_events.push_back(std::move(sagaEvent));
    }
}

// Evaluated lazily: an event is asked whether it is enabled when the loop reaches it, after the
// calls made to earlier events. The generator reads m_events through this object, which must
// outlive it.
Runtime::Generator<std::shared_ptr<ISagaMapEvent>> SagaMapEventController::GetEnabledEvents() {
    for (const std::shared_ptr<ISagaMapEvent>& sagaEvent : m_events) {
        if (sagaEvent->IsEnabled()) co_yield sagaEvent;
    }
}

Runtime::Generator<std::shared_ptr<ISagaMapEvent>> SagaMapEventController::GetActiveEvents() {
    for (const std::shared_ptr<ISagaMapEvent>& sagaEvent : m_events) {
        if (sagaEvent->IsEnabled() && sagaEvent->IsEventActive()) co_yield sagaEvent;
    }
}

// With A, B and C enabled and none active, A is called first; if it stays inactive, B is called;
// if B starts itself, C is skipped. The order of the events is therefore their priority.
void SagaMapEventController::ForEachEventToUpdate(const Call& call) {
    for (const std::shared_ptr<ISagaMapEvent>& active : GetActiveEvents()) {
        call(*active);
        // Leaves in the first pass, so a second active event does not get the call.
        return;
    }
    for (const std::shared_ptr<ISagaMapEvent>& enabled : GetEnabledEvents()) {
        call(*enabled);
        // The event may have started itself through this call: the ones after it wait.
        if (enabled->IsEventActive()) return;
    }
}

// Follows the same rule as ForEachEventToUpdate, but each event's task must finish before the next
// event is considered. `call` is taken by value so that the callable and its captures live in the
// coroutine while it is suspended.
Runtime::Task<void> SagaMapEventController::ForEachEventToUpdateAsync(AsyncCall call) {
    // Holds the event by shared pointer across the await, after the generator has been left.
    std::shared_ptr<ISagaMapEvent> firstActive;
    for (const std::shared_ptr<ISagaMapEvent>& active : GetActiveEvents()) {
        firstActive = active;
        break;
    }
    if (firstActive) {
        Runtime::Task<void> task = call(*firstActive);
        co_await task;
        co_return;
    }
    // An explicit walk: no generator stays suspended across the events' tasks.
    for (const std::shared_ptr<ISagaMapEvent>& sagaEvent : m_events) {
        // Asked just before the event's turn, so changes made by earlier events' tasks count.
        if (!sagaEvent->IsEnabled()) continue;
        Runtime::Task<void> task = call(*sagaEvent);
        co_await task;
        // Checked after the task has ended, because the event may start itself during it. An
        // exception from the task ends the walk.
        if (sagaEvent->IsEventActive()) co_return;
    }
}

Runtime::Task<void> SagaMapEventController::EnterSagaMapAsync(int32_t levelNumber, int32_t lastUnlockedLevelNumber) {
    // The levels are captured by copy, since this function returns while the walk may still be
    // suspended.
    return ForEachEventToUpdateAsync([levelNumber, lastUnlockedLevelNumber](ISagaMapEvent& sagaEvent) {
        return sagaEvent.EnterSagaMapAsync(levelNumber, lastUnlockedLevelNumber);
    });
}

Runtime::Task<void> SagaMapEventController::MovePlayerToLevelAsync(int32_t levelNumber,
                                                                   int32_t lastUnlockedLevelNumber) {
    return ForEachEventToUpdateAsync([levelNumber, lastUnlockedLevelNumber](ISagaMapEvent& sagaEvent) {
        return sagaEvent.MovePlayerToLevelAsync(levelNumber, lastUnlockedLevelNumber);
    });
}

void SagaMapEventController::InitiatePlayerMovementToLevel(int32_t levelNumber, int32_t lastUnlockedLevelNumber) {
    ForEachEventToUpdate([levelNumber, lastUnlockedLevelNumber](ISagaMapEvent& sagaEvent) {
        sagaEvent.InitiatePlayerMovementToLevel(levelNumber, lastUnlockedLevelNumber);
    });
}

void SagaMapEventController::StartRun(int32_t levelNumber, int32_t lastUnlockedLevelNumber) {
    ForEachEventToUpdate([levelNumber, lastUnlockedLevelNumber](ISagaMapEvent& sagaEvent) {
        sagaEvent.StartRun(levelNumber, lastUnlockedLevelNumber);
    });
}

void SagaMapEventController::InitializeSagaMapVisuals(Engine::Transform* mapRoot,
                                                      ISagaMapPointProvider* sagaMapPointProvider,
                                                      ISagaMapActionsHandler* sagaMapActionsHandler) {
    // Uses the same selection, so while one event is active the others do not receive the map's
    // root and providers.
    ForEachEventToUpdate([=](ISagaMapEvent& sagaEvent) {
        sagaEvent.InitializeSagaMapVisuals(mapRoot, sagaMapPointProvider, sagaMapActionsHandler);
    });
}

float SagaMapEventController::GetCostModifier() {
    // Starts at the neutral factor, so the cost is unchanged with no active event. Unlike the
    // forwarded calls, this combines all active events: factors 0.5 and 0.5 give 0.25.
    float modifier = 1.0f;
    for (const std::shared_ptr<ISagaMapEvent>& sagaEvent : GetActiveEvents()) {
        modifier *= sagaEvent->SagaEnergyCostMultiplier();
    }
    return modifier;
}

bool SagaMapEventController::CanStartEventAtLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) {
    for (const std::shared_ptr<ISagaMapEvent>& sagaEvent : m_events) {
        // Asks events without filtering, relying on the contract that a disabled event answers
        // false. An event that is already active does not block the others here.
        if (sagaEvent->CanStartEventAtLevel(totalLevelNumber, lastUnlockedLevelNumber)) return true;
    }
    return false;
}

}  // namespace Brask::Tezra::Saga
