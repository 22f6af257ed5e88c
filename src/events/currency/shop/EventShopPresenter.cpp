/*
 * Fills the shop popup from the shop model and closes it when the shop's time is up. Init builds
 * the pages, with one slot presenter per item, sets texts and pictures, and starts a countdown
 * whose expiry runs the closing coroutine. The view pointer marks an open popup: Terminate clears
 * it, and Refresh and ClearPages then do nothing. The coroutine holds the presenter strongly while
 * it runs, but the callbacks handed out hold it weakly, so they don't prolong its life.
 */
#include "events/currency/shop/EventShopPresenter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "events/currency/EventCurrencyInfoBar.h"
#include "events/currency/shop/EventShopController.h"
#include "events/currency/shop/EventShopItemPresenter.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Currency::Shop {

EventShopPresenter::EventShopPresenter(std::shared_ptr<IEventShopController> controller,
                                       std::shared_ptr<IEventShopAssetProvider> assets,
                                       EventShopScreenServices services)
    : m_controller(std::move(controller)), m_assets(std::move(assets)), m_services(std::move(services)) {}

EventShopPresenter::~EventShopPresenter() {
    // Covers a presenter that dies without Terminate; after Terminate the pointer is null and
    // nothing is left to stop.
    if (m_countdown) m_countdown->StopUpdate();
}

void EventShopPresenter::Init(std::shared_ptr<IEventShopView> view) {
    m_view = std::move(view);
    if (!m_view) return;
    CreatePages(m_controller->GetShopItems());

    auto& texts = *m_services.Localization;
    m_view->SetTexts(texts.Get(m_assets->HeaderLocalizationKey()),
                     texts.Format(m_assets->DescriptionLocalizationKey(),
                                  {Runtime::FormatArg(texts.Get(m_assets->CurrencyLocalizationKey()))}));
    if (std::shared_ptr<::Engine::Sprite> background = m_assets->Background()) m_view->SetBackground(background);
    m_view->SetDecorations(m_assets->LeftProp(), m_assets->RightProp());
    // An unset getter and a getter that returns null both mean there is no bar.
    if (IEventCurrencyInfoBarView* bar = m_services.CurrencyBar ? m_services.CurrencyBar() : nullptr) {
        bar->UseSprite(m_assets->CurrencyIcon());
    }

    if (m_services.CreateCountdown) {
        m_countdown = m_services.CreateCountdown(*m_view);
        if (m_countdown) {
            m_countdown->SetTimerLocalizationKey("");
            std::weak_ptr<EventShopPresenter> weak = weak_from_this();
            m_countdown->StartUpdate(m_controller->GetShopClosingTime(), [weak] {
                if (auto self = weak.lock()) Runtime::Forget(self->CloseWhenTimeIsUp());
            });
        }
    }
    std::weak_ptr<EventShopPresenter> weak = weak_from_this();
    m_view->SetInfoPopupButtonHandler([weak]() -> std::shared_ptr<UI::UIOperation> {
        if (auto self = weak.lock()) return self->OnInformationClicked();
        return std::make_shared<UI::FinishedOperation>();
    });
}

// Rounds the page count up: 7 items at 3 per page give (7 + 3 - 1) / 3 = 3 pages holding items
// 0-2, 3-5 and 6, while an empty listing gives 0 pages. Pages are appended to m_pages, so a
// rebuild needs ClearPages first, or the old pages stay beside the new ones.
void EventShopPresenter::CreatePages(const std::vector<EventShopItemPtr>& items) {
    m_itemPresenters.clear();
    // At least 1, because the size is a divisor below.
    const int32_t size = std::max(1, m_view->GetMaxItemsPerPage());
    const int32_t count = static_cast<int32_t>(items.size());
    const int32_t pageCount = (count + size - 1) / size;
    // One copy of the services, shared by all slots of this build.
    auto shared = std::make_shared<const EventShopScreenServices>(m_services);
    std::weak_ptr<IEventShopPresenter> self = std::static_pointer_cast<IEventShopPresenter>(shared_from_this());
    for (int32_t page = 0; page < pageCount; ++page) {
        std::shared_ptr<IEventShopPage> created = m_view->CreatePage();
        m_pages.push_back(created);
        for (int32_t i = page * size; i < std::min((page + 1) * size, count); ++i) {
            auto presenter = std::make_shared<EventShopItemPresenter>(items[static_cast<size_t>(i)], m_controller,
                                                                      m_assets, shared, self);
            // The presenter is kept even without a page, so m_itemPresenters still has one entry
            // per item.
            if (created) created->CreateShopItemSlot(presenter);
            m_itemPresenters.push_back(std::move(presenter));
        }
    }
    m_view->RepositionPages();
    m_view->CreatePageIndicator(pageCount);
}

void EventShopPresenter::Refresh(bool shouldRecreate) {
    if (!m_view) return;
    if (shouldRecreate) {
        CreatePages(m_controller->GetShopItems());
        m_view->RefreshScrollView();
        return;
    }
    for (const auto& presenter : m_itemPresenters) presenter->RefreshView();
}

void EventShopPresenter::ClearPages() {
    if (!m_view) return;
    m_view->ClearPageIndicators();
    for (const auto& page : m_pages) m_view->DeletePage(page);
    m_pages.clear();
    m_view->ResetScrollView();
}

void EventShopPresenter::Terminate(const IEventShopView* view) {
    // A call from a view other than the current one changes nothing.
    if (!m_view || m_view.get() != view) return;
    if (m_countdown) m_countdown->StopUpdate();
    m_countdown.reset();
    m_view.reset();
}

void EventShopPresenter::UpdateWalletAmount() {
    IEventCurrencyInfoBarView* bar = m_services.CurrencyBar ? m_services.CurrencyBar() : nullptr;
    if (bar) bar->UpdateCurrencyAmount(m_controller->GetCurrencyAmount(), false, m_assets->CurrencyIcon(), false);
}

void EventShopPresenter::AddDependencies() {
    // The amount is refreshed even without a view; only the dependency needs one.
    UpdateWalletAmount();
    IEventCurrencyInfoBarView* bar = m_services.CurrencyBar ? m_services.CurrencyBar() : nullptr;
    if (bar && m_view) bar->AddDependency(m_view->DependencyOwner(), true);
}

void EventShopPresenter::RemoveDependencies() {
    IEventCurrencyInfoBarView* bar = m_services.CurrencyBar ? m_services.CurrencyBar() : nullptr;
    if (bar && m_view) bar->RemoveDependency(m_view->DependencyOwner(), true);
}

std::shared_ptr<UI::UIOperation> EventShopPresenter::OnInformationClicked() {
    if (!m_services.ShowInformation) return std::make_shared<UI::FinishedOperation>();
    return UI::ToAsyncOperation(m_services.ShowInformation(InformationHeaderKey));
}

Runtime::Task<void> EventShopPresenter::CloseWhenTimeIsUp() { return RunClosing(weak_from_this()); }

Runtime::Task<void> EventShopPresenter::RunClosing(std::weak_ptr<EventShopPresenter> weak) {
    // The strong pointer lasts until the coroutine ends, so the members stay valid across each
    // wait, even if the popup lets go of the presenter.
    std::shared_ptr<EventShopPresenter> self = weak.lock();
    if (!self || self->m_closing) co_return;
    // Not reset, so a second expiry returns above.
    self->m_closing = true;
    // Tasks are collected before the first wait: a Refresh during a wait may replace
    // m_itemPresenters, which would break a loop over it.
    std::vector<Runtime::Task<bool>> pending;
    for (const auto& presenter : self->m_itemPresenters) {
        if (std::optional<Runtime::Task<bool>> task = presenter->PurchaseInProgress()) pending.push_back(*task);
    }
    for (Runtime::Task<bool>& task : pending) {
        // A failed purchase is logged and the closing goes on.
        try {
            co_await task;
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
    // Read after the waits, since Terminate may have cleared it meanwhile. The local copy keeps
    // the view object alive while it closes.
    std::shared_ptr<IEventShopView> view = self->m_view;
    if (view) co_await view->BackAfterTween();
    // Read this late so that purchases finished during the waits are already deducted.
    if (self->m_controller->GetCurrencyAmount() == 0) co_return;
    if (!self->m_services.OpenConversion) {
        Engine::Debug::LogError("[EventShopPresenter] The currency conversion cannot be opened.");
        co_return;
    }
    self->m_services.OpenConversion(self->m_controller->GetEventId());
}

}  // namespace Brask::Tezra::Events::Currency::Shop
