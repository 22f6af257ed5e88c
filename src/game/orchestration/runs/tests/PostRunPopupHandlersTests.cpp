// The post-run popups of event runs, run as the event run state runs them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/PostRunPopupHandlers.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "game/ports/events/PostRunEventServices.h"
#include "game/ports/shell/StateServices.h"
#include "game/tests/RunStateTestSupport.h"
#include "player/account/BackendPlayerController.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/IUICore.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::GameStates {
namespace {

using namespace Testing;
using Code::System::GameState;

// A close that takes two frames.
struct Closing final : Engine::CustomYieldInstruction {
    Log* log;
    int frames = 2;
    bool KeepWaiting() override {
        // With two frames the first poll counts down to 1 and keeps waiting; the second reaches 0,
        // logs and ends the wait. The log entry therefore marks the end of the close, not the
        // request for it.
        if (--frames > 0) return true;
        log->push_back("connecting closed");
        return false;
    }
};

// Plays both the popup and the stack that closes it, so that opening and closing land in the same
// log.
struct FakeConnecting final : UI::IConnectingPopup, UI::IConnectingPopupStack {
    Log* log;
    std::shared_ptr<UI::IConnectingPopup> ShowConnectingPopup(UI::GUIConnectingPopupInitContext context) override {
        log->push_back(std::string("connecting shown") +
                       (context.Type == UI::ConnectionType::InternetConnection ? " internet" : ""));
        // The empty deleter makes this a pointer that does not own: the fixture keeps the fake
        // alive, and dropping the popup must not delete it.
        return std::shared_ptr<UI::IConnectingPopup>(this, [](UI::IConnectingPopup*) {});
    }
    std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() override {
        // A new wait for each close, because the frame counter of a used one is already spent.
        auto closing = std::make_shared<Closing>();
        closing->log = log;
        return closing;
    }
};

// The four ways a submission can end. Both failures come back as a result, while Faulted ends the
// task with an exception.
enum class Answer { Success, FailedWithoutError, FailedWithError, Faulted };

// Keeps the arguments of the last submission, so a test can compare them with what the handler and
// the run info were given.
struct FakeBracketSubmission final : Events::IBracketTournamentScoreSubmission {
    Log* log;
    Answer answer = Answer::Success;
    Runtime::Guid eventId, ticket;
    Runtime::DateTime endDate;
    std::shared_ptr<RunValidation::Common::IRunValidationManager> validator;
    // Starts at -1 so that a submission that never happened cannot be mistaken for one with a
    // score of 0.
    int32_t score = -1;
    Runtime::Task<Events::BracketScoreSubmissionResult> SubmitScoreAsync(
        Runtime::Guid id, Runtime::Guid runTicketId, Runtime::DateTime end,
        std::shared_ptr<RunValidation::Common::IRunValidationManager> runValidator, int32_t runScore) override {
        log->push_back("submitted");
        eventId = id;
        ticket = runTicketId;
        endDate = end;
        validator = std::move(runValidator);
        score = runScore;
        return Reply(answer);
    }
    // A coroutine, so the exception for Faulted ends up in the returned task and reaches the
    // handler when it awaits, not when it calls SubmitScoreAsync.
    static Runtime::Task<Events::BracketScoreSubmissionResult> Reply(Answer answer) {
        if (answer == Answer::Faulted) throw Runtime::InvalidOperationException("offline");
        Events::BracketScoreSubmissionResult result;
        // Success is false for both refusals; what tells them apart is the error response, which
        // is filled for FailedWithError alone. Its message "late" comes back in the log as "error
        // shown late".
        result.Success = answer == Answer::Success;
        if (answer == Answer::FailedWithError)
            result.ErrorResponse = Online::DetailedErrorResponse{409, {}, "late", {}};
        co_return result;
    }
};

struct FakeErrorHandler final : Online::IDetailedErrorResponseHandler {
    Log* log;
    Runtime::Task<void> ShowErrorAsync(Online::DetailedErrorResponse response, bool) override {
        log->push_back("error shown " + response.message);
        return Runtime::CompletedTask();
    }
    bool IsServerMaintenanceError(const Online::DetailedErrorResponse&) override { return false; }
};

struct FakeScoreSubmission final : Competitive::IAQBScoreSubmissionHandler {
    Log* log;
    // Left empty, it plays a score that was not registered; the handler then shows nothing
    // further.
    std::optional<Competitive::AQBScoreSubmissionData> data;
    Runtime::Task<std::optional<Competitive::AQBScoreSubmissionData>> HandleScoreSubmission(
        std::shared_ptr<StartEventRunInfo>) override {
        log->push_back("score submitted");
        // The task is already complete when it is returned, so the handler can carry on in the
        // same call without a frame passing.
        return Runtime::FromResult(data);
    }
};

// Each show method logs its arguments and returns how long the screen stays, in seconds. The frame
// counts in the tests depend on these values: 2 for the score screens, 1.5 for the event result
// and 1 for the reward popup.
struct FakeScreens final : Competitive::IDailyScoreChallengeScreens, Events::IEventResultScreens {
    Log* log;
    std::optional<float> ShowWinScreen(int32_t score) override {
        log->push_back("win " + std::to_string(score));
        return 2.0f;
    }
    std::optional<float> ShowLoseScreen(int32_t score, int32_t highScore) override {
        log->push_back("lose " + std::to_string(score) + "/" + std::to_string(highScore));
        return 2.0f;
    }
    std::optional<float> ShowNonRegisteredScoreScreen(int32_t score, int32_t highScore) override {
        log->push_back("not registered " + std::to_string(score) + "/" + std::to_string(highScore));
        return 2.0f;
    }
    std::optional<float> ShowGameplayEventResultScreen(
        int32_t level, bool completed,
        std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration>) override {
        log->push_back("result level " + std::to_string(level) + (completed ? " completed" : " not completed"));
        return 1.5f;
    }
    struct Popup final : Events::IBootcampRoomRewardPopup {
        Log* log;
        float IdleTime() const override { return 1.0f; }
        Engine::Routine HideAnimation() override {
            log->push_back("reward hiding");
            // One frame passes inside the animation, so "reward closed" can follow "reward hiding"
            // only if the handler waits for the hiding to end.
            co_yield nullptr;
        }
        void Back() override { log->push_back("reward closed"); }
    };
    std::shared_ptr<Events::IBootcampRoomRewardPopup> ShowBootcampRoomRewardPopup(
        int32_t rooms, int32_t coins, std::optional<int32_t> multiplier) override {
        log->push_back("reward " + std::to_string(rooms) + " rooms " + std::to_string(coins) + " coins x" +
                       (multiplier ? std::to_string(*multiplier) : "none"));
        auto popup = std::make_shared<Popup>();
        // The popup has its own log pointer and is created after the fixture has wired the fakes,
        // so it has to be passed on here.
        popup->log = log;
        return popup;
    }
};

struct FakeCoins final : Player::BackendPlayers::IEagleCoinsRepository {
    Log* log;
    int32_t GetEagleCoins() const override { return 0; }
    // Writing the balance is what gets logged; reading it leaves no trace and gives 0.
    void SetEagleCoins(int32_t coins) override { log->push_back("coins " + std::to_string(coins)); }
};

struct FakeBar final : UI::Components::IInventoryBarPresenter {
    Log* log;
    void Show(bool, UI::DependencyOwner) override {}
    void Hide(bool, UI::DependencyOwner) override {}
    bool IsShown() const override { return false; }
    // Only amounts are recorded. Showing or hiding the bar would not appear in a test's expected
    // log.
    void Update(int32_t amount) override { log->push_back("bar " + std::to_string(amount)); }
};

struct FakeProgress final : Events::IGameplayChallengeProgress {
    int32_t completed = 0;
    // Remembers which events were asked about, since the answer is the same for every id.
    std::vector<Runtime::Guid> asked;
    int32_t CompletedLevels(const Runtime::Guid& eventId) override {
        asked.push_back(eventId);
        return completed;
    }
};

class PostRunPopupTests : public RunStateFixture {
protected:
    PostRunPopupTests() {
        // Animations of the fake UI finish at once, so the frames counted in the tests come from
        // the handlers' own waits and the fakes.
        ui->completesAnimationAtOnce = true;
        ui->onLoadingScreen = [this](const UI::Testing::FakeUICore::LoadingScreen& shown) {
            // Asynchronous loading screens stay out of the log; the expected entries name just the
            // blocking ones.
            if (shown.async) return;
            log.push_back(std::string("loading screen ") + (shown.chapter ? shown.chapter->ChapterName : "none") +
                          (shown.isArena ? " arena" : "") + (shown.animateProgress ? " animated" : ""));
        };
        // The fakes write to one shared log, which is what lets a test compare the order of calls
        // across services. Their pointers have no default value, so a new logging fake must be
        // added to this list before it is used.
        for (auto* fake : {&connecting->log, &bracket->log, &errors->log, &scoreSubmission->log, &screens->log,
                           &coins->log, &bar->log})
            *fake = &log;
        state = std::make_unique<EventRunState>(bus, services, std::make_shared<EventRunServices>());
    }
    // Brings the run state into a running event run. The 40 frames let the entry play out, and
    // clearing the log and the requests afterwards leaves a test with nothing but what the
    // post-run handler causes.
    void Enter(std::shared_ptr<StartEventRunInfo> info) {
        MakeInfo(3, info);
        state->Initialize(std::make_shared<EventRunStateInfo>(info), false);
        Step(40);
        log.clear();
        requests.clear();
    }
    // Starts the handler's routine as the leave does; `done` turns true when it has ended.
    void Start(IPostRunPopupHandler& handler, bool hasQuit) {
        // Reset before the routine starts, because a handler that needs no frame can finish inside
        // RunRoutine and set it to true there.
        done = false;
        ::RoutineHelper::RunRoutine(Follow(handler.ShowPopups(*state, hasQuit)));
    }
    Engine::Routine Follow(std::optional<Engine::Routine> popups) {
        // A handler may return no routine at all, which counts as finished at once. Otherwise the
        // nested routine is yielded, and `done` is set only after it has run to its end.
        if (popups) co_yield std::move(*popups);
        done = true;
    }
    std::shared_ptr<const StartScreen::StartScreenStateInfo> StartScreenRequest() const {
        // Null unless exactly one state change was requested and it leads to the start screen, so
        // a doubled request fails a test just as a missing one does. The cast adds a third check,
        // on the type of the state info.
        if (requests.size() != 1 || requests[0].RequestedState() != GameState::StartScreen) return nullptr;
        return std::dynamic_pointer_cast<const StartScreen::StartScreenStateInfo>(requests[0].StateInfo());
    }

    std::unique_ptr<EventRunState> state;
    bool done = false;
    std::shared_ptr<UI::Testing::FakeUICore> ui = std::make_shared<UI::Testing::FakeUICore>();
    std::shared_ptr<FakeConnecting> connecting = std::make_shared<FakeConnecting>();
    std::shared_ptr<FakeBracketSubmission> bracket = std::make_shared<FakeBracketSubmission>();
    std::shared_ptr<FakeErrorHandler> errors = std::make_shared<FakeErrorHandler>();
    std::shared_ptr<FakeScoreSubmission> scoreSubmission = std::make_shared<FakeScoreSubmission>();
    std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>();
    std::shared_ptr<FakeCoins> coins = std::make_shared<FakeCoins>();
    std::shared_ptr<FakeBar> bar = std::make_shared<FakeBar>();
};

constexpr const char* EventGuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
// Passed as the run ticket in the bracket tests and as the event id in the gameplay event test.
const Runtime::Guid Ticket = Runtime::Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");

// Sets up a bracket run that has everything a submission needs: services, a validator and an end
// date. Tests remove or change one of these to reach the other paths.
class BracketPopupTests : public PostRunPopupTests {
protected:
    BracketPopupTests() {
        handler->SetServices({bracket, ui, connecting, errors, bus});
        info->EventType = EventRunType::BracketTournament;
        info->PostRunPopupHandler = handler;
        info->RunValidator = std::make_shared<RunValidation::Common::SimpleRunValidationManager>(
            std::make_shared<RunValidation::Common::RunValidationClientContext>(), 2);
        // The handler takes the end date from the run's metadata, not from a parameter. Without
        // this entry it does not submit.
        info->Metadata["EndDate"] = endDate;
    }
    std::shared_ptr<BracketTournamentEventRunPopupHandler> handler =
        std::make_shared<BracketTournamentEventRunPopupHandler>(EventGuid, Ticket);
    std::shared_ptr<StartEventRunInfo> info = std::make_shared<StartEventRunInfo>();
    Runtime::DateTime endDate = Runtime::DateTime(2026, 12, 30, 18, 0, 0);
};

TEST_F(BracketPopupTests, AQuitAsksForTheStartScreenAtOnceWithoutASubmission) {
    Enter(info);
    Start(*handler, true);
    // No frame has been stepped since Start, so a quit goes through the loading screen and the
    // state change within the starting call.
    EXPECT_EQ(log, (Log{"loading screen Chapter-3 animated", "change to StartScreen"}));
    auto request = StartScreenRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->EntryAction, StartScreen::StartScreenEntryAction::ReturnFromEventRun);
    EXPECT_EQ(static_cast<int32_t>(request->EntryAction), 4) << "the start screen's event panels compare the number";
    // The request says the level is completed even though the player quit, and the level number
    // stays 0.
    EXPECT_TRUE(request->CompletedLevel);
    EXPECT_EQ(request->LevelNumber, 0);
    EXPECT_FALSE(request->SkipCloudSync);
    EXPECT_FALSE(request->SkipSessionRefresh);
    EXPECT_EQ(request->EventId, Runtime::Guid::Parse(EventGuid));
    EXPECT_TRUE(done);
}

TEST_F(BracketPopupTests, AFinishedRunSubmitsItsScoreAfterASecondAndGoesBackOnceThePopupHasClosed) {
    Enter(info);
    // Puts 4200 on the run's own progress, which is where the submitted score has to come from.
    run->progress->DebugDestructionAddScore(4200);
    Start(*handler, false);
    // Nine frames fall just short of the one-second wait. The eight after them cover its end, the
    // submission, the two-frame close and the change of state.
    Step(9);
    EXPECT_TRUE(log.empty()) << "the submission waits one second";
    Step(8);
    EXPECT_EQ(bracket->eventId, Runtime::Guid::Parse(EventGuid));
    EXPECT_EQ(bracket->ticket, Ticket);
    EXPECT_EQ(bracket->endDate, endDate);
    // Compares pointers: the validator must be the very object from the run info.
    EXPECT_EQ(bracket->validator, info->RunValidator);
    EXPECT_EQ(bracket->score, 4200);
    // The order matters: the connecting popup opens before the submission, and the loading screen
    // waits until the popup has really closed.
    EXPECT_EQ(log, (Log{"connecting shown internet", "submitted", "connecting closed",
                        "loading screen Chapter-3 animated", "change to StartScreen"}));
    EXPECT_TRUE(StartScreenRequest());
    EXPECT_TRUE(done);
}

// Each case lists only what follows the closed connecting popup, because the entries before it are
// the same apart from the submission itself.
TEST_F(BracketPopupTests, OnlyARefusalWithAnErrorResponseShowsItAndStaysInsteadOfGoingBack) {
    struct Case {
        const char* name;
        Answer answer;
        bool withEndDate;
        Log tail;  // after the connecting popup has closed
        bool errorLogged;
    };
    // The normal way back, shared by three of the four cases. A refusal that carries an error
    // response is the exception: it shows the error and asks for no state change.
    const Log back{"loading screen Chapter-3 animated", "change to StartScreen"};
    const Case cases[] = {
        {"refused with an error", Answer::FailedWithError, true, {"error shown late"}, false},
        {"failed without an error", Answer::FailedWithoutError, true, back, false},
        {"submission faulted", Answer::Faulted, true, back, true},
        {"no end date", Answer::Success, false, back, true},
    };
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    Enter(info);
    for (const auto& c : cases) {
        // The error count keeps growing from case to case, so each case compares with the count
        // just before it. Any increase counts as a logged error.
        const size_t errorsBefore = FrameTest::log.Count(Engine::LogType::Error);
        bracket->answer = c.answer;
        // The erased end date is not put back, so this case has to stay last in the table or later
        // cases would not submit either.
        if (!c.withEndDate) info->Metadata.erase("EndDate");
        log.clear();
        requests.clear();
        Start(*handler, false);
        Step(20);
        Log expectedLog{"connecting shown internet"};
        // Without an end date the connecting popup still opens and closes; only the submission
        // between them is left out.
        if (c.withEndDate) expectedLog.push_back("submitted");
        expectedLog.push_back("connecting closed");
        expectedLog.insert(expectedLog.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(log, expectedLog) << c.name;
        EXPECT_EQ(FrameTest::log.Count(Engine::LogType::Error) > errorsBefore, c.errorLogged) << c.name;
        // The routine ends in every case, including the one that stays after showing the error.
        EXPECT_TRUE(done) << c.name;
    }
}

// An outcome whose score the test sets directly, so no run has to be played to reach a given
// result.
struct FixedScoreOutcome final : IScoreRunOutcome {
    int32_t Score() const override { return score; }
    int32_t RoomsCleared() const override { return 2; }
    int32_t score = 0;
};

class ScorePopupTests : public PostRunPopupTests {
protected:
    ScorePopupTests() {
        // The clock is a function that reads `now` on each call. The screens are passed twice
        // because one fake implements both screen interfaces.
        handler->SetServices({[this] { return now; }, screens, screens, bar, coins});
        info->EventType = EventRunType::ScoreEvent;
        info->PostRunPopupHandler = handler;
        info->RunOutcome = outcome;
        info->Metadata["EndDate"] = now + Runtime::TimeSpan::FromHours(1);
        // The score to beat: 1000 wins against it, while an equal 900 loses.
        info->Metadata["HighScore"] = 900;
        // Enter comes last because it starts the run with this info; the tests afterwards change
        // values on the same shared objects.
        Enter(info);
    }
    // The 5100 is the new balance that reaches the coin repository and the bar, and the 3 turns up
    // as the multiplier "x3" in the reward popup.
    static Competitive::AQBScoreSubmissionData Data(int32_t coinsRewarded) { return {5100, coinsRewarded, 3, 2}; }
    Runtime::DateTime now = Runtime::DateTime(2026, 12, 29, 12, 0, 0);
    std::shared_ptr<FixedScoreOutcome> outcome = std::make_shared<FixedScoreOutcome>();
    std::shared_ptr<ScoreEventPostRunPopupHandler> handler =
        std::make_shared<ScoreEventPostRunPopupHandler>(scoreSubmission);
    std::shared_ptr<StartEventRunInfo> info = std::make_shared<StartEventRunInfo>();
};

TEST_F(ScorePopupTests, ARewardedWinShowsTheRewardPopupThenTheWinScreenEachForItsIdleTime) {
    scoreSubmission->data = Data(40);
    outcome->score = 1000;
    Start(*handler, false);
    // The submission completes at once, so the balance, the bar and the reward popup are already
    // there before the first frame.
    EXPECT_EQ(log, (Log{"score submitted", "coins 5100", "bar 5100", "reward 2 rooms 40 coins x3"}));
    // The reward popup idles for one second, so after nine frames nothing new may have happened.
    // The next six cover the rest of the idle time, the hiding animation, the close and the win
    // screen.
    Step(9);
    EXPECT_EQ(log.back(), "reward 2 rooms 40 coins x3") << "the popup stays its idle time";
    Step(6);
    EXPECT_EQ(log, (Log{"score submitted", "coins 5100", "bar 5100", "reward 2 rooms 40 coins x3", "reward hiding",
                        "reward closed", "win 1000"}));
    // The win screen idles for two seconds, so 15 further frames must not end the routine, while
    // ten more must.
    Step(15);
    EXPECT_FALSE(done) << "the win screen stays its idle time";
    Step(10);
    EXPECT_TRUE(done);
}

TEST_F(ScorePopupTests, WhatIsShownDependsOnTheSubmissionTheQuitTheScoreAndTheEndDate) {
    struct Case {
        const char* name;
        std::optional<Competitive::AQBScoreSubmissionData> data;
        bool hasQuit;
        int32_t score;
        bool ended;
        Log expected;
    };
    // A quit still updates the balance and the bar but shows no popup. Zero coins skip the reward
    // popup, and so does an event that has ended, even with 40 coins in the data.
    const Case cases[] = {
        {"no score registered", std::nullopt, false, 1000, false, {"score submitted"}},
        {"quit after a submission", Data(40), true, 1000, false, {"score submitted", "coins 5100", "bar 5100"}},
        {"equal score, no coins",
         Data(0),
         false,
         900,
         false,
         {"score submitted", "coins 5100", "bar 5100", "lose 900/900"}},
        {"ended during the submission",
         Data(40),
         false,
         1000,
         true,
         {"score submitted", "coins 5100", "bar 5100", "not registered 1000/900"}},
    };
    for (const auto& c : cases) {
        log.clear();
        scoreSubmission->data = c.data;
        outcome->score = c.score;
        // An ended event gets an end date equal to `now`, which tests the boundary: the exact end
        // moment is already too late. The date is written for every case, so none inherits it from
        // the one before.
        info->Metadata["EndDate"] = c.ended ? now : now + Runtime::TimeSpan::FromHours(1);
        Start(*handler, c.hasQuit);
        // Long enough for the longest wait among these cases, the two seconds of a score screen.
        Step(40);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_TRUE(done) << c.name;
    }
}

TEST_F(ScorePopupTests, WithoutAnEndDateTheScoreIsLateEvenOnAClockThatMovesBetweenReadings) {
    int64_t readings = 0;
    // Every reading is one second later than the previous one, so two readings are never equal and
    // the result cannot rest on such a match. The function refers to a local counter, so the
    // handler must not read the clock after this test has ended.
    handler->SetServices(
        {[this, &readings] { return now + Runtime::TimeSpan::FromSeconds(static_cast<double>(++readings)); }, screens,
         screens, bar, coins});
    info->Metadata.erase("EndDate");
    scoreSubmission->data = Data(40);
    outcome->score = 1000;
    Start(*handler, false);
    Step(40);
    EXPECT_EQ(log, (Log{"score submitted", "coins 5100", "bar 5100", "not registered 1000/900"}));
    EXPECT_TRUE(done);
}

TEST_F(PostRunPopupTests, TheGameplayResultCountsTheLevelsWithRunsBeforeTheCompletedOnesAndShowsAfterAQuit) {
    auto event = std::make_shared<GameServer::Common::Models::Events::TenthAnniversaryEventConfiguration>();
    event->Tiles.emplace();
    event->Tiles->resize(5);
    // Tile 1 has no run settings, so tile positions and run levels drift apart. Tiles 0 to 3 hold
    // three runs (0, 2 and 3), which gives level 3, whereas numbering the tile at index 3 from one
    // would give 4.
    for (size_t i : {0u, 2u, 3u, 4u}) (*event->Tiles)[i].RunSettings.emplace();
    auto progress = std::make_shared<FakeProgress>();
    progress->completed = 3;
    auto handler = std::make_shared<GameplayEventPostRunPopupHandler>(Ticket);
    handler->SetProgress(progress);
    handler->SetScreens(screens);
    auto outcome = std::make_shared<DefaultRunOutcome>();
    outcome->Victory = false;
    auto info = std::make_shared<StartEventRunInfo>();
    info->EventType = EventRunType::Gameplay;
    info->RunLogic = std::make_shared<GameplayEventRunLogic>(nullptr, event);
    info->RunOutcome = outcome;
    info->PostRunPopupHandler = handler;
    Enter(info);

    // Started as a quit, yet the result screen still appears, unlike the score event's screens.
    Start(*handler, true);
    EXPECT_EQ(log, Log{"result level 3 not completed"});
    EXPECT_EQ(progress->asked, std::vector<Runtime::Guid>{Ticket}) << "the progress of the run's own event";
    // The screen stays for 1.5 seconds, which 15 frames do not yet complete.
    Step(15);
    EXPECT_FALSE(done) << "the screen's idle time, then one frame";
    Step(2);
    EXPECT_TRUE(done);
}

TEST_F(PostRunPopupTests, AClanStreakRunThatWasNotWonEndsOneFrameLater) {
    ClanStreakPostRunPopupHandler handler;
    auto outcome = std::make_shared<DefaultRunOutcome>();
    auto info = std::make_shared<StartEventRunInfo>();
    info->RunOutcome = outcome;
    Enter(info);
    outcome->Victory = true;
    // A won run gives back no routine, so the leaving state has nothing to wait for.
    EXPECT_FALSE(handler.ShowPopups(*state, false).has_value());
    outcome->Victory = false;
    Start(handler, false);
    EXPECT_FALSE(done);
    // For a run that was not won there is a routine, but it shows nothing and takes a single
    // frame.
    Step(1);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
