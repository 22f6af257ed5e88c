/*
 * Pumps the crib-opening routine by hand against scripted services and checks which popups,
 * requests and errors come out of it. One scripted object answers the data requests, opens the
 * crib and receives the errors, so a test sets its switches first, opens the flow and then reads
 * back what that object recorded. The routine advances only when a test moves it, with one engine
 * step after each move that leaves it unfinished. Recorded state lasts through a whole test, so a
 * test that opens the flow twice has to clear or account for what the first run left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "player/tests/AccountFakes.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "shell/startup/HatchlingActionHelper.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::StartScreen {
namespace {

using Player::BackendPlayers::SilentLoginResult;

class CribPopup final : public UI::GUIFullscreenPopup {};

Online::DetailedErrorResponse Error(const std::string& message) {
    Online::DetailedErrorResponse error;
    error.message = message;
    return error;
}

class ScriptedHatchling final : public Hatchling::IHatchlingServerData,
                                public Hatchling::IHatchlingSlingshotPopupOpener,
                                public Online::IDetailedErrorResponseHandler {
public:
    Runtime::Task<Hatchling::PlayerHatchlingHttpResponse> GetPlayerHatchling(bool triggeredByUser) override {
        userTriggered = triggeredByUser;
        // Thrown from the call itself, before any task exists, so the caller does not get a
        // faulted task here. The trigger flag is already recorded by then.
        if (hatchlingThrows) throw Runtime::InvalidOperationException("the hatchling service broke");
        Hatchling::PlayerHatchlingHttpResponse response;
        response.Error = hatchlingError;
        // An answer with an error leaves the previous good one in place, so PlayerHatchling()
        // keeps returning the last success, or nothing if there was none.
        if (!hatchlingError) last = response;
        return Runtime::FromResult(response);
    }
    Runtime::Task<Online::HttpResponse<int32_t>> GetHatchlingFood() override {
        ++foodRequests;
        Online::HttpResponse<int32_t> response;
        response.Error = foodError;
        return Runtime::FromResult(response);
    }
    std::optional<Hatchling::PlayerHatchlingHttpResponse> PlayerHatchling() override { return last; }
    UI::GUIFullscreenPopup* ShowHatchlingSlingshotPopup(
        std::optional<Hatchling::PlayerHatchlingHttpResponse>) override {
        crib = Engine::GameObject::Create("Crib")->AddComponent<CribPopup>();
        return crib.Get();
    }
    Runtime::Task<void> ShowErrorAsync(Online::DetailedErrorResponse response, bool toStartScreen) override {
        shownErrors.push_back(response.message);
        allowedStartScreen = toStartScreen;
        return Runtime::CompletedTask();
    }
    bool IsServerMaintenanceError(const Online::DetailedErrorResponse&) override { return false; }

    bool hatchlingThrows = false;
    std::optional<Online::DetailedErrorResponse> hatchlingError;
    std::optional<Online::DetailedErrorResponse> foodError;
    std::optional<Hatchling::PlayerHatchlingHttpResponse> last;
    // Empty until the hatchling request is made, which lets a test tell "never asked" from "asked
    // with false".
    std::optional<bool> userTriggered;
    int foodRequests = 0;
    Engine::Ref<CribPopup> crib;
    std::vector<std::string> shownErrors;
    bool allowedStartScreen = false;
};

class HatchlingActionHelperTest : public ::testing::Test {
protected:
    Engine::Routine Open(SilentLoginResult login) {
        Hatchling::HatchlingLauncherServices services;
        services.Popups = popups;
        // The login result is copied into the lambda because the parameter is gone once Open has
        // returned.
        services.SilentPlayerLogin = [login] { return Runtime::FromResult(login); };
        services.Hatchling = hatchling;
        services.SlingshotPopup = hatchling;
        services.ErrorHandler = hatchling;
        return HatchlingActionHelper(nullptr, services).ShowHatchlingCrib();
    }
    // Returns true if the routine ends within the given number of moves and false if it is still
    // waiting. The routine keeps its place, so a later call carries on from there: 5 moves and
    // then 3 more make 8 moves of one run.
    bool RunToEnd(Engine::Routine& routine, int frames = 20) {
        for (int i = 0; i < frames; ++i) {
            if (!routine.MoveNext()) return true;
            loop.Step(0.02);
        }
        return false;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<AccountTests::FakePopups> popups = std::make_shared<AccountTests::FakePopups>();
    std::shared_ptr<ScriptedHatchling> hatchling = std::make_shared<ScriptedHatchling>();
};

TEST_F(HatchlingActionHelperTest, ALoginThatFailsOrABanShowsTheConnectingPopupAndNothingElse) {
    for (SilentLoginResult login : {SilentLoginResult::PlayerBanned, SilentLoginResult::Error}) {
        SCOPED_TRACE(static_cast<int>(login));
        // The fake keeps closed popups in its list too, so without this the second login would
        // find two entries instead of one.
        popups->Shown.clear();
        Engine::Routine routine = Open(login);
        EXPECT_TRUE(RunToEnd(routine));
        ASSERT_EQ(popups->Shown.size(), 1u);
        EXPECT_EQ(popups->Shown[0]->Kind, "connecting");
        EXPECT_FALSE(popups->Shown[0]->Open);
        EXPECT_FALSE(hatchling->userTriggered.has_value());
        EXPECT_TRUE(hatchling->shownErrors.empty());
        EXPECT_FALSE(hatchling->crib);
    }
}

TEST_F(HatchlingActionHelperTest, AFailedRequestClosesTheConnectingPopupAndShowsThatRequestsError) {
    hatchling->foodError = Error("food");
    Engine::Routine food = Open(SilentLoginResult::Success);
    EXPECT_TRUE(RunToEnd(food));
    EXPECT_EQ(hatchling->shownErrors, std::vector<std::string>{"food"}) << "the food request's error";
    EXPECT_TRUE(hatchling->allowedStartScreen);
    EXPECT_EQ(popups->OpenCount(), 0);
    EXPECT_FALSE(hatchling->crib);

    hatchling->shownErrors.clear();
    // The food error is still set as well, so a food request made after the failed hatchling
    // request would show up as a second error and as a count of 2.
    hatchling->hatchlingError = Error("hatchling");
    Engine::Routine first = Open(SilentLoginResult::Success);
    EXPECT_TRUE(RunToEnd(first));
    EXPECT_EQ(hatchling->shownErrors, std::vector<std::string>{"hatchling"});
    EXPECT_EQ(hatchling->foodRequests, 1) << "no food is asked for after a failed hatchling request";
    EXPECT_EQ(popups->OpenCount(), 0);
}

TEST_F(HatchlingActionHelperTest, TheCribWaitEndsOnlyOnceTheCribHasExitedOrIsGone) {
    Engine::Routine routine = Open(SilentLoginResult::Success);
    EXPECT_FALSE(RunToEnd(routine, 5)) << "the crib is open";
    ASSERT_TRUE(hatchling->crib);
    EXPECT_EQ(hatchling->userTriggered, true);
    EXPECT_EQ(popups->OpenCount(), 0) << "the connecting popup closed before the crib opened";
    hatchling->crib->ExitStarted.Raise();
    EXPECT_FALSE(RunToEnd(routine, 3)) << "closing is not having exited";
    hatchling->crib->Exited.Raise();
    EXPECT_TRUE(RunToEnd(routine));

    // Opening again replaces the crib reference, so the events raised on the first crib have no
    // part in how this second wait ends.
    Engine::Routine destroyed = Open(SilentLoginResult::Success);
    EXPECT_FALSE(RunToEnd(destroyed, 3));
    Engine::Object::Destroy(hatchling->crib->GameObject());
    EXPECT_TRUE(RunToEnd(destroyed)) << "a crib destroyed without exiting ends the wait";
}

TEST_F(HatchlingActionHelperTest, AHatchlingRequestThatThrowsStillEndsTheCrib) {
    hatchling->hatchlingThrows = true;
    // Has to exist before the routine runs, so that the error logged on the way is expected and
    // counted.
    TestSupport::ExpectLoggedErrors logged("the hatchling service broke");
    Engine::Routine routine = Open(SilentLoginResult::Success);
    EXPECT_TRUE(RunToEnd(routine));
    EXPECT_EQ(popups->OpenCount(), 0);
    EXPECT_EQ(logged.Count(), 1);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
