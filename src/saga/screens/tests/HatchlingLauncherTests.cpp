// The hatchling launcher's flow over fakes of the login, the hatchling's server data, the popups and
// the error handler: which popup the player ends on for each login and fetch outcome, and when the
// launch's task ends.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "player/tests/AccountFakes.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/screens/HatchlingLauncher.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling {
namespace {

using Player::BackendPlayers::SilentLoginResult;

// Only the message is filled in, and the tests use it to tell which error reached the handler.
Online::DetailedErrorResponse ErrorOf(const std::string& message) {
    Online::DetailedErrorResponse error;
    error.message = message;
    return error;
}

// Both fetches return finished tasks, so a launch runs straight through them without a frame loop.
// The calls list keeps their order and whether the hatchling fetch was marked as triggered by the
// user.
struct FakeHatchling final : IHatchlingServerData {
    Runtime::Task<PlayerHatchlingHttpResponse> GetPlayerHatchling(bool triggeredByUser) override {
        calls.push_back(triggeredByUser ? "hatchling(user)" : "hatchling");
        // Kept even when the response carries an error. Until the first fetch, PlayerHatchling
        // answers with an empty optional.
        last = hatchling;
        return Runtime::FromResult(hatchling);
    }
    Runtime::Task<Online::HttpResponse<int32_t>> GetHatchlingFood() override {
        calls.push_back("food");
        return Runtime::FromResult(food);
    }
    std::optional<PlayerHatchlingHttpResponse> PlayerHatchling() override { return last; }

    PlayerHatchlingHttpResponse hatchling;
    Online::HttpResponse<int32_t> food;
    std::optional<PlayerHatchlingHttpResponse> last;
    std::vector<std::string> calls;
};

// Records the message together with the start-screen flag and finishes at once, so a launch that
// ends in an error does not wait for anyone to close it.
struct FakeErrors final : Online::IDetailedErrorResponseHandler {
    Runtime::Task<void> ShowErrorAsync(Online::DetailedErrorResponse response, bool toStartScreen) override {
        shown.push_back({response.message, toStartScreen});
        return Runtime::CompletedTask();
    }
    bool IsServerMaintenanceError(const Online::DetailedErrorResponse&) override { return false; }
    std::vector<std::pair<std::string, bool>> shown;
};

// The fixture is itself the popup opener, so a test sees the response handed to the popup and
// holds the popup it must close. The fields below are the outcomes the launcher meets; tests
// change them before a launch.
class HatchlingLauncherTest : public EngineTests::EngineTest, public IHatchlingSlingshotPopupOpener {
protected:
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The callback holds a Ref and not a raw pointer, so after the root object is destroyed it
    // returns null instead of using a dead object.
    std::shared_ptr<UI::FullScreenPopupStack> stack = std::make_shared<UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    std::shared_ptr<AccountTests::FakePopups> popups = std::make_shared<AccountTests::FakePopups>();
    std::shared_ptr<FakeHatchling> hatchling = std::make_shared<FakeHatchling>();
    std::shared_ptr<FakeErrors> errors = std::make_shared<FakeErrors>();
    // An aliasing pointer with an empty owner: it points at the fixture but never deletes it and
    // keeps no count. It is valid only while the fixture lives, and a weak_ptr made from it would
    // be expired from the start.
    std::shared_ptr<IHatchlingSlingshotPopupOpener> opener{std::shared_ptr<void>(), this};

    bool offline = false;
    SilentLoginResult login = SilentLoginResult::Success;
    // Two levels of absence. An empty outer optional means the player has no backend record; a set
    // outer with an empty inner means there is a record without a ban expiry, which is the default
    // here.
    std::optional<std::optional<Runtime::DateTime>> backendRecord = std::optional<Runtime::DateTime>();
    Runtime::DateTime now = Runtime::DateTime(2026, 12, 30, 12, 0, 0, Runtime::DateTimeKind::Utc);
    std::vector<Runtime::DateTime> banPopups;
    // Its task stays open until a test sets the result, which stands for the player closing the
    // ban popup.
    Runtime::TaskCompletionSource<void> banClosed;
    // The profile logins run: their origin and whether the continuation ran.
    std::vector<Engine::Transform*> profileLogins;
    std::shared_ptr<AccountTests::FakePopup> profileLoginPopup = std::make_shared<AccountTests::FakePopup>("login");
    bool profileLoginGoesOn = true;

    std::vector<std::optional<PlayerHatchlingHttpResponse>> shownResponses;
    UI::GUIFullscreenPopup* slingshot = nullptr;

    // Shows a real popup on the real stack, because the launch ends through that popup's own exit.
    // The pointer is kept for the test to hide or destroy it.
    UI::GUIFullscreenPopup* ShowHatchlingSlingshotPopup(std::optional<PlayerHatchlingHttpResponse> response) override {
        shownResponses.push_back(std::move(response));
        slingshot = MakeWith<UI::GUIFullscreenPopup>("GUIHatchlingSlingshotPopup");
        slingshot->SetUICoordinator(coordinator);
        slingshot->Init(std::make_shared<UI::GUIFullscreenPopup::InitContextBase>(), *stack);
        slingshot->Show();
        return slingshot;
    }

    // The callbacks capture the fixture and read its fields when called, so a test may change a
    // field such as offline or login between launches.
    HatchlingLauncher Launcher() {
        HatchlingLauncherServices services;
        services.TryBlockOffline = [this] { return Runtime::FromResult(offline); };
        services.Popups = popups;
        services.SilentPlayerLogin = [this] { return Runtime::FromResult(login); };
        services.BackendPlayerBanExpiry = [this] { return backendRecord; };
        services.UtcNow = [this] { return now; };
        services.ShowBanPopup = [this](Runtime::DateTime expiry) {
            banPopups.push_back(expiry);
            return banClosed.Task();
        };
        services.Hatchling = hatchling;
        services.ErrorHandler = errors;
        services.ProfileLogin = [this](std::shared_ptr<UI::AsyncOperation> operation,
                                       HatchlingLauncherServices::ProfileLoginContinuation next,
                                       Engine::Transform* origin, std::shared_ptr<UI::Ports::IClosablePopup>) {
            profileLogins.push_back(origin);
            // Going on means calling the continuation with the login's own popup still open.
            // Otherwise the continuation is dropped, and the returned task is finished in both
            // cases.
            if (profileLoginGoesOn) next(operation, profileLoginPopup);
            return Runtime::CompletedTask();
        };
        services.SlingshotPopup = opener;
        return HatchlingLauncher(std::move(services));
    }
};

TEST_F(HatchlingLauncherTest, AfterTheFetchesThePopupOpensAndTheLaunchEndsOnlyWhenItHasExited) {
    hatchling->hatchling.Response.Name = "Pip";
    Engine::GameObject* flock = Make("Flock");
    // The launcher is a temporary that is gone when this statement ends, while the launch is still
    // waiting for the popup. The pending launch therefore must not rely on the launcher object.
    Runtime::Task<void> launch = Launcher().OpenHatchlingAsync(flock->Transform());

    // The order matters: the hatchling itself comes first, marked as triggered by the user, then
    // its food.
    EXPECT_EQ(hatchling->calls, (std::vector<std::string>{"hatchling(user)", "food"}));
    ASSERT_EQ(popups->CountOf("connecting"), 1);
    EXPECT_EQ(popups->ConnectionTypes[0], UI::ConnectionType::InternetConnection);
    EXPECT_FALSE(popups->Last("connecting")->Open);
    ASSERT_EQ(shownResponses.size(), 1u);
    ASSERT_TRUE(shownResponses[0].has_value());
    EXPECT_EQ(shownResponses[0]->Response.Name, "Pip");
    EXPECT_TRUE(profileLogins.empty());
    EXPECT_EQ(HatchlingLauncher::LastOrigin(), flock->Transform());

    // The popup is still open, so the launch must be pending. Hide completes it right away, with
    // no frame run in between.
    EXPECT_FALSE(launch.IsCompleted());
    slingshot->Hide();
    EXPECT_TRUE(launch.IsCompleted());
}

TEST_F(HatchlingLauncherTest, APlayerWithoutABackendRecordGoesThroughTheProfileLoginFirst) {
    // Empties the outer optional: no record at all, as opposed to a record without an expiry.
    backendRecord.reset();
    Engine::GameObject* flock = Make("Flock");
    Runtime::Task<void> launch = Launcher().OpenHatchlingAsync(flock->Transform());
    ASSERT_EQ(profileLogins.size(), 1u);
    EXPECT_EQ(profileLogins[0], flock->Transform());
    ASSERT_EQ(shownResponses.size(), 1u);
    // The login's own connecting popup is closed before the hatchling popup opens.
    EXPECT_EQ(profileLoginPopup->Closes, 1);
    slingshot->Hide();
    EXPECT_TRUE(launch.IsCompleted());

    // A login that does not go on (refused or banned) ends the launch without the popup.
    profileLoginGoesOn = false;
    // The first launch left one response here, which would hide whether the refused one opened a
    // popup.
    shownResponses.clear();
    Runtime::Task<void> refused = Launcher().OpenHatchlingAsync(nullptr);
    EXPECT_TRUE(refused.IsCompleted());
    EXPECT_TRUE(shownResponses.empty());
}

TEST_F(HatchlingLauncherTest, ABannedPlayerSeesTheBanPopupWithItsExpiryOrNow) {
    const Runtime::DateTime expiry(2027, 1, 5, 0, 0, 0, Runtime::DateTimeKind::Utc);
    // In order: a record with an expiry, a record without one, and no record. The first shows its
    // own date; the other two fall back to the current time.
    const std::optional<std::optional<Runtime::DateTime>> records[] = {
        std::optional<Runtime::DateTime>(expiry), std::optional<Runtime::DateTime>(), std::nullopt};
    const Runtime::DateTime expected[] = {expiry, now, now};
    login = SilentLoginResult::PlayerBanned;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        backendRecord = records[i];
        banPopups.clear();
        // A new source for each pass. The one from the pass before is already completed, so its
        // task would end the launch at once and fail the pending check below.
        banClosed = Runtime::TaskCompletionSource<void>();
        Runtime::Task<void> launch = Launcher().OpenHatchlingAsync(nullptr);
        ASSERT_EQ(banPopups.size(), 1u);
        EXPECT_EQ(banPopups[0], expected[i]);
        EXPECT_FALSE(popups->Last("connecting")->Open);
        EXPECT_FALSE(launch.IsCompleted());
        banClosed.SetResult();
        EXPECT_TRUE(launch.IsCompleted());
    }
    // The profile login would go on to the popup if it were reached, so this also shows that a ban
    // is dealt with first, even in the pass without a record.
    EXPECT_TRUE(shownResponses.empty());
    EXPECT_TRUE(hatchling->calls.empty());
}

TEST_F(HatchlingLauncherTest, AFetchErrorShowsTheSharedErrorWithTheWayBackInsteadOfThePopup) {
    // First the hatchling fetch fails, then the food fetch. Both errors are reset at the top of
    // the pass, so exactly one is set and its message, "pet" or "food", names the source.
    for (bool foodFails : {false, true}) {
        SCOPED_TRACE(foodFails);
        errors->shown.clear();
        hatchling->hatchling.Error.reset();
        hatchling->food.Error.reset();
        (foodFails ? hatchling->food.Error : hatchling->hatchling.Error) = ErrorOf(foodFails ? "food" : "pet");
        Runtime::Task<void> launch = Launcher().OpenHatchlingAsync(nullptr);
        EXPECT_TRUE(launch.IsCompleted());
        ASSERT_EQ(errors->shown.size(), 1u);
        EXPECT_EQ(errors->shown[0].first, foodFails ? "food" : "pet");
        // The flag asks the error handler to lead the player back to the start screen.
        EXPECT_TRUE(errors->shown[0].second);
        EXPECT_FALSE(popups->Last("connecting")->Open);
    }
    EXPECT_TRUE(shownResponses.empty());
}

TEST_F(HatchlingLauncherTest, ALoginErrorOpensThePopupWithoutDataAndOfflineNothingOpens) {
    login = SilentLoginResult::Error;
    Runtime::Task<void> launch = Launcher().OpenHatchlingAsync(nullptr);
    // A failed login skips both fetches, yet the popup still opens, with an empty response in
    // place of data.
    EXPECT_TRUE(hatchling->calls.empty());
    ASSERT_EQ(shownResponses.size(), 1u);
    EXPECT_FALSE(shownResponses[0].has_value());
    EXPECT_FALSE(popups->Last("connecting")->Open);
    // A popup destroyed without closing still ends the launch.
    Engine::Object::DestroyImmediate(slingshot->GameObject());
    EXPECT_TRUE(launch.IsCompleted());

    // The login is still set to fail, which opened a popup above. Nothing opening now shows that
    // the offline check comes before the login, and before the connecting popup too.
    offline = true;
    shownResponses.clear();
    popups->Shown.clear();
    Runtime::Task<void> blocked = Launcher().OpenHatchlingAsync(nullptr);
    EXPECT_TRUE(blocked.IsCompleted());
    EXPECT_TRUE(popups->Shown.empty());
    EXPECT_TRUE(shownResponses.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling
