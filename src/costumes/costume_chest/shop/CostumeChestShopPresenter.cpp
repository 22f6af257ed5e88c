/*
 * Drives the shop while its view lives, adding the event's time label, the info button and the
 * empty-shop text to the base presenter. Enabling the view looks up the running event, refreshes
 * the products and starts the label's timer; disabling it stops the timer. The view and the
 * presenter can go away in either order: m_view is emptied when the view is destroyed, and the
 * shared flag m_presenterAlive is cleared when the presenter is. Coroutines that use members after
 * a wait test that flag first.
 */
#include "costumes/costume_chest/shop/CostumeChestShopPresenter.h"

#include <utility>

#include "bootstrap/commons/tick/ITimerService.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "costumes/costume_chest/CostumeChestShopRewardSource.h"
#include "costumes/costume_chest/shop/CostumeChestShopServices.h"
#include "costumes/costume_chest/shop/ICostumeChestShopView.h"
#include "engine/Debug.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "store/shop/ShopAnalytics.h"
#include "store/shop/ShopProductPresenter.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::CostumeChest {

namespace {

constexpr const char* kShopPresenterTag = "[CostumeChestShopPresenter] ";
constexpr float kShopPresenterTimerSeconds = 1.0f;

// Runs for the base class initializer, before the presenter's own members are set. View is copied,
// not moved, because m_view takes it from the same args afterwards.
Shop::ShopPresenterArgs ShopPresenterBaseArgs(CostumeChestShopPresenterArgs& args) {
    if (!args.View) throw Runtime::ArgumentNullException("view");
    Shop::ShopPresenterArgs shop = std::move(args.Shop);
    shop.View = args.View;
    return shop;
}

}  // namespace

CostumeChestShopPresenter::CostumeChestShopPresenter(CostumeChestShopPresenterArgs args)
    : Shop::ShopPresenter(ShopPresenterBaseArgs(args)),
      m_view(std::move(args.View)),
      m_infoPopupLauncher(std::move(args.InfoPopupLauncher)),
      m_timerService(std::move(args.TimerService)),
      m_eventController(std::move(args.EventController)),
      m_serverTime(std::move(args.ServerTime)),
      m_localization(args.Localization ? std::move(args.Localization)
                                       : std::make_shared<Frameworks::Localization::LocalizationAdapter>()),
      m_presenterAlive(std::make_shared<bool>(true)) {
    // These checks stand before the subscriptions, so a throw here leaves no callback with a
    // dangling `this` in the view.
    if (!m_timerService) throw Runtime::ArgumentNullException("timerService");
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    m_destroyedConnection = m_view->OnDestroyed().Subscribe([this] { OnDestroyed(); });
    m_view->SetOnInfoButtonClicked([this] { return OnInfoButtonClicked(); });
    m_timeLabelTextProvider = std::make_unique<UI::Components::TimeLabelTextProvider>(m_localization);
    m_timeLeftText = m_localization->Get(TimeLeftKey);
}

// Clearing the flag makes suspended coroutines stop at their next test. The view may outlive the
// presenter, so the info button callback, which captures `this`, is taken out of it.
CostumeChestShopPresenter::~CostumeChestShopPresenter() {
    *m_presenterAlive = false;
    StopTimer();
    if (m_view) m_view->SetOnInfoButtonClicked(nullptr);
}

Rewards::RewardModels::RewardSource CostumeChestShopPresenter::ShopRewardSource() const {
    return Rewards::RewardModels::RewardSource::CostumeChest;
}

Runtime::Task<void> CostumeChestShopPresenter::Show() {
    // The copy lives in the coroutine frame and stays readable after the presenter is gone;
    // reading the member after the wait would not.
    std::shared_ptr<bool> alive = m_presenterAlive;
    if (!m_view) co_return;
    Runtime::Task<void> shown = m_view->Show();
    co_await shown;
    if (!*alive) co_return;
    Runtime::Task<void> created = CreateProductsAsync();
    co_await created;
}

void CostumeChestShopPresenter::RecreatePages() {
    Shop::ShopPresenter::RecreatePages();
    if (!m_view) return;
    // The text appears when there are no products or all are Hidden; one Available product among
    // three is enough to remove it.
    bool anyShown = false;
    for (const auto& product : ProductPresenters())
        if (product->Availability() != Shop::ShopProductAvailability::Hidden) anyShown = true;
    m_view->ShowShopIsEmptyText(!anyShown);
}

Rewards::RewardSourceInfoPtr CostumeChestShopPresenter::GetShopRewardSourceInfo() {
    std::vector<Events::LiveEventPtr> chests =
        m_eventController->GetRunningEvents<GameServer::Common::Models::Events::CostumeChestEventConfiguration>();
    if (chests.empty() || !chests.front()) {
        // The coins are spent by now: the item is still handed out, without an event to name.
        Engine::Debug::LogWarning(std::string(kShopPresenterTag) +
                                  "No costume chest event runs; the bought item is handed out without its event id.");
        return std::make_shared<CostumeChestShopRewardSource>();
    }
    // When several such events run, the first one gives the id.
    return std::make_shared<CostumeChestShopRewardSource>(chests.front()->Id());
}

void CostumeChestShopPresenter::OnViewEnabled() {
    m_runningShopEvent = CostumeChestShopEventExtensions::GetRunningCostumeShopEvent(*m_eventController);
    if (!m_runningShopEvent) {
        Engine::Debug::LogWarning(std::string(kShopPresenterTag) + NoEventMessage);
        if (m_view) m_view->BackAfterTween();
        return;
    }
    ShowCurrencyBar();
    // Not awaited: the label and the timer start while products may still be updating.
    Runtime::Forget(UpdateProductsState());
    UpdateTimerText();
    // Ends a timer left from an earlier enabling, so that only one updates the label.
    StopTimer();
    // Held weakly, but a suspended coroutine may still own the flag after the presenter is gone.
    // That is why the callback tests the value as well as the lock.
    std::weak_ptr<bool> alive = m_presenterAlive;
    m_timer = m_timerService->Schedule(
        [this, alive] {
            if (auto living = alive.lock(); living && *living) UpdateTimerText();
        },
        0.0f, kShopPresenterTimerSeconds);
    if (Args().Analytics) Args().Analytics->SendShopStatus(GetShopItemStatusString());
}

void CostumeChestShopPresenter::OnViewDisabled() {
    HideCurrencyBar();
    StopTimer();
}

Runtime::Task<void> CostumeChestShopPresenter::UpdateProductsState() {
    std::shared_ptr<bool> alive = m_presenterAlive;
    // A local copy, so the loop does not depend on the presenter's list while it waits.
    std::vector<std::shared_ptr<Shop::IShopProductPresenter>> products = ProductPresenters();
    bool changed = false;
    for (const auto& product : products) {
        Runtime::Task<bool> updating = product->UpdateProductState();
        const bool productChanged = co_await updating;
        if (!*alive) co_return;
        // The update was awaited above, so a product is refreshed even when an earlier one has
        // already changed. The pages are rebuilt at most once, after the loop.
        changed = changed || productChanged;
    }
    if (changed) RecreatePages();
}

void CostumeChestShopPresenter::UpdateTimerText() {
    if (!m_runningShopEvent || !m_view) return;
    // Computed from server time at each call instead of counted down, so a late tick adds no
    // error. At 30 seconds before the end the label gets 30 seconds; one second after it the value
    // is negative and the last text stays.
    const Runtime::TimeSpan remaining = m_runningShopEvent->EndDate - m_serverTime->Now();
    if (remaining < Runtime::TimeSpan::Zero()) return;
    m_view->SetTimerText(m_timeLeftText + " " + m_timeLabelTextProvider->Get(remaining));
}

Runtime::Task<void> CostumeChestShopPresenter::OnInfoButtonClicked() {
    // The local copy keeps the launcher alive through the wait, and no member is used afterwards.
    auto launcher = m_infoPopupLauncher;
    if (!launcher) {
        Engine::Debug::LogError(std::string(kShopPresenterTag) + "The shop has no info popup to open.");
        co_return;
    }
    Runtime::Task<void> launched = launcher->Launch(false);
    co_await launched;
}

// The timer stops before the view pointer is dropped, and ReleaseView lets the base class drop its
// own.
void CostumeChestShopPresenter::OnDestroyed() {
    StopTimer();
    m_view.reset();
    ReleaseView();
    // Last: the connection is the one running this call.
    m_destroyedConnection.Disconnect();
}

void CostumeChestShopPresenter::StopTimer() {
    // May be called repeatedly: once the handle is reset, a further call does nothing.
    if (m_timer) m_timer->Stop();
    m_timer.reset();
}

}  // namespace Brask::Tezra::CostumeChest
