// The tower button's component (press, tutorial mode, the event countdown it shows) and the leave
// popup made from its shipped template (its buttons, and play-on paying before it continues).
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Collider.h"
#include "engine/ui/UiComponents.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "tower_of_fortune/TowerOfFortuneSceneComponents.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "tower_of_fortune/widgets/TowerButtonComponents.h"
#include "tower_of_fortune/widgets/tests/TestPriceLabel.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

// Runs the tower button, its tutorial overlay and the leave popup as components on game objects,
// with fakes in place of the controller, launcher, wallet, shop, badges and advisor. The fixture
// registers component types and publishes a coordinator through the service locator before a test
// body makes anything. Popups are shown by a stack that parents them under `root`, so no children
// there means the popup has closed. Tests press a button, step the frame loop so that closes,
// timers and destruction take effect, then read what the fakes recorded in their public fields.
struct TowerButtonComponentsTestsOpenTower final : IRezidEdUrereruController {
    bool HasFreeEntryAvailable() override { return false; }
    Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
    bool IsFeaturePlayable() override { return true; }
    bool IsFeaturePlayable(std::string&) override { return true; }
    bool IsFeatureAvailable(std::string&) override { return true; }
};

struct CountingLauncher final : IRezidEdUrereruLauncher {
    Runtime::Task<void> LaunchAsync(std::shared_ptr<Tezra::UI::AsyncOperation> operation,
                                    Engine::Transform* origin) override {
        // Finishes the operation inside the call, so the launch is already over when it returns;
        // `HeldLauncher` is the counterpart that stays open.
        ++launches;
        from = origin;
        operation->MarkAsFinished();
        return Runtime::CompletedTask();
    }
    int launches = 0;
    Engine::Transform* from = nullptr;
};

// Withdraws without looking at the balance and never refuses, so a payment that should not happen
// would show up as a negative `Gems`.
struct LeavePlayer final : Player::IPlayerTransactions {
    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Player::InventoryChangeType,
                                                const std::string&) override {
        wallet->Gems -= amount;
        return Player::PurchaseStatus::Success;
    }
    // Shared with the code under test, so a test sets the balance by writing `Gems` here and reads
    // the payment back from the same object.
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
};

// Only counts. The play-on test expects 0, which shows that a player with enough gems is not sent
// to the shop.
struct CountingShop final : Shop::IGemShopFactory {
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType) override {
        ++opened;
        return Runtime::CompletedTask();
    }
    int opened = 0;
};

class TowerButtonComponentTest : public EngineTests::EngineTest {
protected:
    TowerButtonComponentTest() {
        Engine::RegisterUiComponents();
        Tezra::UI::RegisterUISceneComponents();
        // Puts the recording label under the shipped name, so a template that asks for
        // "GUIPriceLabel" gets `TestPriceLabel`. The cast in the leave popup test depends on this.
        UI::Testing::RegisterTestPriceLabel();
        RegisterTowerOfFortuneSceneComponents();
        Tezra::UI::UI::Initialize();
        ::ServiceLocator<Tezra::UI::UICoordinator>::SetService(coordinator);
    }
    // The locator is reached statically and outlives the fixture, so it is cleared to keep the
    // next test from finding this one's coordinator.
    ~TowerButtonComponentTest() override { ::ServiceLocator<Tezra::UI::UICoordinator>::SetService(nullptr); }
    // Builds the button by hand instead of from a template, so `m_button` has to be wired here.
    // The collider is added because tutorial mode switches it off and on. The caller still has to
    // call `Init`.
    GUIRezidEdUrereruButton* MakeButton() {
        Engine::GameObject* object = Engine::GameObject::Create("TowerButton");
        auto* button = object->AddComponent<Tezra::UI::GUI::Button>();
        object->AddComponent<Engine::BoxCollider>();
        auto* tower = object->AddComponent<GUIRezidEdUrereruButton>();
        tower->m_button = Engine::Ref<Tezra::UI::GUI::Button>(button);
        return tower;
    }
    // Shows the popup at a fixed play-on cost of 30 gems. The result can be null if the template
    // gives no such component, so the tests assert on it first.
    GUILeaveRezidEdUrereru* ShowLeave(bool playOn) {
        auto context = std::make_shared<GUILeaveRezidEdUrereru::InitContext>();
        context->context = {playOn, 30, player, shop};
        context->events = bus;
        return stack.Show<GUILeaveRezidEdUrereru>(context);
    }
    // True proves both that the button is wired and that it is switched on; false also covers an
    // unwired reference.
    static bool Active(const Engine::Ref<Tezra::UI::GUI::AnimatedButton>& button) {
        return button.Get() != nullptr && button->GameObject()->ActiveSelf();
    }

    std::shared_ptr<Tezra::UI::UICoordinator> coordinator = std::make_shared<Tezra::UI::UICoordinator>();
    Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
    // Reads `root` through `this` each time it needs the parent. The stack has a coordinator of
    // its own, separate from the one in the service locator.
    Tezra::UI::FullScreenPopupStack stack{[this] { return root->Transform(); },
                                          std::make_shared<Tezra::UI::UICoordinator>()};
    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    std::shared_ptr<LeavePlayer> player = std::make_shared<LeavePlayer>();
    std::shared_ptr<CountingShop> shop = std::make_shared<CountingShop>();
};

TEST_F(TowerButtonComponentTest, ThePressOpensTheTowerFromTheButtonAndTutorialModeHidesIt) {
    GUIRezidEdUrereruButton* tower = MakeButton();
    auto launcher = std::make_shared<CountingLauncher>();
    TowerButtonServices services;
    services.Controller = std::make_shared<TowerButtonComponentsTestsOpenTower>();
    services.Launcher = launcher;
    // With neither event running there is no end date, which is why the countdown is expected to
    // be hidden after `Init`.
    services.TowerManiaEnd = [] { return std::nullopt; };
    services.EggShardsEnd = [] { return std::nullopt; };
    auto layer = std::make_shared<Tezra::UI::UIInteractionLayer>("start screen");
    // The layer is on the located coordinator before `Init` hands it to the button. The tests that
    // never press pass null instead.
    coordinator->PushLayer(layer);
    tower->Init(layer, services);
    EXPECT_FALSE(tower->IsCountdownShown());
    tower->Button()->PerformClick();
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(launcher->launches, 1);
    // The launch must start from the button's own transform, not from the `Button` component or a
    // null origin.
    EXPECT_EQ(launcher->from, tower->Transform());

    // Hidden here means scaled to zero with the collider off, so the button can neither be seen
    // nor hit. Leaving tutorial mode has to restore both.
    tower->SetInTutorialMode(true);
    EXPECT_EQ(tower->Transform()->LocalScale().x, 0.0f);
    EXPECT_FALSE(tower->Button()->Collider()->Enabled());
    tower->SetInTutorialMode(false);
    EXPECT_EQ(tower->Transform()->LocalScale().x, 1.0f);
    EXPECT_TRUE(tower->Button()->Collider()->Enabled());
}

// Counts its refreshes; the badge shows while `shown`.
struct Badge final : Tezra::UI::INotificationBadgePresenter {
    // Both update forms feed one counter, so the test counts refreshes whichever form the button
    // uses.
    void UpdateVisibility(bool) override { ++updates; }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override {
        ++updates;
        return Runtime::CompletedTask();
    }
    void HideNotification() override {}
    bool GetVisibility() override { return shown; }
    int updates = 0;
    bool shown = true;
};

// Gives the same badge to every request and notes the type and view it was asked for, so one list
// entry means exactly one presenter was created.
struct Badges final : StartScreen::INotificationBadgePresenterFactory {
    std::shared_ptr<Tezra::UI::INotificationBadgePresenter> CreatePresenter(Tezra::UI::NotificationBadgeType type,
                                                                            Tezra::UI::INotificationBadgeView* view,
                                                                            std::any) override {
        // Kept as a number so that the test can compare the list with a plain 9.
        types.push_back(static_cast<int32_t>(type));
        views.push_back(view);
        return badge;
    }
    std::shared_ptr<Badge> badge = std::make_shared<Badge>();
    std::vector<int32_t> types;
    std::vector<Tezra::UI::INotificationBadgeView*> views;
};

TEST_F(TowerButtonComponentTest, TheBadgeIsTheTowersAndRefreshesEverySecondUntilTheButtonGoes) {
    GUIRezidEdUrereruButton* tower = MakeButton();
    Engine::GameObject* badgeObject = Engine::GameObject::Create("Badge");
    auto* view = badgeObject->AddComponent<Tezra::UI::NotificationBadgeView>();
    tower->m_notificationBadge = Engine::Ref<Engine::Component>(view);
    auto badges = std::make_shared<Badges>();
    TowerButtonServices services;
    services.Badges = badges;
    services.TowerManiaEnd = [] { return std::nullopt; };
    services.EggShardsEnd = [] { return std::nullopt; };
    tower->Init(nullptr, services);
    EXPECT_EQ(badges->types, (std::vector<int32_t>{9})) << "EnterRezidEdUrereru";
    EXPECT_EQ(badges->views, (std::vector<Tezra::UI::INotificationBadgeView*>{view}));
    EXPECT_TRUE(tower->BadgeVisible());
    // The first refresh comes from `Init` itself, before any frame has run.
    EXPECT_EQ(badges->badge->updates, 1);
    // 3.1 seconds covers the refreshes at 1, 2 and 3 seconds: 1 from `Init` plus 3 makes 4. The
    // extra 0.1 leaves room for the part of a frame that the cast cuts off.
    loop.RunFrames(static_cast<int>(3.1 / kFrame), kFrame);
    EXPECT_EQ(badges->badge->updates, 4);
    // If the refresh outlived the button, two more seconds would take the count from 4 to 6.
    Engine::Object::Destroy(tower->GameObject());
    loop.RunFrames(static_cast<int>(2.0 / kFrame), kFrame);
    EXPECT_EQ(badges->badge->updates, 4);
}

TEST_F(TowerButtonComponentTest, OnlyARunningEventShowsTheCountdown) {
    const Runtime::DateTime now(2027, 1, 1);
    // `mania` and `shards` say which events run; `shown` is the expected countdown. The four cases
    // cover each combination of the two.
    struct Case {
        bool mania, shards, shown;
    };
    for (const Case& c :
         {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}, Case{true, true, true}}) {
        GUIRezidEdUrereruButton* tower = MakeButton();
        TowerButtonServices services;
        // The captured references point at `now` and the case list, which both live for the whole
        // loop.
        services.TowerManiaEnd = [&]() -> std::optional<Runtime::DateTime> {
            if (!c.mania) return std::nullopt;
            return now + Runtime::TimeSpan::FromHours(2);
        };
        // Ends later than Tower Mania, 5 hours against 2, so when both run the expected end date
        // shows a fixed priority and not a choice of the nearest end.
        services.EggShardsEnd = [&]() -> std::optional<Runtime::DateTime> {
            if (!c.shards) return std::nullopt;
            return now + Runtime::TimeSpan::FromHours(5);
        };
        // A fixed clock keeps both end dates ahead of the current time however long the test
        // takes.
        services.ServerNow = [&] { return now; };
        tower->Init(nullptr, services);
        EXPECT_EQ(tower->IsCountdownShown(), c.shown) << c.mania << c.shards;
        if (c.shards) {
            EXPECT_EQ(tower->EndDate(), now + Runtime::TimeSpan::FromHours(5)) << "egg shards first";
        }
    }
}

TEST_F(TowerButtonComponentTest, TheLeavePopupOffersStayOrPlayOnAndPlayOnPaysFirst) {
    GUILeaveRezidEdUrereru* stay = ShowLeave(false);
    ASSERT_NE(stay, nullptr) << "made from the mapped template";
    // Leave is offered in both forms; stay and continue replace each other depending on `playOn`.
    EXPECT_TRUE(Active(stay->m_leaveButton));
    EXPECT_TRUE(Active(stay->m_stayButton));
    EXPECT_FALSE(Active(stay->m_continueButton));
    // The first popup is removed and frames are run, so that the child count at the end speaks for
    // the second popup alone.
    Engine::Object::Destroy(stay->GameObject());
    loop.RunFrames(2, kFrame);

    // Exactly the cost, the smallest balance that can pay: 30 - 30 = 0. A check that demanded more
    // than the cost would fail here.
    player->wallet->Gems = 30;
    GUILeaveRezidEdUrereru* popup = ShowLeave(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Active(popup->m_leaveButton));
    EXPECT_FALSE(Active(popup->m_stayButton));
    EXPECT_TRUE(Active(popup->m_continueButton));
    // `Last` gives -1 when no gem price was set, so 30 proves that the cost travelled from the
    // context to the label.
    EXPECT_EQ(dynamic_cast<UI::Testing::TestPriceLabel*>(popup->m_priceLabel.Get())->Last(), 30);
    int continues = 0;
    popup->Presenter()->ContinueCallback = [&] { ++continues; };
    loop.RunFrames(30, kFrame);
    popup->m_continueButton->PerformClick();
    // Paying, closing and continuing are given frames to finish, so the child count is read after
    // the popup has left `root`.
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(player->wallet->Gems, 0) << "exactly the cost leaves 0 gems";
    EXPECT_EQ(shop->opened, 0);
    EXPECT_EQ(root->Transform()->ChildCount(), 0) << "closed";
}

// Stays open until `Exit`.
struct HeldLauncher final : IRezidEdUrereruLauncher {
    Runtime::Task<void> LaunchAsync(std::shared_ptr<Tezra::UI::AsyncOperation> operation, Engine::Transform*) override {
        ++launches;
        // Kept so that `Exit` can finish it later; until then the launch counts as running.
        held = std::move(operation);
        return exited.Task();
    }
    // Needs an earlier `LaunchAsync`, since `held` is null before it. The operation is finished
    // before the task completes, so code resumed by the task already sees it finished.
    void Exit() {
        held->MarkAsFinished();
        exited.SetResult();
    }
    int launches = 0;
    Runtime::TaskCompletionSource<void> exited;
    std::shared_ptr<Tezra::UI::AsyncOperation> held;
};

// Adds a real tower button for the overlay to hide, and a launcher that keeps the tower open until
// the test lets it exit.
class TowerTutorialComponentTest : public TowerButtonComponentTest {
protected:
    // Each call makes a new button and points `real` at it, so a test should build one context
    // only. The button is not initialised, as these tests use just its hiding and showing.
    std::shared_ptr<GUIRezidEdUrereruTutorial::InitContext> Context() {
        real = MakeButton();
        auto context = std::make_shared<GUIRezidEdUrereruTutorial::InitContext>();
        context->RezidEdUrereruButton = real;
        context->Controller = std::make_shared<TowerButtonComponentsTestsOpenTower>();
        context->Launcher = launcher;
        context->Advisor = advisor;
        return context;
    }
    GUIRezidEdUrereruTutorial* ShowTutorial() { return stack.Show<GUIRezidEdUrereruTutorial>(Context()); }
    // Logs keys, texts and hides in one list, in call order, and drops the duration, side and
    // name.
    struct QuietAdvisor final : StartScreen::IAdvisoryBirdPresenter {
        void Show(const std::string& key, float, StartScreen::AdvisorSide, const std::string&,
                  std::optional<Engine::Vector3>) override {
            said.push_back(key);
        }
        void ShowLocalized(const std::string& text, float, StartScreen::AdvisorSide, const std::string&,
                           std::optional<Engine::Vector3>) override {
            said.push_back(text);
        }
        void Hide() override { said.push_back("hide"); }
        // Already completed, so waiting for the bird never holds up the overlay.
        Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
        std::vector<std::string> said;
    };
    GUIRezidEdUrereruButton* real = nullptr;
    std::shared_ptr<HeldLauncher> launcher = std::make_shared<HeldLauncher>();
    std::shared_ptr<QuietAdvisor> advisor = std::make_shared<QuietAdvisor>();
};

TEST_F(TowerTutorialComponentTest, TheCopyOpensTheTowerAndTheOverlayClosesWhenItExits) {
    GUIRezidEdUrereruTutorial* overlay = ShowTutorial();
    ASSERT_NE(overlay, nullptr) << "made from the mapped template";
    // Reads null once the overlay has been destroyed, which the raw pointer cannot tell.
    Engine::Ref<GUIRezidEdUrereruTutorial> alive(overlay);
    // Taken while the overlay exists, because the task has to be read after the overlay is gone.
    Runtime::Task<void> closed = overlay->ClosedAsync();
    EXPECT_TRUE(overlay->BlockAndroidBackButton());
    EXPECT_EQ(real->Transform()->LocalScale().x, 0.0f) << "the real button hides while the copy shows";
    EXPECT_EQ(advisor->said, (std::vector<std::string>{"Tower-Of-Fortune-Unlocked-Message1"}));
    ASSERT_NE(overlay->m_tutorialPointer.Get(), nullptr);
    EXPECT_FALSE(overlay->m_tutorialPointer->Visible());
    // Half a second takes the overlay past its intro; the pointer must stay hidden until then.
    loop.RunFrames(static_cast<int>(0.5 / kFrame), kFrame);
    EXPECT_TRUE(overlay->m_tutorialPointer->Visible()) << "the pointer after the intro";

    overlay->m_fakeRezidEdUrereruButton->PerformClick();
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(launcher->launches, 1);
    // The press brings the real button back at once, while the overlay itself stays until the
    // tower exits.
    EXPECT_EQ(real->Transform()->LocalScale().x, 1.0f);
    EXPECT_FALSE(closed.IsCompleted()) << "open until the tower exits";
    launcher->Exit();
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_EQ(alive.Get(), nullptr);
}

TEST_F(TowerTutorialComponentTest, TheStartUpShowsTheOverlayAndWaitsUntilItHasClosed) {
    Runtime::Task<void> closed = ShowTowerTutorialOverlay(stack, Context());
    // The start-up function returns only a task, so the overlay has to be looked up under `root`.
    GUIRezidEdUrereruTutorial* overlay = root->GetComponentInChildren<GUIRezidEdUrereruTutorial>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(real->Transform()->LocalScale().x, 0.0f) << "over the given tower button";
    loop.RunFrames(static_cast<int>(0.5 / kFrame), kFrame);
    overlay->m_fakeRezidEdUrereruButton->PerformClick();
    loop.RunFrames(2, kFrame);
    EXPECT_FALSE(closed.IsCompleted());
    launcher->Exit();
    loop.RunFrames(2, kFrame);
    // Stricter than `IsCompleted`, which would also accept a task that ended in failure.
    EXPECT_TRUE(closed.IsCompletedSuccessfully());
}

TEST_F(TowerTutorialComponentTest, AnOverlayDestroyedWhileTheTowerIsOpenEndsCleanly) {
    GUIRezidEdUrereruTutorial* overlay = ShowTutorial();
    ASSERT_NE(overlay, nullptr);
    Runtime::Task<void> closed = overlay->ClosedAsync();
    loop.RunFrames(static_cast<int>(0.5 / kFrame), kFrame);
    overlay->m_fakeRezidEdUrereruButton->PerformClick();
    loop.RunFrames(2, kFrame);
    // Destroying the overlay must complete `closed` as well, or whoever waits for it would hang,
    // since the tower has not exited yet.
    Engine::Object::Destroy(overlay->GameObject());
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(closed.IsCompleted());
    launcher->Exit();  // the launch ends after the overlay has gone
    loop.RunFrames(2, kFrame);
    // The late end of the launch must leave the real button shown, as the press had already
    // restored it.
    EXPECT_EQ(real->Transform()->LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
