/*
 * Drives the Shop tab with a coroutine and a repeating timer that share the flags m_stopped and
 * m_shopEnded. Start asks whether a costume shop event runs, awaits the shop, then schedules
 * OnUpdate, which takes the tab away once the event is gone. Stop can run while a coroutine is
 * suspended, so m_stopped is read again after an await before the view or the timer is used.
 */
#include "costumes/costume_chest/event_screen/CostumeChestEventShopVisibilityHandler.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/tick/ITimerService.h"
#include "costumes/costume_chest/event_screen/ICostumeChestEventView.h"
#include "costumes/costume_chest/shop/CostumeChestShopServices.h"
#include "engine/Debug.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::CostumeChest {

namespace {

constexpr const char* CostumeChestEventShopVisibilityHandlerLogTag = "[CostumeChestEventShopVisibilityHandler] ";

}  // namespace

CostumeChestEventShopVisibilityHandler::CostumeChestEventShopVisibilityHandler(
    std::shared_ptr<Commons::Tick::ITimerService> timerService, ICostumeChestEventView& view,
    std::shared_ptr<Events::IEventFetcher> eventController, CostumeChestShopTabFactory shopFactory)
    : m_timerService(std::move(timerService)),
      m_view(&view),
      m_eventController(std::move(eventController)),
      m_shopFactory(std::move(shopFactory)) {
    if (!m_timerService) throw Runtime::ArgumentNullException("timerService");
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
    if (!m_shopFactory) throw Runtime::ArgumentNullException("shopFactory");
}

CostumeChestEventShopVisibilityHandler::~CostumeChestEventShopVisibilityHandler() { m_timer.Stop(); }

Runtime::Task<void> CostumeChestEventShopVisibilityHandler::Start() {
    // Keeps the handler alive while the coroutine is suspended, even if its owner lets go of it
    // meanwhile.
    auto self = shared_from_this();
    if (m_stopped) co_return;
    if (!ShouldCreateShop()) {
        HideShopTab();
        co_return;
    }
    co_await ShowShopTab();
    // Without this second check, a Stop during the shop's loading would be followed by a fresh
    // timer that nobody stops until destruction.
    if (m_stopped) co_return;
    // The timer callback holds the handler weakly; a strong capture would keep it alive for as
    // long as the timer runs.
    std::weak_ptr<CostumeChestEventShopVisibilityHandler> weak = self;
    m_timer = m_timerService->Schedule(
        [weak] {
            if (auto handler = weak.lock()) handler->OnUpdate();
        },
        UPDATE_SECONDS, UPDATE_SECONDS);
}

Runtime::Task<void> CostumeChestEventShopVisibilityHandler::ShowShopTab() {
    auto self = shared_from_this();
    if (m_stopped || m_view == nullptr) co_return;
    m_view->ShowShopButton(true);
    // A shop that cannot be made or shown takes its tab away, not the rest of the screen.
    std::string failure;
    try {
        std::shared_ptr<ICostumeChestShopTab> shop = co_await m_shopFactory(m_view->ShopParent());
        if (!shop) {
            failure = "No hat-coin shop was made";
        } else {
            // Stored before Show, so that HideShopTab can still switch the shop off when Show
            // throws.
            m_shop = shop;
            if (m_stopped) co_return;
            co_await shop->Show();
        }
    } catch (const std::exception& error) {
        failure = std::string("The hat-coin shop failed: ") + error.what();
    } catch (...) {
        failure = "The hat-coin shop failed";
    }
    if (failure.empty()) co_return;
    Engine::Debug::LogError(std::string(CostumeChestEventShopVisibilityHandlerLogTag) + failure +
                            ": the Shop tab hides");
    if (!m_stopped) HideShopTab();
}

void CostumeChestEventShopVisibilityHandler::HideShopTab() {
    if (m_shop) m_shop->ToggleView(false);
    if (m_view != nullptr) m_view->ShowShopButton(false);
}

void CostumeChestEventShopVisibilityHandler::OnUpdate() {
    if (m_stopped || m_shopEnded || ShouldCreateShop()) return;
    // Set for good: a shop event that starts later does not bring the tab back on this screen.
    m_shopEnded = true;
    m_timer.Stop();
    // Moves to Purchase before the button goes, so the player is not left on a tab without a
    // button.
    if (m_view != nullptr && m_view->ActiveTab() == CostumeChestEventTab::Shop)
        m_view->SelectTab(CostumeChestEventTab::Purchase);
    HideShopTab();
}

void CostumeChestEventShopVisibilityHandler::ToggleView(bool enabled) {
    if (m_shop) m_shop->ToggleView(enabled);
}

bool CostumeChestEventShopVisibilityHandler::ShouldCreateShop() {
    return CostumeChestShopEventExtensions::GetRunningCostumeShopEventConfiguration(*m_eventController) != nullptr;
}

void CostumeChestEventShopVisibilityHandler::Stop() {
    m_stopped = true;
    m_timer.Stop();
    // HideShopTab and ShowShopTab test this pointer, so late calls skip the view; m_shop stays and
    // ToggleView still reaches it.
    m_view = nullptr;
}

}  // namespace Brask::Tezra::CostumeChest
