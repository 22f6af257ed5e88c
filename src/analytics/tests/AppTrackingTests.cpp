/*
 * These tests run the tracking permission flow through its factory, trigger, presenter and
 * launcher, with the platform dialog, consents, clock, view and event bus replaced by local
 * classes. The fixture builds a factory whose services read the fixture's fields when called, so a
 * test steers the flow by changing those fields. Pending dialogs are task completion sources that
 * the test completes by hand, which makes each waiting point observable. Results are read from the
 * events sent over the bus and from PlayerPrefs, which outlives a single test and is therefore
 * cleared around each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/consent/AppTrackingPrompt.h"
#include "analytics/consent/UserTrackingStatusEvent.h"
#include "backend/compliance/ConsentsAdapter.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/PlayerPrefs.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/GUIPopup.h"

namespace {

namespace T = Brask::Tezra;
namespace A = T::Analytics;
using Status = ::Vantor::TrackingAuthorizationStatus;

// Delivers at once, on the caller's stack and in registration order, so a test can check its lists
// right after the call that sent the event.
class Bus final : public T::GameStates::IEventManager {
protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        // Iterates over a copy, because a handler may register or remove handlers while it runs
        // and would otherwise invalidate the loop. Such changes take effect from the next event.
        const auto handlers = m_handlers[&type];
        for (const auto& entry : handlers) entry.second(event);
    }
    T::GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) override {
        // The counter is raised before use and shared by all event types, so the first key is 1
        // and no two handlers on this bus have the same key.
        m_handlers[&type].emplace_back(++m_lastKey, std::move(handler));
        return m_lastKey;
    }
    void RemoveHandlerOf(const Runtime::TypeInfo& type, T::GameStates::EventHandlerKey key) override {
        std::erase_if(m_handlers[&type], [key](const auto& entry) { return entry.first == key; });
    }

private:
    std::map<const Runtime::TypeInfo*, std::vector<std::pair<T::GameStates::EventHandlerKey, ErasedHandler>>>
        m_handlers;
    T::GameStates::EventHandlerKey m_lastKey = 0;
};

class Native final : public A::IAppTrackingNativeAuthorization {
public:
    bool available = true;
    Status status = Status::NotDetermined;
    // Stays pending until the test sets it, and accepts one result, so one Native can answer one
    // dialog.
    Runtime::TaskCompletionSource<bool> answer;
    int asked = 0;
    int disposed = 0;
    A::CanAskForAuthorizationResult CanAskForAuthorization() override {
        // Asking is possible only while the dialog is available and the player has not decided
        // yet. The availability and the status are also passed on unchanged, whatever the first
        // flag says.
        return {available && status == Status::NotDetermined, available, status};
    }
    Runtime::Task<bool> AskForAuthorizationAsync() override {
        // Counted when the question is put, not when it is answered, so a test can tell waiting
        // from not yet asked.
        ++asked;
        return answer.Task();
    }
    bool IsAuthorized() override { return status == Status::Authorized; }
    void Dispose() override { ++disposed; }
};

// Only the age limit can be changed; the other members give fixed answers and the callbacks are
// never called.
class Consents final : public T::Commons::Vantor::IConsentsAdapter {
public:
    bool limited = false;
    void ResetConsents(std::shared_ptr<::Vantor::IConsents>) override {}
    bool ShouldPromptForAgeCheck() override { return false; }
    void SetPlayerAge(int32_t, ::Vantor::IConsents::ConsentsSuccessCallback,
                      ::Vantor::IConsents::ErrorCallback) override {}
    Runtime::Task<T::Commons::Vantor::ConsentResponse> SetPlayerAgeAsync(int32_t) override {
        return Runtime::FromResult(T::Commons::Vantor::ConsentResponse{});
    }
    bool IsFeatureEligible(::Vantor::ConsentsFev) override { return false; }
    bool PersonalizedOffersPermitted() override { return false; }
    bool IsGameExperienceLimitedByAge() override { return limited; }
    ::Vantor::AgeCheckRegion GetAgeCheckEffectiveRegion() override { return {}; }
    bool IsPaymentServicesActApplicable() override { return false; }
    ::Vantor::Consent GetPaymentServicesActConsent() override { return {}; }
};

class View final : public A::IInGameAppTrackingView {
public:
    // The in-game popup counts as open until the test completes this.
    Runtime::TaskCompletionSource<void> choice;
    Runtime::Task<void> ShowAndWaitForInputAsync() override { return choice.Task(); }
};

struct AppTrackingTest : ::testing::Test {
    AppTrackingTest() {
        // Cleared here as well as in the destructor, since view data left by an earlier run would
        // change the cooldown and the view count.
        Clear();
        // The baseline lets the entry points used by the tests through. ShowInGamePopup is left at
        // its default, off, on which the direct launch test relies.
        config->PopupEntryPoints = {A::PopupEntryPoint::AfterPushNotificationPopup, A::PopupEntryPoint::AfterSagaLevel};
        config->PopupSagaLevels = {10, 20};
        bus->RegisterHandler<A::UserTrackingStatusEvent>(
            [this](const A::UserTrackingStatusEvent& e) { statuses.push_back(e); });
        // Shown and closed events go into one list, so the tests check their order relative to
        // each other too.
        bus->RegisterHandler<T::UI::PopupShownEvent>(
            [this](const T::UI::PopupShownEvent& e) { popups.push_back("shown " + e.AnalyticsPopupId); });
        bus->RegisterHandler<T::UI::PopupClosedEvent>([this](const T::UI::PopupClosedEvent& e) {
            popups.push_back("closed " + e.AnalyticsPopupId + " " + e.AnalyticsPopupState);
        });
    }
    ~AppTrackingTest() override { Clear(); }
    static void Clear() {
        Engine::PlayerPrefs::DeleteKey(A::PlayerPrefsInGamePopupDataRepository::LastViewedKey);
        Engine::PlayerPrefs::DeleteKey(A::PlayerPrefsInGamePopupDataRepository::NumberViewedKey);
    }

    std::shared_ptr<Bus> bus = std::make_shared<Bus>();
    std::shared_ptr<T::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<T::Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 5, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<Native> native = std::make_shared<Native>();
    std::shared_ptr<Consents> consents = std::make_shared<Consents>();
    std::shared_ptr<A::AppTrackingConfiguration> config = std::make_shared<A::AppTrackingConfiguration>();
    // Null until the factory's ShowInGameView runs, and replaced on each such call, so a test must
    // use it only after the popup was created.
    std::shared_ptr<View> view;
    std::vector<std::string> shownTexts;
    std::vector<A::UserTrackingStatusEvent> statuses;
    std::vector<std::string> popups;

    // The lambdas capture the fixture and read its members at call time. Changes made after the
    // factory was built still count, and the factory must not outlive the fixture.
    std::shared_ptr<A::AppTrackingFactory> Factory() {
        A::AppTrackingFactory::Services services;
        services.Configuration = [this] { return config; };
        services.ServerTime = [this] { return clock; };
        services.Consents = [this] { return consents; };
        services.Events = [this] { return bus; };
        services.NativeAuthorization = [this] { return native; };
        services.ShowInGameView = [this](const std::string& text) {
            shownTexts.push_back(text);
            view = std::make_shared<View>();
            return view;
        };
        return std::make_shared<A::AppTrackingFactory>(std::move(services));
    }
    // Builds a new factory and trigger for each check, so nothing carries over between checks
    // except the fixture's fields and PlayerPrefs.
    bool Check() {
        return Factory()->CreateAppTrackingPopupTrigger()->CanTriggerForEntryPoint(
            A::PopupEntryPoint::AfterPushNotificationPopup);
    }
};

TEST_F(AppTrackingTest, AnUnavailableDialogRefusesEveryEntryPointAndReportsIt) {
    native->available = false;
    native->status = Status::None;
    auto trigger = Factory()->CreateAppTrackingPopupTrigger();
    EXPECT_FALSE(trigger->CanTriggerForEntryPoint(A::PopupEntryPoint::AfterPushNotificationPopup));
    // Level 10 is on the configured list, so this refusal can come only from the unavailable
    // dialog.
    EXPECT_FALSE(trigger->CanTriggerForLevelNumber(10));
    ASSERT_EQ(statuses.size(), 2u);
    for (const auto& status : statuses) {
        EXPECT_FALSE(status.IsApiAvailable);
        EXPECT_EQ(status.Status, Status::None);
        EXPECT_FALSE(status.IsTriggerConditionValid);
    }
    EXPECT_EQ(statuses[0].EntryPoint, "AfterPushNotificationPopup");
    EXPECT_EQ(statuses[1].EntryPoint, "AfterSagaLevel");

    auto launched = A::AppTrackingLauncher::LaunchAsync(Factory());
    // With nothing to show, the launch ends at once instead of waiting for an answer that would
    // never come.
    EXPECT_TRUE(launched.IsCompletedSuccessfully());
    EXPECT_EQ(native->asked, 0);
    // A lower bound, because the exact number of disposals is not part of the expectation.
    EXPECT_GE(native->disposed, 1) << "the launcher's trigger is disposed";
}

TEST_F(AppTrackingTest, TheChecksRefuseByAgeEntryPointAndSagaLevel) {
    // Establishes that the baseline passes, so each refusal below has exactly one cause.
    EXPECT_TRUE(Check());
    consents->limited = true;
    EXPECT_FALSE(Check()) << "limited by age";
    consents->limited = false;
    config->PopupEntryPoints = {A::PopupEntryPoint::AfterSagaLevel};
    EXPECT_FALSE(Check()) << "an unlisted entry point";

    // Drops the reports of the checks above, so that index 0 and 1 are the two level checks.
    statuses.clear();
    auto trigger = Factory()->CreateAppTrackingPopupTrigger();
    EXPECT_TRUE(trigger->CanTriggerForLevelNumber(20));
    EXPECT_FALSE(trigger->CanTriggerForLevelNumber(11)) << "an unlisted level";
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_FALSE(statuses[1].IsTriggerConditionValid);
    EXPECT_EQ(statuses[1].Status, Status::NotDetermined) << "the native status is kept";
}

TEST_F(AppTrackingTest, TheInGamePopupKeepsItsCooldownAndViewLimitAndRecordsTheViewFirst) {
    config->ShowInGamePopup = true;
    EXPECT_TRUE(Check()) << "never viewed";

    struct Case {
        int secondsAgo;
        int views;
        bool allowed;
    };
    // The cases sit on both limits. A view 3599 seconds ago is still too recent and 3600 is
    // enough; four views still allow another and five do not. The last two use 7200 seconds, so
    // only the count can decide them.
    for (const Case& c : {Case{3599, 1, false}, Case{3600, 1, true}, Case{7200, 4, true}, Case{7200, 5, false}}) {
        Engine::PlayerPrefs::SetString(
            A::PlayerPrefsInGamePopupDataRepository::LastViewedKey,
            (clock->now - Runtime::TimeSpan::FromSeconds(c.secondsAgo)).ToString("yyyy-MM-ddTHH:mm:ss"));
        Engine::PlayerPrefs::SetInt(A::PlayerPrefsInGamePopupDataRepository::NumberViewedKey, c.views);
        EXPECT_EQ(Check(), c.allowed) << c.secondsAgo << " s, " << c.views << " views";
    }
    Engine::PlayerPrefs::SetString(A::PlayerPrefsInGamePopupDataRepository::LastViewedKey, "not a date");
    // The last case left five views, which would refuse by itself; zero leaves the unreadable time
    // as the only thing under test.
    Engine::PlayerPrefs::SetInt(A::PlayerPrefsInGamePopupDataRepository::NumberViewedKey, 0);
    EXPECT_TRUE(Check()) << "an unreadable view time is 2005-01-01";

    // Presenting: the view is recorded before the player answers; then the platform is asked.
    config->PopupOverrideText = "";
    // Creating the presenter already opens the view, and an empty override text selects the
    // default text key.
    auto presenter = Factory()->CreatePopupPresenter(A::PopupEntryPoint::AfterSagaLevel);
    EXPECT_EQ(shownTexts, (std::vector<std::string>{"IDFA-Popup-Description"}));
    auto presented = presenter->PresentPopupAndWaitForInputAsync();
    // The view is still open here, so a player who leaves the game without answering has used up
    // one view all the same.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(A::PlayerPrefsInGamePopupDataRepository::NumberViewedKey, 0), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(A::PlayerPrefsInGamePopupDataRepository::LastViewedKey, ""),
              clock->NowAsString());
    EXPECT_EQ(native->asked, 0) << "waits for the player";
    view->choice.SetResult();
    // Completing the choice runs the rest of the flow before SetResult returns, so the platform
    // has already been asked.
    EXPECT_EQ(native->asked, 1);
    native->answer.SetResult(false);
    EXPECT_TRUE(presented.IsCompletedSuccessfully());
    // The in-game popup closes as "Yes" once its input is done, while the native one reports the
    // platform's answer, here false and so "No".
    EXPECT_EQ(popups, (std::vector<std::string>{"shown tezra_att_ingame", "closed tezra_att_ingame Yes",
                                                "shown tezra_att_native", "closed tezra_att_native No"}));
}

TEST_F(AppTrackingTest, WithoutTheInGamePopupTheLauncherAsksThePlatformDirectly) {
    auto launched = A::AppTrackingLauncher::LaunchAsync(Factory());
    EXPECT_EQ(native->asked, 1);
    EXPECT_TRUE(shownTexts.empty());
    native->answer.SetResult(true);
    EXPECT_TRUE(launched.IsCompletedSuccessfully());
    // The view count belongs to the in-game popup; a direct platform dialog leaves no record.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(A::PlayerPrefsInGamePopupDataRepository::NumberViewedKey));
    EXPECT_EQ(popups, (std::vector<std::string>{"shown tezra_att_native", "closed tezra_att_native Yes"}));
}

}  // namespace
