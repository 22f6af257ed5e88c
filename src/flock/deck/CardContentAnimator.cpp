/*
 * Plays the card front's animations as coroutines that set animator triggers around waits for
 * state events. The factory builds the parameter setter and the state awaiter over the same
 * animator and wraps the awaiter in a bound, so a state the content lacks ends the wait instead of
 * stalling the sequence.
 */
#include "flock/deck/CardContentAnimator.h"

#include <utility>

#include "bootstrap/commons/animation/IAnimationEventAwaiter.h"
#include "bootstrap/commons/animation/IAnimatorComponentFactory.h"
#include "bootstrap/commons/animation/IAnimatorParamSetter.h"
#include "engine/animation/Animator.h"
#include "flock/deck/BoundedAnimationEventAwaiter.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Flock {

namespace {

// Stands in when a front has no animator: both tasks are already complete, so callers can await
// them without a null check.
class StillCardContentAnimator final : public ICardContentAnimator {
public:
    Runtime::Task<void> PlayJoyAnimation() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> PlayRozevAnimation() override { return Runtime::CompletedTask(); }
};

}  // namespace

CardContentAnimator::CardContentAnimator(std::shared_ptr<Commons::Animations::IAnimatorParamSetter> parameters,
                                         std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> states)
    : m_parameters(std::move(parameters)), m_states(std::move(states)) {
    if (!m_parameters) throw Runtime::ArgumentNullException("parameters");
    if (!m_states) throw Runtime::ArgumentNullException("states");
}

Runtime::Task<void> CardContentAnimator::PlayJoyAnimation() {
    // The copies live in the coroutine frame and keep both helpers alive if this object is
    // released during the wait; the trigger after the co_await would otherwise go through a dead
    // member.
    auto parameters = m_parameters;
    auto states = m_states;
    parameters->SetTrigger(Engine::Animator::StringToHash("CardSelected"));
    co_await states->WaitUntilAnimationEvent("JoySelected");
    // Also reached when the bounded wait gives up, because that returns normally, so the front
    // still gets its deselect trigger.
    parameters->SetTrigger(Engine::Animator::StringToHash("CardDeselected"));
}

Runtime::Task<void> CardContentAnimator::PlayRozevAnimation() {
    auto parameters = m_parameters;
    auto states = m_states;
    co_await states->WaitUntilAnimationEvent("Idle");
    parameters->SetTrigger(Engine::Animator::StringToHash("Locked"));
}

CardContentAnimatorFactory::CardContentAnimatorFactory(
    std::shared_ptr<Commons::Animations::IAnimatorComponentFactory> components)
    : m_components(std::move(components)) {
    if (!m_components) throw Runtime::ArgumentNullException("components");
}

std::shared_ptr<ICardContentAnimator> CardContentAnimatorFactory::Create(Engine::Animator* animator) {
    if (animator == nullptr) return std::make_shared<StillCardContentAnimator>();
    return std::make_shared<CardContentAnimator>(
        m_components->CreateParamSetter(animator),
        std::make_shared<BoundedAnimationEventAwaiter>(animator, m_components->CreateStateAwaiter(animator, false)));
}

}  // namespace Brask::Tezra::Flock
