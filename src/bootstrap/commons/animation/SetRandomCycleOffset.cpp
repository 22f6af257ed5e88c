/*
 * Sets the parameter in a single pass at start and keeps no state.
 */
#include "bootstrap/commons/animation/SetRandomCycleOffset.h"

#include "engine/Random.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Commons::Animations {

void SetRandomCycleOffset::Start() {
    const int32_t parameter = Engine::Animator::StringToHash(parameterName);
    for (Engine::Animator* animator : GetComponentsInChildren<Engine::Animator>()) {
        const auto& controller = animator->Controller();
        // A negative index means the controller lacks the parameter; index 0 is a match.
        if (!controller || controller->FindParameter(parameter) < 0) continue;
        // An animator that is inactive now is not revisited later.
        if (animator->GameObject()->ActiveInHierarchy())
            animator->SetFloat(parameter, Engine::Random::Range(0.0f, 1.0f));
    }
}

}  // namespace Brask::Tezra::Commons::Animations
