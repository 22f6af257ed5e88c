/*
 * Binds the screen's widgets to its presenter and switches between the three tab bodies.
 * Initialize and SetPresenter have to come before InitializeAsync, which wires the clicks, fills
 * in prices and carousel pages, shows the popup and only then sets up the treasure cards. Clicks
 * on info, buy and back go to the presenter through a weak pointer, while tab clicks stay in the
 * view and free pulls and page changes leave as events. OnDestroy undoes the subscriptions and
 * disposes the presenter.
 */
#include "costumes/costume_chest/event_screen/CostumeChestEventView.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "costumes/costume_chest/event_screen/CostumeChestEventPresenter.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "flock/ports/social/InfoPopups.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "rewards/screens/gacha/GUIGachasPopup.h"
#include "rewards/screens/gacha/GachaShopController.h"
#include "runtime/Exception.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IPopupView.h"
#include "ui/core/IUICore.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/toolkit/GUIPageIndicator.h"
#include "engine/ui/widgets/Localization.h"

namespace Brask::Tezra::CostumeChest {

namespace {

constexpr const char* CostumeChestEventViewLogTag = "[CostumeChestEventView] ";

// Widget references may be unset in the scene, so a missing badge is skipped and the screen works
// without it.
void CostumeChestEventViewSetBadge(const Engine::Ref<UI::NotificationBadgeView>& badge, bool visible) {
    if (UI::NotificationBadgeView* view = badge.Get()) view->SetVisibility(visible);
}

void CostumeChestEventViewSetActive(Engine::Component* component, bool active) {
    if (component != nullptr) component->GameObject()->SetActive(active);
}

}  // namespace

CostumeChestEventView::~CostumeChestEventView() = default;

void CostumeChestEventView::Initialize(UI::IPopupView& popupView) { m_popupView = &popupView; }

// Only a weak pointer is kept, so the caller must hold the presenter. InitializeAsync copies that
// pointer into the click delegates; a presenter set later would leave them completing without
// doing anything.
void CostumeChestEventView::SetPresenter(std::shared_ptr<CostumeChestEventPresenter> presenter) {
    m_presenter = std::move(presenter);
}

UI::ITimeLabelView* CostumeChestEventView::GetTimeLabelView() { return m_timeLabel.Get(); }

// Falls back to the view's own transform, so the shop gets a parent even when the scene sets no
// shop content.
Engine::Transform* CostumeChestEventView::ShopParent() { return m_shopContent ? m_shopContent.Get() : Transform(); }

Runtime::Task<void> CostumeChestEventView::InitializeAsync(
    std::shared_ptr<const LiveEvent> event, std::shared_ptr<Player::IWallet> wallet,
    std::shared_ptr<Gacha::UI::IGachaShopController> gachaController) {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The costume chest screen has no popup");
    m_event = std::move(event);
    m_wallet = std::move(wallet);
    m_gachaController = std::move(gachaController);
    // Callbacks and the code after the await use this reference to notice that the view has been
    // destroyed, which a raw this pointer could not tell them.
    Engine::Ref<CostumeChestEventView> self(this);
    if (m_gachaController) {
        m_dailyGachaChanged = m_gachaController->OnDailyGachaAvailabilityChanged().Subscribe([self] {
            if (CostumeChestEventView* view = self.Get()) view->RefreshOtherTabsBadge();
        });
    }

    std::shared_ptr<UI::UIInteractionLayer> layer = m_popupView->GetInteractionLayer();
    std::shared_ptr<UI::UICoordinator> coordinator = m_popupView->GetUICoordinator();
    std::weak_ptr<CostumeChestEventPresenter> weak = m_presenter;
    // Binds a button to a presenter method. The weak pointer is locked at click time, so once the
    // presenter is gone a click returns a completed task; an unset button is skipped.
    auto bindAsync = [&](const Engine::Ref<UI::GUI::Button>& button,
                         Runtime::Task<void> (CostumeChestEventPresenter::*handler)()) {
        if (!button) return;
        button->SetClickAsyncDelegate(
            layer,
            [weak, handler]() -> Runtime::Task<void> {
                if (auto presenter = weak.lock()) return ((*presenter).*handler)();
                return Runtime::CompletedTask();
            },
            coordinator);
    };
    bindAsync(m_infoButton, &CostumeChestEventPresenter::OnInfoButtonClick);
    bindAsync(m_buyButton, &CostumeChestEventPresenter::OnBuyButtonClick);
    bindAsync(m_buyManyButton, &CostumeChestEventPresenter::OnBuyPremiumButtonClick);
    m_popupView->SetBackClickAsyncDelegate([weak]() -> Runtime::Task<void> {
        if (auto presenter = weak.lock()) return presenter->OnCloseButtonClick();
        return Runtime::CompletedTask();
    });
    // Tab switches finish at once, so the delegate returns an operation that is already finished,
    // also when the view is gone.
    auto bindTab = [&](const Engine::Ref<UI::GUI::Button>& button, CostumeChestEventTab tab) {
        if (!button) return;
        button->SetClickDelegate(
            layer,
            [self, tab]() -> std::shared_ptr<UI::UIOperation> {
                if (CostumeChestEventView* view = self.Get()) return view->OnTabButton(tab);
                return std::make_shared<UI::FinishedOperation>();
            },
            coordinator);
    };
    bindTab(m_purchaseTabButton, CostumeChestEventTab::Purchase);
    bindTab(m_treasureTabButton, CostumeChestEventTab::Treasure);
    bindTab(m_shopTabButton, CostumeChestEventTab::Shop);
    if (m_freePullButton) {
        m_freePullButton->SetClickDelegate(
            layer,
            [self]() -> std::shared_ptr<UI::UIOperation> {
                if (CostumeChestEventView* view = self.Get()) view->m_freeButtonClicked.Raise();
                return std::make_shared<UI::FinishedOperation>();
            },
            coordinator);
    }
    for (const Engine::Ref<UI::GUI::Button>* button : {&m_buyButton, &m_buyManyButton, &m_freePullButton}) {
        // These keep their size when pressed.
        if (auto* animated = dynamic_cast<UI::GUI::AnimatedButton*>(button->Get())) {
            // The pressed scale is set to the scale the target has right now: a target at 0.9
            // stays at 0.9 when pressed. The button's own transform stands in when it names no
            // target.
            Engine::Transform* target = animated->ScaleTarget() ? animated->ScaleTarget() : animated->Transform();
            animated->SetPressedScale(target->LocalScale());
        }
    }

    // Stays null when there is no event or it has no costume chest configuration; the price labels
    // then keep what the scene gave them.
    std::shared_ptr<GameServer::Common::Models::Events::CostumeChestEventConfiguration> configuration;
    if (m_event) m_event->TryGetConfiguration(*m_event, configuration);
    if (m_topMessageLabel) m_topMessageLabel->SetText(Engine::Widgets::Localization::Get(TOP_MESSAGE_KEY));
    if (configuration) {
        if (m_singlePriceLabel) m_singlePriceLabel->SetGemPrice(configuration->SingleRollGemPrice, true, true);
        if (m_multiPriceLabel) m_multiPriceLabel->SetGemPrice(configuration->MultiRollGemPrice, true, true);
    }
    // Pages and tab are set up before the popup shows, so it does not appear half built.
    // UpdateTabs is called directly because SelectTab would ignore the tab that is already active.
    BuildFeaturedSets();
    UpdateTabs(m_activeTab);

    co_await m_popupView->ShowAsync();
    // The view can be destroyed while the popup is being shown; its members must not be touched
    // after that.
    if (!self) co_return;
    if (m_treasureContent && m_gachaController) {
        // The treasure body runs on this screen's layer; its own popup side is never shown.
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        auto* stack = core ? dynamic_cast<UI::FullScreenPopupStack*>(core->GetFullScreenPopupStack()) : nullptr;
        if (stack != nullptr) {
            m_treasureContent->Init(
                std::make_shared<Gacha::UI::GUIGachasPopup::InitContext>(m_gachaController, false, Transform(), layer),
                *stack);
            // Lets OnDestroy dispose the treasure body only if Init was called on it.
            m_gachaCardsMade = true;
        } else {
            Engine::Debug::LogError(std::string(CostumeChestEventViewLogTag) +
                                    "No popup stack: the treasure tab stays empty");
        }
    }
    RefreshOtherTabsBadge();
}

void CostumeChestEventView::BuildFeaturedSets() {
    std::shared_ptr<GameServer::Common::Models::Events::CostumeChestEventConfiguration> configuration;
    if (m_event) m_event->TryGetConfiguration(*m_event, configuration);
    // A missing configuration and a missing list both count as zero pages.
    const int32_t count = configuration && configuration->FeaturedCostumes
                              ? static_cast<int32_t>(configuration->FeaturedCostumes->size())
                              : 0;
    m_pageTracker = std::make_shared<Social::InfoPopupPageTracker>();
    if (m_featuredSetTemplate && count > 0) {
        Engine::Transform* parent = m_featuredSetParent ? m_featuredSetParent.Get() : Transform();
        for (const auto& set : *configuration->FeaturedCostumes) {
            Engine::GameObject* page = Engine::Object::Instantiate(m_featuredSetTemplate->GameObject(), parent);
            // Switched on explicitly, since a copy of an inactive template starts inactive.
            page->SetActive(true);
            auto* content = page->GetComponent<CostumeChestFeaturedSetContent>();
            if (content != nullptr) {
                content->Init(set.Set.ToString());
                content->InitializeFlockLineUp(set.Set.ToString());
                m_featuredSets.emplace_back(content);
            }
            // Points the page's drag handling at this view's scroll view, so that dragging on a
            // page moves the carousel.
            if (auto* drag = page->GetComponent<Engine::Widgets::DragScrollView>())
                drag->SetScrollView(m_scrollView.Get());
        }
        // The template only serves for copying; left active it would appear as an extra page
        // beside the real ones.
        m_featuredSetTemplate->GameObject()->SetActive(false);
    }
    if (m_pageIndicator && m_popupView != nullptr) {
        Engine::Ref<CostumeChestEventView> self(this);
        std::shared_ptr<Social::InfoPopupPageTracker> tracker = m_pageTracker;
        // The indicator counts pages from 0 and the tracker from 1: with three sets, index 2 is
        // reported as page 3 of 3, while the view's own event passes on the raw index 2.
        m_pageChanged = m_pageIndicator->OnPageChanged().Subscribe([self, tracker, count](int32_t page) {
            tracker->PageShown(page + 1, count);
            if (CostumeChestEventView* view = self.Get()) view->m_hatSetPageChanged.Raise(page);
        });
        m_pageIndicator->Init(m_popupView->GetInteractionLayer(), count, 0, m_popupView->GetUICoordinator());
    }
    // Reports the first page directly, so the tracker has a starting page even without an
    // indicator.
    m_pageTracker->PageShown(1, count);
    // Only a single page switches scrolling off; counts of 0, 2 or more leave it on.
    if (m_scrollView) m_scrollView->SetEnabled(count != 1);
}

std::shared_ptr<UI::UIOperation> CostumeChestEventView::OnTabButton(CostumeChestEventTab tab) {
    // Tapping the open tab does nothing: no tween is replayed and no change event is raised.
    if (tab != m_activeTab) UpdateTabs(tab);
    return std::make_shared<UI::FinishedOperation>();
}

void CostumeChestEventView::SelectTab(CostumeChestEventTab tab) {
    if (tab != m_activeTab) UpdateTabs(tab);
}

void CostumeChestEventView::UpdateTabs(CostumeChestEventTab tab) {
    // Stored before the event at the end is raised, so listeners that ask ActiveTab get the new
    // tab.
    m_activeTab = tab;
    CostumeChestEventViewSetActive(m_treasureContent.Get(), tab == CostumeChestEventTab::Treasure);
    if (Engine::GameObject* purchase = m_purchaseContent.Get())
        purchase->SetActive(tab == CostumeChestEventTab::Purchase);
    if (Engine::Transform* shop = m_shopContent.Get()) shop->GameObject()->SetActive(tab == CostumeChestEventTab::Shop);
    if (m_treasureTabTween) m_treasureTabTween->Play(tab == CostumeChestEventTab::Treasure);
    if (m_purchaseTabTween) m_purchaseTabTween->Play(tab == CostumeChestEventTab::Purchase);
    if (m_shopTabTween) m_shopTabTween->Play(tab == CostumeChestEventTab::Shop);
    RefreshOtherTabsBadge();
    m_activeTabChanged.Raise();
}

void CostumeChestEventView::RefreshOtherTabsBadge() {
    if (!m_gachaController) return;
    // The check runs before the flag is read, so the badge does not rely on an earlier check.
    m_gachaController->CheckIfDailyGachaIsAvailable();
    CostumeChestEventViewSetBadge(m_otherTabsBadge, m_gachaController->DailyGachaAvailable());
}

void CostumeChestEventView::Update() {
    // Polls only; the badge itself follows through the availability subscription made in
    // InitializeAsync.
    if (m_gachaController) m_gachaController->CheckIfDailyGachaIsAvailable();
}

Runtime::Task<void> CostumeChestEventView::Close() {
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void CostumeChestEventView::ShowShopButton(bool show) {
    CostumeChestEventViewSetActive(m_shopTabButton.Get(), show);
    // Lays the tab buttons out again, so that a hidden Shop button leaves no gap and a shown one
    // gets its place.
    if (m_tabButtonGrid) m_tabButtonGrid->Reposition();
}

void CostumeChestEventView::UpdateBuyButtonsNotificationBadges(bool canBuySingle, bool canBuyMany) {
    CostumeChestEventViewSetBadge(m_buyBadge, canBuySingle);
    CostumeChestEventViewSetBadge(m_buyManyBadge, canBuyMany);
    // The tab's badge sums up both buttons: with enough for a single roll but not for many, the
    // buy badge and the tab badge are on and the buy-many badge is off.
    CostumeChestEventViewSetBadge(m_purchaseTabBadge, canBuySingle || canBuyMany);
}

void CostumeChestEventView::SetTitle(std::string text) {
    if (m_headerLabel) m_headerLabel->SetText(std::move(text));
}

// Exchanges places with ShowFreePullButton: each turns one button on and the other off. The
// buy-many button is left alone by both.
void CostumeChestEventView::ShowBuyButton() {
    CostumeChestEventViewSetActive(m_buyButton.Get(), true);
    CostumeChestEventViewSetActive(m_freePullButton.Get(), false);
}

void CostumeChestEventView::ShowFreePullButton() {
    CostumeChestEventViewSetActive(m_buyButton.Get(), false);
    CostumeChestEventViewSetActive(m_freePullButton.Get(), true);
}

// The gem bar belongs to the UI core's player info, not to this screen, and OnDestroy does not
// switch it back. A DisableGemBar therefore needs a matching EnableGemBar from the caller. Without
// a core, player info or bar nothing happens.
void CostumeChestEventView::SetGemBarShown(bool shown) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
    if (info == nullptr) return;
    if (Profile::IGemsBarView* gems = info->GemsBar()) gems->ToggleAllDependencies(shown);
}

void CostumeChestEventView::DisableGemBar() { SetGemBarShown(false); }

void CostumeChestEventView::EnableGemBar() { SetGemBarShown(true); }

void CostumeChestEventView::ShowFreePullAdvisoryBird() {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
    // The hint is optional, so a missing advisor costs a warning and the free pull flow goes on.
    if (advisor == nullptr) {
        Engine::Debug::LogWarning(std::string(CostumeChestEventViewLogTag) +
                                  "No advisor to tell of tomorrow's free pull");
        return;
    }
    advisor->SetText(Engine::Widgets::Localization::Get(ADVISOR_KEY), ADVISOR_SECONDS,
                     UI::GUIAdvisorCharacter::Side::Right, ADVISOR_CHARACTER, Engine::Vector3{});
}

void CostumeChestEventView::OnDestroy() {
    // Disconnected first, so that nothing raised during the teardown below calls back into the
    // view.
    m_dailyGachaChanged.Disconnect();
    m_pageChanged.Disconnect();
    // Comes before the controller is released, because the treasure body was initialised with it.
    if (m_gachaCardsMade && m_treasureContent) m_treasureContent->Dispose();
    m_gachaController.reset();
    // The locked pointer keeps the presenter alive for the length of Dispose; if it is already
    // gone there is nothing to end.
    if (auto presenter = m_presenter.lock()) presenter->Dispose();
    m_presenter.reset();
}

// The strings are the keys under which the registry files the two classes, so renaming one cuts
// off scene data that uses the old key.
void RegisterCostumeChestEventScreenSceneComponents() {
    Engine::ComponentRegistry::Register<CostumeChestEventView>("CostumeChest.CostumeChestEventView");
    Engine::ComponentRegistry::Register<CostumeChestFeaturedSetContent>("CostumeChest.CostumeChestFeaturedSetContent");
    (void)UI::TypeRef::Of<CostumeChestEventView>();
}

}  // namespace Brask::Tezra::CostumeChest
