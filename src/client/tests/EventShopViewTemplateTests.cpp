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
#include "rewards/core/RewardRecords.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardContainer.h"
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

// Reward art as a bare container whose title is a label.
class EventShopViewTemplateTestArt final : public Rewards::Screens::IRewardArt {
public:
    // Forwards to the longer overload with false for its flag, an empty display context and no
    // texts, so that both ways of asking for a container end up in the same record.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, int32_t renderQueue,
                                                       const std::string& locale) override {
        return CreateContainerWithAmountLabel(
            std::move(reward), size, type, false, renderQueue, locale,
            Rewards::RewardDisplayContext(std::nullopt, false, false, "", Rewards::RewardModels::RewardSource::Empty),
            "", std::nullopt, "");
    }
    // Uses nothing but the layout type; the reward, size and texts are ignored. The title has to
    // be a real label, because the slot colours, shortens and moves it, and the test reads it back
    // through m_title.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size,
                                                       Rewards::RewardContainerType type, bool, int32_t,
                                                       const std::string&, const Rewards::RewardDisplayContext&,
                                                       const std::string&, std::optional<int32_t>,
                                                       const std::string&) override {
        layouts.push_back(type);
        Engine::GameObject* made = Engine::GameObject::Create("Container");
        auto* container = made->AddComponent<Rewards::Screens::RewardContainer>();
        Engine::GameObject* title = Engine::GameObject::Create("Title");
        // As a child of the container the title has a local position of its own, which the hat
        // test reads: 0 where the slot left it alone.
        title->Transform()->SetParent(made->Transform(), false);
        container->m_title = Engine::Ref<Engine::Widgets::Label>(title->AddComponent<Engine::Widgets::Label>());
        return made;
    }
    // One entry for each container made, in the order of the requests.
    std::vector<Rewards::RewardContainerType> layouts;
};

// Sets up a UI core on which the shop popup can be created from its template. Each test supplies
// the shop's data through a fake controller, wraps it in an EventShopPresenter, hands that to the
// view with Init and Show, and steps frames until the slots are built.
class EventShopViewTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    // The event manager and the coordinator are registered before the core is initialised, the
    // core itself after that.
    EventShopViewTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    // Undoes the registrations in reverse order, so the next test does not find this one's core.
    // The reward art is not among them: the hat test registers and clears it in its own body.
    ~EventShopViewTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

// Pages hold three slots, so seven items give pages of 3, 3 and 1. The first two slots show the
// two cases of the counter, with and without a purchase limit.
TEST_F(EventShopViewTemplateTest, SevenItemsFillThreePagesWithPricedSlotsAndTheBackButtonClosesTheShop) {
    auto controller = std::make_shared<ShopViewScreens::ScreenTestShopController>();
    // Only item 1 has a purchase limit, 5; the others pass 0, which means no limit and hides their
    // counter.
    for (int32_t id = 1; id <= 7; ++id)
        controller->items.push_back(ShopViewScreens::ScreenTestShopItem(id, id == 1 ? 5 : 0));
    // 50 is less than the price of 100, so the first slot's price is drawn in the colour for what
    // the player cannot afford.
    controller->wallet.amount = 50;
    // Two of item 1 are already bought: 5 - 2 = 3 are left, which its counter shows as 3/5.
    controller->wallet.counts[1] = 2;
    EventShopScreenServices services;
    services.Localization = std::make_shared<ShopViewScreens::KeyTexts>();
    services.Locale = std::make_shared<ShopViewScreens::PlainLocale>();
    // The services are moved into the presenter, so the local struct must not be used after this.
    auto presenter = std::make_shared<EventShopPresenter>(
        controller, std::make_shared<ShopViewScreens::ScreenTestShopAssets>(), std::move(services));

    // This shared pointer points at the core's popup stack but shares ownership of the core. The
    // adapter thereby keeps the core alive and never deletes the stack, which is not its own.
    UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
    auto* view = stack.CreateAndInit<EventShopView>();
    ASSERT_NE(view, nullptr);
    // Turns false when the view is destroyed, which is how the end of the test sees that the shop
    // has closed; the raw pointer would dangle by then.
    Engine::Ref<EventShopView> held(view);
    ASSERT_TRUE(view->m_pageGrid && view->m_pageTemplate && view->m_pageIndicator);
    // The view has its presenter before it is shown. The frames after Show let it build its pages
    // and slots before they are counted.
    view->Init(presenter);
    view->Show();
    for (int i = 0; i < 5; ++i) Frame();

    EXPECT_EQ(view->m_titleLabel->Text(), "Header");
    std::vector<EventShopPage*> pages;
    // Passing false leaves inactive objects out, so only the pages in use are counted.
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

    // The close plays out over frames, so its task is started without waiting for it and the loop
    // drives the frames. It ends as soon as the view is gone; after 100 frames without that the
    // check below fails.
    Runtime::Forget(view->BackAfterTween());
    for (int i = 0; i < 100 && held; ++i) Frame();
    EXPECT_FALSE(held);
    // The presenter is held by the test as well and still knows its three pages after the view is
    // destroyed.
    EXPECT_EQ(presenter->PageCount(), 3u);
}

// Follows one purchase from end to end: the click marks the item as being purchased and opens the
// confirmation, the buy button charges the wallet and closes it, and the slot shows the new count.
// The wallet goes from 250 to 150 at a price of 100, and the counter from 5 to 4 of 5.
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
    // Held across the purchase to show that the refresh updates this slot in place: a rebuilt page
    // would leave the reference false.
    Engine::Ref<EventShopItemView> slot(slots[0]);

    slot->m_button->PerformClick();
    for (int i = 0; i < 10; ++i) Frame();
    // Has a value from the click on the slot until the confirmation has closed, whether or not
    // anything was bought; the last test checks the case without a purchase.
    ASSERT_TRUE(presenter->ItemPresenters()[0]->PurchaseInProgress().has_value());
    EventShopConfirmationPopupView* popup = nullptr;
    for (EventShopConfirmationPopupView* open : Engine::Object::FindObjectsOfType<EventShopConfirmationPopupView>()) {
        popup = open;
    }
    ASSERT_NE(popup, nullptr);
    Engine::Ref<EventShopConfirmationPopupView> held(popup);
    EXPECT_EQ(popup->m_costLabel->Text(), "100");
    EXPECT_EQ(popup->m_costLabel->Color(), popup->m_canAffordColor);
    // The fake texts give back the key and its argument instead of a translation, so the 5 is the
    // number of purchases left.
    EXPECT_EQ(popup->m_purchasesLeftLabel->Text(), "Event-Shop-Purchases-left|5");

    popup->m_buyButton->PerformClick();
    // Covers both the purchase and the closing of the confirmation, hence more frames than for a
    // close alone.
    for (int i = 0; i < 200 && held; ++i) Frame();
    EXPECT_FALSE(held);
    // Comparing the whole list shows that the one click bought item 1 once and nothing else.
    EXPECT_EQ(controller->purchases, (std::vector<int32_t>{1}));
    EXPECT_EQ(controller->wallet.amount, 150);
    EXPECT_FALSE(presenter->ItemPresenters()[0]->PurchaseInProgress().has_value());
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->m_purchaseCounter->GameObject()->GetComponent<Engine::Widgets::Label>()->Text(), "4/5");

    Runtime::Forget(view->BackAfterTween());
    // The slot goes away with the shop, so it can stand in for the view here; this only lets the
    // close finish before the fixture is torn down.
    for (int i = 0; i < 100 && slot; ++i) Frame();
}

// Compares two slots side by side: a costume the player can get as a duplicate, and a plain item.
// Only the first may show the marker and have its title changed.
TEST_F(EventShopViewTemplateTest, ADuplicateHatSlotShowsItsMarkerAndShortensAndLowersTheRewardTitle) {
    // The art has to be registered before the view builds its slots and is taken out again once
    // they exist. The test keeps its own pointer, because it reads the recorded layouts after
    // that.
    auto art = std::make_shared<EventShopViewTemplateTestArt>();
    ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(art);
    auto controller = std::make_shared<ShopViewScreens::ScreenTestShopController>();
    controller->items.push_back(ShopViewScreens::ScreenTestShopItem(
        1, 0, std::make_shared<Rewards::BaseReward>(ShopViewScreens::FakeRewardType::Costume, 1, "n", "d", "a")));
    controller->items.push_back(ShopViewScreens::ScreenTestShopItem(2));
    // The switch applies to the whole shop, yet only the costume counts as a duplicate: the second
    // item keeps its usual layout.
    controller->duplicatesAvailable = true;
    EventShopScreenServices services;
    services.Localization = std::make_shared<ShopViewScreens::KeyTexts>();
    services.Locale = std::make_shared<ShopViewScreens::PlainLocale>();
    auto presenter = std::make_shared<EventShopPresenter>(
        controller, std::make_shared<ShopViewScreens::ScreenTestShopAssets>(), std::move(services));

    UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
    auto* view = stack.CreateAndInit<EventShopView>();
    ASSERT_NE(view, nullptr);
    Engine::Ref<EventShopView> held(view);
    view->Init(presenter);
    view->Show();
    for (int i = 0; i < 5; ++i) Frame();
    ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(nullptr);

    auto slots = view->m_pageGrid->GameObject()->GetComponentsInChildren<EventShopItemView>(false);
    ASSERT_EQ(slots.size(), 2u);
    // The layouts are in slot order, which also shows that each slot asked for exactly one
    // container.
    EXPECT_EQ(art->layouts,
              (std::vector<Rewards::RewardContainerType>{Rewards::RewardContainerType::WithArtAndTopLeftSideNumber,
                                                         Rewards::RewardContainerType::WithArtAndSmallSideNumber}));
    for (size_t i = 0; i < slots.size(); ++i) {
        EventShopItemView* slot = slots[i];
        ASSERT_NE(slot->RewardContainer(), nullptr);
        // The container must hang under the slot's own item parent, or it would not move and
        // disappear with the slot.
        EXPECT_EQ(slot->RewardContainer()->Transform()->Parent(), slot->m_itemParent.Get());
        auto* title = slot->RewardContainer()->GetComponent<Rewards::Screens::RewardContainer>()->m_title.Get();
        EXPECT_EQ(title->Color(), slot->m_itemNameColor);
        // Rules out a false pass of the line above: if the slot's name colour were plain white, a
        // title that was never coloured could match it.
        EXPECT_FALSE(title->Color() == (::Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
        EXPECT_EQ(slot->m_duplicateHatMarker->ActiveSelf(), i == 0);
        // The duplicate's title is cut to two lines and moved down by 7 to y = -7; the other title
        // keeps 0 for both. These values can be represented exactly, so comparing the floats with
        // == is sound.
        EXPECT_EQ(title->MaxLineCount(), i == 0 ? 2 : 0);
        EXPECT_EQ(title->Transform()->LocalPosition().y, i == 0 ? -7.0f : 0.0f);
    }

    Runtime::Forget(view->BackAfterTween());
    for (int i = 0; i < 100 && held; ++i) Frame();
    EXPECT_FALSE(held);
}

// The confirmation for a duplicate costume uses the bird flock as its container in place of reward
// art, which is why no art is registered here. It is then closed without buying.
TEST_F(EventShopViewTemplateTest, ADuplicateCostumeConfirmationShowsTheBirdFlockAndTheDuplicateHatElements) {
    auto controller = std::make_shared<ShopViewScreens::ScreenTestShopController>();
    controller->items.push_back(ShopViewScreens::ScreenTestShopItem(
        1, 0, std::make_shared<Rewards::BaseReward>(ShopViewScreens::FakeRewardType::Costume, 1, "Hat", "d", "a")));
    controller->duplicatesAvailable = true;
    // Exactly the price of 100, so the item can just be afforded.
    controller->wallet.amount = 100;
    EventShopScreenServices services;
    services.Localization = std::make_shared<ShopViewScreens::KeyTexts>();
    services.Locale = std::make_shared<ShopViewScreens::PlainLocale>();
    auto presenter = std::make_shared<EventShopPresenter>(
        controller, std::make_shared<ShopViewScreens::ScreenTestShopAssets>(), std::move(services));

    UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
    auto* view = stack.CreateAndInit<EventShopView>();
    ASSERT_NE(view, nullptr);
    Engine::Ref<EventShopView> held(view);
    view->Init(presenter);
    view->Show();
    for (int i = 0; i < 5; ++i) Frame();
    // at(0) throws if no slot was built, so the test fails there instead of reading past the end.
    view->m_pageGrid->GameObject()->GetComponentsInChildren<EventShopItemView>(false).at(0)->m_button->PerformClick();
    for (int i = 0; i < 10; ++i) Frame();
    std::vector<EventShopConfirmationPopupView*> open =
        Engine::Object::FindObjectsOfType<EventShopConfirmationPopupView>();
    // Exactly one confirmation may be open; this also makes the access to the first element below
    // valid.
    ASSERT_EQ(open.size(), 1u);
    EventShopConfirmationPopupView* popup = open[0];
    ASSERT_TRUE(popup->m_birdFlock);
    EXPECT_EQ(popup->CurrentContainer(), popup->m_birdFlock->GameObject());
    EXPECT_TRUE(popup->m_duplicateHatElements->ActiveSelf());
    // The duplicate elements appear together with the standard container, while the evolution view
    // stays off.
    EXPECT_TRUE(popup->m_standardContainer->ActiveSelf());
    EXPECT_FALSE(popup->m_evolutionView->GameObject()->ActiveSelf());
    EXPECT_EQ(popup->m_descriptionLabel->Text(), "Duplicate-Hat-Reward-Header");
    EXPECT_EQ(popup->m_additionalFlockpowerLabel->Text(), "+4");

    Engine::Ref<EventShopConfirmationPopupView> confirmation(popup);
    // The confirmation closes before the shop under it does. Leaving without a purchase must also
    // clear PurchaseInProgress, or the item would still count as being bought.
    Runtime::Forget(popup->BackAfterTween());
    for (int i = 0; i < 100 && confirmation; ++i) Frame();
    EXPECT_FALSE(confirmation);
    EXPECT_FALSE(presenter->ItemPresenters()[0]->PurchaseInProgress().has_value());
    Runtime::Forget(view->BackAfterTween());
    for (int i = 0; i < 100 && held; ++i) Frame();
    EXPECT_FALSE(held);
}

}  // namespace
}  // namespace Brask::Tezra
