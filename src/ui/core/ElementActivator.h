#pragma once
// Scene objects a screen switches on one after another: each entry names an
// element, how long after the start it appears, the sound posted then (when
// it has one) and an event raised when it appeared.
//
//     ElementActivator::Initialize(m_elements);                    // all off
//     StartCoroutine(ElementActivator::ActivateElements(&m_elements));
//
// ActivateElements empties the list it is given as the entries come due
// (every 0.1 s, on scaled game time), so the list must outlive the routine:
// keep it in the component that runs the routine.
//
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Brask::Tezra::UI {

struct ElementActivator {
    Engine::Ref<Engine::GameObject> Element;
    // Seconds after the start.
    float Delay = 0.0f;
    std::optional<std::string> SoundEvent;
    Runtime::Event<> Activated;

    // Deactivates every entry's element (when given).
    static void Initialize(const std::vector<ElementActivator>& list);
    // Activates the entries as they come due, removing each from `list`.
    static Engine::Routine ActivateElements(std::vector<ElementActivator>* list);
};

}  // namespace Brask::Tezra::UI
