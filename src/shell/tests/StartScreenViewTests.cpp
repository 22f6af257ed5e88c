// The start screen's view: which buttons it shows, the right-side layout, the options and exit
// flows with the layer they keep busy, and the season-pass refresh after a popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/compliance/FeatureAccess.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "shell/tests/StartScreenFakes.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "runtime/Exception.h"
#include "player/sections/store/offers/config/OfferDataConfiguration.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/core/SeasonPassStartScreen.h"
#include "platform/news/GUIBraskNewsButton.h"
#include "rewards/screens/gacha/GUIGachasPopupButton.h"
#include "saga/screens/WorldMapButtons.h"
#include "shell/start_screen/GUIStartScreen.h"
#include "store/offers/screens/OfferButtons.h"
#include "store/offers/screens/PromotedOfferButtons.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/widgets/TowerButtonComponents.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIExitApplicationPopup.h"
#include "ui/ports/events/RunningEvents.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::StartScreen {
namespace {

using GameServer::Common::Models::Events::EventType;
using StartScreenTesting::GameData;

// Gives the same answer for whatever feature id it is asked about, so a case switches access on or
// off by setting `granted` before the screen is built.
class StartScreenViewTestsAccess final : public Backend::Compliance::IFeatureAccessController {
public:
    bool granted = true;
    bool HasAccess(const std::string&) override { return granted; }
    bool IsFeatureActive() override { return true; }
};

// An event counts as running when its type is in the list, so an empty list means that none of the
// listed kind runs. The Feather Frenzy answer stays false whatever the list holds.
class RunningEvents final : public Events::IRunningEventsQuery {
public:
    std::vector<EventType> running;
    bool HasRunningEvent(EventType type) override {
        return std::find(running.begin(), running.end(), type) != running.end();
    }
    bool IsFeatherFrenzyRunning() override { return false; }
};

class SeasonPassCache final : public SeasonPass::IPlayerSeasonPassCacheController {
public:
    bool TryGetQuests() override { return true; }
    Runtime::Task<void> RefreshAsync(Runtime::CancellationToken) override { return pending.Task(); }
    // The test decides when and how a refresh ends by completing this source. `RefreshAsync` hands
    // out the task of the source held at the moment of the call, so a source swapped in later
    // affects only later refreshes.
    Runtime::TaskCompletionSource<void> pending;
};

// Holds one coordinator, one UI core and one interaction layer per test, while screens may come
// and go inside the test. `events` and `Run` are inherited. Tests adjust the fakes or `services`
// first and call `Create` afterwards.
class StartScreenViewTest : public UI::Tests::UICoreTest {
protected:
    StartScreenViewTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        ::ServiceLocator<UI::IUICore>::SetService(core);
        core->Initialize();
        services.Events = events;
        services.UICore = core;
        services.GameData = gameData;
        services.FeatureAccess = access;
        services.RunningEvents = running;
        // Stands in for the popup opener: it makes a bare options object and keeps it in
        // `options`, so a test can close or destroy the popup that a click opened. Each call
        // replaces the previous reference, and the init context is ignored.
        services.ShowOptions = [this](std::shared_ptr<GUIOptions::InitContext>) {
            Engine::GameObject* object = Engine::GameObject::Create("Options");
            options = object->AddComponent<GUIOptions>();
            return options.Get();
        };
        root = Engine::GameObject::Create("UIRoot");
        // The layer is pushed once here and not in `Create`, so a test can build several screens
        // one after another over the same layer.
        coordinator->PushLayer(layer);
    }
    // The options object is created without a parent, so destroying the root would not take it
    // along, and a test may already have destroyed it, hence the null check. One more frame runs
    // while both services are still registered, and only then are the process-wide locator entries
    // cleared so that they do not leak into the next test.
    ~StartScreenViewTest() override {
        if (options.Get() != nullptr) Engine::Object::DestroyImmediate(options->GameObject());
        Engine::Object::DestroyImmediate(root);
        Run(1);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    // Builds a screen from `services` as they are now, and overwrites `screen`. A test that
    // creates a second one destroys the first beforehand, since the old pointer would otherwise be
    // lost. After a destroy, `screen` dangles until the next call.
    GUIStartScreen* Create() {
        screen = CreateGUIStartScreen(root->Transform(), services);
        screen->Init(layer, nullptr, 3, true);
        return screen;
    }
    // Tells whether the screen's own layer accepts input. The flow tests read false as "a flow
    // still holds the layer" and true as "it has let go".
    bool Allowed() const { return coordinator->IsInteractionAllowed(layer.get()); }
    GUIStartScreenButtonController& Buttons() { return screen->Buttons(); }

    // The declaration order matters here: the initializer of `core` reads `coordinator`, and
    // members are initialized in the order they are declared.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("StartScreen");
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
    std::shared_ptr<StartScreenViewTestsAccess> access = std::make_shared<StartScreenViewTestsAccess>();
    std::shared_ptr<RunningEvents> running = std::make_shared<RunningEvents>();
    StartScreenViewServices services;
    // An engine reference and not a raw pointer, because the popup can be destroyed in the middle
    // of a test and the destructor has to notice that.
    Engine::Ref<GUIOptions> options;
    Engine::GameObject* root = nullptr;
    GUIStartScreen* screen = nullptr;
};

TEST_F(StartScreenViewTest, TheShownButtonsFollowTuningAccessAndRunningEvents) {
    // The first three fields after the name are inputs, the last two the expected visibility of
    // the gachas and the daily score buttons.
    struct Case {
        const char* name;
        bool useGachas;
        bool bootcampAccess;
        std::vector<EventType> events;
        bool gachas;
        bool dailyScore;
    };
    // Each row after the first changes one input. Losing bootcamp access hides the daily score
    // button alone, while a costume chest event hides the gachas button even though `UseGachas` is
    // true, the same result as switching the tuning flag off.
    const std::vector<Case> cases = {
        {"defaults", true, true, {}, true, true},
        {"no bootcamp access", true, false, {}, true, false},
        {"costume chest running", true, true, {EventType::CostumeChestEvent}, false, true},
        {"gachas off", false, true, {}, false, true},
    };
    // The inputs are set before `Create`, and the screen is destroyed at the end of each pass, so
    // every row is judged on a newly built view.
    for (const Case& c : cases) {
        gameData->base.tweak->UseGachas = c.useGachas;
        access->granted = c.bootcampAccess;
        running->running = c.events;
        Create();
        EXPECT_EQ(Buttons().m_gachasButton->GameObject()->ActiveSelf(), c.gachas) << c.name;
        EXPECT_EQ(Buttons().m_dailyScoreChallengeButton->GameObject()->ActiveSelf(), c.dailyScore) << c.name;
        EXPECT_TRUE(Buttons().m_braskNewsButton->GameObject()->ActiveSelf())
            << c.name << ": the news button shows unless the screen disables it";
        EXPECT_FALSE(Buttons().m_upcomingMaintenanceButton->GameObject()->ActiveSelf()) << c.name;
        EXPECT_FALSE(screen->m_seasonPassButton->ActiveSelf()) << c.name << ": no season pass cached";
        EXPECT_EQ(screen->DailyChallengeEventButton(), nullptr);
        EXPECT_EQ(screen->ClansButton(), nullptr);
        EXPECT_EQ(screen->WorldMapButton(), Buttons().m_worldMapButton->GameObject());
        Engine::Object::DestroyImmediate(screen->GameObject());
    }
}

// The badge is compared by identity: the component on the child named "Badge" must be the very one
// the button holds, or updates would reach a view that is not on the button. The countdown child
// has to exist even while it is inactive.
TEST_F(StartScreenViewTest, TheTowerButtonHasItsBadgeAndAHiddenCountdownWithoutATowerEvent) {
    Create();
    RezidEdUrereru::UI::GUIRezidEdUrereruButton* tower = Buttons().m_rezidEdUrereruButton.Get();
    ASSERT_NE(tower, nullptr);
    Engine::Transform* badge = tower->Transform()->Find("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(tower->m_notificationBadge.Get(), badge->GameObject()->GetComponent<UI::NotificationBadgeView>());
    Engine::Transform* countdown = tower->Transform()->Find("Countdown");
    ASSERT_NE(countdown, nullptr) << "the button's countdown label";
    EXPECT_FALSE(countdown->GameObject()->ActiveSelf()) << "no tower event runs";
    EXPECT_FALSE(tower->IsCountdownShown());
}

TEST_F(StartScreenViewTest, EveryOfferButtonLaysTheLowerLeftRowsOutAgainWhenShownOrClosed) {
    // The wiring has to hold under both values of `UseMultiOfferPopup`, so all three buttons are
    // checked in each pass, although they start hidden. That makes 2 settings x 3 buttons x 2
    // callbacks = 12 checks.
    for (bool multi : {false, true}) {
        gameData->offers->UseMultiOfferPopup = multi;
        Create();
        EXPECT_FALSE(Buttons().m_multiOfferButton->GameObject()->ActiveSelf());
        EXPECT_FALSE(Buttons().m_promotedOfferButton->GameObject()->ActiveSelf());
        EXPECT_FALSE(Buttons().m_offerButton->GameObject()->ActiveSelf());
        std::vector<UI::GUITimedButton*> buttons = {
            Buttons().m_offerButton.Get(), Buttons().m_promotedOfferButton.Get(), Buttons().m_multiOfferButton.Get()};
        for (UI::GUITimedButton* button : buttons) {
            for (const auto& callback : {button->OnButtonShown, button->OnButtonClosed}) {
                // Both flags are cleared before each callback. Without this, a true left by the
                // previous callback would hide one that no longer asks for a new layout.
                Buttons().m_lowerLeftButtonsGrid->SetRepositionNow(false);
                Buttons().m_lowerLeftTopButtonsGrid->SetRepositionNow(false);
                ASSERT_TRUE(callback) << button->GameObject()->Name();
                callback();
                EXPECT_TRUE(Buttons().m_lowerLeftButtonsGrid->RepositionNow()) << button->GameObject()->Name();
                EXPECT_TRUE(Buttons().m_lowerLeftTopButtonsGrid->RepositionNow()) << button->GameObject()->Name();
            }
        }
        Engine::Object::DestroyImmediate(screen->GameObject());
    }
}

// With five active buttons, the layouts of 4 and 6 slots are both one away (5 - 4 = 1, 6 - 5 = 1),
// so the tie goes to the one listed first. Its four slots take buttons 0 to 3, and button 4 is
// left untouched.
TEST_F(StartScreenViewTest, FiveButtonsTakeTheEarlierOfTwoEquallyNearLayoutsAndTheFifthStays) {
    Engine::GameObject* object = Engine::GameObject::Create("Layout");
    object->Transform()->SetParent(root->Transform(), false);
    auto* layout = object->AddComponent<GUIMainScreenButtonLayout>();
    std::vector<Engine::Transform*> buttons;
    for (int i = 0; i < 5; ++i) {
        Engine::GameObject* button = Engine::GameObject::Create("Button");
        button->Transform()->SetParent(object->Transform(), false);
        // The odd position serves as a marker: the button without a slot must still be at 7 after
        // sorting, which shows that it was not moved.
        button->Transform()->SetLocalPosition({7.0f, 7.0f, 0.0f});
        buttons.push_back(button->Transform());
        layout->_buttons.push_back({button->Transform(), button->Transform()});
    }
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden");
    hidden->Transform()->SetParent(object->Transform(), false);
    hidden->SetActive(false);
    // The hidden button goes to the front on purpose. If it were counted, there would be six
    // buttons and the six-slot layout would fit exactly; if it were placed, it would take slot 0
    // and shift all the others.
    layout->_buttons.insert(layout->_buttons.begin(), {hidden->Transform(), hidden->Transform()});
    for (int slots : {4, 6}) {
        GUIMainScreenButtonLayout::ButtonLayoutData data;
        // The two sizes differ so that the scale read after sorting also tells which layout was
        // applied.
        data.m_buttonSize = slots == 4 ? 0.8f : 0.6f;
        for (int i = 0; i < slots; ++i) {
            Engine::GameObject* slot = Engine::GameObject::Create("Slot");
            slot->Transform()->SetParent(root->Transform(), false);
            data.m_targets.push_back(slot->Transform());
        }
        layout->_layouts.push_back(std::move(data));
    }

    layout->SortButtons();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->Parent(), layout->_layouts[0].m_targets[i].Get()) << i;
        EXPECT_FLOAT_EQ(buttons[i]->LocalScale().x, 0.8f) << i;
    }
    EXPECT_EQ(buttons[4]->Parent(), object->Transform()) << "the fifth has no slot";
    EXPECT_FLOAT_EQ(buttons[4]->LocalPosition().x, 7.0f);
    EXPECT_EQ(hidden->Transform()->Parent(), object->Transform()) << "an inactive button is not placed";
}

// A frame is 0.02 s, so the runs bracket each delay. After the click, 15 frames (0.3 s) are too
// few and 25 (0.5 s) enough for the 0.4 s hide; after the close, 12 frames (0.24 s) are too few
// and 22 (0.44 s) enough for the 0.35 s return. The art goes at once, before the button object
// does, and the layer stays locked from the click until the return.
TEST_F(StartScreenViewTest, TheOptionsButtonHidesAfterTheClickAndReturnsAfterTheOptionsCloseThenClicksAreAccepted) {
    Create();
    UI::GUI::Button* button = Buttons().m_optionsButton.Get();
    Engine::GameObject* art = Buttons().m_optionsButtonArt.Get();
    button->PerformClick();
    ASSERT_NE(options.Get(), nullptr);
    EXPECT_FALSE(art->ActiveSelf());
    EXPECT_FALSE(Allowed()) << "the layer waits for the flow";
    Run(15);  // 0.3 s
    EXPECT_TRUE(button->GameObject()->ActiveSelf());
    Run(10);
    EXPECT_FALSE(button->GameObject()->ActiveSelf()) << "gone 0.4 s after the click";

    options->Back();
    Run(12);  // 0.24 s
    EXPECT_FALSE(button->GameObject()->ActiveSelf());
    EXPECT_FALSE(Allowed());
    Run(10);
    EXPECT_TRUE(button->GameObject()->ActiveSelf()) << "back 0.35 s after the close began";
    EXPECT_TRUE(art->ActiveSelf());
    EXPECT_TRUE(Allowed());
}

TEST_F(StartScreenViewTest, OptionsDestroyedWithoutABackOrAScreenDestroyedMidFlowStillEndTheFlow) {
    Create();
    Buttons().m_optionsButton->PerformClick();
    Run(25);
    // No close is ever announced here, so the flow must notice by itself that the popup is gone.
    // The 25 frames that follow are 0.5 s, longer than the 0.35 s return.
    Engine::Object::DestroyImmediate(options->GameObject());
    Run(25);
    EXPECT_TRUE(Buttons().m_optionsButton->GameObject()->ActiveSelf());
    EXPECT_TRUE(Allowed());

    // This click opens a new options object. The screen is destroyed 5 frames (0.1 s) later,
    // before the button would have hidden, and the close arrives when no screen is left. The layer
    // must be released all the same.
    Buttons().m_optionsButton->PerformClick();
    Run(5);
    Engine::Object::DestroyImmediate(screen->GameObject());
    options->Back();
    Run(60);  // the flow on the shared runner touches nothing of the destroyed screen
    EXPECT_TRUE(Allowed());
}

// The screen opens the popup itself and hands out no pointer, so the test searches the scene for
// it. Exactly one must exist, and the lock ends within two frames of its closing.
TEST_F(StartScreenViewTest, TheBackKeyOpensTheExitPopupAndKeepsTheScreenLockedUntilItExits) {
    Create();
    events->Send(UI::AndroidBackPressedOnEmptyPopupStackEventArgs{});
    std::vector<UI::GUIExitApplicationPopup*> popups =
        Engine::Object::FindObjectsOfType<UI::GUIExitApplicationPopup>(true);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(Allowed());
    popups[0]->Back();
    Run(2);
    EXPECT_TRUE(Allowed());
}

// Runs three popups through the screen: with the pass disabled no refresh starts, a cancelled
// refresh counts as completed, and a failed one stays faulted. No frame is stepped between
// completing the source and reading the task, so the outcome must be there as soon as the source
// is completed.
TEST_F(StartScreenViewTest, TheSeasonPassRefreshEndsQuietlyWhenCancelledAndFailsOtherwise) {
    auto cache = std::make_shared<SeasonPassCache>();
    services.SeasonPassCache = cache;
    gameData->master = std::make_shared<Player::GameMasterData>();
    gameData->master->SeasonPassConfiguration->IsEnabled = false;
    // Any popup but the offline and the connecting one asks for a refresh.
    GUIOptions* popped = services.ShowOptions(nullptr);
    Create();
    events->Send(UI::PopupPoppedEventArgs{popped});
    EXPECT_FALSE(screen->SeasonPassRefresh().has_value()) << "season pass off: no refresh";
    Engine::Object::DestroyImmediate(screen->GameObject());

    gameData->master->SeasonPassConfiguration->IsEnabled = true;
    Create();
    events->Send(UI::PopupPoppedEventArgs{popped});
    ASSERT_TRUE(screen->SeasonPassRefresh().has_value());
    Runtime::Task<void> refresh = *screen->SeasonPassRefresh();
    cache->pending.SetCanceled();
    EXPECT_TRUE(refresh.IsCompletedSuccessfully()) << "a cancelled refresh ends quietly";

    // A completed source cannot be completed again, so a new one must be in place before the event
    // that starts the next refresh. The task is then read from the screen anew, because `refresh`
    // still holds the cancelled one.
    cache->pending = Runtime::TaskCompletionSource<void>();
    events->Send(UI::PopupPoppedEventArgs{popped});
    refresh = *screen->SeasonPassRefresh();
    // Opened before the exception is set, so that the error logged for the faulted task falls
    // inside its scope.
    TestSupport::ExpectLoggedErrors reported("no season");
    cache->pending.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("no season")));
    EXPECT_TRUE(refresh.IsFaulted()) << "other failures reach the unhandled-task report";
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
