// The level lobby: what it shows for a level's kind, position and the player's flock power, its
// energy group, how its wait ends, its analytics; and the low flock power confirmation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/level/LevelCatalogue.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/shell/StateServices.h"
#include "game/tests/HudFakes.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "runtime/Exception.h"
#include "saga/screens/LevelLobby.h"
#include "ui/core/IPopupView.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/testing/FakeUICore.h"
#include "ui/tests/InfoBarFakes.h"

namespace Brask::Tezra::Saga {
namespace {

// Answers the total power a test has set, with or without a list of birds. Asked for a single bird
// it gives 0, so a lobby that summed up single birds would show the wrong number.
class FixedPower final : public Flock::ITotalFlockPowerCalculator {
public:
    int32_t Calculate() override { return power; }
    int32_t Calculate(const std::vector<std::string>&) override { return power; }
    int32_t Calculate(const std::string&) override { return 0; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
    int32_t power = 0;
};

// Energy under the test's control. By default the feature is on, 5 of 5 is left and levels cost
// nothing, so play is open unless a test raises the cost.
struct Energy final : IEnergyProvider {
    bool enabled = true;
    int32_t current = 5;
    int32_t cost = 0;
    bool IsSagaEnergyEnabled() override { return enabled; }
    // With the feature switched off a level costs nothing, whatever cost says.
    int32_t GetEnergyCostForLevel(int32_t) override { return enabled ? cost : 0; }
    bool CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled() override { return enabled; }
    int32_t GetCurrentEnergy() override { return current; }
    int32_t GetMaxEnergy() override { return 5; }
    bool IsInfiniteEnergyActive() override { return false; }
    Runtime::TimeSpan InfiniteEnergyTimeLeft() override { return {}; }
    Runtime::TimeSpan GetTimeLeftUntilNextEnergy() override { return Runtime::TimeSpan::FromSeconds(90); }
    // Having exactly the cost is enough: with cost 3, energy 1 blocks play and energy 3 opens it.
    bool HasEnoughEnergyToEnterLevel(int32_t) override { return current >= cost; }
    int32_t EnergyRewardAmountFromAds() override { return 0; }
    int32_t EnergyFromGemPurchase() override { return 0; }
    int32_t RefillGemCost() override { return 0; }
};

// Turns each popup event into one line of text, so a test can compare the whole sequence at once,
// for example "shown Saga_Lobby [LevelUp] Saga".
class RecordingPopupAnalytics final : public Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Analytics::PopupShownContext& context) override {
        // Missing optional fields become empty text, so an event without a description reads "[]".
        lines.push_back("shown " + context.Context.value_or("") + " [" + context.Description.value_or("") + "] " +
                        context.EntryPoint.value_or(""));
    }
    // The short overloads record nothing. A lobby that logged through them would show up as a
    // missing line.
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override {
        lines.push_back("closed " + context.Context.value_or("") + " [" + context.Description.value_or("") + "] " +
                        context.EntryPoint.value_or("") + " " + context.Status.value_or(""));
    }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {}
    std::vector<std::string> lines;
};

// The popup side: shows and closes at once, and keeps the back button's handler.
class PopupSide final : public UI::IPopupView {
public:
    // The layer and the coordinator have member initializers, so they exist before this body runs.
    PopupSide() { coordinator->PushLayer(layer); }
    // Both tasks returned by this class are already complete, so whatever stays pending in a test
    // is the lobby's own delay or wait.
    Runtime::Task<bool> ShowAsync() override {
        ++shown;
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closed;
        return Runtime::CompletedTask();
    }
    // Does nothing and is not counted, so closed goes up only through BackAfterTweenAsync.
    void Back() override {}
    // Kept so that a test can press the back button by calling it.
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate handler) override { back = std::move(handler); }
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return coordinator; }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Lobby");
    UI::ClickAsyncDelegate back;
    int shown = 0;
    int closed = 0;
};

// The tests fill this by position, as in {RunType::ScoreLevel} or {Normal, None, true}, so the
// order of the members matters.
struct Traits {
    Run::RunType runType = Run::RunType::Normal;
    Level::BossType boss = Level::BossType::None;
    bool hard = false;
};

// A level in chapter 1, where the total number and the number in the chapter are the same.
LevelData MakeLevel(int32_t number, Traits traits = {}) {
    auto definition = std::make_shared<Level::LevelDefinition>();
    definition->ID = "Level" + std::to_string(number);
    definition->m_runType = traits.runType;
    definition->m_bossType = traits.boss;
    definition->m_difficultySpikeFlag = traits.hard;
    // Set for ordinary levels too, so a lobby that showed the target for the wrong kind would be
    // caught.
    definition->m_targetScore = 4200;
    LevelData data;
    // The proxy is built straight from the definition, so there is no file to load.
    data.LevelProxy = std::make_shared<Level::LevelProxy>(definition);
    data.TotalLevelNumber = number;
    data.LevelNumberInChapter = number;
    data.ChapterNumber = 1;
    return data;
}

class LevelLobbyTest : public EngineTests::EngineTest {
protected:
    LevelLobbyTest() {
        ::ServiceLocator<IEnergyProvider>::SetService(energy);
        core->advisor = MakeWith<UI::GUIAdvisorCharacter>("Advisor");
        // Starts hidden, so an advisor seen on screen later was brought in by the lobby.
        core->advisor->ManualHide(true);
        // The default recommendations: level 2 asks for 200. With the default power of 0 the lobby
        // is then short of power, unless a test changes either.
        configuration->RecommendedFlockPower = {100, 200, 300};
        sagaBar = MakeWith<Profile::Testing::FakeSagaEnergyBar>("SagaEnergyBar");
        livesBar = MakeWith<Profile::Testing::FakeEnergyBar>("LivesBar");
    }
    // The locator outlives the fixture, so the energy service is taken out again for the tests
    // that follow.
    ~LevelLobbyTest() override { ::ServiceLocator<IEnergyProvider>::SetService(nullptr); }

    template <class T>
    T* Child(Engine::Transform* parent, const std::string& name) {
        Engine::GameObject* object = Make(name);
        object->Transform()->SetParent(parent, false);
        // An object comes with its Transform, so that one is returned; other components have to be
        // added. The branch is chosen at compile time, so AddComponent is not instantiated for
        // Transform.
        if constexpr (std::is_same_v<T, Engine::Transform>) {
            return object->Transform();
        } else {
            return object->AddComponent<T>();
        }
    }

    // Builds a lobby view with the parts these tests look at. The view, play and badge members
    // point to the latest one only.
    LevelLobbyView* MakeView() {
        Engine::GameObject* object = Make("LevelLobby");
        Engine::Transform* root = object->Transform();
        auto* view = object->AddComponent<LevelLobbyView>();
        LevelLobbyView::Parts parts;
        parts.LayoutSwitcher = Child<UI::Components::LayoutSwitcher>(root, "Layouts");
        parts.LevelUpButton = Child<UI::GUI::Button>(root, "LevelUp");
        play = Child<UI::GUI::Button>(root, "Play");
        parts.PlayButtons = {play};
        parts.DisabledPlayGroup = Child<Engine::Transform>(root, "DisabledPlay")->GameObject();
        parts.HeaderLabel = Child<Engine::Widgets::Label>(root, "Header");
        auto* stars = Child<GUIPreLevelPopupBlockStars>(root, "Stars");
        parts.Stars = stars;
        auto* score = Child<GUIPreLevelPopupBlockScore>(root, "Score");
        // The score block and the power info have labels of their own, which must be set before
        // the lobby writes to them.
        score->_runTopScoreLabel = Child<Engine::Widgets::Label>(score->Transform(), "Label");
        parts.Score = score;
        auto* info = Child<BuildYourDeck::FlockPowerInfo>(root, "FlockPowerInfo");
        info->m_label = Child<Engine::Widgets::Label>(info->Transform(), "Label");
        parts.FlockPowerInfo = info;
        parts.RecommendedFlockPowerLabel = Child<Engine::Widgets::Label>(root, "Recommended");
        parts.TargetScoreLabel = Child<Engine::Widgets::Label>(root, "Target");
        badge = Child<EnergyBadge>(root, "Badge");
        // The badge takes its own root and label, separate from those of the view.
        badge->Bind(Child<Engine::Transform>(root, "BadgeRoot")->GameObject(),
                    Child<Engine::Widgets::Label>(root, "BadgeLabel"));
        parts.EnergyBadges = {badge};
        parts.FooterEnough = Child<Engine::Transform>(root, "Enough")->GameObject();
        parts.FooterNotEnough = Child<Engine::Transform>(root, "NotEnough")->GameObject();
        // The parts are bound first and the popup side attached after, so that Initialize finds
        // them in place.
        view->Bind(parts);
        view->Initialize(side);
        return view;
    }

    // Wires a presenter to a fresh view and the fixture's fakes. Without a score the level counts
    // as never played.
    std::shared_ptr<LevelLobbyPresenter> MakeLobby(LevelData level, std::optional<Player::LevelScore> score = {}) {
        LevelLobbyServices services;
        services.Common.Localization = std::make_shared<Run::Testing::KeyLocalization>();
        services.Common.Energy = energy;
        services.Common.Events = events;
        services.Common.UICore = core;
        services.Common.LoadingTip = [] { return std::string("Tip"); };
        // Returns the lower bound, which takes chance out of the lobby's behaviour.
        services.Common.Random = [](int32_t minimum, int32_t) { return minimum; };
        services.Configuration = configuration;
        services.FlockPower = power;
        services.PopupAnalytics = analytics;
        services.EnergyBar = livesBar;
        services.SagaEnergyBar = sagaBar;
        view = MakeView();
        auto lobby = std::make_shared<LevelLobbyPresenter>(view, services);
        lobby->SetPopupData(PreLevelPopupData{std::move(level), score});
        // Counts runs started, so a test can tell play from the other ways out.
        lobby->SetStartLevelButtonCallback([this] { ++started; });
        return lobby;
    }

    // Shows the lobby, stepping frames through the advisor's delay.
    void Show(LevelLobbyPresenter& lobby) {
        Runtime::Task<void> shown = lobby.ShowAsync();
        // Stops after 60 frames, so a lobby that never finishes showing fails the check below
        // instead of hanging the test.
        for (int frame = 0; frame < 60 && !shown.IsCompleted(); ++frame) loop.Step(kFrame);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }

    // Reads the object's own flag, which does not depend on whether its parents are active.
    static bool Active(Engine::GameObject* object) { return object->ActiveSelf(); }

    std::shared_ptr<Energy> energy = std::make_shared<Energy>();
    std::shared_ptr<FixedPower> power = std::make_shared<FixedPower>();
    std::shared_ptr<SagaMapConfiguration> configuration = std::make_shared<SagaMapConfiguration>();
    std::shared_ptr<RecordingPopupAnalytics> analytics = std::make_shared<RecordingPopupAnalytics>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::Testing::FakeUICore> core = std::make_shared<UI::Testing::FakeUICore>();
    Profile::ISagaEnergyBarView* sagaBar = nullptr;
    Profile::IEnergyBarView* livesBar = nullptr;
    // One popup side serves the lobbies made within a test, so its counters add up over them.
    PopupSide side;
    LevelLobbyView* view = nullptr;
    UI::GUI::Button* play = nullptr;
    EnergyBadge* badge = nullptr;
    int started = 0;
};

TEST_F(LevelLobbyTest, TheRecommendationFollowsTheMapPositionAndDecidesFooterWarningAndDescription) {
    // The recommendation is the list entry at the level's position, counted from 1: level 2 of
    // {100, 200, 300} asks for 200, so a power of 150 is short. Level 9 lies past the end and
    // takes the last entry, 300.
    struct Case {
        const char* name;
        std::vector<int32_t> list;
        int32_t level;
        int32_t power;
        int32_t recommended;
        bool enough;
        std::string description;
    } cases[] = {
        {"inside the list, short", {100, 200, 300}, 2, 150, 200, false, "LevelUp"},
        {"past the list takes the last", {100, 200, 300}, 9, 250, 300, false, "LevelUp"},
        {"equal is enough", {100, 200, 300}, 9, 300, 300, true, ""},
        {"an empty list recommends nothing", {}, 4, 0, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed before the lobby is made, so the lobby reads the case's list from the start.
        configuration->RecommendedFlockPower = c.list;
        power->power = c.power;
        // Cleared for each case, because the check below compares the whole list and expects a
        // single event.
        analytics->lines.clear();
        auto lobby = MakeLobby(MakeLevel(c.level));
        Show(*lobby);
        EXPECT_EQ(lobby->RecommendedFlockPower(), c.recommended);
        EXPECT_EQ(lobby->HasLevelUpButton(), !c.enough);
        // The two footers exclude each other, and the level up button goes with the one for too
        // little power.
        EXPECT_EQ(Active(view->FooterEnough()), c.enough);
        EXPECT_EQ(Active(view->FooterNotEnough()), !c.enough);
        EXPECT_EQ(view->RecommendedFlockPowerLabel()->Text(), std::to_string(c.recommended));
        EXPECT_EQ(view->FlockPowerInfo()->m_label->Text(), std::to_string(c.power));
        // The player's own power turns to the warning colour when it is short; the recommended
        // number is not checked for colour.
        EXPECT_EQ(view->FlockPowerInfo()->m_label->Color(),
                  c.enough ? Engine::Color::White() : view->FlockPowerInfo()->m_warningColor);
        EXPECT_EQ(analytics->lines, (std::vector<std::string>{"shown Saga_Lobby [" + c.description + "] Saga"}));
        // Takes the view down and steps a frame so that the teardown is done before the next case
        // builds its own.
        Engine::Object::Destroy(view->GameObject());
        loop.Step(kFrame);
    }
}

TEST_F(LevelLobbyTest, TheLayoutAndHeaderFollowTheLevelKindWithTheNumberFirst) {
    // The pair of boss cases shows which trait wins: a boss level that is also a score level gets
    // the boss layout and header but keeps the target score. A hunt level has its own header yet
    // shares the Normal layout.
    struct Case {
        const char* name;
        Traits traits;
        std::string layout;
        std::string header;
        std::string target;
    } cases[] = {
        {"ordinary", {}, "Normal", "7 - Level-Number-Label", ""},
        {"boss", {Run::RunType::Normal, Level::BossType::Grunthar}, "Boss", "7 - Boss-Level-Number-Label", ""},
        {"boss score",
         {Run::RunType::ScoreLevel, Level::BossType::Grunthar},
         "Boss",
         "7 - Boss-Level-Number-Label",
         "Ingame-Target-Score 4200"},
        {"score", {Run::RunType::ScoreLevel}, "Score", "7 - Score-Level-Number-Label", "Ingame-Target-Score 4200"},
        {"hard", {Run::RunType::Normal, Level::BossType::None, true}, "Hard", "7 - Hard-Level-Number-Label", ""},
        {"hunt", {Run::RunType::HuntLevel}, "Normal", "7 - Rescue-Level-Number-Label", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lobby = MakeLobby(MakeLevel(7, c.traits));
        Show(*lobby);
        EXPECT_EQ(view->LayoutSwitcher()->ActiveLayout(), c.layout);
        EXPECT_EQ(view->HeaderLabel()->Text(), c.header);
        // Text stays empty for kinds without a target, although the definition holds 4200 there as
        // well.
        EXPECT_EQ(view->TargetScoreLabel()->Text(), c.target);
        Engine::Object::Destroy(view->GameObject());
        loop.Step(kFrame);
    }
}

// The kind comes from the level's catalogue entry, which a level whose file does not load still has.
TEST_F(LevelLobbyTest, AnUnloadableBossLevelStillShowsAsABossLevel) {
    // Stands for a level file that cannot be read: the loader answers null.
    struct NoLevel final : Level::ILevelDefinitionLoader {
        std::shared_ptr<Level::LevelDefinition> Load() override { return nullptr; }
    };
    Level::LevelDefinitionMetadata metadata;
    metadata.ID = "Level8";
    metadata.BossType = Level::BossType::Grunthar;
    LevelData level = MakeLevel(8);
    // Replaces the proxy MakeLevel built, so only the metadata is left to say that this is a boss
    // level. A lobby that asked the definition for its kind would have nothing to go by.
    level.LevelProxy = std::make_shared<Level::LevelProxy>(metadata, std::make_shared<NoLevel>());
    auto lobby = MakeLobby(level);
    Show(*lobby);
    EXPECT_EQ(view->LayoutSwitcher()->ActiveLayout(), "Boss");
    EXPECT_EQ(view->HeaderLabel()->Text(), "8 - Boss-Level-Number-Label");
}

TEST_F(LevelLobbyTest, ANeverPlayedLevelShowsNoScoreAndGreyStarsAndTheAdvisorTipsAfterItsDelay) {
    auto lobby = MakeLobby(MakeLevel(3));
    // Does not use the Show helper, because the state before the delay has run out is checked too.
    Runtime::Task<void> shown = lobby->ShowAsync();
    EXPECT_FALSE(shown.IsCompleted()) << "the lobby shows after the advisor's delay";
    // The popup itself waits for the advisor as well, not just the task.
    EXPECT_EQ(side.shown, 0);
    for (int frame = 0; frame < 60 && !shown.IsCompleted(); ++frame) loop.Step(kFrame);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(side.shown, 1);
    // A missing score is shown as zero, not as empty text.
    EXPECT_EQ(view->Score()->_runTopScoreLabel->Text(), "0");
    EXPECT_EQ(core->advisor->CurrentText(), "Tip");
    EXPECT_TRUE(core->advisor->IsOnScreenOrEntering());
}

TEST_F(LevelLobbyTest, EnergyShortShowsTheDisabledGroupUntilABadgeTickSeesEnough) {
    // Set before the lobby is made, so it opens already short: the level costs 3 and 1 is left.
    energy->cost = 3;
    energy->current = 1;
    auto lobby = MakeLobby(MakeLevel(5));
    Show(*lobby);
    EXPECT_TRUE(Active(view->DisabledPlayGroup()));
    EXPECT_EQ(badge->LevelNumber(), 5);
    // The lobby's address is the key under which the bar is held open, and the same key has to
    // release it later.
    EXPECT_TRUE(sagaBar->HasDependency(lobby.get())) << "the saga energy bar stays open with the lobby";

    // Raises the energy without telling anyone. The lobby learns of it only when the badge next
    // looks.
    energy->current = 3;
    EXPECT_TRUE(Active(view->DisabledPlayGroup())) << "nothing changes before the badge looks again";
    // Enough frames for the badge's next look; the exact interval is not checked here.
    for (int frame = 0; frame < 70; ++frame) loop.Step(kFrame);
    EXPECT_FALSE(Active(view->DisabledPlayGroup()));
}

TEST_F(LevelLobbyTest, PlayLeavesTheWaitOpenCloseAndDestroyingTheViewEndIt) {
    {
        auto lobby = MakeLobby(MakeLevel(2));
        Show(*lobby);
        Runtime::Task<void> closed = lobby->WaitUntilClosedAsync();
        // Play completes its own task and calls the start callback, but it must not end the wait
        // taken above.
        EXPECT_TRUE(lobby->OnPlayButtonClicked().IsCompletedSuccessfully());
        EXPECT_EQ(started, 1);
        EXPECT_FALSE(closed.IsCompleted()) << "the run follows with the lobby still up";
        // The description still says LevelUp because the power is 0 against a recommended 200.
        EXPECT_EQ(analytics->lines.back(), "closed Saga_Lobby [LevelUp] Saga Success");

        // The lobby must have handed its handler to the popup side; calling it stands for the
        // click.
        ASSERT_TRUE(side.back);
        EXPECT_TRUE(side.back().IsCompletedSuccessfully()) << "the back button closes";
        EXPECT_EQ(side.closed, 1);
        EXPECT_TRUE(closed.IsCompletedSuccessfully());
        EXPECT_FALSE(sagaBar->HasDependency(lobby.get()));
        // One lobby can log two closing lines: Success when play is pressed and Closed when it
        // really goes.
        EXPECT_EQ(analytics->lines.back(), "closed Saga_Lobby [LevelUp] Saga Closed");
    }
    // A second lobby on the same popup side, whose closed count stays at 1 from the block above.
    auto lobby = MakeLobby(MakeLevel(2));
    Show(*lobby);
    Runtime::Task<void> closed = lobby->WaitUntilClosedAsync();
    EXPECT_TRUE(sagaBar->HasDependency(lobby.get()));
    EXPECT_TRUE(lobby->OnPlayButtonClicked().IsCompletedSuccessfully());
    // Nobody presses back here. The wait has to notice the view's end by itself, or whoever awaits
    // it would hang.
    Engine::Object::Destroy(view->GameObject());
    loop.Step(kFrame);
    EXPECT_TRUE(closed.IsCompletedSuccessfully()) << "a lobby taken down by the run's start ends the wait";
    EXPECT_FALSE(sagaBar->HasDependency(lobby.get()));
    EXPECT_EQ(side.closed, 1) << "no close tween for a destroyed view";
}

TEST_F(LevelLobbyTest, ALevelUpGoesToTheHatShopBehindTheLoadingScreenWithTheLobbyLeftUp) {
    std::vector<std::shared_ptr<const StartScreen::StartScreenStateInfo>> requests;
    // The lambda is wrapped in std::function by hand to give RegisterHandler the exact type it
    // takes.
    events->RegisterHandler<GameStateChangeEventArgs>(
        std::function<void(const GameStateChangeEventArgs&)>([&](const GameStateChangeEventArgs& e) {
            // Other state changes are left out. If the state info were of another type the cast
            // would store null, which the ASSERT on requests[0] catches.
            if (e.RequestedState() == Code::System::GameState::StartScreen)
                requests.push_back(std::dynamic_pointer_cast<const StartScreen::StartScreenStateInfo>(e.StateInfo()));
        }));
    // Well above the 200 recommended for level 2, so the description in the closing line is empty.
    // The action works here even without a shortage of power.
    power->power = 500;
    auto lobby = MakeLobby(MakeLevel(2));
    Show(*lobby);
    Runtime::Task<void> closed = lobby->WaitUntilClosedAsync();
    EXPECT_TRUE(lobby->OnLevelUpButtonClicked().IsCompletedSuccessfully());
    EXPECT_EQ(core->loadingScreens.size(), 1u);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0]);
    EXPECT_EQ(requests[0]->EntryAction, StartScreen::StartScreenEntryAction::OpenHatShop);
    EXPECT_FALSE(requests[0]->CompletedLevel);
    // Both skips must travel with the request, since the start screen is entered only to open the
    // shop.
    EXPECT_TRUE(requests[0]->SkipCloudSync);
    EXPECT_TRUE(requests[0]->SkipSessionRefresh);
    EXPECT_EQ(analytics->lines.back(), "closed Saga_Lobby [] Saga LevelUp");
    // Leaving for the shop does not close the lobby, and it does not count as starting the level.
    EXPECT_FALSE(closed.IsCompleted());
    EXPECT_EQ(started, 0);
    // The start screen takes the lobby down; that ends the wait.
    Engine::Object::Destroy(view->GameObject());
    loop.Step(kFrame);
    EXPECT_TRUE(closed.IsCompletedSuccessfully());

    EXPECT_THROW(
        {
            try {
                // The value 7 matches no result. The message is checked inside and the error
                // rethrown, because EXPECT_THROW looks only at its type.
                LevelLobbyPresenter::PopupStatus(static_cast<LevelLobbyPresenter::PopupResult>(7));
            } catch (const Runtime::InvalidOperationException& error) {
                EXPECT_EQ(error.Message(), "Unimplemented result 7");
                throw;
            }
        },
        Runtime::InvalidOperationException);
}

class LowFlockPowerConfirmationTest : public EngineTests::EngineTest {
protected:
    LowFlockPowerConfirmationTest() {
        advisor = MakeWith<UI::GUIAdvisorCharacter>("Advisor");
        advisor->ManualHide(true);
        view = MakeWith<LowFlockPowerConfirmationView>("Confirmation");
        // As with the lobby, the parts are bound before the popup side is attached.
        view->Bind(MakeWith<Engine::Widgets::Label>("Power"), MakeWith<Engine::Widgets::Label>("Recommended"),
                   MakeWith<UI::GUI::Button>("Continue"), MakeWith<UI::GUI::Button>("Cancel"));
        view->Initialize(side);
    }

    PopupSide side;
    UI::GUIAdvisorCharacter* advisor = nullptr;
    LowFlockPowerConfirmationView* view = nullptr;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
};

TEST_F(LowFlockPowerConfirmationTest, ContinueAnswersTrueCancelAndTheBackKeyFalse) {
    // Checked before anything is shown: the power label has the warning colour from its setup, not
    // from comparing the two numbers.
    EXPECT_EQ(view->FlockPowerLabel()->Color(), view->WarningColor());
    struct Case {
        const char* name;
        int answer;  // 0 continue, 1 cancel, 2 back key
        bool expected;
    } cases[] = {{"continue", 0, true}, {"cancel", 1, false}, {"back key", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new presenter for each case on the same view and event manager, so whatever an earlier
        // one left registered could disturb the next.
        LowFlockPowerConfirmationPresenter presenter(view, std::make_shared<Run::Testing::KeyLocalization>(), advisor,
                                                     events);
        // Complete at once: unlike the lobby, this popup does not wait for the advisor.
        EXPECT_TRUE(presenter.ShowAsync(180, 250).IsCompletedSuccessfully());
        EXPECT_EQ(view->FlockPowerLabel()->Text(), "180");
        EXPECT_EQ(view->RecommendedFlockPowerLabel()->Text(), "250");
        EXPECT_EQ(advisor->CurrentText(), "ScoreLevel-LowFlockPower-Advistory");
        // Taken before the answer is given, so the test sees it go from pending to complete.
        Runtime::Task<bool> confirmation = presenter.WaitForConfirmation();
        EXPECT_FALSE(confirmation.IsCompleted());
        if (c.answer == 0) presenter.OnContinueClicked();
        if (c.answer == 1) presenter.OnCancelClicked();
        // The back key arrives as an event through the manager, not through the popup side's back
        // handler.
        if (c.answer == 2) events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        ASSERT_TRUE(confirmation.IsCompletedSuccessfully());
        EXPECT_EQ(confirmation.Result(), c.expected);
        // The advisor leaves with the answer, whichever way it was given.
        EXPECT_FALSE(advisor->IsOnScreenOrEntering());
    }
    // One close for each of the three answers, so continuing closes the popup just as cancelling
    // does.
    EXPECT_EQ(side.closed, 3);
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    EXPECT_EQ(side.closed, 3) << "an answered confirmation no longer hears the back key";
}

}  // namespace
}  // namespace Brask::Tezra::Saga
