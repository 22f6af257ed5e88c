#pragma once
// Presenters of a currency (inventory) bar. The bar is shown while at least
// one owner depends on it; a presenter shows and hides it for a requester, or
// for itself when none is named. The animated presenter plays the sequence
// for a changed amount: show the bar if needed, wait until it has fully slid
// in, fly particles to it for a rise, count to the new amount, wait
// HIDE_DELAY seconds and hide it again if the sequence showed it. A bar the
// sequence showed is hidden again on every path, also when a step fails.
//
// Views are shared with the presenter; a view that is a scene component is
// handed in without ownership and must outlive the presenter's use of it.
// Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/commons/tick/ITickAwaiter.h"
#include "bootstrap/commons/tick/ITimeAwaiter.h"
#include "engine/math/Vector.h"
#include "runtime/tasks/Task.h"
#include "ui/core/DependencyOwner.h"
#include "ui/core/SharedUITypes.h"

namespace Brask::Tezra::UI::Components {

class IInventoryBarView : public virtual IElementWithDependencies {
public:
    virtual void SetAmount(int32_t amount) = 0;
};

class IAnimatedInventoryBarView : public virtual IInventoryBarView {
public:
    // Ends when the count-up has finished.
    virtual Runtime::Task<> SetAmountWithAnimation(int32_t amount) = 0;
    virtual void EmitParticles(Engine::Vector3 startingPosition, int32_t amount) = 0;
    virtual bool IsFullyVisible() const = 0;
};

class IInventoryBarPresenter {
public:
    virtual ~IInventoryBarPresenter() = default;
    // The requester is listed on the bar by identity; none: the presenter itself.
    virtual void Show(bool animate, DependencyOwner requester = {}) = 0;
    virtual void Hide(bool animate, DependencyOwner requester = {}) = 0;
    // Whether the presenter itself holds the bar shown.
    virtual bool IsShown() const = 0;
    virtual void Update(int32_t amount) = 0;
};

class IAnimatedInventoryBarPresenter : public virtual IInventoryBarPresenter {
public:
    virtual Runtime::Task<> UpdateWithAnimationAsync(int32_t startAmount, int32_t finalAmount,
                                                     Engine::Vector3 coinStartingPosition = {}) = 0;
};

class InventoryBarPresenter : public virtual IInventoryBarPresenter {
public:
    explicit InventoryBarPresenter(std::shared_ptr<IInventoryBarView> view);

    void Show(bool animate, DependencyOwner requester = {}) override;
    void Hide(bool animate, DependencyOwner requester = {}) override;
    bool IsShown() const override;
    void Update(int32_t amount) override;

private:
    DependencyOwner OwnerOf(DependencyOwner requester) const {
        return requester.IsNull() ? DependencyOwner(m_self) : requester;
    }

    std::shared_ptr<IInventoryBarView> m_view;
    // The presenter's own identity as an owner of the bar.
    DependencyIdentity m_self;
};

class AnimatedInventoryBarPresenter final : public InventoryBarPresenter, public IAnimatedInventoryBarPresenter {
public:
    static constexpr float HIDE_DELAY = 2.0f;

    AnimatedInventoryBarPresenter(std::shared_ptr<IAnimatedInventoryBarView> view,
                                  std::shared_ptr<Commons::Tick::ITickAwaiter> tickAwaiter,
                                  std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter);

    // The presenter must outlive the task.
    Runtime::Task<> UpdateWithAnimationAsync(int32_t startAmount, int32_t finalAmount,
                                             Engine::Vector3 coinStartingPosition = {}) override;

private:
    std::shared_ptr<IAnimatedInventoryBarView> m_view;
    std::shared_ptr<Commons::Tick::ITickAwaiter> m_tickAwaiter;
    std::shared_ptr<Commons::Tick::ITimeAwaiter> m_timeAwaiter;
};

class InventoryBarPresenterFactory {
public:
    // Waits frames on the view's own component (scaled time) and seconds on
    // the task clock. ArgumentException when the view is no scene component.
    std::shared_ptr<IAnimatedInventoryBarPresenter> Create(std::shared_ptr<IAnimatedInventoryBarView> view) const;
};

}  // namespace Brask::Tezra::UI::Components
