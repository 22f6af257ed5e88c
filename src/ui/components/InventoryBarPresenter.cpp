/*
 * Show and hide requests become dependencies on the bar's view, each under an owner's identity,
 * and amounts are passed straight to the view. The animated presenter builds on this with a
 * coroutine that waits on the view, on ticks and on a delay. A scope object inside the coroutine
 * ties the bar's visibility to the sequence, and a factory wires the presenter to its awaiters.
 */
#include "ui/components/InventoryBarPresenter.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "bootstrap/commons/tick/FrameAwaiter.h"
#include "bootstrap/commons/tick/TaskTimeWaiter.h"
#include "engine/Debug.h"
#include "engine/scene/Behaviour.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::UI::Components {

InventoryBarPresenter::InventoryBarPresenter(std::shared_ptr<IInventoryBarView> view) : m_view(std::move(view)) {
    // The member is tested because the parameter has already been moved from.
    if (!m_view) throw Runtime::ArgumentNullException("view");
}

void InventoryBarPresenter::Show(bool animate, DependencyOwner requester) {
    m_view->AddDependency(OwnerOf(std::move(requester)), animate);
}

// The requester must be the one given to Show, as the dependency is removed by owner; an empty one
// stands for the presenter in both calls.
void InventoryBarPresenter::Hide(bool animate, DependencyOwner requester) {
    m_view->RemoveDependency(OwnerOf(std::move(requester)), animate);
}

// A bar held only by other requesters counts as not shown here, so the animated sequence then adds
// a dependency of its own.
bool InventoryBarPresenter::IsShown() const { return m_view->HasDependency(m_self); }

void InventoryBarPresenter::Update(int32_t amount) { m_view->SetAmount(amount); }

AnimatedInventoryBarPresenter::AnimatedInventoryBarPresenter(std::shared_ptr<IAnimatedInventoryBarView> view,
                                                             std::shared_ptr<Commons::Tick::ITickAwaiter> tickAwaiter,
                                                             std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter)
    : InventoryBarPresenter(view),
      m_view(std::move(view)),
      m_tickAwaiter(std::move(tickAwaiter)),
      m_timeAwaiter(std::move(timeAwaiter)) {
    // The base constructor runs first with a copy of the view and throws on null, so the view
    // needs no test here.
    if (!m_tickAwaiter) throw Runtime::ArgumentNullException("tickAwaiter");
    if (!m_timeAwaiter) throw Runtime::ArgumentNullException("timeAwaiter");
}

namespace {

// Holds the bar shown for the sequence: Release() hides it; leaving the
// sequence any other way hides it too.
class SequenceShowing {
public:
    explicit SequenceShowing(IInventoryBarPresenter& presenter) : m_presenter(&presenter) { presenter.Show(true); }
    ~SequenceShowing() {
        if (m_presenter == nullptr) return;
        // An exception leaving a destructor would end the program, so a failed hide is logged
        // instead.
        try {
            m_presenter->Hide(true);
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error);
        }
    }
    SequenceShowing(const SequenceShowing&) = delete;
    SequenceShowing& operator=(const SequenceShowing&) = delete;

    void Release() {
        // The pointer is cleared before the call, so the destructor does not hide a second time
        // even if Hide throws. Call this once at most, since a second call would use a null
        // pointer.
        IInventoryBarPresenter* presenter = std::exchange(m_presenter, nullptr);
        presenter->Hide(true);
    }

private:
    IInventoryBarPresenter* m_presenter;
};

}  // namespace

Runtime::Task<> AnimatedInventoryBarPresenter::UpdateWithAnimationAsync(int32_t startAmount, int32_t finalAmount,
                                                                        Engine::Vector3 coinStartingPosition) {
    std::optional<SequenceShowing> showing;
    // Set only when the presenter does not already hold the bar; otherwise the sequence leaves it
    // shown at the end. As a local of the coroutine it is destroyed with the frame, whichever way
    // that ends.
    if (!IsShown()) showing.emplace(*this);
    // Set before the wait, so the bar slides in with the old amount.
    Update(startAmount);
    while (!m_view->IsFullyVisible()) co_await m_tickAwaiter->WaitUntilNextTick();
    // Widened because the difference can exceed 32 bits: from -2000000000 to 2000000000 is
    // 4000000000, which is then capped at 2147483647 particles. A rise from 120 to 150 emits 30; a
    // fall emits none but still counts to the new amount.
    int64_t rise = static_cast<int64_t>(finalAmount) - startAmount;
    if (rise > 0) {
        auto particles = static_cast<int32_t>(std::min<int64_t>(rise, std::numeric_limits<int32_t>::max()));
        m_view->EmitParticles(coinStartingPosition, particles);
    }
    co_await m_view->SetAmountWithAnimation(finalAmount);
    co_await m_timeAwaiter->WaitForSecondsAsync(HIDE_DELAY);
    // Hiding explicitly lets a failure reach whoever awaits the task, whereas the destructor would
    // only log it.
    if (showing) showing->Release();
}

std::shared_ptr<IAnimatedInventoryBarPresenter> InventoryBarPresenterFactory::Create(
    std::shared_ptr<IAnimatedInventoryBarView> view) const {
    // The component pointer is taken before the view is moved into the presenter. A null view also
    // fails the cast and gets the same exception.
    auto* component = dynamic_cast<Engine::Behaviour*>(view.get());
    if (component == nullptr) throw Runtime::ArgumentException("The bar view must be a scene component.", "view");
    return std::make_shared<AnimatedInventoryBarPresenter>(
        std::move(view), std::make_shared<Commons::Tick::FrameAwaiter>(component, false),
        std::make_shared<Commons::Tick::TaskTimeWaiter>());
}

}  // namespace Brask::Tezra::UI::Components
