#pragma once
// RoutineRunner: hosts one routine that is bound to the life of its scene.
// Its scene object is made for that routine alone and destroyed when the
// routine ends (normally or by an error); unloading the scene destroys it
// earlier and so ends the routine. Main thread only.

#include <memory>

#include "engine/routines/Coroutine.h"
#include "engine/routines/IEnumerator.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Commons::Async {

class RoutineRunner final : public Engine::Behaviour {
public:
    // Runs `enumerator` to its end, then destroys this runner's scene object.
    Engine::Coroutine ScheduleRoutine(std::shared_ptr<Engine::IEnumerator> enumerator);
};

}  // namespace Brask::Tezra::Commons::Async
