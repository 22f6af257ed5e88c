// The HUD controller built from the shipped HUD template over a fake run: its set-up operations,
// fast forward, flairs, room reactions, the per-frame visibility rules and its teardown.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "server/model/players/PlayerProfile.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/engine/ScreenSleep.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/Ref.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "game/birds/BirdsSceneComponents.h"
#include "game/birds/spells/SpellPanel.h"
#include "game/birds/tests/FakeGameData.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/views/CardVisual.h"
#include "game/orchestration/states/FiniteStateMachine.h"
#include "player/config/GameMasterData.h"
#include "player/controller/PlayerController.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "game/deck/DeckSceneComponents.h"
#include "game/deck/dealers/CardDealer.h"
#include "game/deck/extracards/GUIExtraCardDisplayCoordinator.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/Objective.h"
#include "game/ports/competitive/BracketTournamentAvatar.h"
#include "game/ports/events/BootcampRoomRewardHud.h"
#include "game/objects/ObjectsSceneComponents.h"
#include "game/level/Slingshot.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/getbirdback/GetBirdBackEvents.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/RunInfo.h"
#include "game/run/ScoreEvents.h"
#include "game/run/hud/RunHudSceneComponents.h"
#include "game/run/hud/ScorePanels.h"
#include "game/screens/UICoreRunScreens.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "game/screens/hud/GUIScoreLevelPanel.h"
#include "game/screens/hud/HUDController.h"
#include "game/screens/hud/HUDScoreVisual.h"
#include "game/tests/FakeRoom.h"
#include "game/tests/HudFakes.h"
#include "ui/UISceneComponents.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/testing/FakeUICore.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/tests/LayeredPopupFake.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Lock = IHUDAnimator::Lock;
using Run::RoomState;
using Run::RunType;
using StartScreen::OnOutInputEvent;
using StartScreen::OutInputType;
using StartScreen::TutorialHighlightType;

// Plain fields stand in for the room's condition. The HUD reads the room again each frame, so a
// test changes a field, lets a frame pass and looks at the result.
class HudRoom final : public Run::Testing::FakeRoom {
public:
    Run::RoomState state = Run::RoomState::Running;
    bool boss = false;
    bool objectiveComplete = false;
    Run::Slingshot* slingshot = nullptr;
    Run::RoomState RoomState() const override { return state; }
    bool IsBossRoom() const override { return boss; }
    bool IsPrimaryObjectiveComplete() const override { return objectiveComplete; }
    Run::Slingshot* Slingshot() const override { return slingshot; }
};

// Counts fast-forward activations without setting `fastForward`, so a withdrawn offer after a
// press is the controller's own doing. A test that needs fast forward to be running sets the flag
// itself.
class HudRun final : public Run::Testing::FakeRun {
public:
    Run::IRoom* room = nullptr;
    int32_t fastForwards = 0;
    bool fastForward = false;
    Run::IRoom* CurrentRoom() const override { return room; }
    bool IsFastForwardActive() const override { return fastForward; }
    void ActivateFastForward() override { ++fastForwards; }
};

// The starting values, -1 and a list holding -1, cannot be mistaken for real results, so a genuine
// 0 or an empty list is recognisable as something that Init passed.
class FakeRoomRewardHud final : public KXBehaviour, public Events::IGUIBootcampRoomRewardHud {
public:
    int32_t calls = 0;
    int32_t claimed = -1;
    std::vector<int32_t> rewards{-1};
    bool glow = false;
    void Init(int32_t roomsClaimed, const std::vector<int32_t>& roomRewards, bool coinsGlow) override {
        ++calls;
        claimed = roomsClaimed;
        rewards = roomRewards;
        glow = coinsGlow;
    }
};

// Keeps the shared pointer it was given, so a test can check that it is the very profile held by
// the run and not just an equal one.
class FakeBracketAvatar final : public KXBehaviour, public Competitive::IBracketTournamentAvatar {
public:
    std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> player;
    std::string score;
    void SetPlayer(std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> p,
                   const std::string& scoreText) override {
        player = std::move(p);
        score = scoreText;
    }
};

// The last element is the top popup. Tests fill and empty the public vector through the open and
// close helpers.
class HudPopupStack final : public UI::IFullScreenPopupStack {
public:
    int32_t Count() const override { return static_cast<int32_t>(popups.size()); }
    void RemoveHandlers() override {}
    // Needs at least one popup, since back() on an empty vector is undefined. IsOnTop tests for
    // that first, and Count lets callers do the same.
    UI::GUIFullscreenPopup* Peek() const override { return popups.back(); }
    bool IsOnTop(const UI::GUIFullscreenPopup* popup) const override {
        return !popups.empty() && popups.back() == popup;
    }
    std::vector<UI::GUIFullscreenPopup*> popups;

protected:
    Engine::Transform* PopupParent() const override { return nullptr; }
    void Initialise(Engine::Component*, InitContext, bool, std::function<void()>) override {}
    std::vector<UI::GUIFullscreenPopup*> Popups() const override { return popups; }
};

// Builds a real HUD over a fake run and drives it in two ways: events sent on the shared bus, and
// fields of the room, run and slingshot that the HUD reads each frame. Time moves only when a test
// calls Frames, so holds and delays can be measured to one frame.
class HUDControllerTests : public ::testing::Test {
protected:
    // Durations in the tests are frame counts times this step: 9 frames are 0.45 s and 40 frames
    // are 2 s.
    static constexpr double kFrame = 0.05;

    HUDControllerTests() {
        // The component types are registered before any HUD is created, because the HUD is
        // instantiated from a template that refers to them.
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        Gameplay::RegisterDeckSceneComponents();
        Gameplay::RegisterRunHudSceneComponents();
        Gameplay::RegisterObjectsSceneComponents();
        Gameplay::RegisterBirdsSceneComponents();
        // The input state is static and would otherwise carry over from an earlier test in the
        // same process.
        StartScreen::OutInput::ResetForTests();
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        ::ServiceLocator<Player::IGameDataProvider>::SetService(gameData);
        ::ServiceLocator<Run::RunInfo>::SetService(runInfo);
        run.room = &room;
        run.Info->LevelDefinition = level;
        run.Info->TotalLevelNumber = 3;
        // Two rooms make index 1 the last one, which the pig counter test relies on.
        level->AddRoom();
        level->AddRoom();
        // An empty deck: the hand stays empty, so none of its cards interfere.
        dealer.Initialize({}, {}, 7, &run);
        run.Dealer = &dealer;
        runInfo->SetCurrentRun(&run);
        room.SetRoomIndex(0);
        slingshot = Engine::GameObject::Create("Slingshot")->AddComponent<Run::Slingshot>();
        room.slingshot = slingshot;
    }
    // The HUD is destroyed while the services it uses are still registered, and they are cleared
    // afterwards. The services are process-wide, so leaving them set would hand the next test
    // pointers from this one.
    ~HUDControllerTests() override {
        // Some tests stop game time. The scale is global and is put back here even if a test ended
        // early on a failed assertion.
        Engine::Time::SetTimeScale(1.0f);
        if (hud != nullptr) Engine::Object::DestroyImmediate(hud->GameObject());
        ::ServiceLocator<Run::RunInfo>::SetService(nullptr);
        ::ServiceLocator<Player::IGameDataProvider>::SetService(nullptr);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Builds the HUD as the run states do, then lets its first frame pass.
    void MakeHud() {
        handle = screens.CreateHud();
        ASSERT_NE(handle, nullptr);
        // A plain view of the object behind `handle`. A test that destroys the HUD itself must set
        // it to null, or the fixture's destructor would destroy it again.
        hud = dynamic_cast<HUDController*>(handle.get());
        ASSERT_NE(hud, nullptr);
        handle->SetHudScoringState(run.Type);
        // Stands in for the run state that opens the pause menu. The counter shows how often the
        // HUD asked for it.
        handle->ShowPauseMenu.Add([this] { ++pauseMenus; });
        Frames(1);
    }
    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) loop.Step(kFrame);
    }
    void SetUpRun() { bus->Send(GameStates::RunSetupCompleteEventArgs{}); }
    void Fire() {
        Run::FireSlingshotEventArgs fired;
        bus->Send(fired);
    }
    // Completing a primary objective is what puts fast forward on offer. The objective is created
    // once and reused, so a test can call this again to make a new offer.
    void OfferFastForward() {
        if (objective == nullptr) {
            objective = Engine::GameObject::Create("Objective")->AddComponent<Run::Objective>();
            objective->m_isPrimary = true;
        }
        bus->Send(Run::ObjectiveCompleteEventArgs{objective});
    }
    // An anchor value of 0 is the shown position and 1 the hidden one. This looks at the actual
    // position, whereas Shown() gives the HUD's decision, which the position follows over several
    // frames.
    bool PauseButtonShownOnScreen() const { return hud->Animator().m_pauseButtonAnchor->Value == 0.0f; }

    // Declared first, so the loop is built before the engine objects and outlives the other
    // members. The bus likewise comes before the run info and the dealer, which are constructed
    // with it.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<Run::Testing::FakeGameData> gameData = std::make_shared<Run::Testing::FakeGameData>();
    std::shared_ptr<Run::RunInfo> runInfo = std::make_shared<Run::RunInfo>(bus);
    std::shared_ptr<Level::LevelDefinition> level = std::make_shared<Level::LevelDefinition>();
    HudRoom room;
    HudRun run;
    Cardgame::ShuffleCardDealer dealer{bus.get(), [] { return Runtime::OrderedDictionary<std::string, int32_t>{}; }};
    Run::Slingshot* slingshot = nullptr;
    Run::Objective* objective = nullptr;
    Run::UICoreRunScreens screens;
    std::shared_ptr<Run::IRunHud> handle;
    HUDController* hud = nullptr;
    int32_t pauseMenus = 0;
};

// Pins the structure that other code depends on: the hand's depth below the HUD, its three slots,
// the input layer's name and which of the two action panels is active.
TEST_F(HUDControllerTests, TheTemplateGivesAHandUnderTheControllerAndTheInGameLayerOnTheCoordinator) {
    MakeHud();
    Run::Hand* hand = handle->GetHand();
    ASSERT_NE(hand, nullptr);
    // The hand finds its HUD four levels up, and reads its card-panel hide test.
    Engine::Transform* above = hand->Transform();
    for (int32_t i = 0; i < 4; ++i) above = above->Parent();
    EXPECT_EQ(above->GameObject(), handle->HudObject());
    ASSERT_NE(coordinator->TopLayer(), nullptr);
    EXPECT_EQ(coordinator->TopLayer()->ToString(), "InGame");
    EXPECT_EQ(hand->Slots().size(), 3u);
    EXPECT_EQ(hand->Slots()[1]->RenderQueue(), 3015);
    // The top-left action panel is the default placement.
    ASSERT_NE(hud->ActionsPanel(), nullptr);
    EXPECT_EQ(hud->ActionsPanel(), hud->m_actionsPanelTopLeft.Get());
    EXPECT_TRUE(hud->ActionsPanel()->GameObject()->ActiveSelf());
    EXPECT_FALSE(hud->m_actionsPanelBottomMiddle->GameObject()->ActiveSelf());
}

// A popup that opened on the way into the run stays above the HUD: it keeps the presses, and the
// HUD takes them once the popup is closed.
// The fake UI core, owning its popup stack.
class HudPopupCore final : public UI::Testing::FakeUICore {
public:
    // The base class keeps a pointer to the stack. It is set in the constructor body, after the
    // member has been built, and both live equally long.
    HudPopupCore() { popupStack = &stack; }
    HudPopupStack stack;
};

TEST_F(HUDControllerTests, APopupOpenAtTheEntryKeepsThePressesUntilItCloses) {
    auto core = std::make_shared<HudPopupCore>();
    // Popup and HUD have to share one coordinator, otherwise their layers would never compete for
    // presses.
    core->coordinator = coordinator;
    ::ServiceLocator<UI::IUICore>::SetService(core);
    auto* popup = Engine::GameObject::Create("Maintenance")->AddComponent<UI::Tests::LayeredPopup>();
    // The popup is opened before the HUD exists. That order is the point of the test, since a HUD
    // that simply pushed its layer on top would take the presses away.
    UI::Tests::OpenOnItsLayer(*popup, *coordinator, core->stack.popups);
    MakeHud();
    const UI::UIInteractionLayer* inGame = nullptr;
    // The HUD's layer is found by name because the popup's layer is the one on top.
    for (UI::UIInteractionLayer* layer : coordinator->Layers())
        if (layer->ToString() == "InGame") inGame = layer;
    ASSERT_NE(inGame, nullptr);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(popup->layer.get()));
    EXPECT_FALSE(coordinator->IsInteractionAllowed(inGame));

    UI::Tests::CloseOnItsLayer(*popup, *coordinator, core->stack.popups);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(inGame));
    // The popup is not a child of the HUD, so the fixture would not remove it.
    Engine::Object::DestroyImmediate(popup->GameObject());
}

// Compares the coordinator, the bus and the sleep setting before and after a HUD's whole life.
TEST_F(HUDControllerTests, TearDownLeavesNeitherTheLayerNorTheHandlersAndLiftsTheSleepOverride) {
    // This layer must survive. It shows that teardown removes the HUD's layer and what lies above
    // it, but not what lies below.
    coordinator->PushLayer(std::make_shared<UI::UIInteractionLayer>("Below"));
    Frames(1);  // the room's slingshot registers its own handlers when it starts
    const std::size_t handlersBefore = bus->GetDebugInfoCount();
    MakeHud();
    // Without this check, the equal counts at the end could also mean that the HUD had never
    // registered anything.
    EXPECT_GT(bus->GetDebugInfoCount(), handlersBefore);
    EXPECT_EQ(Engine::ScreenSleep::SleepTimeout(), Engine::SleepTimeout::NeverSleep);
    // A popup's layer above the HUD goes with it.
    coordinator->PushLayer(std::make_shared<UI::UIInteractionLayer>("Popup"));
    // A pause menu sliding in leaves a pending step on the pause button.
    bus->Send(PauseMenuAnimatingEventArgs{true, 1.0f});
    // Makes sure that a step is really waiting, so the 0 after TearDown shows that it was
    // cancelled.
    ASSERT_EQ(hud->m_pauseButtonController->PendingSteps(), 1u);

    // The run state's order: its opener leaves first, then TearDown, then the object goes.
    handle->ShowPauseMenu.Clear();
    handle->TearDown();
    EXPECT_EQ(hud->m_pauseButtonController->PendingSteps(), 0u);
    // Teardown itself lifts the override. It is checked again at the end, because destroying the
    // object must not bring it back.
    EXPECT_EQ(Engine::ScreenSleep::SleepTimeout(), Engine::SleepTimeout::SystemSetting);
    // Fetched before the handle is released, since the handle is the way to reach the object.
    Engine::GameObject* object = handle->HudObject();
    handle.reset();
    Engine::Object::DestroyImmediate(object);
    hud = nullptr;

    std::vector<std::string> names;
    for (UI::UIInteractionLayer* layer : coordinator->Layers()) names.push_back(layer->ToString());
    EXPECT_EQ(names, std::vector<std::string>{"Below"});
    EXPECT_EQ(bus->GetDebugInfoCount(), handlersBefore) << bus->GetDebugInfoText();
    EXPECT_EQ(Engine::ScreenSleep::SleepTimeout(), Engine::SleepTimeout::SystemSetting);
}

// The first half checks the rule as a table, the second half checks that real flair events obey it
// and that delayed ones wait.
TEST_F(HUDControllerTests, TheFlairBannerShowsFromTheSecondLevelOrInRunsThatAlwaysShowIt) {
    struct Case {
        RunType type;
        int32_t totalLevel;
        bool banner;
    };
    // For a normal run the change lies between level 1 and 2. DailyPro at level 1 behaves like a
    // normal run, while the daily, event and arena cases show the banner at level 1 or even 0.
    for (const Case& c :
         {Case{RunType::Normal, 1, false}, Case{RunType::Normal, 2, true}, Case{RunType::DailyPro, 1, false},
          Case{RunType::Daily, 1, true}, Case{RunType::Event, 0, true}, Case{RunType::Arena, 1, true}}) {
        EXPECT_EQ(HUDController::ShowsFlairBanner(c.type, c.totalLevel), c.banner)
            << static_cast<int>(c.type) << " " << c.totalLevel;
    }

    std::vector<FlairShowEventArgs> sent;
    bus->RegisterHandler<FlairShowEventArgs>([&](const FlairShowEventArgs& args) { sent.push_back(args); });
    run.Info->TotalLevelNumber = 1;
    MakeHud();
    bus->Send(Run::FlairEventArgs{Run::FlairType::Strike, 0.0f, {}});
    Frames(1);
    // The event goes out in the first level as well, with ShowBanner false. Receivers still learn
    // of the flair while the banner stays empty.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].ShowBanner);
    EXPECT_EQ(hud->m_flairBanner->Message(), "") << "no banner in the first level";

    run.Info->TotalLevelNumber = 2;
    // A delay waits on game time: nothing while the game is paused.
    bus->Send(Run::FlairEventArgs{Run::FlairType::Strike, 0.2f, {}});
    Engine::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(sent.size(), 1u);
    Engine::Time::SetTimeScale(1.0f);
    Frames(6);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].ShowBanner);
    EXPECT_EQ(sent[1].Type, Run::FlairType::Strike);
    EXPECT_GT(hud->m_flairBanner->TimeLeft(), 0.0f);
    EXPECT_EQ(hud->m_flairBanner->Message(),
              Engine::Widgets::Localization::Get("Ingame-Message-Room-Complete-With-One-Bird", false));
}

// The limit lies between the 0.45 s and 0.55 s presses. It keeps a press meant for something else
// from accepting an offer that has only just appeared.
TEST_F(HUDControllerTests, TheGamepadTakesFastForwardOnlyAfterItHasBeenOnOfferForHalfASecond) {
    MakeHud();
    OfferFastForward();
    ASSERT_TRUE(hud->CanFastForward());
    EXPECT_FALSE(hud->Animator().IsFastForwardButtonHidden());
    Frames(9);  // 0.45 s
    bus->Send(OnOutInputEvent{OutInputType::InputShortPressA});
    // An early press is dropped: it neither starts fast forward nor uses up the offer.
    EXPECT_EQ(run.fastForwards, 0);
    EXPECT_TRUE(hud->CanFastForward());

    Frames(2);  // 0.55 s
    bus->Send(OnOutInputEvent{OutInputType::InputShortPressB});
    EXPECT_EQ(run.fastForwards, 0) << "only A";
    bus->Send(OnOutInputEvent{OutInputType::InputShortPressA});
    EXPECT_EQ(run.fastForwards, 1);
    // Accepting ends the offer and hides the button within the same event, without a frame in
    // between.
    EXPECT_FALSE(hud->CanFastForward());
    EXPECT_TRUE(hud->Animator().IsFastForwardButtonHidden());

    // The offer's clock starts again with the next offer; a completed room withdraws it.
    OfferFastForward();
    // 0.55 s is past the waiting time, so the press below is refused because the room is complete
    // and not because it came too early.
    Frames(11);
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, &room, run.Info));
    EXPECT_FALSE(hud->CanFastForward());
    bus->Send(OnOutInputEvent{OutInputType::InputShortPressA});
    EXPECT_EQ(run.fastForwards, 1);
}

// HidePauseButton is permanent for this HUD, unlike the temporary hiding while aiming.
TEST_F(HUDControllerTests, AHiddenPauseButtonNeverReturnsAndIsNotActive) {
    MakeHud();
    SetUpRun();
    Frames(2);
    EXPECT_TRUE(PauseButtonShownOnScreen());
    EXPECT_TRUE(handle->IsPauseButtonActive());

    handle->HidePauseButton();
    EXPECT_FALSE(handle->IsPauseButtonActive());
    EXPECT_FALSE(PauseButtonShownOnScreen()) << "hidden at once";
    // Aiming and letting go would bring it back otherwise.
    slingshot->IsActivated = true;
    Frames(3);
    slingshot->IsActivated = false;
    // 2 s is longer than the holds of about 0.3 s after an aborted aim and 1.6 s after a shot, so
    // a button that is still hidden is not merely being held back.
    Frames(40);
    EXPECT_FALSE(PauseButtonShownOnScreen());
    EXPECT_FALSE(handle->IsPauseButtonActive());
    EXPECT_FALSE(hud->Shown().PauseButton);
}

// The alarm is triggered directly on the button's controller. After Clear the same call reaches
// nobody, so the count stays at 1.
TEST_F(HUDControllerTests, ThePauseButtonOpensWhatTheRunStateAddedUntilItIsRemoved) {
    MakeHud();
    SetUpRun();
    Frames(2);
    hud->m_pauseButtonController->OnAlarmTriggered("");
    EXPECT_EQ(pauseMenus, 1);
    handle->ShowPauseMenu.Clear();
    hud->m_pauseButtonController->OnAlarmTriggered("");
    EXPECT_EQ(pauseMenus, 1);
}

// Both the boss bar and the progress panel are locked once the boss room has started, so later
// requests to move them have no effect.
TEST_F(HUDControllerTests, ABossRoomShowsTheBossBarAndFreezesItAndTheProgressPanel) {
    MakeHud();
    SetUpRun();
    Frames(2);
    UI::AnimatedAnchor* bossAnchor = hud->Animator().BossHealthBarAnchor();
    ASSERT_NE(bossAnchor, nullptr);
    EXPECT_EQ(bossAnchor->Value, 1.0f) << "hidden from the start";

    room.boss = true;
    room.SetRoomIndex(1);
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, run.Info));
    // 2 s gives both slides time to finish, so the value read below is a resting position and not
    // one in mid-animation.
    Frames(40);
    EXPECT_EQ(bossAnchor->Value, 0.0f);
    EXPECT_TRUE(hud->Animator().IsAnimationLocked(Lock::BossHealthBar));
    EXPECT_TRUE(hud->Animator().IsAnimationLocked(Lock::ProgressPanel));
    const float progress = hud->Animator().m_roomsGridAnchor->Value;

    // A later plain room would show the progress panel and hide nothing of the boss bar.
    room.boss = false;
    room.SetRoomIndex(2);
    Frames(40);
    // An explicit request to hide, which would set the value to 1 at once if the lock did not
    // hold.
    hud->Animator().SetBossHealthBarHidden(true, false);
    EXPECT_EQ(bossAnchor->Value, 0.0f);
    EXPECT_EQ(hud->Animator().m_roomsGridAnchor->Value, progress);
}

TEST_F(HUDControllerTests, ABossHealthBarIsPutUnderTheBossAnchor) {
    MakeHud();
    auto* bar = Engine::GameObject::Create("BossBar")->AddComponent<Run::GUIBossHealthBar>();
    // An offset position to begin with, so the zero at the end shows that attaching the bar resets
    // it. Keeping the old local position would misplace it under the anchor.
    bar->Transform()->SetLocalPosition({5.0f, 5.0f, 0.0f});
    bus->Send(Run::BossHealthBarCreatedEventArgs{bar});
    EXPECT_EQ(bar->Transform()->Parent(), hud->Animator().BossHealthBarAnchor()->Transform());
    EXPECT_EQ(bar->Transform()->LocalPosition(), Engine::Vector3(0.0f, 0.0f, 0.0f));
}

// Measures two holds by checking just before and just after each ends: about 1.6 s after a shot
// and about 0.3 s after an aborted aim.
TEST_F(HUDControllerTests, AfterAShotOrAnAbortedAimNothingHiddenReturnsForItsHold) {
    MakeHud();
    SetUpRun();
    Frames(2);
    // The button has to be shown at this point, or the checks for hiding it would prove nothing.
    ASSERT_TRUE(hud->Shown().PauseButton);

    // While aiming the pause button, actions, progress and card panels go; the score panel stays.
    slingshot->IsActivated = true;
    // One frame is enough because Shown() holds the decision made in that frame, not the position
    // of a panel that is still sliding.
    Frames(1);
    EXPECT_FALSE(hud->Shown().PauseButton);
    EXPECT_FALSE(hud->Shown().Actions);
    EXPECT_FALSE(hud->Shown().ProgressPanel);
    EXPECT_FALSE(hud->Shown().CardPanel);
    EXPECT_TRUE(hud->Shown().ScorePanel);

    slingshot->IsActivated = false;
    Fire();
    // 31 frames are 1.55 s and the 2 further ones reach 1.65 s, which brackets a hold of 1.6 s.
    Frames(31);  // 1.55 s
    EXPECT_FALSE(hud->Shown().PauseButton);
    EXPECT_FALSE(hud->Shown().CardPanel);
    EXPECT_FALSE(hud->Shown().ProgressPanel);
    Frames(2);  // 1.65 s
    EXPECT_TRUE(hud->Shown().PauseButton);
    EXPECT_TRUE(hud->Shown().CardPanel);
    EXPECT_TRUE(hud->Shown().ProgressPanel);

    slingshot->IsActivated = true;
    Frames(1);
    slingshot->IsActivated = false;
    bus->Send(Run::DeactivateSlingshotEventArgs{nullptr, nullptr, true});
    // 5 frames are 0.25 s and 7 are 0.35 s, so this hold ends in between. Had the longer hold of a
    // shot applied, the button would still be away at 0.35 s.
    Frames(5);  // 0.25 s
    EXPECT_FALSE(hud->Shown().PauseButton);
    Frames(2);  // 0.35 s
    EXPECT_TRUE(hud->Shown().PauseButton);
}

// Two rules compete here: a completed objective hides the card panel, and a returned bird keeps it
// up. The bird wins until its time of about 3.2 s is over.
TEST_F(HUDControllerTests, ABirdGivenBackKeepsTheCardPanelUpForItsTime) {
    MakeHud();
    SetUpRun();
    Frames(2);
    ASSERT_TRUE(hud->Shown().CardPanel);
    bus->Send(Run::GotBirdBackEventArgs{});
    room.objectiveComplete = true;  // the hide test holds from now on
    Frames(63);                     // 3.15 s
    EXPECT_TRUE(hud->Shown().CardPanel);
    Frames(2);  // 3.25 s
    EXPECT_FALSE(hud->Shown().CardPanel);

    // A hidden panel comes up within that time once no hold stands.
    bus->Send(Run::GotBirdBackEventArgs{});
    // The objective is still complete, so the panel comes back through the new event alone.
    Frames(1);
    EXPECT_TRUE(hud->Shown().CardPanel);
}

// A highlight overrides the usual rules for the listed elements, and ending it brings those rules
// back on the next frame.
TEST_F(HUDControllerTests, DuringAHighlightOnlyItsElementsOfTheListShow) {
    MakeHud();
    SetUpRun();
    Frames(2);
    bus->Send(Run::TutorialHighlightEventArgs{true, TutorialHighlightType::MultipleRooms});
    Frames(1);
    // A reference, so it shows the state after each later frame without being fetched again. It is
    // valid as long as the HUD exists.
    const HUDController::Visibility& shown = hud->Shown();
    EXPECT_TRUE(shown.ProgressPanel);
    EXPECT_FALSE(shown.ScorePanel);
    EXPECT_FALSE(shown.CardPanel);
    EXPECT_FALSE(shown.PauseButton);
    EXPECT_FALSE(shown.PVPScoreMeter);
    EXPECT_FALSE(shown.OpponentCardDeck);
    EXPECT_FALSE(shown.AqbRoomReward);
    EXPECT_TRUE(shown.Actions) << "the actions panel keeps its state";

    // One highlight replaces another directly, with no end event between them. The elements of the
    // first must go when those of the second appear.
    bus->Send(Run::TutorialHighlightEventArgs{true, TutorialHighlightType::DestructoMeter});
    Frames(1);
    EXPECT_FALSE(shown.ProgressPanel);
    EXPECT_TRUE(shown.ScorePanel);

    bus->Send(Run::TutorialHighlightEventArgs{false, TutorialHighlightType::None});
    Frames(1);
    EXPECT_TRUE(shown.ProgressPanel);
    EXPECT_TRUE(shown.CardPanel);
    EXPECT_TRUE(shown.PauseButton);
}

// The same state, NotStarted, has two meanings: before the first room everything is hidden, while
// between later rooms the score and progress panels stay.
TEST_F(HUDControllerTests, BeforeTheFirstRoomStartsTheHudIsHiddenAndALaterRoomKeepsScoreAndProgress) {
    // Set before the HUD is built, so that not even its first frame sees a running room.
    room.state = RoomState::NotStarted;
    MakeHud();
    SetUpRun();
    Frames(2);
    const HUDController::Visibility& shown = hud->Shown();
    EXPECT_FALSE(shown.ScorePanel);
    EXPECT_FALSE(shown.BracketOpponent);
    EXPECT_FALSE(shown.ProgressPanel);
    EXPECT_FALSE(shown.PauseButton);
    EXPECT_FALSE(shown.Actions);
    EXPECT_FALSE(shown.CardPanel);
    EXPECT_FALSE(handle->IsPauseButtonActive());

    room.state = RoomState::Running;
    // One running frame lets the HUD see the first room started before it moves on to room 1.
    Frames(1);
    room.SetRoomIndex(1);
    room.state = RoomState::NotStarted;
    Frames(1);
    EXPECT_TRUE(shown.ScorePanel);
    EXPECT_TRUE(shown.ProgressPanel);
    EXPECT_FALSE(shown.PauseButton);
    EXPECT_FALSE(shown.Actions);
    EXPECT_FALSE(shown.CardPanel);
}

// The visibility rules run each frame, so they must start an animation only when a decision
// changes. Restarting a slide in each frame would keep it from settling.
TEST_F(HUDControllerTests, ASteadyFrameMovesNoAnchor) {
    MakeHud();
    SetUpRun();
    // Lets the opening slides finish before the counters are attached, so that their starts are
    // not counted.
    Frames(40);
    int32_t moves = 0;
    for (UI::AnimatedAnchor* anchor :
         {hud->Animator().m_cardPanelAnchor.Get(), hud->Animator().m_pauseButtonAnchor.Get(),
          hud->Animator().m_roomsGridAnchor.Get(), hud->Animator().m_shuffleAndReloadButtonsAnchor.Get()}) {
        anchor->OnStart = [&moves](bool) { ++moves; };
    }
    Frames(20);
    EXPECT_EQ(moves, 0);
    // The counterpart to the zero above: aiming does start an anchor, which shows that the
    // counters are really connected.
    slingshot->IsActivated = true;
    Frames(1);
    EXPECT_GT(moves, 0);
}

// The metadata is read again on each initialisation, so the test changes an entry and initialises
// once more on the same HUD.
TEST_F(HUDControllerTests, TheRoomRewardHudReadsTheRoomsClearedAndCountsAMissingEntryAsNone) {
    auto eventInfo = std::make_shared<GameStates::StartEventRunInfo>();
    eventInfo->LevelDefinition = level;
    // The stored type matters, not just the value: an int32_t is read as 4, while the text "4"
    // further down counts as missing and gives 0.
    eventInfo->Metadata["RoomsCleared"] = int32_t{4};
    run.Info = eventInfo;
    MakeHud();
    handle->SetHudScoringState(RunType::Event);
    auto* eventHud = dynamic_cast<Run::IEventRunHud*>(handle.get());
    ASSERT_NE(eventHud, nullptr);
    eventHud->InitializeAQBRoomRewardHud();
    EXPECT_EQ(hud->AQBRoomsCleared(), 4);
    eventInfo->Metadata["RoomsCleared"] = std::string("4");  // another kind counts as missing
    // Created before the call that logs the error, so the message is expected when it arrives.
    TestSupport::ExpectLoggedErrors expected("RoomsCleared");
    eventHud->InitializeAQBRoomRewardHud();
    EXPECT_EQ(hud->AQBRoomsCleared(), 0);
}

// Links fake displays into the scoring configuration and checks what reaches them from the event
// run's metadata and from its bracket logic.
TEST_F(HUDControllerTests, TheRoomRewardAndBracketOpponentDisplaysGetWhatTheEventRunHolds) {
    auto eventInfo = std::make_shared<GameStates::StartEventRunInfo>();
    eventInfo->LevelDefinition = level;
    eventInfo->Metadata["RoomsCleared"] = int32_t{2};
    eventInfo->Metadata["CoinRushMultiplier"] = int32_t{3};
    eventInfo->Metadata["RoomRewards"] = std::vector<int32_t>{10, 20};
    auto opponent = std::make_shared<GameServer::Common::Models::Players::PlayerProfile>();
    eventInfo->RunLogic = std::make_shared<GameStates::BracketTournamentEventRunLogic>(nullptr, opponent, 1234);
    run.Info = eventInfo;
    MakeHud();
    handle->SetHudScoringState(RunType::Event);
    Engine::GameObject* rewardsObject = Engine::GameObject::Create("RoomRewards");
    // Both display objects start inactive, so finding them active later shows that the HUD turned
    // them on.
    rewardsObject->SetActive(false);
    auto* rewards = rewardsObject->AddComponent<FakeRoomRewardHud>();
    Engine::GameObject* avatarObject = Engine::GameObject::Create("BracketOpponent");
    avatarObject->SetActive(false);
    auto* avatar = avatarObject->AddComponent<FakeBracketAvatar>();
    // Set after the HUD is built, which works because the configuration is read when a display is
    // initialised and not earlier.
    hud->ScoringController().m_configuration.m_AQBRoomRewardHud = rewardsObject;
    hud->ScoringController().m_configuration.m_bracketTournamentOpponentHud = avatarObject;
    auto* eventHud = dynamic_cast<Run::IEventRunHud*>(handle.get());
    ASSERT_NE(eventHud, nullptr);

    eventHud->InitializeAQBRoomRewardHud();
    EXPECT_EQ(rewards->calls, 1);
    EXPECT_EQ(rewards->claimed, 2);
    EXPECT_EQ(rewards->rewards, (std::vector<int32_t>{10, 20}));
    EXPECT_TRUE(rewards->glow) << "a multiplier above 1 is a coin rush";
    EXPECT_TRUE(rewardsObject->ActiveSelf());
    // The text is not parsed into numbers. The display is still initialised, with an empty list
    // instead of the previous 10 and 20.
    eventInfo->Metadata["RoomRewards"] = std::string("10,20");
    eventHud->InitializeAQBRoomRewardHud();
    EXPECT_TRUE(rewards->rewards.empty()) << "rewards of another kind count as none";
    // The glow needs a multiplier above 1: 3 turns it on, 1 turns it off, and a missing entry
    // counts the same as 1.
    eventInfo->Metadata["CoinRushMultiplier"] = int32_t{1};
    eventHud->InitializeAQBRoomRewardHud();
    EXPECT_FALSE(rewards->glow);
    eventInfo->Metadata.erase("CoinRushMultiplier");
    eventHud->InitializeAQBRoomRewardHud();
    EXPECT_FALSE(rewards->glow);

    eventHud->DisplayBracketTournamentHud();
    EXPECT_EQ(avatar->player, opponent);
    EXPECT_EQ(avatar->score, "1234");
    EXPECT_TRUE(avatarObject->ActiveSelf());
    // These objects were created by the test outside the HUD's hierarchy, so the test also removes
    // them.
    Engine::Object::DestroyImmediate(rewardsObject);
    Engine::Object::DestroyImmediate(avatarObject);
}

// The removal needs both a boss type on the level and the activation of its last room. Room 0 of
// the same level leaves the counter alone.
TEST_F(HUDControllerTests, TheLastRoomOfABossLevelRemovesThePigCounterForGood) {
    gameData->tweak->ShowRunPigCounter = true;
    level->m_bossType = Level::BossType::Grunthar;
    MakeHud();
    ASSERT_TRUE(hud->HasPigCounter()) << "the template carries a pig counter for the tuning to turn on";
    EXPECT_TRUE(hud->m_pigCounterView->GameObject()->ActiveSelf());
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, run.Info));
    EXPECT_TRUE(hud->HasPigCounter()) << "room 0 of 2 is not the last";
    room.SetRoomIndex(1);
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, run.Info));
    EXPECT_FALSE(hud->HasPigCounter());
    // A few more frames show that the per-frame update does not bring the counter back.
    Frames(5);
    EXPECT_FALSE(hud->HasPigCounter());
}

// Follows the inset through its whole life: a request before setup, sliding in, the hold after a
// shot, sliding out and the loss of its camera. The camera object is active only while the inset
// is at least partly on screen.
TEST_F(HUDControllerTests, TheInsetStaysForAMomentOfGameTimeAfterTheShotAndItsCameraRendersOnlyWhileNeeded) {
    MakeHud();
    GUIPictureInPicture* inset = hud->m_pictureInPicture.Get();
    ASSERT_NE(inset, nullptr);
    // Before the run is set up a request only changes the request.
    bus->Send(Run::ActivateSlingshotEventArgs{});
    Frames(2);
    EXPECT_FALSE(inset->IsSlidIn());
    EXPECT_EQ(inset->Camera(), nullptr);

    SetUpRun();
    Frames(1);
    ASSERT_NE(inset->Camera(), nullptr);
    EXPECT_TRUE(inset->IsSlidIn()) << "the standing request is served once the camera exists";
    EXPECT_TRUE(inset->Camera()->GameObject()->ActiveSelf());

    Fire();
    // 20 frames at time scale 0 would be 1 s of real time, far beyond the hold. The inset stays
    // because no game time passes.
    Engine::Time::SetTimeScale(0.0f);
    Frames(20);
    EXPECT_TRUE(inset->IsSlidIn()) << "the hold runs on game time";
    Engine::Time::SetTimeScale(1.0f);
    // 0.25 s is still inside the hold and 0.35 s is past it, so it lasts about 0.3 s of game time.
    Frames(5);  // 0.25 s
    EXPECT_TRUE(inset->IsSlidIn());
    Frames(2);  // 0.35 s
    EXPECT_FALSE(inset->IsSlidIn());
    // IsSlidIn turns false when the slide out begins, while the camera has to keep rendering until
    // the slide ends. 10 s is ample time for that.
    Frames(200);  // back outside: the camera stops
    EXPECT_FALSE(inset->Camera()->GameObject()->ActiveSelf());

    // Teardown takes the camera.
    Engine::Ref<Run::PictureInPictureCamera> camera = inset->Camera();
    handle->TearDown();
    Frames(1);
    // The reference reads as null once its object is destroyed, which is how the test sees that
    // the camera is gone after teardown and one more frame.
    EXPECT_EQ(camera.Get(), nullptr);
}

// Each case builds its own HUD, because the panels are chosen from the run's type and room count
// at that time.
TEST_F(HUDControllerTests, ASagaRunOfUpToEightRoomsShowsTheGridAndALongerOneTheBar) {
    struct Case {
        RunType type;
        int32_t rooms;
        bool grid;
        bool bar;
    };
    // 8 and 9 rooms lie on either side of the limit. The other run types use neither display,
    // whatever their length: 3 rooms give no grid, and 12 give no bar.
    for (const Case& c : {Case{RunType::Normal, 8, true, false}, Case{RunType::Normal, 9, false, true},
                          Case{RunType::Arena, 3, false, false}, Case{RunType::ScoreLevel, 3, false, false},
                          Case{RunType::HuntLevel, 12, false, false}}) {
        run.Rooms = c.rooms;
        run.Type = c.type;
        MakeHud();
        HUDScoringController& scoring = hud->ScoringController();
        EXPECT_EQ(scoring.m_configuration.m_roomSlotPanel->GameObject()->ActiveSelf(), c.grid) << c.rooms;
        EXPECT_EQ(scoring.UsesProgressionBar(), c.bar) << c.rooms;
        EXPECT_EQ(scoring.m_configuration.m_huntLevelPanel->GameObject()->ActiveSelf(), c.type == RunType::HuntLevel);
        // A score level gets its own panel.
        EXPECT_EQ(dynamic_cast<GUIScoreLevelPanel*>(scoring.ScorePanel()) != nullptr, c.type == RunType::ScoreLevel);
        handle->TearDown();
        Engine::Object::DestroyImmediate(hud->GameObject());
        // Cleared before the next case, so an assertion that fails while the next HUD is being
        // built does not leave the fixture with a destroyed object.
        hud = nullptr;
    }
}

// The level must be lower than the threshold: 4 against 5 disables, 5 against 5 does not. Hunt
// levels follow the same rule, event and daily runs ignore it, and a threshold of 0 disables
// nothing at level 1.
TEST_F(HUDControllerTests, TheDestructometerIsOffOnlyInSagaAndTutorialRunsBelowItsLevel) {
    struct Case {
        RunType type;
        int32_t level;
        int32_t from;
        bool disabled;
    };
    for (const Case& c :
         {Case{RunType::Normal, 4, 5, true}, Case{RunType::Normal, 5, 5, false}, Case{RunType::Tutorial, 1, 5, true},
          Case{RunType::HuntLevel, 4, 5, true}, Case{RunType::Event, 1, 5, false}, Case{RunType::Daily, 1, 5, false},
          Case{RunType::Normal, 1, 0, false}}) {
        EXPECT_EQ(HUDScoringController::ShouldDisableDestructometer(c.type, c.level, c.from), c.disabled)
            << static_cast<int>(c.type) << " " << c.level;
    }
}

// The scoring state decides which of two meters gets the progress, and the check on the other
// meter shows that it is not updated as well.
TEST_F(HUDControllerTests, TheScorePanelSlidesWithTheAnimatorAndInArenaStateTheProgressGoesOnlyToTheArenaMeter) {
    MakeHud();
    auto* panel = dynamic_cast<Run::ScorePanelBase*>(hud->ScoringController().ScorePanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Transform()->Parent()->GameObject()->Name(), "ScorePanelRoot");
    auto* panelMeter = Engine::GameObject::Create("PanelMeter")->AddComponent<Run::GUIGetBirdBackMeter>();
    auto* arenaMeter = Engine::GameObject::Create("ArenaMeter")->AddComponent<Run::GUIGetBirdBackMeter>();
    // Both meters are put in by the test so that each can be read separately. The values 0.25 and
    // 0.5 are exact in binary, which is why plain equality works.
    panel->m_getBirdBackMeter = panelMeter;
    hud->ScoringController().m_configuration.m_arenaPlayerBirdBackMeter = arenaMeter;

    bus->Send(Run::GetBirdBackProgressEventArgs{0.25f, true});
    EXPECT_EQ(panelMeter->Fraction(), 0.25f);
    EXPECT_EQ(arenaMeter->Fraction(), 0.0f);

    // Switching the state on a finished HUD redirects the next event. The panel's meter keeps its
    // 0.25 from before.
    handle->SetHudScoringState(RunType::Arena);
    bus->Send(Run::GetBirdBackProgressEventArgs{0.5f, false});
    EXPECT_EQ(arenaMeter->Fraction(), 0.5f);
    EXPECT_EQ(panelMeter->Fraction(), 0.25f);

    // The score panel moves with the animator's score step: it leaves before the first room starts.
    room.state = Run::RoomState::NotStarted;
    // 2 s for the slide to finish, so the anchor can be compared with exactly 1, its hidden
    // position.
    Frames(40);
    EXPECT_EQ(panel->AnimatedAnchor()->Value, 1.0f);
}

// Samples the scale after each of 10 frames, 0.5 s in all, and looks at the peak and at the end
// instead of at particular moments, so the shape of the curve may change.
TEST_F(HUDControllerTests, AScoreEntryPunchesItsContainerAndComesBackToRest) {
    MakeHud();
    auto* scorePanel = handle->HudObject()->GetComponentInChildren<Run::HUDScoreVisualPanel>(true);
    ASSERT_NE(scorePanel, nullptr);
    Run::ScoreAddedEventArgs added;
    added.Identifier = "Strike";
    added.RawScore = 10;
    added.ScoreMultiplier = 1;
    bus->Send(added);
    ASSERT_EQ(scorePanel->ActiveEntries().size(), 1u);
    Engine::GameObject* container = scorePanel->ActiveEntries()[0]->m_container.Get();
    ASSERT_NE(container, nullptr);
    std::vector<Engine::Vector3> scales;
    for (int32_t i = 0; i < 10; ++i) {
        Frames(1);
        scales.push_back(container->Transform()->LocalScale());
    }
    const auto widest =
        std::max_element(scales.begin(), scales.end(), [](Engine::Vector3 a, Engine::Vector3 b) { return a.x < b.x; });
    EXPECT_GT(widest->x, 1.1f) << "the punch swells the entry";
    // The punch is flat: x and y grow together and z stays at 1.
    EXPECT_EQ(widest->y, widest->x);
    EXPECT_EQ(widest->z, 1.0f);
    // An exact comparison, so the animation has to put the scale back to 1 and not merely come
    // close to it.
    EXPECT_EQ(scales.back(), Engine::Vector3(1.0f, 1.0f, 1.0f)) << "and ends at rest";
    ASSERT_EQ(scorePanel->ActiveEntries().size(), 1u) << "the entry outlives its punch";
}

// Multipliers of 1 leave card scores unchanged, which gives the card initializer what it needs
// without a bonus system.
class NoBonus final : public Cards::ICardBonusMultipliers {
public:
    int32_t LowestBirdPowerMultiplier() override { return 1; }
    int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Cards::Card>&) override { return 1; }
    int32_t TotalBonusScoreMultiplierWithCostume(const std::shared_ptr<Cards::Card>&) override { return 1; }
};

// Wraps a routine so that the test can see when it ends: the flag is set after the inner routine
// has run to completion. The inner routine is taken by value and so lives in this coroutine's
// frame, while `done` is a plain pointer that must outlive it.
Engine::Routine HUDControllerTestsTrack(Engine::Routine inner, bool* done) {
    co_yield std::move(inner);
    *done = true;
}

// Checks the sequence at chosen times: delay and title, the card's animation, a final delay, and
// then the hand-over. The times in the comments count from the start of the coroutine, including
// its first single frame.
TEST_F(HUDControllerTests, AnExtraCardPlaysThroughTheShippedDisplayAndIsHandedOverOnlyAfterItsAnimation) {
    struct Services {
        // These services are needed by this test alone, so a local object sets them and clears
        // them again, even when a failed assertion leaves the test early.
        Services() {
            ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(
                std::make_shared<Run::Testing::KeyLocalization>());
            ::ServiceLocator<Cards::GameplayCardInitializer>::SetService(
                std::make_shared<Cards::GameplayCardInitializer>(std::make_shared<NoBonus>(), nullptr));
        }
        ~Services() {
            ::ServiceLocator<Cards::GameplayCardInitializer>::SetService(nullptr);
            ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
        }
    } services;
    MakeHud();
    auto* display = handle->HudObject()->GetComponentInChildren<Cardgame::GUIExtraCardDisplayCoordinator>(true);
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->Pool().size(), 2u);
    Cardgame::GUIExtraCardAnimator* animator = display->Pool()[0].Get();
    ASSERT_TRUE(animator->GameObject()->ActiveInHierarchy());

    // The shipped backs have no bird pictures yet: each card's back says so.
    TestSupport::ExpectLoggedErrors noPicture("No extra-card display entry");
    std::vector<std::string> handed;
    bool done = false;
    // Started on the HUD, so it advances with the frames of the loop. The callback and the flag
    // refer to locals of this test, which therefore waits for the routine to end.
    hud->StartCoroutine(HUDControllerTestsTrack(
        hud->PlayExtraCards(
            Cardgame::Testing::MakeCards({"RedBird"}),
            [&](std::shared_ptr<Cards::Card> card) { handed.push_back(card->CardTemplateIdentifier()); }),
        &done));
    Frames(1);
    EXPECT_TRUE(handed.empty()) << "not handed over at once";
    // The slingshot is blocked from the first frame until the card has been handed over, so no
    // shot can be taken while the hand is about to change.
    EXPECT_FALSE(slingshot->ReadyForSlingshotInteraction);

    Frames(62);  // 3.15 s: after the initial delay and the title, the card plays
    // The localization fake returns the key, which is why the banner shows the key as its text.
    EXPECT_EQ(hud->m_flairBanner->Message(), "Extra-Card-Ingame-Title");
    EXPECT_TRUE(animator->AnimationIsPlaying());
    EXPECT_NE(animator->m_cardFrontVisual.Get(), nullptr);
    EXPECT_TRUE(animator->m_cardBackDisplaySetter->GameObject()->ActiveSelf());
    // 1 + 62 + 34 frames are 97, or 4.85 s. The card is still playing, and nothing may have been
    // handed over yet.
    Frames(34);  // 4.85 s
    EXPECT_TRUE(animator->AnimationIsPlaying());
    EXPECT_TRUE(handed.empty());

    Frames(8);  // 5.25 s: the acquisition has played
    EXPECT_FALSE(animator->AnimationIsPlaying());
    // The front picture exists only for the length of the animation and is gone again here, while
    // the card itself is still waiting for the final delay.
    EXPECT_EQ(animator->m_cardFrontVisual.Get(), nullptr);
    EXPECT_TRUE(handed.empty()) << "the hand-over waits the final delay";
    // 116 frames in all, or 5.8 s. Hand-over, end of the routine and release of the slingshot are
    // all complete by this time.
    Frames(11);  // 5.8 s
    EXPECT_EQ(handed, (std::vector<std::string>{"RedBird"}));
    EXPECT_TRUE(done);
    EXPECT_TRUE(slingshot->ReadyForSlingshotInteraction);
}

// --- The in-level spell panel ---------------------------------------------------------------------

class SpellUseState final : public GameStates::State<Code::System::GameState>,
                            public GameStates::ISpellUseEvaluatorSource {
public:
    class Evaluator final : public GameStates::ISpellUseEvaluator {
    public:
        // Gives the same answer for every run, so the tests control the state's half of the
        // decision directly.
        explicit Evaluator(bool allow) : m_allow(allow) {}
        bool CanUseSpells(const Run::StartRunInfo&) const override { return m_allow; }

    private:
        bool m_allow;
    };
    explicit SpellUseState(std::shared_ptr<GameStates::ISpellUseEvaluator> evaluator)
        : State(Code::System::GameState::Run), m_evaluator(std::move(evaluator)) {}
    std::shared_ptr<GameStates::ISpellUseEvaluator> CurrentSpellUseEvaluator() const override { return m_evaluator; }

private:
    std::shared_ptr<GameStates::ISpellUseEvaluator> m_evaluator;
};

// One spell owned twice and one listed with a count of 0, which covers both an enabled and a
// disabled button. Removal does nothing, so the counts stay the same however often a spell is
// used.
class HUDControllerTestsOwnedSpells final : public Player::IPlayerSpells {
public:
    const Gameplay::UI::OwnedSpells& GetSpellCards() override { return owned; }
    void RemoveSpellsFromCollection(const std::vector<std::shared_ptr<Cards::Card>>&) override {}
    Gameplay::UI::OwnedSpells owned{{Cardgame::Testing::MakeCard("SpellFireworks"), 2},
                                    {Cardgame::Testing::MakeCard("SpellChili"), 0}};
};

// Makes a card from its identifier alone and ignores the other two arguments.
class SpellCards final : public Cards::ICardProvider {
public:
    std::shared_ptr<Cards::Card> CreateCard(const std::string& identifier, int32_t, int32_t) override {
        return Cardgame::Testing::MakeCard(identifier);
    }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
};

// Cards that reach the hand here need a view, not its contents.
class BlankCardViews final : public Run::IGameplayCardInitializer {
public:
    void Initialize(Run::CardVisual&, const std::shared_ptr<Cards::Card>&, const std::string&, bool, int32_t) override {
    }
};

// Adds what the spell panel needs to the HUD fixture. The configuration and the current state must
// be chosen before a HUD is made, because that is when it is decided whether the panel exists.
class HUDSpellPanelTests : public HUDControllerTests {
protected:
    HUDSpellPanelTests() {
        // The base constructor has already registered the game data. Filling in the shared object
        // here is enough, as no HUD has read it yet.
        gameData->masterData = std::make_shared<Player::GameMasterData>();
        gameData->masterData->RunConfiguration = std::make_shared<Run::RunConfiguration>();
        gameData->cardProvider = std::make_shared<SpellCards>();
        ::ServiceLocator<Player::IPlayerSpells>::SetService(spells);
        ::ServiceLocator<Run::IGameplayCardInitializer>::SetService(std::make_shared<BlankCardViews>());
    }
    ~HUDSpellPanelTests() override {
        ::ServiceLocator<Run::IGameplayCardInitializer>::SetService(nullptr);
        ::ServiceLocator<Player::IPlayerSpells>::SetService(nullptr);
        ::ServiceLocator<GameStates::IGameStateMachine>::SetService(nullptr);
    }
    // The run state now current allows spells or not (none: no state sets a rule).
    void CurrentStateAllowsSpells(std::optional<bool> allow) {
        std::vector<std::shared_ptr<GameStates::State<Code::System::GameState>>> states;
        // No value gives a state with a null evaluator, which is different from an evaluator that
        // answers false. The tests cover both.
        states.push_back(std::make_shared<SpellUseState>(
            allow.has_value() ? std::make_shared<SpellUseState::Evaluator>(*allow) : nullptr));
        // A new machine for each call, moved to the run state before it is registered. The fixture
        // keeps a reference so that tests can replace it between cases.
        machine = std::make_shared<GameStates::GameStateMachine>(std::move(states));
        machine->MoveTo(Code::System::GameState::Run);
        ::ServiceLocator<GameStates::IGameStateMachine>::SetService(machine);
    }
    // The shipped HUD template with the spell panel's entry time set.
    void MakeHudWithEntryTime(float seconds) {
        auto text = Engine::Resources::LoadText(Run::UICoreRunScreens::kHudTemplate);
        ASSERT_TRUE(text.has_value());
        nlohmann::json hudTemplate = nlohmann::json::parse(*text);
        // Relies on the HUD controller being the first component in the template. The field is
        // changed in the text before instantiation, so the controller is built with the wanted
        // time. Assigning through the JSON object would also add a missing field without
        // complaint.
        hudTemplate["components"][0]["fields"]["m_spellPanelEntryTime"] = seconds;
        Engine::GameObject* root = Engine::Templates::InstantiateText(hudTemplate.dump(), "HUD");
        ASSERT_NE(root, nullptr);
        hud = root->GetComponent<HUDController>();
        ASSERT_NE(hud, nullptr);
        // The deleter does nothing because the scene object owns the controller and the fixture
        // destroys that object. An ordinary deleter would free it a second time.
        handle = std::shared_ptr<Run::IRunHud>(static_cast<Run::IRunHud*>(hud), [](Run::IRunHud*) {});
        Frames(1);
    }
    float SpellPanelOffset() const { return hud->Animator().SpellPanelAnchor()->Value; }

    std::shared_ptr<HUDControllerTestsOwnedSpells> spells = std::make_shared<HUDControllerTestsOwnedSpells>();
    std::shared_ptr<GameStates::GameStateMachine> machine;
};

// All four combinations that matter: the panel needs the configuration and an evaluator that says
// yes. A state without an evaluator counts as a no.
TEST_F(HUDSpellPanelTests, ThePanelIsMadeOnlyWhenTheConfigurationAndTheCurrentRunStateBothAllowSpells) {
    struct Case {
        bool configured;
        std::optional<bool> stateAllows;
        bool panel;
    };
    for (const Case& c : {Case{false, true, false}, Case{true, false, false}, Case{true, std::nullopt, false},
                          Case{true, true, true}}) {
        gameData->masterData->RunConfiguration->EnableInLevelSpellSelection = c.configured;
        CurrentStateAllowsSpells(c.stateAllows);
        MakeHud();
        EXPECT_EQ(hud->SpellPanel() != nullptr, c.panel) << c.configured << " " << c.stateAllows.value_or(false);
        if (c.panel) {
            // One button per owned spell under the anchor; one owned none and starts disabled.
            Gameplay::UI::SpellPanelView* view = hud->SpellPanelViewObject();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->Transform()->Parent(), hud->Animator().SpellPanelAnchor()->Transform());
            EXPECT_TRUE(view->GameObject()->ActiveSelf());
            ASSERT_NE(view->Button("SpellFireworks"), nullptr);
            ASSERT_NE(view->Button("SpellChili"), nullptr);
            // The label shows the number owned, 2 in the fake collection. The spell with a count
            // of 0 still gets a button, but a disabled one.
            EXPECT_EQ(view->Button("SpellFireworks")->m_label->Text(), "2");
            EXPECT_FALSE(view->Button("SpellChili")->m_button->IsEnabled());
        }
        // The HUD is removed completely before the next case, since the next one decides anew
        // whether to create a panel.
        Engine::Object::DestroyImmediate(hud->GameObject());
        hud = nullptr;
        handle.reset();
    }
}

// The entry time of 0.5 s is set by the test, so the frame counts do not depend on the value in
// the shipped template.
TEST_F(HUDSpellPanelTests, ThePanelWaitsItsEntryTimeOnceTheRunIsSetUpAndHidesWhileAiming) {
    gameData->masterData->RunConfiguration->EnableInLevelSpellSelection = true;
    CurrentStateAllowsSpells(true);
    MakeHudWithEntryTime(0.5f);
    ASSERT_NE(hud->SpellPanel(), nullptr);
    // 1 s passes, twice the entry time, and the panel is still hidden. The clock has not started
    // because the run is not set up.
    Frames(20);
    EXPECT_FALSE(hud->Shown().SpellPanel) << "the entry time holds it back";
    EXPECT_FALSE(hud->SpellPanel()->IsEnabled());
    EXPECT_EQ(SpellPanelOffset(), 1.0f);

    // The wait runs only once the run is set up (the dealer has nothing to draw here).
    SetUpRun();
    // 8 frames are 0.4 s and the 3 further ones reach 0.55 s, on either side of the entry time.
    Frames(8);
    EXPECT_FALSE(hud->Shown().SpellPanel) << "0.4 s of 0.5 s";
    Frames(3);
    EXPECT_TRUE(hud->Shown().SpellPanel);
    EXPECT_TRUE(hud->SpellPanel()->IsEnabled());
    // The decision to show comes first and the slide follows, so the anchor is given another
    // second to reach 0.
    Frames(20);
    EXPECT_EQ(SpellPanelOffset(), 0.0f);

    // Aiming hides the card panel and the spell panel with it; a shot holds both back for a while.
    slingshot->IsActivated = true;
    Frames(1);
    EXPECT_FALSE(hud->Shown().SpellPanel);
    EXPECT_FALSE(hud->SpellPanel()->IsEnabled());
    slingshot->IsActivated = false;
    Fire();
    Frames(10);
    EXPECT_FALSE(hud->Shown().SpellPanel) << "held for 1.6 s after the shot";
    // With the 10 frames before, this makes 2 s since the shot, which is past the hold. The entry
    // time is not waited for again on top of it.
    Frames(30);
    EXPECT_TRUE(hud->Shown().SpellPanel);

    // Fast forward keeps it away.
    run.fastForward = true;
    Frames(1);
    EXPECT_FALSE(hud->Shown().SpellPanel);
}

// The entry time must begin when the hand is full, not when the run is set up. Five birds in the
// deck make the dealing last long enough to tell the two apart.
TEST_F(HUDSpellPanelTests, TheEntryTimeStandsWhileTheHandIsStillBeingDealt) {
    dealer.Initialize(Cardgame::Testing::MakeCards({"DarEzid", "VudariZizu", "RadirEvar", "DazizOvev", "GreenBird"}),
                      {}, 7, &run);
    gameData->masterData->RunConfiguration->EnableInLevelSpellSelection = true;
    CurrentStateAllowsSpells(true);
    MakeHudWithEntryTime(0.5f);
    ASSERT_NE(hud->SpellPanel(), nullptr);
    SetUpRun();
    int32_t dealing = 0;
    // The limit of 100 frames, or 5 s, ends the loop if the hand never fills, and the assertion
    // after it then reports that.
    while (!hud->GetHand()->IsHandFull() && dealing < 100) {
        Frames(1);
        ++dealing;
    }
    ASSERT_TRUE(hud->GetHand()->IsHandFull());
    // More than 10 frames means more than 0.5 s of dealing. With a shorter deal, a clock that ran
    // too early would go unnoticed.
    ASSERT_GT(dealing, 10) << "dealing the hand takes longer than the entry time";
    EXPECT_FALSE(hud->Shown().SpellPanel) << "no time ran down while cards were still to come";
    // Counted from the full hand: still hidden after 0.4 s and shown after 0.55 s, the same limits
    // as with an empty deck.
    Frames(8);
    EXPECT_FALSE(hud->Shown().SpellPanel);
    Frames(3);
    EXPECT_TRUE(hud->Shown().SpellPanel);
}

// A spell taken while the objective is open means that the player goes on playing, so the offer is
// dropped. Once the room's objective is complete, the offer stays.
TEST_F(HUDSpellPanelTests, ASpellTakenWithdrawsFastForwardUntilTheRoomsObjectiveIsDone) {
    gameData->masterData->RunConfiguration->EnableInLevelSpellSelection = true;
    CurrentStateAllowsSpells(true);
    MakeHud();
    ASSERT_NE(hud->SpellPanel(), nullptr);
    SetUpRun();
    OfferFastForward();
    ASSERT_TRUE(hud->CanFastForward());
    hud->SpellPanel()->ActivateSpell("SpellFireworks");
    EXPECT_FALSE(hud->CanFastForward());

    room.objectiveComplete = true;
    // Offered again because the first spell ended the earlier offer. Without this the last check
    // would fail whatever the objective's state.
    OfferFastForward();
    hud->SpellPanel()->ActivateSpell("SpellFireworks");
    EXPECT_TRUE(hud->CanFastForward()) << "a completed objective keeps the offer";
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
