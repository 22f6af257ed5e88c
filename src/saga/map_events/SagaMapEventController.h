#pragma once
// The hub of the saga map events. It holds the registered events in registration order (the pig
// thief, the pig fight, the pigs' treasure trove, as the composition root runs their installers);
// that order breaks every tie. It keeps no state of its own beyond that list.
//
// Which events receive a forwarded call (the events to update): when some enabled event is active,
// only the first of them. Otherwise the enabled events, in order, one after another; after each
// call (after its task, for the two asynchronous calls) that event is asked whether it is active
// now, and if it is, the events after it are skipped for this call.
//
// An exception from an event (thrown or carried by its task) ends the call: the events after it
// are not called and the exception reaches the caller. Exceptions from the events' properties pass
// through every query unchanged.
//
// Main thread only; the asynchronous calls continue on it. The hub does not serialise its calls.

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "game/ports/saga/EnergyServices.h"
#include "runtime/tasks/Generator.h"
#include "runtime/tasks/Task.h"
#include "saga/energy/SagaEnergyCostModifier.h"
#include "saga/map_events/SagaMapEvent.h"

namespace Brask::Tezra::Saga {

class SagaMapEventController final : public ISagaEnergyCostModifier,
                                     public ISagaMapEventController,
                                     public ISagaMapEventEntrySteps {
public:
    using Interfaces = std::tuple<ISagaEnergyCostModifier, ISagaMapEventController, ISagaMapEventEntrySteps>;
    using Dependencies = std::tuple<std::vector<std::shared_ptr<ISagaMapEvent>>>;

    // The list is copied once; null entries are left out.
    explicit SagaMapEventController(std::vector<std::shared_ptr<ISagaMapEvent>> events);

    // The enabled and active events, in list order, evaluated as the sequence is walked; an event
    // is asked whether it is active only when it is enabled.
    Runtime::Generator<std::shared_ptr<ISagaMapEvent>> GetActiveEvents();

    Runtime::Task<void> EnterSagaMapAsync(int32_t levelNumber, int32_t lastUnlockedLevelNumber) override;
    Runtime::Task<void> MovePlayerToLevelAsync(int32_t levelNumber, int32_t lastUnlockedLevelNumber) override;
    void InitiatePlayerMovementToLevel(int32_t levelNumber, int32_t lastUnlockedLevelNumber) override;
    void StartRun(int32_t levelNumber, int32_t lastUnlockedLevelNumber) override;
    void InitializeSagaMapVisuals(Engine::Transform* mapRoot, ISagaMapPointProvider* sagaMapPointProvider,
                                  ISagaMapActionsHandler* sagaMapActionsHandler) override;

    // The product of the factors of the enabled and active events; 1 when none is active.
    float GetCostModifier() override;

    // True when an enabled and active event's concrete type is exactly T (a derived type does not
    // count).
    template <class T>
    bool IsEventActiveOfType() {
        for (const std::shared_ptr<ISagaMapEvent>& sagaEvent : GetActiveEvents()) {
            const ISagaMapEvent& event = *sagaEvent;
            if (typeid(event) == typeid(T)) return true;
        }
        return false;
    }

    // True when any event answers true, asked in list order, enabled or not, until one does.
    bool CanStartEventAtLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber);

private:
    using Call = std::function<void(ISagaMapEvent&)>;
    using AsyncCall = std::function<Runtime::Task<void>(ISagaMapEvent&)>;

    Runtime::Generator<std::shared_ptr<ISagaMapEvent>> GetEnabledEvents();
    // Walks the events to update once (see the header's note).
    void ForEachEventToUpdate(const Call& call);
    Runtime::Task<void> ForEachEventToUpdateAsync(AsyncCall call);

    std::vector<std::shared_ptr<ISagaMapEvent>> m_events;
};

}  // namespace Brask::Tezra::Saga
