/*
 * Runs the costume chest event screen from opening to close and reports the outcome through one
 * task. Create hooks up the view's events; Initialize then stores the event and configuration,
 * without which the buy, badge and title methods return early. Buying, the free pull and the close
 * are coroutines that hold the presenter alive while they wait. Dispose may clear m_view during
 * such a wait, so code that uses the view afterwards tests it again. Complete, called by the close
 * and by Dispose, ends Initialize's task.
 */
#include "costumes/costume_chest/event_screen/CostumeChestEventPresenter.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "costumes/costume_chest/CostumeChestAnalytics.h"
#include "costumes/costume_chest/IPurchaseController.h"
#include "costumes/costume_chest/event_screen/CostumeChestEventShopVisibilityHandler.h"
#include "costumes/ports/events/CostumeChestFreePullController.h"
#include "engine/Debug.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "ui/components/TimeLabels.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::CostumeChest {

namespace {

constexpr const char* CostumeChestEventPresenterLogTag = "[CostumeChestEventPresenter] ";

// Hides the gem bar while it lives, and shows it again however the scope is left.
class CostumeChestEventGemBarAside {
public:
    explicit CostumeChestEventGemBarAside(std::function<void(bool)> setShown) : m_setShown(std::move(setShown)) {
        m_setShown(false);
    }
    // Also runs during stack unwinding, so the callback must not throw: an exception leaving a
    // destructor ends the program.
    ~CostumeChestEventGemBarAside() { m_setShown(true); }
    CostumeChestEventGemBarAside(const CostumeChestEventGemBarAside&) = delete;
    CostumeChestEventGemBarAside& operator=(const CostumeChestEventGemBarAside&) = delete;

private:
    std::function<void(bool)> m_setShown;
};

}  // namespace

// Two steps, because weak_from_this in Subscribe gives an empty pointer until a shared_ptr owns
// the object, which is not yet so inside the constructor.
std::shared_ptr<CostumeChestEventPresenter> CostumeChestEventPresenter::Create(
    ICostumeChestEventView& view, CostumeChestEventPresenterServices services) {
    std::shared_ptr<CostumeChestEventPresenter> presenter(new CostumeChestEventPresenter(view, std::move(services)));
    presenter->Subscribe();
    return presenter;
}

CostumeChestEventPresenter::CostumeChestEventPresenter(ICostumeChestEventView& view,
                                                       CostumeChestEventPresenterServices services)
    : m_view(&view), m_services(std::move(services)) {
    // Reads the member, as the parameter has been moved from by now.
    const auto& s = m_services;
    if (!s.TimeLabel) throw Runtime::ArgumentNullException("timeLabelPresenter");
    if (!s.PlayerInfo) throw Runtime::ArgumentNullException("playerInfo");
    if (!s.Purchases) throw Runtime::ArgumentNullException("purchaseController");
    if (!s.InfoPopup) throw Runtime::ArgumentNullException("infoPopupLauncher");
    if (!s.Wallet) throw Runtime::ArgumentNullException("wallet");
    if (!s.ShopVisibility) throw Runtime::ArgumentNullException("shopVisibilityHandler");
    if (!s.Localization) throw Runtime::ArgumentNullException("localizationAdapter");
    if (!s.FreePulls) throw Runtime::ArgumentNullException("freePullController");
    if (!s.Analytics) throw Runtime::ArgumentNullException("costumeChestAnalytics");
}

CostumeChestEventPresenter::~CostumeChestEventPresenter() = default;

// The handlers hold weak pointers, so the view's events do not keep the presenter alive and a late
// signal does nothing.
void CostumeChestEventPresenter::Subscribe() {
    std::weak_ptr<CostumeChestEventPresenter> weak = weak_from_this();
    m_tabChanged = m_view->OnActiveTabChanged().Subscribe([weak] {
        if (auto self = weak.lock()) self->OnActiveTabChanged();
    });
    m_pageChanged = m_view->OnHatSetPageChanged().Subscribe([weak](int32_t page) {
        if (auto self = weak.lock()) self->UpdateLabels(page);
    });
    m_freeClicked = m_view->FreeButtonClicked().Subscribe([weak] {
        if (auto self = weak.lock()) self->OnFreePullButtonClicked();
    });
}

// Refuses a bad event before any state changes. The task then lasts as long as the screen, since
// its last step waits for Complete.
Runtime::Task<bool> CostumeChestEventPresenter::Initialize(bool hasShownOnStartup,
                                                           std::shared_ptr<const LiveEvent> event) {
    if (!event) throw Runtime::ArgumentNullException("event");
    std::shared_ptr<Configuration> configuration;
    if (!event->Is<Configuration>() || !event->TryGetConfiguration(*event, configuration) || !configuration)
        throw Runtime::ArgumentException("The costume chest screen needs a costume chest event", "event");
    if (m_disposed || m_view == nullptr)
        throw Runtime::InvalidOperationException("The costume chest screen has gone already");
    auto self = shared_from_this();
    m_event = event;
    m_configuration = configuration;
    // Made before the first wait, so a close or Dispose while the shop handler starts is recorded
    // and the last wait returns at once.
    m_completion.emplace();
    Runtime::Task<bool> closed = m_completion->Task();

    std::weak_ptr<CostumeChestEventPresenter> weak = self;
    m_services.TimeLabel->StartUpdate(event->EndDate, [weak] {
        if (auto presenter = weak.lock()) presenter->OnEventExpired();
    });
    UpdateBuyBadges();
    m_view->SetPresenter(self);
    if (m_services.FreePulls->HasFreePull(*event)) m_view->ShowFreePullButton();
    else m_view->ShowBuyButton();
    m_services.Analytics->TrackFeatureAccessed(CostumeChestFeatures::CostumeChestShop);
    m_services.Analytics->TrackPopupShown(hasShownOnStartup);
    UpdateLabels(0);

    co_await m_services.ShopVisibility->Start();
    // Dispose may have cleared the view during the wait above; its setup is then skipped and the
    // task ends with false.
    if (m_view != nullptr) co_await m_view->InitializeAsync(event, m_services.Wallet, m_services.Gacha);
    co_return co_await closed;
}

// Pages count from 0: with three featured sets, 0 to 2 change the title, while 3 or -1 logs a
// warning and keeps the old one.
void CostumeChestEventPresenter::UpdateLabels(int32_t page) {
    if (m_view == nullptr || !m_configuration) return;
    const auto& featured = m_configuration->FeaturedCostumes;
    if (!featured || page < 0 || static_cast<size_t>(page) >= featured->size()) {
        Engine::Debug::LogWarning(std::string(CostumeChestEventPresenterLogTag) + "No featured set on page " +
                                  std::to_string(page));
        return;
    }
    m_view->SetTitle(m_services.Localization->Get(SET_NAME_PREFIX + (*featured)[page].Set.ToString()));
}

// Buy and FreePullAsync call this again after the purchase, as what the player can afford may have
// changed.
void CostumeChestEventPresenter::UpdateBuyBadges() {
    if (m_view == nullptr || !m_configuration) return;
    const bool single = m_services.Purchases->CanPurchase(m_configuration->SingleRollGemPrice);
    const bool many = m_services.Purchases->CanPurchase(m_configuration->MultiRollGemPrice);
    m_view->UpdateBuyButtonsNotificationBadges(single, many);
}

// Asks for the player info at each call instead of keeping it, since the bar may come and go.
void CostumeChestEventPresenter::SetGemBarShown(bool shown) {
    if (Profile::IGUIPlayerInfo* info = m_services.PlayerInfo()) {
        if (Profile::IGemsBarView* gems = info->GemsBar()) gems->ToggleAllDependencies(shown);
    }
}

Runtime::Task<void> CostumeChestEventPresenter::OnBuyButtonClick() {
    if (!m_configuration) co_return;
    co_await Buy(m_configuration->SingleRollGemPrice, 1);
}

Runtime::Task<void> CostumeChestEventPresenter::OnBuyPremiumButtonClick() {
    if (!m_configuration) co_return;
    co_await Buy(m_configuration->MultiRollGemPrice, m_configuration->MultiRollAmount);
}

// The inner block ends before the analytics and badges, so the gem bar is back by then. If
// Purchase throws, the bar still returns, both later steps are skipped and the caller gets the
// exception.
Runtime::Task<void> CostumeChestEventPresenter::Buy(int32_t price, int32_t count) {
    auto self = shared_from_this();
    if (m_disposed || !m_event) co_return;
    bool bought = false;
    {
        std::weak_ptr<CostumeChestEventPresenter> weak = self;
        CostumeChestEventGemBarAside aside([weak](bool shown) {
            if (auto presenter = weak.lock()) presenter->SetGemBarShown(shown);
        });
        bought = co_await m_services.Purchases->Purchase(m_event->Id(), price, count);
    }
    if (bought) m_services.Analytics->GachaHasOpened();
    UpdateBuyBadges();
}

// One free pull runs at a time: a new one starts once the kept task has completed. If the offer
// has lapsed since the button was shown, the buy button replaces it and nothing is claimed.
void CostumeChestEventPresenter::OnFreePullButtonClicked() {
    if (m_disposed || !m_event || m_view == nullptr) return;
    if (m_freePull && !m_freePull->IsCompleted()) return;
    if (!m_services.FreePulls->HasFreePull(*m_event)) {
        Engine::Debug::LogError("Has no free pull");
        m_view->ShowBuyButton();
        return;
    }
    m_freePull = FreePullAsync();
}

// When Purchase throws, pulled stays false, the earlier claim is restored, the error is logged,
// and HasFreePull picks the button. The failure is not rethrown, as OnFreePullButtonClicked does
// not await the task.
Runtime::Task<void> CostumeChestEventPresenter::FreePullAsync() {
    auto self = shared_from_this();
    std::shared_ptr<const LiveEvent> event = m_event;
    // Must be read before MarkAsClaimed changes it, as RestoreClaim puts this value back.
    Events::CostumeChestFreePullClaim previous = m_services.FreePulls->GetClaim();
    bool pulled = false;
    std::exception_ptr failure;
    {
        // Through the view; once it has gone (the screen closed during the roll) straight on the
        // player info bar, so the bar the view hid does not stay hidden.
        CostumeChestEventGemBarAside aside([self](bool shown) {
            if (self->m_view == nullptr) self->SetGemBarShown(shown);
            else if (shown) self->m_view->EnableGemBar();
            else self->m_view->DisableGemBar();
        });
        // Claimed before the roll, so that a second tap cannot start another pull.
        m_services.FreePulls->MarkAsClaimed();
        m_services.Analytics->SendFreePullInventoryChanged(event->Id().ToString());
        // The exception is kept and logged after the block, so the claim and the gem bar are
        // restored first.
        try {
            pulled = co_await m_services.Purchases->Purchase(event->Id(), 0, 1);
        } catch (...) {
            failure = std::current_exception();
        }
        // A pull that brought no roll is not used up.
        if (!pulled) m_services.FreePulls->RestoreClaim(previous);
        m_services.Analytics->GachaHasOpened();
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string(CostumeChestEventPresenterLogTag) +
                                    "The free pull failed: " + error.what());
        } catch (...) {
            Engine::Debug::LogError(std::string(CostumeChestEventPresenterLogTag) + "The free pull failed");
        }
    }
    // The screen may have closed during the roll; claim and bar are settled by now and no button
    // is left to update.
    if (m_view == nullptr) co_return;
    if (m_services.FreePulls->HasFreePull(*event)) {
        m_view->ShowFreePullButton();
    } else {
        m_view->ShowBuyButton();
        // A failed roll brings no bird, even if tomorrow has a free pull.
        if (pulled && m_services.FreePulls->IsGoingToHaveFreePullTomorrow(*event)) m_view->ShowFreePullAdvisoryBird();
    }
    UpdateBuyBadges();
}

// Completes last, so whoever awaits Initialize continues after the view has closed and the player
// info is in its start-screen state.
Runtime::Task<void> CostumeChestEventPresenter::OnCloseButtonClick() {
    auto self = shared_from_this();
    if (m_view == nullptr) {
        Complete(false);
        co_return;
    }
    co_await m_view->Close();
    if (Profile::IGUIPlayerInfo* info = m_services.PlayerInfo())
        info->SetInState(Profile::GUIPlayerInfoState::StartScreen);
    Complete(true);
}

// Takes the close button's path, so an expired event closes the view and gives true as well; the
// countdown callback cannot await, hence Forget.
void CostumeChestEventPresenter::OnEventExpired() { Runtime::Forget(OnCloseButtonClick()); }

Runtime::Task<void> CostumeChestEventPresenter::OnInfoButtonClick() {
    auto self = shared_from_this();
    co_await m_services.InfoPopup->Launch(false);
}

// The switch has no default, so a value outside the three tabs leaves it and reaches the throw.
void CostumeChestEventPresenter::OnActiveTabChanged() {
    if (m_view == nullptr) return;
    const CostumeChestEventTab tab = m_view->ActiveTab();
    switch (tab) {
        case CostumeChestEventTab::Treasure:
            m_services.ShopVisibility->ToggleView(false);
            m_services.Analytics->TrackSubFeatureAccessed(Analytics::FeatureType::Treasures);
            return;
        case CostumeChestEventTab::Shop:
            m_services.ShopVisibility->ToggleView(true);
            m_services.Analytics->TrackSubFeatureAccessed(CostumeChestFeatures::CostumeCoinShop);
            return;
        case CostumeChestEventTab::Purchase:
            m_services.ShopVisibility->ToggleView(false);
            m_services.Analytics->TrackSubFeatureAccessed(CostumeChestFeatures::CostumeChestShop);
            return;
    }
    throw Runtime::ArgumentOutOfRangeException("tab", "No such tab: " + std::to_string(static_cast<int32_t>(tab)));
}

// The flag comes first, so a repeated or nested call returns at once. m_view is cleared before
// Complete, which may resume Initialize's caller.
void CostumeChestEventPresenter::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    m_tabChanged.Disconnect();
    m_pageChanged.Disconnect();
    m_freeClicked.Disconnect();
    m_services.Analytics->TrackPopupClosed();
    m_services.Analytics->TrackFeatureExited();
    m_services.TimeLabel->StopUpdate();
    m_services.ShopVisibility->Stop();
    m_view = nullptr;
    Complete(false);
}

// Does nothing before Initialize has made the completion; after that the first result stays and
// later calls change nothing.
void CostumeChestEventPresenter::Complete(bool closed) {
    if (m_completion) m_completion->TrySetResult(closed);
}

}  // namespace Brask::Tezra::CostumeChest
