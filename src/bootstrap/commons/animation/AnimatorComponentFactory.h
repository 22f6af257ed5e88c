#pragma once
// Builds the animator helpers. The clip-event awaiter needs an
// AnimationClipEventReceiver on the animator's object (ArgumentException
// otherwise). Main thread only.

#include <tuple>

#include "bootstrap/commons/animation/IAnimatorComponentFactory.h"

namespace Brask::Tezra::Commons::Animations {

class AnimatorComponentFactory final : public IAnimatorComponentFactory {
public:
    using Interfaces = std::tuple<IAnimatorComponentFactory>;

    std::shared_ptr<IAnimatorParamSetter> CreateParamSetter(Engine::Animator* animator) override;
    std::shared_ptr<IAnimationEventAwaiter> CreateStateAwaiter(Engine::Animator* animator,
                                                               bool awaitExitState) override;
    std::shared_ptr<IAnimationEventAwaiter> CreateClipEventAwaiter(Engine::Animator* animator) override;
};

}  // namespace Brask::Tezra::Commons::Animations
