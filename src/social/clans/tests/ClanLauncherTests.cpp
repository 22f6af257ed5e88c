/*
 * Drives the flow that opens the clan lobby, with each outside service replaced by a callback that
 * records its name in one list of steps. The order under test is consent, offline check, lock,
 * login, flock power upload, refresh, closing the popup and starting the lobby. Any of the early
 * stages can end the flow, and the returned task then completes at once. Once the lobby is
 * started, the task stays pending until the lobby's operation is marked as finished. The last test
 * puts the real launch handler behind the start callback and checks its internet prompt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/orchestration/events/EventManager.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "player/account/ports/AccountUIPorts.h"
#include "runtime/tasks/Task.h"
#include "social/clans/ClanLauncher.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::SocialTests {
namespace {

using Social::ClanLauncher;
using Social::ClanLauncherServices;
using Social::ClanOperation;
using Social::LaunchClansHandler;
using Social::StartClanActions::Action;

// Writes its closing into the fixture's list, so that it can be ordered against the launcher's
// other steps. It holds a plain pointer, and the list has to outlive it.
class LauncherPopup final : public UI::Ports::IClosablePopup {
public:
    explicit LauncherPopup(std::vector<std::string>* steps) : m_steps(steps) {}
    Runtime::Task<void> CloseAsync() override {
        m_steps->push_back("close popup");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> WaitUntilClosedAsync() override { return Runtime::CompletedTask(); }

private:
    std::vector<std::string>* m_steps;
};

class LauncherRetryPrompt final : public Platform::IInternetRetryPrompt {
public:
    // Records the three flags of each call as one row, so a test can check the arguments and the
    // number of prompts together.
    Runtime::Task<bool> IsInternetReachableWithRetryPrompt(bool connecting, bool skipRestore, bool canClose) override {
        asked.push_back({connecting, skipRestore, canClose});
        return Runtime::FromResult(reachable);
    }
    std::vector<std::vector<bool>> asked;
    bool reachable = true;
};

class ClanLauncherTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture and read its fields when they are called. A test can
    // therefore change a field after construction without building the services again.
    ClanLauncherTest() {
        services.HasClansConsent = [this] { return consent; };
        services.ClansLockReason = [this] { return lockReason; };
        services.TryBlockOffline = [this] {
            steps.push_back("offline check");
            // True means that the player is offline and the flow has to stop.
            return Runtime::FromResult(offline);
        };
        services.ShowAdvisorLeft = [this](const std::string& text, float seconds, const std::string& character) {
            // std::to_string gives six decimals, so 2.0 becomes "2.000000" and the first three
            // characters "2.0" are kept.
            steps.push_back("advisor " + text + " " + std::to_string(seconds).substr(0, 3) + " " + character);
        };
        // The brackets show which texts went through localization: the advisor's header does, the
        // lock reason does not.
        services.Localize = [](const std::string& key) { return "<" + key + ">"; };
        services.ProfileLogin = [this](ClanOperation op, ClanLauncherServices::ProfileLoginContinuation next,
                                       Engine::Transform*) {
            steps.push_back("login");
            // The continuation runs inside the login call and carries on with the rest of the
            // flow. When it is not called, the operation is dropped here and the launcher still
            // has to end its task.
            if (loginContinues) next(std::move(op), popup);
            return Runtime::CompletedTask();
        };
        services.TotalFlockPower = [this] { return total; };
        services.HiddenFlockPower = [] { return 7; };
        services.RecordedFlockPower = [this] { return recorded; };
        services.AlwaysUpdateFlockpower = [this] { return always; };
        services.UpdateFlockPower = [this](int32_t sent, int32_t hidden) {
            steps.push_back("upload " + std::to_string(sent) + "/" + std::to_string(hidden));
            // An answer without an error counts as a success, so the error is filled in only for
            // the failing case.
            Online::HttpResponse<std::string> answer;
            if (uploadFails) {
                Online::DetailedErrorResponse error;
                error.errorCode = Online::ErrorCode::Conflict;
                answer.Error = error;
            }
            return Runtime::FromResult(std::move(answer));
        };
        services.IsInClan = [this] { return inClan; };
        services.HasPendingJoinRequest = [this] { return pending; };
        services.RefreshClan = [this] {
            steps.push_back("refresh clan");
            return Runtime::CompletedTask();
        };
        services.RefreshPlayer = [this] {
            steps.push_back("refresh player");
            return Runtime::CompletedTask();
        };
        services.ShowError = [this](const Online::DetailedErrorResponse& error) {
            steps.push_back("error " + Runtime::EnumToString(error.errorCode));
        };
        services.StartClans = [this](ClanOperation op, std::optional<Runtime::Guid>, Action action) {
            steps.push_back("start clans " + Runtime::EnumToString(action));
            // The operation is kept so that the test decides when the lobby ends. Until it is
            // marked as finished the flow stays pending.
            started = std::move(op);
        };
    }

    // The launcher is a temporary and is gone when this returns, while the task may still be
    // waiting for the lobby. The flow therefore must not depend on the launcher object staying
    // alive.
    Runtime::Task<void> Open() { return ClanLauncher(services).OpenAsync(std::nullopt, Action::FindClan, nullptr); }

    ClanLauncherServices services;
    std::vector<std::string> steps;
    std::shared_ptr<LauncherPopup> popup = std::make_shared<LauncherPopup>(&steps);
    bool consent = true;
    bool offline = false;
    std::optional<std::string> lockReason;
    bool loginContinues = true;
    int32_t total = 100;
    // Equal to total by default, so tests that do not care about flock power see no upload step.
    std::optional<int32_t> recorded = 100;
    bool always = false;
    bool uploadFails = false;
    bool inClan = false;
    bool pending = false;
    // Empty until the lobby was started, which lets a test check that it was not.
    ClanOperation started;
};

TEST_F(ClanLauncherTest, ConsentOfflineAndALockedGateEndTheFlowQuietly) {
    struct Case {
        const char* name;
        bool consent;
        bool offline;
        std::optional<std::string> lockReason;
        std::vector<std::string> steps;
    };
    // The cases show the order of the gates. Without consent not even the offline check runs, and
    // while offline the lock is not looked at. A locked gate shows the advisor for 2.0 seconds and
    // stops before the login.
    const std::vector<Case> cases = {
        {"no consent", false, false, std::nullopt, {}},
        {"offline", true, true, std::nullopt, {"offline check"}},
        {"locked",
         true,
         false,
         "Reach level 12",
         {"offline check", "advisor <Clan-Hub-Header> Reach level 12 2.0 DarEzid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        consent = c.consent;
        offline = c.offline;
        lockReason = c.lockReason;
        Runtime::Task<void> flow = Open();
        EXPECT_TRUE(flow.IsCompletedSuccessfully());
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(ClanLauncherTest, ALoginFlowThatDoesNotGoOnStillEndsTheFlow) {
    loginContinues = false;
    Runtime::Task<void> flow = Open();
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    // The popup is not closed and no error is shown. The completed task is the only sign that the
    // flow is over.
    EXPECT_EQ(steps, (std::vector<std::string>{"offline check", "login"}));
}

TEST_F(ClanLauncherTest, TheFlockPowerIsSentWhenItChangedOrWhenTheSwitchSaysAlways) {
    struct Case {
        std::optional<int32_t> recorded;
        int32_t total;
        bool always;
        bool sent;
    };
    // 100 against 100 is sent only with the switch on. 90 against 100 is a change, and a missing
    // record counts as one too.
    const std::vector<Case> cases = {
        {100, 100, false, false},
        {100, 100, true, true},
        {90, 100, false, true},
        {std::nullopt, 100, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "recorded " << c.recorded.value_or(-1) << " always " << c.always);
        steps.clear();
        recorded = c.recorded;
        total = c.total;
        always = c.always;
        // The decision is checked on its own first and then through the whole flow, so the two
        // cannot drift apart.
        EXPECT_EQ(ClanLauncher(services).CanUpdateFlockPower(c.total), c.sent);
        Runtime::Task<void> flow = Open();
        const bool uploaded = std::find(steps.begin(), steps.end(), "upload 100/7") != steps.end();
        EXPECT_EQ(uploaded, c.sent);
        // Has to be asserted before the operation is used. Marking it as finished then lets the
        // flow complete before the next case starts.
        ASSERT_TRUE(started);
        started->MarkAsFinished();
        EXPECT_TRUE(flow.IsCompletedSuccessfully());
    }
}

TEST_F(ClanLauncherTest, OnlyAClanOrAPendingRequestIsRefreshedBeforeTheLobbyAndTheFlowWaitsForIt) {
    struct Case {
        bool inClan;
        bool pending;
        const char* refresh;
    };
    // Being in a clan wins over a pending request: with both set only the clan is refreshed. With
    // neither the flow goes straight to closing the popup.
    const std::vector<Case> cases = {
        {true, false, "refresh clan"},
        {true, true, "refresh clan"},
        {false, true, "refresh player"},
        {false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in clan " << c.inClan << " pending " << c.pending);
        steps.clear();
        inClan = c.inClan;
        pending = c.pending;
        Runtime::Task<void> flow = Open();
        std::vector<std::string> expected = {"offline check", "login"};
        if (c.refresh) expected.push_back(c.refresh);
        expected.push_back("close popup");
        expected.push_back("start clans FindClan");
        EXPECT_EQ(steps, expected);
        // All steps have run by now, but the task has to wait for the lobby's operation.
        EXPECT_FALSE(flow.IsCompleted());
        started->MarkAsFinished();
        EXPECT_TRUE(flow.IsCompletedSuccessfully());
    }
}

TEST_F(ClanLauncherTest, AFailedUploadClosesThePopupShowsTheErrorAndEndsWithoutTheLobby) {
    // The recorded and the total value are equal by default, so the switch is what forces the
    // upload. Being in a clan shows that the refresh is skipped after the failure too.
    always = true;
    uploadFails = true;
    inClan = true;
    Runtime::Task<void> flow = Open();
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(steps,
              (std::vector<std::string>{"offline check", "login", "upload 100/7", "close popup", "error Conflict"}));
    EXPECT_FALSE(started);
}

TEST_F(ClanLauncherTest, TheLaunchHandlerAsksForTheLobbyOnlyWhenTheInternetIsReachable) {
    auto bus = std::make_shared<GameStates::EventManager>();
    int lobbyRequests = 0;
    bus->RegisterHandler<Social::LoadClanLobbyEventArgs>(
        [&](const Social::LoadClanLobbyEventArgs&) { ++lobbyRequests; });
    auto prompt = std::make_shared<LauncherRetryPrompt>();
    auto handler = std::make_shared<LaunchClansHandler>(LaunchClansHandler::Services{prompt, bus});
    // Replaces the recording callback with the real handler, so started is not used in this test.
    // The lambda shares ownership of the handler.
    services.StartClans = [handler](ClanOperation op, std::optional<Runtime::Guid> eventId, Action action) {
        handler->StartClans(std::move(op), eventId, action);
    };
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable);
        lobbyRequests = 0;
        prompt->asked.clear();
        prompt->reachable = reachable;
        Runtime::Task<void> flow = Open();
        // Nobody marks the operation as finished here, and the flow still completes, both when the
        // lobby is requested and when it is not.
        EXPECT_TRUE(flow.IsCompletedSuccessfully());
        EXPECT_EQ(lobbyRequests, reachable ? 1 : 0);
        // Exactly one prompt per launch, with connecting set and with skipRestore and canClose
        // off.
        EXPECT_EQ(prompt->asked, (std::vector<std::vector<bool>>{{true, false, false}}));
    }
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
