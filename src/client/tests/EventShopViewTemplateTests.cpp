// The currency event's shop popup from its shipped template on a real UI core: the pages and
// slots it instantiates, the slots' prices and counters, the page indicator, and its closing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bootstrap/commons/helpers/CappedCounterLabel.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/scene/Object.h"
#include "events/currency/shop/EventShopConfirmationPopupView.h"
#include "events/currency/shop/EventShopPresenter.h"
#include "events/currency/shop/EventShopView.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

namespace ShopViewScreens = ::Brask::Tezra::Events::Currency::ScreenTesting;
using ::Brask::Tezra::Events::Currency::Shop::EventShopConfirmationPopupView;
using ::Brask::Tezra::Events::Currency::Shop::EventShopItemView;
using ::Brask::Tezra::Events::Currency::Shop::EventShopPage;
using ::Brask::Tezra::Events::Currency::Shop::EventShopPresenter;
using ::Brask::Tezra::Events::Currency::Shop::EventShopScreenServices;
using ::Brask::Tezra::Events::Currency::Shop::EventShopView;

class EventShopViewTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    EventShopViewTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    ~EventShopViewTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(EventShopViewTemplateTest, SevenItemsFillThreePagesWithPricedSlotsAndTheBackButtonClosesTheShop) {
    auto controller = std::make_shared<ShopViewScreens::ScreenTestShopController>();
    for (int32_t id = 1; id <= 7; ++id)
        controller->items.push_back(ShopViewScreens::ScreenTestShopItem(id, id == 1 ? 5 : 0));
    controller->wallet.amount = 50;
    controller->wallet.counts[1] = 2;
    EventShopScreenServices services;
    services.Localization = std::make_shared<ShopViewScreens::KeyTexts>();
    services.Locale = std::make_shared<ShopViewScreens::PlainLocale>();
    auto presenter = std::make_shared<EventShopPresenter>(
        controller, std::make_shared<ShopViewScreens::ScreenTestShopAssets>(), std::move(services));

    UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
    auto* view = stack.CreateAndInit<EventShopView>();
    ASSERT_NE(view, nullptr);
    Engine::Ref<EventShopView> held(view);
    ASSERT_TRUE(view->m_pageGrid && view->m_pageTemplate && view->m_pageIndicator);
    view->Init(presenter);
    view->Show();
    for (int i = 0; i < 5; ++i) Frame();

    EXPECT_EQ(view->m_titleLabel->Text(), "Header");
    std::vector<EventShopPage*> pages;
    for (EventShopPage* page : view->m_pageGrid->GameObject()->GetComponentsInChildren<EventShopPage>(false)) {
        pages.push_back(page);
    }
    ASSERT_EQ(pages.size(), 3u);
    std::vector<size_t> slotsPerPage;
    for (EventShopPage* page : pages) {
        slotsPerPage.push_back(page->GameObject()->GetComponentsInChildren<EventShopItemView>(false).size());
    }
    EXPECT_EQ(slotsPerPage, (std::vector<size_t>{3, 3, 1}));
    EXPECT_EQ(view->m_pageIndicator->Dots().size(), 3u);

    EventShopItemView* first = pages[0]->GameObject()->GetComponentsInChildren<EventShopItemView>(false).at(0);
    EXPECT_EQ(first->m_costLabel->Text(), "100");
    EXPECT_EQ(first->m_costLabel->Color(), first->m_cannotAffordColor);
    ASSERT_TRUE(first->m_purchaseCounter);
    EXPECT_TRUE(first->m_purchaseCounter->GameObject()->ActiveSelf());
    EXPECT_EQ(first->m_purchaseCounter->GameObject()->GetComponent<Engine::Widgets::Label>()->Text(), "3/5");
    EventShopItemView* second = pages[0]->GameObject()->GetComponentsInChildren<EventShopItemView>(false).at(1);
    EXPECT_FALSE(second->m_purchaseCounter->GameObject()->ActiveSelf());

    Runtime::Forget(view->BackAfterTween());
    for (int i = 0; i < 100 && held; ++i) Frame();
    EXPECT_FALSE(held);
    EXPECT_EQ(presenter->PageCount(), 3u);
}

TEST_F(EventShopViewTemplateTest, AClickedSlotOpensItsConfirmationWhoseBuyButtonPurchasesClosesItAndRefreshesTheSlot) {
    auto controller = std::make_shared<ShopViewScreens::ScreenTestShopController>();
    controller->items.push_back(ShopViewScreens::ScreenTestShopItem(1, 5));
    controller->wallet.amount = 250;
    EventShopScreenServices services;
    services.Localization = std::make_shared<ShopViewScreens::KeyTexts>();
    services.Locale = std::make_shared<ShopViewScreens::PlainLocale>();
    auto presenter = std::make_shared<EventShopPresenter>(
        controller, std::make_shared<ShopViewScreens::ScreenTestShopAssets>(), std::move(services));

    UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
    auto* view = stack.CreateAndInit<EventShopView>();
    ASSERT_NE(view, nullptr);
    view->Init(presenter);
    view->Show();
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_EQ(presenter->ItemPresenters().size(), 1u);
    auto slots = view->m_pageGrid->GameObject()->GetComponentsInChildren<EventShopItemView>(false);
    ASSERT_EQ(slots.size(), 1u);
    Engine::Ref<EventShopItemView> slot(slots[0]);

    slot->m_button->PerformClick();
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_TRUE(presenter->ItemPresenters()[0]->PurchaseInProgress().has_value());
    EventShopConfirmationPopupView* popup = nullptr;
    for (EventShopConfirmationPopupView* open : Engine::Object::FindObjectsOfType<EventShopConfirmationPopupView>()) {
        popup = open;
    }
    ASSERT_NE(popup, nullptr);
    Engine::Ref<EventShopConfirmationPopupView> held(popup);
    EXPECT_EQ(popup->m_costLabel->Text(), "100");
    EXPECT_EQ(popup->m_costLabel->Color(), popup->m_canAffordColor);
    EXPECT_EQ(popup->m_purchasesLeftLabel->Text(), "Event-Shop-Purchases-left|5");

    popup->m_buyButton->PerformClick();
    for (int i = 0; i < 200 && held; ++i) Frame();
    EXPECT_FALSE(held);
    EXPECT_EQ(controller->purchases, (std::vector<int32_t>{1}));
    EXPECT_EQ(controller->wallet.amount, 150);
    EXPECT_FALSE(presenter->ItemPresenters()[0]->PurchaseInProgress().has_value());
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->m_purchaseCounter->GameObject()->GetComponent<Engine::Widgets::Label>()->Text(), "4/5");

    Runtime::Forget(view->BackAfterTween());
    for (int i = 0; i < 100 && slot; ++i) Frame();
}

}  // namespace
}  // namespace Brask::Tezra
