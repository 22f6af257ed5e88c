#pragma once
// The moods of a card front: the joy after an exchange and the look of a bird the player does not
// own. Triggers "CardSelected", "CardDeselected" and "Locked"; state events "JoySelected" and
// "Idle".
//
// Main thread only.

#include <memory>

#include "runtime/tasks/Task.h"

namespace Engine {
class Animator;
}
namespace Brask::Tezra::Commons::Animations {
class IAnimatorParamSetter;
class IAnimationEventAwaiter;
class IAnimatorComponentFactory;
}  // namespace Brask::Tezra::Commons::Animations

namespace Brask::Tezra::Flock {

class ICardContentAnimator {
public:
    virtual ~ICardContentAnimator() = default;
    virtual Runtime::Task<void> PlayJoyAnimation() = 0;
    virtual Runtime::Task<void> PlayRozevAnimation() = 0;
};

class ICardContentAnimatorFactory {
public:
    virtual ~ICardContentAnimatorFactory() = default;
    // `animator` may be null (a front without one).
    virtual std::shared_ptr<ICardContentAnimator> Create(Engine::Animator* animator) = 0;
};

class CardContentAnimator final : public ICardContentAnimator {
public:
    CardContentAnimator(std::shared_ptr<Commons::Animations::IAnimatorParamSetter> parameters,
                        std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> states);
    // "CardSelected", the "JoySelected" state, "CardDeselected".
    Runtime::Task<void> PlayJoyAnimation() override;
    // The "Idle" state, then "Locked".
    Runtime::Task<void> PlayRozevAnimation() override;

private:
    std::shared_ptr<Commons::Animations::IAnimatorParamSetter> m_parameters;
    std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> m_states;
};

// A front without an animator gets an animator whose animations end at once.
class CardContentAnimatorFactory final : public ICardContentAnimatorFactory {
public:
    explicit CardContentAnimatorFactory(std::shared_ptr<Commons::Animations::IAnimatorComponentFactory> components);
    std::shared_ptr<ICardContentAnimator> Create(Engine::Animator* animator) override;

private:
    std::shared_ptr<Commons::Animations::IAnimatorComponentFactory> m_components;
};

}  // namespace Brask::Tezra::Flock
