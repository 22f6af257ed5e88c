#pragma once
// A wait for an animator's clip or state event that cannot hang: when content lacks the event,
// the wait ends, with an error line naming the event, once a clip of the animator has played
// through without it (or at once when the animator has no controller or is gone). A screen whose
// press waits for such an event keeps its interaction layer usable.
//
// The animator is watched on its own object, one check per frame of its update mode.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/animation/IAnimationEventAwaiter.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
}

namespace Brask::Tezra::Flock {

class BoundedAnimationEventAwaiter final : public Commons::Animations::IAnimationEventAwaiter {
public:
    BoundedAnimationEventAwaiter(Engine::Animator* animator,
                                 std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> inner);
    Runtime::Task<> WaitUntilAnimationEvent(std::string targetEventName) override;

private:
    Engine::Ref<Engine::Animator> m_animator;
    std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> m_inner;
};

}  // namespace Brask::Tezra::Flock
