/*
 * Hides a list of scene objects, then shows each one once its delay has passed, polling until the
 * list is empty.
 */
#include "ui/core/ElementActivator.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::UI {

void ElementActivator::Initialize(const std::vector<ElementActivator>& list) {
    for (const ElementActivator& entry : list) {
        if (Engine::GameObject* element = entry.Element.Get()) element->SetActive(false);
    }
}

Engine::Routine ElementActivator::ActivateElements(std::vector<ElementActivator>* list) {
    const float start = Engine::Time::ScaledTime();
    while (!list->empty()) {
        const float elapsed = Engine::Time::ScaledTime() - start;
        std::vector<ElementActivator> due;
        // Moves due entries to the front in list order: at 0.25 s, delays of 0 and 0.2 go now and
        // 0.3 waits.
        auto firstLater = std::stable_partition(
            list->begin(), list->end(), [elapsed](const ElementActivator& entry) { return entry.Delay <= elapsed; });
        std::move(list->begin(), firstLater, std::back_inserter(due));
        // Erased before the events are raised, so a handler that changes the list does not disturb
        // the loop over the due entries.
        list->erase(list->begin(), firstLater);
        for (const ElementActivator& entry : due) {
            if (Engine::GameObject* element = entry.Element.Get()) element->SetActive(true);
            if (entry.SoundEvent) Audio::AudioManagerPort::PostEvent(*entry.SoundEvent);
            entry.Activated.Raise();
        }
        const Engine::WaitForSeconds wait(0.1f);
        co_yield wait;
    }
}

}  // namespace Brask::Tezra::UI
