#pragma once
// Shows the Shop tab of the costume chest event screen while a costume shop event runs: at start
// it makes the hat-coin shop under the view's shop parent, then checks once a second; when the
// shop event has ended it stops checking, moves an open Shop tab to Purchase and hides the tab.
//
// Main thread only: the timer callbacks run on the main thread.

#include <functional>
#include <memory>

#include "bootstrap/commons/tick/TimerHandle.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Commons::Tick {
class ITimerService;
}
namespace Brask::Tezra::Events {
class IEventFetcher;
}

namespace Brask::Tezra::CostumeChest {

class ICostumeChestEventView;

// The hat-coin shop inside the Shop tab, as the screen drives it.
class ICostumeChestShopTab {
public:
    virtual ~ICostumeChestShopTab() = default;
    virtual Runtime::Task<void> Show() = 0;
    // Tells the shop its view is enabled (the Shop tab is active) or disabled.
    virtual void ToggleView(bool enabled) = 0;
};

// Makes the hat-coin shop under `parent`.
using CostumeChestShopTabFactory =
    std::function<Runtime::Task<std::shared_ptr<ICostumeChestShopTab>>(Engine::Transform* parent)>;

class CostumeChestEventShopVisibilityHandler final
    : public std::enable_shared_from_this<CostumeChestEventShopVisibilityHandler> {
public:
    static constexpr float UPDATE_SECONDS = 1.0f;

    // Every argument is required (ArgumentNullException naming it). The view is held weakly
    // through `view`'s owner: it must outlive the handler or stop it first (Stop).
    CostumeChestEventShopVisibilityHandler(std::shared_ptr<Commons::Tick::ITimerService> timerService,
                                           ICostumeChestEventView& view,
                                           std::shared_ptr<Events::IEventFetcher> eventController,
                                           CostumeChestShopTabFactory shopFactory);
    ~CostumeChestEventShopVisibilityHandler();

    Runtime::Task<void> Start();
    Runtime::Task<void> ShowShopTab();
    void HideShopTab();
    void OnUpdate();
    void ToggleView(bool enabled);
    // Whether a costume shop event runs.
    bool ShouldCreateShop();
    // Stops the timer; the view is not touched afterwards.
    void Stop();

    const std::shared_ptr<ICostumeChestShopTab>& Shop() const { return m_shop; }

private:
    std::shared_ptr<Commons::Tick::ITimerService> m_timerService;
    ICostumeChestEventView* m_view;
    std::shared_ptr<Events::IEventFetcher> m_eventController;
    CostumeChestShopTabFactory m_shopFactory;
    std::shared_ptr<ICostumeChestShopTab> m_shop;
    Commons::Tick::TimerHandle m_timer;
    bool m_stopped = false;
    // The shop event has ended: the tab is gone for this screen.
    bool m_shopEnded = false;
};

}  // namespace Brask::Tezra::CostumeChest
