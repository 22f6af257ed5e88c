// The costume chest event screen from its shipped template on a real UI core: its widgets are
// bound, a back button leaves it, it opens on Purchase, one featured set leaves the carousel still, the tabs switch
// their contents and the other-tabs badge follows the daily gacha.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/costume_chest/event_screen/CostumeChestEventView.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/ScrollView.h"
#include "flock/ports/social/InfoPopups.h"
#include "game/orchestration/events/EventManager.h"
#include "player/document/Wallet.h"
#include "rewards/screens/gacha/GachaShopController.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra {
namespace {

namespace CostumeChestEventViewTemplateModels = GameServer::Common::Models::Events;

// The view under test is driven through the availability flag, the check counter and the change
// event; the remaining members give neutral answers so that the interface is complete.
class CostumeChestEventViewTemplateGacha final : public Gacha::UI::IGachaShopController {
public:
    // The flag and the event are independent: setting the flag tells nobody, so a test decides
    // whether the view learns of it by a raised event or by asking again.
    bool DailyGachaAvailable() const override { return available; }
    Runtime::EventSource<>& OnDailyGachaAvailabilityChanged() override { return changed; }
    // Counts the request and leaves availability alone, so calls from the view cannot alter what a
    // test has set.
    void CheckIfDailyGachaIsAvailable() override { ++checks; }
    Runtime::TimeSpan GetTimeUntilNextGacha() const override { return {}; }
    void CollectDailyGacha() override {}
    bool HasUnclaimedFreeGacha() const override { return false; }
    bool IsRepeatableGachaRewardsEnabled() const override { return false; }
    int32_t GetMaxRepeatableGachaRewardCount() const override { return 0; }
    int32_t GetRemainingRepeatableGachaCount() const override { return 0; }
    void SetRemainingRepeatableGachaCount(int32_t) override {}
    Runtime::Task<void> CacheFoodDropInGacha(Gacha::UI::GachaType, Gacha::UI::GachaRewardSource) override {
        return Runtime::CompletedTask();
    }
    Rewards::RewardPtr FoodDrop() const override { return nullptr; }
    void ClearFoodDrop() override {}

    bool available = false;
    int checks = 0;
    Runtime::Event<> changed;
};

// Sets up the UI core and the locator entries for one test. The gacha fake is not registered
// there; it is handed to the view directly.
class CostumeChestEventViewTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    CostumeChestEventViewTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The event manager and the coordinator are registered first so that lookups during
        // initialisation find them; the core follows once it is ready.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    // Clears the global entries in reverse order, so the next test does not start with this test's
    // core.
    ~CostumeChestEventViewTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    Events::LiveEventPtr Chest(int sets) {
        auto configuration = std::make_shared<CostumeChestEventViewTemplateModels::CostumeChestEventConfiguration>();
        // Makes the given number of default-built sets, so Chest(1) features a single empty one.
        // The number must not be negative, since it is converted to an unsigned size.
        configuration->FeaturedCostumes =
            std::make_shared<std::vector<CostumeChestEventViewTemplateModels::FeaturedCostumeSet>>(sets);
        return Costumes::Testing::MakeEvent(CostumeChestEventViewTemplateModels::EventType::CostumeChestEvent,
                                            configuration);
    }
    static bool Active(CostumeChest::CostumeChestEventView& view, const char* path) {
        // The path is relative to the view's root. A path that is not found reads as false, just
        // like an inactive object, and the state of the parents is not considered.
        Engine::Transform* found = view.Transform()->Find(path);
        return found != nullptr && found->GameObject()->ActiveSelf();
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<CostumeChestEventViewTemplateGacha> gacha = std::make_shared<CostumeChestEventViewTemplateGacha>();
};

TEST_F(CostumeChestEventViewTemplateTest, OpensOnPurchaseAndSwitchesTabsWithTheirBadge) {
    // This view has no popup stack.
    TestSupport::ExpectLoggedErrors expected("No popup stack");
    // The pointer shares ownership with the core while pointing at its stack, so the stack is not
    // deleted separately.
    UI::PopupStackAdapter stack(std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
    auto* view = stack.CreateAndInit<CostumeChest::CostumeChestEventView>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetTimeLabelView(), nullptr);
    EXPECT_NE(view->ShopParent(), view->Transform());
    // Its back button (and the device's back key through it) leaves the screen.
    auto* popup = view->GameObject()->GetComponent<UI::GUIFullscreenPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->BackButton(), nullptr);
    int tabChanges = 0;
    // Subscribed before InitializeAsync so that the opening tab is counted too. The counter is
    // captured by reference and is declared first, so it outlives the connection.
    Runtime::Connection changes = view->OnActiveTabChanged().Subscribe([&] { ++tabChanges; });
    Runtime::Task<void> shown = view->InitializeAsync(Chest(1), std::make_shared<Player::Wallet>(), gacha);
    for (int i = 0; i < 50 && !shown.IsCompleted(); ++i) Frame();
    // Asks for success and not just completion, so an initialisation that failed is caught here.
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(view->ActiveTab(), CostumeChest::CostumeChestEventTab::Purchase);
    EXPECT_TRUE(Active(*view, "PurchaseContent"));
    EXPECT_FALSE(Active(*view, "TreasureContent"));
    Engine::Transform* carousel = view->Transform()->Find("PurchaseContent/Carousel");
    ASSERT_NE(carousel, nullptr);
    // With one featured set there is nothing to scroll to, so the scroll view is disabled and the
    // highest page is 1.
    EXPECT_FALSE(carousel->GameObject()->GetComponent<Engine::Widgets::ScrollView>()->Enabled());
    EXPECT_EQ(view->PageTracker()->HighestPage(), 1);

    view->SelectTab(CostumeChest::CostumeChestEventTab::Treasure);
    // One change for Purchase on opening and one for Treasure now. No frame has run since the
    // selection, so the switch has to take effect within the call.
    EXPECT_EQ(tabChanges, 2);
    EXPECT_TRUE(Active(*view, "TreasureContent"));
    EXPECT_FALSE(Active(*view, "PurchaseContent"));
    EXPECT_FALSE(Active(*view, "ShopContent"));
    // Hides the tab's button, which is a different object from the tab's content checked above.
    view->ShowShopButton(false);
    EXPECT_FALSE(Active(*view, "Tabs/Shop"));

    gacha->available = true;
    // Setting the flag alone would go unnoticed; raising the event makes the view read it again
    // and show the badge without a frame in between.
    gacha->changed.Raise();
    Engine::Transform* badge = view->Transform()->Find("Tabs/Treasure/Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->GameObject()->ActiveSelf());
    // The event is deliberately not raised this time, so the badge can be hidden only if the tab
    // switch itself reads the flag again.
    gacha->available = false;
    view->SelectTab(CostumeChest::CostumeChestEventTab::Purchase);
    EXPECT_FALSE(badge->GameObject()->ActiveSelf());
    // Taken right before the frame, so the calls made earlier do not count. The view has to ask
    // again within a single frame; how many times is left open.
    const int checks = gacha->checks;
    Frame();
    EXPECT_GT(gacha->checks, checks);
}

}  // namespace
}  // namespace Brask::Tezra
