/*
 * Drives AQBScoreSubmissionHandler with fakes and checks what it posts, what it returns and in
 * which order it acts. The connecting popup, the error popup and the fake controller share one
 * list of step names, so a test can compare a whole sequence such as show, post, hide. The fixture
 * builds a run whose end date is set against a fake clock, hands it to the handler and reads the
 * finished task. The cases are a run that is too late, a successful post, a post answered with an
 * error, a post that faults and a run with an unsuitable outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "competitive/bootcamp/ScoreSubmissionHandler.h"
#include "competitive/bootcamp/tests/FakeScoreTournamentController.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "runtime/Exception.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using ScoreResponse = TournamentHttp::ScoreTournamentScoreResponse;

class ErrorPopup final : public Online::IDetailedErrorResponseHandler {
public:
    explicit ErrorPopup(std::vector<std::string>& steps) : m_steps(steps) {}
    std::vector<std::pair<Online::DetailedErrorResponse, bool>> shown;
    Runtime::Task<void> ShowErrorAsync(Online::DetailedErrorResponse response, bool toStartScreen) override {
        m_steps.push_back("error");
        shown.emplace_back(std::move(response), toStartScreen);
        co_return;
    }
    bool IsServerMaintenanceError(const Online::DetailedErrorResponse&) override { return false; }

private:
    std::vector<std::string>& m_steps;
};

class ConnectingPopups final : public UI::IConnectingPopupStack {
public:
    explicit ConnectingPopups(std::vector<std::string>& steps) : m_steps(steps) {}
    std::shared_ptr<UI::IConnectingPopup> ShowConnectingPopup(UI::GUIConnectingPopupInitContext context) override {
        // Checked inside the fake, so a test that opens the popup also verifies its connection
        // type.
        EXPECT_EQ(context.Type, UI::ConnectionType::InternetConnection);
        m_steps.push_back("show");
        return std::make_shared<Popup>(m_steps);
    }

private:
    class Popup final : public UI::IConnectingPopup {
    public:
        explicit Popup(std::vector<std::string>& steps) : m_steps(steps) {}
        std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() override {
            m_steps.push_back("hide");
            // The predicate is true from the start, so a wait on the closing tween ends at its
            // first check.
            return std::make_shared<Engine::WaitUntil>([] { return true; });
        }

    private:
        std::vector<std::string>& m_steps;
    };
    std::vector<std::string>& m_steps;
};

// Satisfies the base outcome interface but carries no score, which is what the last test needs to
// make the handler fault.
class PlainOutcome final : public GameStates::IRunOutcome {};

class ScoreSubmissionHandlerTestsOutcome final : public GameStates::IScoreRunOutcome {
public:
    int32_t Score() const override { return 4200; }
    int32_t RoomsCleared() const override { return 3; }
};

// Member order matters here: the fakes keep references to steps, so it must be constructed before
// them and destroyed after them.
struct ScoreSubmissionHandlerTestsFixture {
    std::vector<std::string> steps;
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Testing::FakeScoreTournamentController> controller =
        std::make_shared<Testing::FakeScoreTournamentController>(steps);
    std::shared_ptr<ErrorPopup> errors = std::make_shared<ErrorPopup>(steps);
    std::shared_ptr<ConnectingPopups> popups = std::make_shared<ConnectingPopups>(steps);
    std::shared_ptr<RunValidation::Common::RunValidationClientContext> validation =
        std::make_shared<RunValidation::Common::RunValidationClientContext>();
    // Must stay below the fakes, because Services() copies their pointers while this member is
    // being initialized; declared earlier, it would read members that do not exist yet.
    AQBScoreSubmissionHandler handler{Services()};

    AQBScoreSubmissionHandler::Services Services() {
        AQBScoreSubmissionHandler::Services services;
        services.ConnectingPopups = popups;
        services.ErrorResponseHandler = errors;
        services.ServerTime = clock;
        services.Controller = controller;
        return services;
    }

    std::shared_ptr<GameStates::StartEventRunInfo> Run(std::optional<DateTime> endDate) {
        auto info = std::make_shared<GameStates::StartEventRunInfo>();
        info->RunOutcome = std::make_shared<ScoreSubmissionHandlerTestsOutcome>();
        info->RunValidator = std::make_shared<RunValidation::Common::SimpleRunValidationManager>(validation, 2);
        // Without an end date the key is left out altogether, so the handler meets a run with no
        // "EndDate" entry rather than an empty one.
        if (endDate) info->Metadata["EndDate"] = *endDate;
        return info;
    }

    std::optional<Competitive::AQBScoreSubmissionData> Submit(std::shared_ptr<GameStates::StartEventRunInfo> info) {
        auto task = handler.HandleScoreSubmission(std::move(info));
        // The fakes answer without suspending, so the task must already be finished when the call
        // returns. Tests that expect a fault call the handler directly, since they need the task
        // itself.
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

TEST(AQBScoreSubmissionHandler, ARunAtOrAfterItsEndOrWithoutOneIsNotSent) {
    ScoreSubmissionHandlerTestsFixture f;
    // The end is exclusive: a run ending exactly now is refused just like one that ended a second
    // ago, while the later tests get through with an end one second ahead.
    const std::optional<DateTime> ends[] = {std::nullopt, f.clock->now, f.clock->now.AddSeconds(-1)};
    for (const auto& end : ends) {
        EXPECT_FALSE(f.Submit(f.Run(end)));
    }
    // The refusal comes before any visible work: no popup flashes up, and the validation context
    // is not marked as claimed.
    EXPECT_TRUE(f.steps.empty());
    EXPECT_FALSE(f.validation->RunOutcomeSuccessfulClaimed);
}

TEST(AQBScoreSubmissionHandler, ASuccessfulPostGivesTheSubmissionData) {
    ScoreSubmissionHandlerTestsFixture f;
    ScoreResponse answer;
    answer.PlayerEagleCoins = 120;
    answer.RewardedEagleCoins = 20;
    answer.RewardMultiplier = 3;
    answer.RoomsClearedDelta = 2;
    f.controller->answer.Response = answer;

    auto data = f.Submit(f.Run(f.clock->now.AddSeconds(1)));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->NewPlayerCoinsAmount, 120);
    EXPECT_EQ(data->CoinsRewarded, 20);
    EXPECT_EQ(data->RewardMultiplier, 3);
    EXPECT_EQ(data->RoomsClearedDelta, 2);

    // The popup must cover the whole request, so it opens before the post and closes after it.
    EXPECT_EQ(f.steps, (std::vector<std::string>{"show", "post", "hide"}));
    ASSERT_EQ(f.controller->posts.size(), 1u);
    const auto& [rooms, context] = f.controller->posts[0];
    EXPECT_EQ(rooms, 3);
    EXPECT_EQ(context.Score, 4200);
    EXPECT_TRUE(context.Success);
    // Nothing in this fixture issues a ticket, so the posted context is expected to carry the
    // default Guid.
    EXPECT_EQ(context.Ticket, Runtime::Guid{});
    EXPECT_TRUE(context.RunData);
    EXPECT_TRUE(f.validation->RunOutcomeSuccessfulClaimed);
}

TEST(AQBScoreSubmissionHandler, AFailedPostHidesTheConnectingPopupThenShowsTheErrorOnce) {
    ScoreSubmissionHandlerTestsFixture f;
    Online::DetailedErrorResponse error;
    error.message = "no";
    f.controller->answer.Error = error;

    EXPECT_FALSE(f.Submit(f.Run(f.clock->now.AddSeconds(1))));
    // The connecting popup has to be gone before the error appears, otherwise the two would
    // overlap.
    EXPECT_EQ(f.steps, (std::vector<std::string>{"show", "post", "hide", "error"}));
    ASSERT_EQ(f.errors->shown.size(), 1u);
    EXPECT_EQ(f.errors->shown[0].first.message, "no");
    // The second element is toStartScreen: a failed post reports the error without asking for a
    // return to the start screen.
    EXPECT_FALSE(f.errors->shown[0].second);
}

TEST(AQBScoreSubmissionHandler, AFaultedPostStillClosesTheConnectingPopup) {
    ScoreSubmissionHandlerTestsFixture f;
    // Unlike the test above, the post does not answer with an error here; its task faults.
    f.controller->postFaults = true;
    auto task = f.handler.HandleScoreSubmission(f.Run(f.clock->now.AddSeconds(1)));
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_TRUE(task.Exception());
    // Closing the popup must therefore not depend on a normal return from the post. There is no
    // "error" step, because the exception travels to the caller in the task.
    EXPECT_EQ(f.steps, (std::vector<std::string>{"show", "post", "hide"}));
    EXPECT_TRUE(f.errors->shown.empty());
}

TEST(AQBScoreSubmissionHandler, ARunWithoutAScoreOutcomeFaults) {
    ScoreSubmissionHandlerTestsFixture f;
    // The end lies ahead, so the run passes the deadline check and the fault can only come from
    // the outcome set next.
    auto info = f.Run(f.clock->now.AddSeconds(1));
    info->RunOutcome = std::make_shared<PlainOutcome>();
    auto task = f.handler.HandleScoreSubmission(info);
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_TRUE(task.IsFaulted());
    bool caught = false;
    try {
        // The task keeps its failure wrapped in an AggregateException, so the real cause has to be
        // taken from InnerException.
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& aggregate) {
        caught = true;
        EXPECT_THROW(std::rethrow_exception(aggregate.InnerException()), Runtime::InvalidOperationException);
    }
    EXPECT_TRUE(caught);
    // The outcome is examined before the popup opens, so this fault leaves nothing on screen to
    // close.
    EXPECT_TRUE(f.steps.empty());
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
