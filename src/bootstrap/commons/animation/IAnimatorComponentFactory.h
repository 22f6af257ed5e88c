/*
 * Makes a parameter setter or an event awaiter for a given animator and returns it as a shared
 * interface pointer.
 */
#pragma once

#include <memory>

namespace Engine {
class Animator;
}

namespace Brask::Tezra::Commons::Animations {

// Declarations suffice for the pointers below; whoever calls through a result must include its
// header.
class IAnimatorParamSetter;
class IAnimationEventAwaiter;

class IAnimatorComponentFactory {
public:
    virtual ~IAnimatorComponentFactory() = default;
    virtual std::shared_ptr<IAnimatorParamSetter> CreateParamSetter(Engine::Animator* animator) = 0;
    virtual std::shared_ptr<IAnimationEventAwaiter> CreateStateAwaiter(Engine::Animator* animator,
                                                                       bool awaitExitState) = 0;
    virtual std::shared_ptr<IAnimationEventAwaiter> CreateClipEventAwaiter(Engine::Animator* animator) = 0;
};

}  // namespace Brask::Tezra::Commons::Animations
