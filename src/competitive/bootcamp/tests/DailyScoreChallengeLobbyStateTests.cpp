/*
 * Runs a DailyScoreChallengeLobbyState from _Begin to _End on a simulated frame loop and checks
 * what it does to its interaction layer, the popups and the services around it. Enter() begins the
 * state and then sends the scene-loaded event, after which the state has its screen handler;
 * running frames carries the setup on until the layer opens. The names recorded in `steps` give
 * the order of outward calls. The last two tests leave the state alone and check how the player
 * fetches of DailyScoreChallengeHelper report failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/aquilor/AquilorEvents.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyState.h"
#include "competitive/bootcamp/DailyScoreChallengeStateInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/LayeredPopupFake.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

using PublicPlayer = GameServer::Common::Models::Players::PublicPlayer;
using Competitive::ScoreTournamentStartScreenType;

class LobbyStateScreen final : public GUIDailyScoreChallengeScreenBase {};

class OtherStateInfo final : public ::StateInfo {};

Runtime::Task<bool> LobbyStateShopFetch(bool faults) {
    if (faults) throw Runtime::InvalidOperationException("shop fetch faulted");
    co_return false;
}

class DailyScoreChallengeLobbyStateTest : public EngineTests::EngineTest {
protected:
    DailyScoreChallengeLobbyStateTest() {
        lobbyTemplate = Make("GUIDailyScoreChallengeLobby");
        lobbyTemplate->AddComponent<LobbyStateScreen>();
        DailyScoreChallengeLobbyState::Services services;
        services.LoadScene = [this](const std::string& name) { steps.push_back("load " + name); };
        services.TrackFeature = [this] { steps.push_back("track"); };
        services.CreatePlayerInfo = [this](std::shared_ptr<UI::UIInteractionLayer> layer) {
            steps.push_back("player info " + layer->ToString());
        };
        services.DestroyPlayerInfo = [this] { steps.push_back("destroy player info"); };
        services.Coordinator = coordinator;
        // Runs during the setup, so `handler` and `overlay` are null until the first entry and
        // replaced on each later one. Everything is wired before `onNewHandler` runs, so the hook
        // can alter a finished handler before the state gets it.
        services.CreateScreenHandler = [this]() -> GUIDailyScoreChallengeScreenHandler* {
            Engine::GameObject* object = Make("Handler");
            handler = object->AddComponent<GUIDailyScoreChallengeScreenHandler>();
            overlay = object->AddComponent<GUIDailyScoreChallengeOverlayHandler>();
            overlay->SetServices({nullptr, [](const std::string&) {}, [] {}, nullptr});
            handler->m_overlayHandler = overlay;
            GUIDailyScoreChallengeScreenHandler::Services frame;
            frame.LoadTemplate = [this](const std::string& name) {
                return name == "GUIDailyScoreChallengeLobby" ? lobbyTemplate : nullptr;
            };
            frame.Coordinator = coordinator;
            frame.FetchShopProducts = [this] { return LobbyStateShopFetch(shopFaults); };
            handler->SetServices(std::move(frame));
            if (onNewHandler) onNewHandler();
            return handler;
        };
        services.IsLoadingScreenShowing = [this] { return loadingScreen; };
        // Keeps the callback instead of calling it; a test decides when the loading screen has
        // gone by calling `hidden`.
        services.HideLoadingScreen = [this](std::function<void()> onHidden) {
            steps.push_back("hide loading screen");
            hidden = std::move(onHidden);
        };
        services.UnloadUnusedAssets = [this]() { return Unload(&steps); };
        // Hands out a copy, so the state can walk the list while closing popups changes the
        // original.
        services.Popups = [this] { return popups; };
        services.EndMeasure = [this](const std::string& name) { steps.push_back("end measure " + name); };
        state.SetServices(std::move(services));
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        // The message the analytics hub listens to.
        bus->RegisterHandler<Competitive::AQBLobbyEnteredEventArgs>(
            [this](const Competitive::AQBLobbyEnteredEventArgs&) { steps.push_back("lobby entered"); });
    }
    // The locator is global, so the bus must be taken out again, or it would outlive this test and
    // be found by the next.
    ~DailyScoreChallengeLobbyStateTest() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }

    // Pauses once at the yield, so "unloaded" is recorded on resumption and shows that the routine
    // was run to its end and not just started.
    static Engine::Routine Unload(std::vector<std::string>* steps) {
        steps->push_back("unload unused assets");
        co_yield nullptr;
        steps->push_back("unloaded");
    }

    // The order matters: _Begin comes first, so the state is already under way when the event goes
    // out, and the root gets its game state before the event carries it.
    void Enter(std::shared_ptr<const ::StateInfo> info) {
        const ::GameStateChangeEventArgs args(::Code::System::GameState::DailyScoreChallengeLobby, std::move(info));
        state._Begin(&args, ::Code::System::GameState::StartScreen);
        auto* root = Make("SceneRoot")->AddComponent<GameStates::SceneRoot>();
        root->SetGameState(::Code::System::GameState::DailyScoreChallengeLobby);
        bus->Send(GameStates::SceneRootLoadedEventArgs{root});
    }
    bool LayerBlocked() const { return !coordinator->IsInteractionAllowed(state.Layer().get()); }
    // A set ChangeScreen callback is the sign that the handler's Begin has run. `overlay` turns
    // empty once ending the state has destroyed the object, so this then answers false instead of
    // reaching into it.
    bool Began() const { return overlay && static_cast<bool>(overlay->ChangeScreen()); }

    // Declared before `state`, whose initialiser reads it; members are built in declaration order.
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    DailyScoreChallengeLobbyState state{bus, nullptr};
    Engine::GameObject* lobbyTemplate = nullptr;
    GUIDailyScoreChallengeScreenHandler* handler = nullptr;
    // Held by its liveness: ending the state destroys it.
    Engine::Ref<GUIDailyScoreChallengeOverlayHandler> overlay;
    std::vector<std::string> steps;
    std::function<void()> hidden;
    bool loadingScreen = false;
    bool shopFaults = false;
    std::vector<UI::GUIFullscreenPopup*> popups;
    // Run on each new screen handler.
    std::function<void()> onNewHandler;
};

// Runs three entries on one state, so it also shows that _End leaves the state ready for another
// _Begin. A foreign state info is dropped like an absent one, and the lobby opens all the same.
TEST_F(DailyScoreChallengeLobbyStateTest, OnlyItsOwnStateInfoIsKeptAndTheLobbyOpensWithoutALoadingScreen) {
    auto own =
        std::make_shared<Competitive::DailyScoreChallengeStateInfo>(nullptr, ScoreTournamentStartScreenType::Lobby);
    struct Case {
        const char* name;
        std::shared_ptr<const ::StateInfo> info;
        bool kept;
    };
    for (const Case& c : {Case{"none", nullptr, false}, Case{"foreign", std::make_shared<OtherStateInfo>(), false},
                          Case{"own", own, true}}) {
        SCOPED_TRACE(c.name);
        steps.clear();
        Enter(c.info);
        EXPECT_EQ(state.StateInfo() != nullptr, c.kept);
        ASSERT_NE(handler, nullptr);
        EXPECT_TRUE(Began()) << "without a loading screen Begin follows Init at once";
        EXPECT_TRUE(LayerBlocked()) << "the lobby's first switch still runs";
        EXPECT_EQ(steps, (std::vector<std::string>{"load DailyScoreChallengeLobby", "track", "lobby entered",
                                                   "player info DailyScoreChallengeLobby"}));
        loop.RunFrames(5, kFrame);
        EXPECT_FALSE(LayerBlocked());
        EXPECT_EQ(steps.back(), "end measure DailyScoreChallengeLobby");
        EXPECT_EQ(handler->CurrentType(), DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby);
        EXPECT_TRUE(state.SetupOperation()->HasFinished());
        state._End(nullptr);
        EXPECT_EQ(state.ScreenHandler(), nullptr);
        EXPECT_EQ(state.StateInfo(), nullptr);
        EXPECT_TRUE(coordinator->Layers().empty()) << "End pops the lobby's layer";
        // Cleared so that the null check in the next round cannot pass on the destroyed handler of
        // this one.
        handler = nullptr;
        overlay = nullptr;
    }
}

// Under a loading screen the state releases unused assets, lets four frames pass, asks for the
// screen to be hidden and starts the handler once the hiding is reported. Starting earlier would
// run the lobby behind the loading screen.
TEST_F(DailyScoreChallengeLobbyStateTest, WithALoadingScreenItReleasesAssetsWaitsFourFramesAndHidesItFirst) {
    loadingScreen = true;
    Enter(nullptr);
    EXPECT_FALSE(Began());
    loop.RunFrames(4, kFrame);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "hide loading screen"), 0) << "four frames pass first";
    loop.RunFrames(2, kFrame);
    ASSERT_EQ(std::count(steps.begin(), steps.end(), "hide loading screen"), 1);
    const auto unloaded = std::find(steps.begin(), steps.end(), "unloaded");
    ASSERT_NE(unloaded, steps.end());
    // Both differences are positions in `steps`: the unload routine has finished before the hiding
    // is asked for.
    EXPECT_LT(unloaded - steps.begin(), std::find(steps.begin(), steps.end(), "hide loading screen") - steps.begin());
    loop.RunFrames(3, kFrame);
    EXPECT_FALSE(Began()) << "waits for the loading screen to be hidden";
    ASSERT_TRUE(static_cast<bool>(hidden));
    hidden();
    loop.RunFrames(6, kFrame);
    EXPECT_TRUE(Began());
    EXPECT_FALSE(LayerBlocked());
    EXPECT_EQ(steps.back(), "end measure DailyScoreChallengeLobby");
    state._End(nullptr);
}

// A fault in the setup must not leave the lobby locked: the operation finishes, the layer opens
// and the measurement ends as after a good start, with an error in the log.
TEST_F(DailyScoreChallengeLobbyStateTest, ASetupThatFaultsIsLoggedAndStillOpensTheLayer) {
    TestSupport::ExpectLoggedErrors expected;
    shopFaults = true;
    Enter(std::make_shared<Competitive::DailyScoreChallengeStateInfo>(nullptr, ScoreTournamentStartScreenType::Store));
    loop.RunFrames(3, kFrame);
    EXPECT_GE(expected.Count(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The lobby's setup failed"));
    EXPECT_TRUE(state.SetupOperation()->HasFinished());
    EXPECT_FALSE(LayerBlocked());
    EXPECT_EQ(steps.back(), "end measure DailyScoreChallengeLobby");
    state._End(nullptr);
}

// The same outcome is required when the starting handler itself throws, rather than a task
// carrying the fault.
TEST_F(DailyScoreChallengeLobbyStateTest, AFrameThatThrowsWhileStartingIsLoggedAndStillOpensTheLayer) {
    TestSupport::ExpectLoggedErrors expected;
    // The overlay's buttons cannot be bound without the application's coordinator.
    onNewHandler = [this] { overlay->m_infoButton = MakeWith<UI::AnimatedButton>("Info"); };
    // Enter() creates the handler, so the hook has to be set before this call.
    Enter(std::make_shared<Competitive::DailyScoreChallengeStateInfo>(nullptr, ScoreTournamentStartScreenType::Lobby));
    loop.RunFrames(3, kFrame);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The lobby's setup failed"));
    EXPECT_TRUE(state.SetupOperation()->HasFinished());
    EXPECT_FALSE(LayerBlocked());
    EXPECT_EQ(steps.back(), "end measure DailyScoreChallengeLobby");
    state._End(nullptr);
}

// Closing runs from the end of the list to its start and skips popups that are not open. A throw
// from one Back is logged and the rest still get theirs, after which the teardown goes on to the
// player info.
TEST_F(DailyScoreChallengeLobbyStateTest, EndClosesEveryOpenPopupTopmostFirstEvenWhenOneFails) {
    std::vector<std::string> backs;
    for (const char* name : {"bottom", "closed", "middle", "top"}) {
        auto* popup = MakeWith<UI::Tests::LayeredPopup>(name);
        popup->log = &backs;
        popups.push_back(popup);
    }
    // Index 1 is "closed" and index 2 is "middle". The failing popup sits between two open ones,
    // so the Back of "bottom" shows that the loop went on.
    static_cast<UI::Tests::LayeredPopup*>(popups[1])->open = false;
    static_cast<UI::Tests::LayeredPopup*>(popups[2])->throws = true;
    Enter(nullptr);
    loop.RunFrames(3, kFrame);
    TestSupport::ExpectLoggedErrors expected;
    state._End(nullptr);
    EXPECT_EQ(backs, (std::vector<std::string>{"back top", "back middle", "back bottom"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "A popup's Back failed"));
    EXPECT_EQ(steps.back(), "destroy player info");
}

// A popup that opened before the lobby pushed its layer stays above it and keeps the presses.
TEST_F(DailyScoreChallengeLobbyStateTest, APopupOpenAtTheEntryKeepsThePressesUntilItCloses) {
    auto* popup = MakeWith<UI::Tests::LayeredPopup>("maintenance");
    UI::Tests::OpenOnItsLayer(*popup, *coordinator, popups);
    Enter(nullptr);
    loop.RunFrames(5, kFrame);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(popup->layer.get()));
    EXPECT_TRUE(LayerBlocked());

    UI::Tests::CloseOnItsLayer(*popup, *coordinator, popups);
    // No frame runs in between: the lobby's setup was already done, and the popup alone held the
    // presses back.
    EXPECT_FALSE(LayerBlocked());
    state._End(nullptr);
}

// Ends the state while it waits for the loading screen to go. The setup operation still has to
// finish, because anything waiting on it would otherwise hang, and the late callback must find
// nothing to start.
TEST_F(DailyScoreChallengeLobbyStateTest, EndingBeforeTheSetupIsDoneFinishesItAndLeavesTheRestUndone) {
    loadingScreen = true;
    Enter(nullptr);
    // Six frames are enough for `hidden` to be set, as in the loading screen test above; calling
    // it earlier would hit an empty function.
    loop.RunFrames(6, kFrame);
    state._End(nullptr);
    EXPECT_TRUE(state.SetupOperation()->HasFinished());
    hidden();
    loop.RunFrames(4, kFrame);
    EXPECT_FALSE(Began()) << "the handler went with the state";
}

PublicPlayer NamedPlayer(const std::string& id) {
    PublicPlayer player;
    player.PlayerId = id;
    return player;
}

Runtime::Task<std::optional<PublicPlayer>> CacheAnswer(std::optional<PublicPlayer> player, bool faults) {
    if (faults) throw Runtime::InvalidOperationException("cache fetch faulted");
    co_return player;
}

// A player absent from the cache is a normal answer and ends as an empty optional. A fault ends as
// a cancelled task plus a log line naming the id, so callers meet a cancellation and not the
// original exception.
TEST_F(DailyScoreChallengeLobbyStateTest, ACachedPlayerFetchThatFailsEndsCancelledWithTheIdInTheLog) {
    struct Case {
        const char* name;
        std::optional<PublicPlayer> player;
        bool faults;
    };
    // The faulted case comes last because the log is kept across the cases; its line would fail
    // the check of a good case after it.
    for (const Case& c : {Case{"found", NamedPlayer("p-1"), false}, Case{"none", std::nullopt, false},
                          Case{"faulted", std::nullopt, true}}) {
        SCOPED_TRACE(c.name);
        Runtime::Task<std::optional<PublicPlayer>> task =
            DailyScoreChallengeHelper::GetCachedPlayer("p-1", [&](std::string id) {
                EXPECT_EQ(id, "p-1");
                return CacheAnswer(c.player, c.faults);
            });
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.IsCanceled(), c.faults);
        EXPECT_EQ(log.Contains(Engine::LogType::Log, "Failed to fetch player with Id: p-1 from the cache"), c.faults);
        if (!c.faults) {
            std::optional<PublicPlayer> player = task.Result();
            EXPECT_EQ(player.has_value(), c.player.has_value());
        }
    }
}

// Failure here is an Error set in a response that arrives normally, unlike the fault of
// CacheAnswer, so the helper has to look into the answer to notice it.
Runtime::Task<Online::HttpResponse<std::vector<PublicPlayer>>> PlayersAnswer(bool fails) {
    Online::HttpResponse<std::vector<PublicPlayer>> response;
    if (fails) {
        response.Error = Online::DetailedErrorResponse{};
    } else {
        response.Response = {NamedPlayer("a"), NamedPlayer("b")};
    }
    co_return response;
}

// An error response becomes a cancelled task with a log line, so a caller cannot mistake a failed
// request for an empty list.
TEST_F(DailyScoreChallengeLobbyStateTest, APlayersFetchAnswersTheListOrEndsCancelled) {
    auto fine = DailyScoreChallengeHelper::GetPlayers({"a", "b"},
                                                      [](std::vector<std::string>) { return PlayersAnswer(false); });
    ASSERT_TRUE(fine.IsCompletedSuccessfully());
    EXPECT_EQ(fine.Result().size(), 2u);
    EXPECT_FALSE(log.Contains(Engine::LogType::Log, "Failed to fetch players from the cache"));
    auto failed =
        DailyScoreChallengeHelper::GetPlayers({"a"}, [](std::vector<std::string>) { return PlayersAnswer(true); });
    EXPECT_TRUE(failed.IsCanceled());
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Failed to fetch players from the cache"));
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
