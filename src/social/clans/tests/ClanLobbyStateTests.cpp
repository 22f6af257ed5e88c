/*
 * Checks the clan lobby's game state from entry to exit, and the handler that runs when a player
 * leaves a clan event run. The lobby's services append to one list of steps, while the event bus,
 * the UI coordinator and the engine loop are real, so locks and frames behave as in the game. A
 * lobby test enters through the fixture, runs frames until the layer opens, acts, and then ends
 * the state. The leave tests need a clan model as well and read their result from the validation
 * context and the score log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/orchestration/validation/RunValidatorLogicWrappers.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "social/clans/ClanLauncher.h"
#include "social/clans/ClanLobbyState.h"
#include "social/clans/tests/ClanTestSupport.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/LayeredPopupFake.h"

namespace Brask::Tezra::SocialTests {
namespace {

using Social::ClanLobbyState;
using Social::ClansStateInfo;
using Social::StartClanActions::Action;

// Carries nothing. It stands for a state info of another type, which the lobby must not take for a
// clans request.
class OtherInfo final : public ::StateInfo {};

class ClanLobbyStateTest : public EngineTests::EngineTest {
protected:
    ClanLobbyStateTest() {
        ClanLobbyState::Services services;
        services.LoadScene = [this](const std::string& name) { steps.push_back("load " + name); };
        services.TrackFeature = [this] { steps.push_back("track"); };
        services.CreatePlayerInfo = [this](std::shared_ptr<UI::UIInteractionLayer> layer) {
            steps.push_back("player info " + layer->ToString());
        };
        services.DestroyPlayerInfo = [this] { steps.push_back("destroy player info"); };
        services.Coordinator = coordinator;
        // Returns the list as it is at the time of the call, so popups added after construction
        // are seen too.
        services.Popups = [this] { return popups; };
        services.EndMeasure = [this](const std::string& name) { steps.push_back("end measure " + name); };
        services.SetGetMoreGemsActive = [this](bool on) { steps.push_back(on ? "get more on" : "get more off"); };
        services.OpenGemShop = [this] {
            steps.push_back("gem shop");
            return shopClosed.Task();
        };
        services.CreateScreenHandler = [] { return nullptr; };
        state.SetServices(std::move(services));
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
    }
    // The service locator is global, so the bus is taken out again. Otherwise it would stay
    // registered after this test.
    ~ClanLobbyStateTest() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }

    // Plays the whole entry: the state begins, the scene root appears and the bus announces it.
    // The arguments live only until this returns, so the state may keep the shared info but not
    // the pointer to them.
    void Enter(std::shared_ptr<const ::StateInfo> info) {
        const ::GameStateChangeEventArgs args(::Code::System::GameState::ClanLobby, std::move(info));
        state._Begin(&args, ::Code::System::GameState::StartScreen);
        auto* root = Make("SceneRoot")->AddComponent<GameStates::SceneRoot>();
        // The root gets its game state before the event is sent, so a listener can already tell
        // which scene was loaded.
        root->SetGameState(::Code::System::GameState::ClanLobby);
        bus->Send(GameStates::SceneRootLoadedEventArgs{root});
    }
    bool LayerBlocked() const { return !coordinator->IsInteractionAllowed(state.Layer().get()); }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // Built from bus, so it has to be declared after it.
    ClanLobbyState state{bus};
    std::vector<std::string> steps;
    std::vector<UI::GUIFullscreenPopup*> popups;
    // Keeps the gem shop open until a test sets the result.
    Runtime::TaskCompletionSource<void> shopClosed;
};

TEST_F(ClanLobbyStateTest, TheLayerWaitsOneFrameForTheBarsAndOnlyAClansRequestIsKept) {
    Enter(std::make_shared<ClansStateInfo>(Action::Event, Id(7)));
    ASSERT_TRUE(state.StateInfo());
    EXPECT_EQ(state.StateInfo()->EntryAction, Action::Event);
    EXPECT_EQ(state.StateInfo()->GoToEventId, Id(7));
    // The scene is loaded, but the bars need a frame to settle, so presses are still refused.
    EXPECT_TRUE(LayerBlocked());
    // "(LOCKED)" comes from the layer's own text. It shows that the layer was locked before the
    // player info was created on it.
    EXPECT_EQ(steps, (std::vector<std::string>{"load ClanLobby", "track", "player info ClansLobby (LOCKED)"}));
    loop.RunFrames(2, kFrame);
    EXPECT_FALSE(LayerBlocked());
    EXPECT_EQ(steps.back(), "end measure ClanLobby");
    state._End(nullptr);

    // The info has the wrong type, so no request is stored. This also shows that the one from the
    // first entry is gone.
    Enter(std::make_shared<OtherInfo>());
    EXPECT_FALSE(state.StateInfo());
    loop.RunFrames(2, kFrame);
    state._End(nullptr);
}

TEST_F(ClanLobbyStateTest, EndingSendsEveryPopupBackTopmostFirstAndTakesTheBarsDown) {
    std::vector<std::string> backs;
    for (const char* name : {"bottom", "middle", "top"}) {
        auto* popup = MakeWith<UI::Tests::LayeredPopup>(name);
        popup->log = &backs;
        // The list runs from the bottom to the top, so ending the state has to walk it backwards.
        popups.push_back(popup);
    }
    Enter(nullptr);
    loop.RunFrames(2, kFrame);
    state._End(nullptr);
    EXPECT_EQ(backs, (std::vector<std::string>{"back top", "back middle", "back bottom"}));
    EXPECT_EQ(steps.back(), "destroy player info");
    EXPECT_FALSE(state.StateInfo());
}

// A popup that opened before the lobby pushed its layer stays above it and keeps the presses.
TEST_F(ClanLobbyStateTest, APopupOpenAtTheEntryKeepsThePressesUntilItCloses) {
    auto* popup = MakeWith<UI::Tests::LayeredPopup>("maintenance");
    // The popup's layer is pushed before the lobby enters. The lobby then has to place its own
    // layer below and not take the presses away.
    UI::Tests::OpenOnItsLayer(*popup, *coordinator, popups);
    Enter(nullptr);
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(popup->layer.get()));
    // After two frames the lobby's own wait is over, as the first test shows, so what still blocks
    // it is the popup above.
    EXPECT_TRUE(LayerBlocked());

    UI::Tests::CloseOnItsLayer(*popup, *coordinator, popups);
    // Closing the popup is enough. No further frame is needed before the lobby accepts presses.
    EXPECT_FALSE(LayerBlocked());
    state._End(nullptr);
}

TEST_F(ClanLobbyStateTest, TheGemShopTurnsTheGetMoreButtonOffUntilItIsDone) {
    Enter(nullptr);
    loop.RunFrames(2, kFrame);
    // Drops the steps of the entry, so that the next comparison holds only those of the press.
    steps.clear();
    std::shared_ptr<UI::AsyncOperation> op = state.OnGemShopPressed();
    // The operation stays open as long as the shop does, and the button is off before the shop
    // opens, which rules out a second press in between.
    EXPECT_FALSE(op->HasFinished());
    EXPECT_EQ(steps, (std::vector<std::string>{"get more off", "gem shop"}));
    // Completing the shop resumes the handler at once, so the operation is finished and the button
    // is back on without a frame.
    shopClosed.SetResult();
    EXPECT_TRUE(op->HasFinished());
    EXPECT_EQ(steps.back(), "get more on");
    state._End(nullptr);
}

// ---- leave handler ----

class LeaveValidator final : public GameStates::IRunValidationManager {
public:
    GameServer::Common::Models::Shared::RunValidationEncodedData GetEncodedData() override { return {}; }
    std::shared_ptr<RunValidation::Common::RunValidationClientContext> GetContext() override { return context; }
    int32_t Version() const override { return 1; }

    // Declared before score, which is built from this context. In the other order it would receive
    // a pointer that is not set yet.
    std::shared_ptr<RunValidation::Common::RunValidationClientContext> context =
        std::make_shared<RunValidation::Common::RunValidationClientContext>();
    std::shared_ptr<RunValidation::Common::RunScoreLogicWrapper> score =
        std::make_shared<RunValidation::Common::RunScoreLogicWrapper>(context);

protected:
    std::shared_ptr<RunValidation::Common::RunValidatorLogicWrapperBase> FindLogic(
        const std::type_info& type) override {
        // Compares the exact type. A request for any other logic gets null, so only the score log
        // is available to the handler.
        if (type == typeid(RunValidation::Common::RunScoreLogicWrapper)) return score;
        return nullptr;
    }
};

class LeaveOutcome final : public Social::IClanEventRunOutcome {
public:
    explicit LeaveOutcome(bool victory) : m_victory(victory) {}
    bool IsVictory() const override { return m_victory; }

private:
    bool m_victory;
};

struct ClanEventLeaveTest : ClanFixture {
    using Type = Social::ClanEventLeaveRunHandler::ClanEventType;

    // Builds a new handler and run for each call and keeps them in the fixture, so that they
    // outlive this function along with the task. The returned optional has to be checked before
    // the task is used.
    std::optional<Runtime::Task<void>> Leave(Type type, bool victory) {
        handler = std::make_unique<Social::ClanEventLeaveRunHandler>(
            clans, Id(100), Id(5), nullptr, type, [this](std::shared_ptr<const Saga::ChapterDefinition>) {
                ++loadingScreens;
                return Runtime::CompletedTask();
            });
        run = std::make_shared<GameStates::StartEventRunInfo>();
        run->RunValidator = validator;
        run->RunOutcome = std::make_shared<LeaveOutcome>(victory);
        return handler->OnLeaveAsync(run);
    }

    std::unique_ptr<Social::ClanEventLeaveRunHandler> handler;
    std::shared_ptr<GameStates::StartEventRunInfo> run;
    std::shared_ptr<LeaveValidator> validator = std::make_shared<LeaveValidator>();
    int loadingScreens = 0;
};

TEST_F(ClanEventLeaveTest, WithoutAClanTheLoadingScreenAndTheValidationAreSkipped) {
    // A won battle claims its outcome when there is a clan, so the unset flag below comes from the
    // missing clan alone.
    std::optional<Runtime::Task<void>> left = Leave(Type::Battle, true);
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->IsCompletedSuccessfully());
    EXPECT_EQ(loadingScreens, 0);
    EXPECT_FALSE(validator->context->RunOutcomeSuccessfulClaimed);
}

TEST_F(ClanEventLeaveTest, AStreakRunClaimsItsOutcomeAndEndsItsScoreLogABattleRunAlwaysClaims) {
    struct Case {
        Type type;
        bool victory;
        bool claimed;
        bool logEnded;
    };
    // A streak claims only a victory but ends its log either way. A battle claims even a defeat
    // and leaves the log open. An undefined type does neither, though the loading screen is still
    // shown.
    const std::vector<Case> cases = {
        {Type::Streak, true, true, true},
        {Type::Streak, false, false, true},
        {Type::Battle, false, true, false},
        {Type::Undefined, true, false, false},
    };
    // Without a clan the handler would stop before the validation, as the test above shows.
    clans->UpdateClanModels(ClanOf(0, {Member(1, 10)}), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Runtime::EnumToString(c.type) << " victory " << c.victory);
        // The claimed flag and the score log would carry over from the previous case, so each case
        // gets a new validator.
        validator = std::make_shared<LeaveValidator>();
        validator->score->InitRun({1, 2, 3}, 1);
        loadingScreens = 0;
        std::optional<Runtime::Task<void>> left = Leave(c.type, c.victory);
        ASSERT_TRUE(left);
        EXPECT_TRUE(left->IsCompletedSuccessfully());
        EXPECT_EQ(loadingScreens, 1);
        EXPECT_EQ(validator->context->RunOutcomeSuccessfulClaimed, c.claimed);
        // Whether the log has ended is found by trying to add to it. If registering another room
        // leaves the number of actions unchanged, the log no longer accepts entries.
        const size_t logged = validator->score->Data().Actions.size();
        validator->score->RegisterRoom(4);
        EXPECT_EQ(validator->score->Data().Actions.size() == logged, c.logEnded);
    }
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
