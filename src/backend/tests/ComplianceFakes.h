/*
 * Lets a test play both the user and the backend for the compliance flows. The fakes keep the
 * callbacks and handlers they are given, and the test calls them when it wants an answer, a click
 * or an exit. Their public fields serve both ways: some are set beforehand to steer what a fake
 * returns, others record the calls for later checks. Tasks come back already completed, except
 * those of the retry popup, which wait for the test. Consent requests gather in one queue behind a
 * provider, and it must be emptied when the test ends, because the callbacks in it can keep their
 * owners alive.
 */
#pragma once
// Fakes of the compliance flows' collaborators: a consents service that answers when the test
// says so, configuration sections held by value, a logger, analytics that record events, and
// popups, widgets and shell services that record what they are asked.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "backend/compliance/ConsentsAdapter.h"
#include "backend/compliance/ports/ShellPorts.h"
#include "backend/compliance/ports/UIPorts.h"
#include "backend/sdk/VantorServices.h"
#include "backend/session/FakeSessionManager.h"
#include "backend/session/TEZRACloud.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"

namespace ComplianceTests {

namespace Vantor = ::Vantor;

// No method here answers by itself. A test picks an entry and calls its success or error callback;
// the entry stays in the list afterwards, so the indexes do not shift and an entry could be
// answered twice.
class QueuedConsents final : public Vantor::IConsents {
public:
    void SetPlayerAge(int32_t age, ConsentsSuccessCallback onSuccess, ErrorCallback onError) override {
        // Recorded in step with the callbacks: ages[i] belongs to ageRequests[i], just as
        // locales[i] belongs to fetches[i].
        ages.push_back(age);
        ageRequests.push_back({std::move(onSuccess), std::move(onError)});
    }
    void GetConsents(const std::string& locale, ConsentsSuccessCallback onSuccess, ErrorCallback onError) override {
        locales.push_back(locale);
        fetches.push_back({std::move(onSuccess), std::move(onError)});
    }
    void UpdateAnswer(const std::string& consentId, const std::string& version, Vantor::ConsentsAnswer answer,
                      std::function<void()> onSuccess, ErrorCallback onError) override {
        updates.push_back({consentId, version, answer, std::move(onSuccess), std::move(onError)});
    }
    // Keeps the arguments beside the callbacks, so a test can check what was sent before it
    // answers.
    struct Update {
        std::string id, version;
        Vantor::ConsentsAnswer answer;
        std::function<void()> onSuccess;
        ErrorCallback onError;
    };
    std::vector<std::pair<ConsentsSuccessCallback, ErrorCallback>> fetches, ageRequests;
    std::vector<Update> updates;
    // Drops the callbacks still queued: they keep the services that asked alive, and those keep
    // the provider that holds this queue.
    void Release() {
        fetches.clear();
        ageRequests.clear();
        // The ids and answers of the updates go with their callbacks, so they must be checked
        // before the release; ages and locales survive it.
        updates.clear();
    }
    std::vector<std::string> locales;
    std::vector<int32_t> ages;
};

// Hands out the same queue on every call, so requests from several services gather in one place.
class FakeProvider final : public Brask::Tezra::Commons::Vantor::IConsentsServiceProvider {
public:
    std::shared_ptr<Vantor::IConsents> GetConsentsService() override { return consents; }
    std::shared_ptr<QueuedConsents> consents = std::make_shared<QueuedConsents>();
};

// A fake provider owned by a test, whose queued callbacks go when the test ends.
class OwnedProvider : public std::shared_ptr<FakeProvider> {
public:
    // Deriving from shared_ptr lets a test pass this object wherever a provider pointer is
    // expected. Such a copy shares the provider but not the duty to release.
    OwnedProvider() : std::shared_ptr<FakeProvider>(std::make_shared<FakeProvider>()) {}
    // Copying is barred because the destructor of a copy would empty the queue while the other
    // owner still uses it.
    OwnedProvider(const OwnedProvider&) = delete;
    OwnedProvider& operator=(const OwnedProvider&) = delete;
    // Breaks the ring of queue, callbacks, services and provider, which reference counting alone
    // would not free. The pointer must therefore still be set at this point.
    ~OwnedProvider() { get()->consents->Release(); }
};

class FakeLocale final : public Brask::Tezra::Frameworks::Localization::ILocale {
public:
    // Plain digits without grouping, so 1000 becomes "1000".
    std::string ConvertNumberToString(int32_t number) override { return std::to_string(number); }
    std::string CurrentLocale() override { return "fr"; }
    Brask::Tezra::Frameworks::Localization::SupportedLanguage GetLanguage() override { return {}; }
    // It returns a reference and there is no culture object here to refer to, so a flow that
    // starts to use it stops with an exception.
    const Runtime::CultureInfo& GetCultureInfo() override { throw std::logic_error("not used"); }
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Derives from the backend's class of the same name, which is why the base is written with its
// full namespace.
class FakeSessionManager final : public Brask::Tezra::Backend::Vantor::FakeSessionManager {
public:
    bool IsOfflineMode() override { return offline; }
    bool IsLoggedInToVantor() override { return true; }
    bool IsOfflineModeOrSessionNotConnected() override { return offline; }
    // Steers both offline queries together; the login query stays true even when this is set.
    bool offline = false;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

struct LoggedEvent {
    std::string name;
    Brask::Tezra::Analytics::AnalyticsFields fields;
};

// Logger, player-state and session analytics in one; the common fields are "player" and "session".
class RecordingAnalytics final : public Brask::Tezra::Analytics::IAnalyticsLogger,
                                 public Brask::Tezra::Analytics::IPlayerStateAnalytics,
                                 public Brask::Tezra::Analytics::ISessionAnalytics {
public:
    void LogPostInstall(const std::string&) override {}
    void LogEvent(const std::string& eventName, const Brask::Tezra::Analytics::AnalyticsFields& fields) override {
        events.push_back({eventName, fields});
    }
    // This pair and the one from SetSessionData mark an event's fields, so a test can see whether
    // a flow added the common ones.
    void SetPlayerState(Brask::Tezra::Analytics::AnalyticsFields& fields) override { fields.Add("player", "p"); }
    int SessionCount() const override { return 0; }
    void SetSessionData(Brask::Tezra::Analytics::AnalyticsFields& fields) override { fields.Add("session", "s"); }
    // In the order of logging with repeats kept, so a test can compare the whole sequence at once.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) names.push_back(event.name);
        return names;
    }
    std::vector<LoggedEvent> events;
};

// Answers from its public fields at once, so a test must set them before the flow asks.
class FakeConsentsAdapter final : public Brask::Tezra::Commons::Vantor::IConsentsAdapter {
public:
    void ResetConsents(std::shared_ptr<Vantor::IConsents>) override {}
    bool ShouldPromptForAgeCheck() override { return promptForAge; }
    // Drops both callbacks and records nothing; only the awaited form below notes the age and
    // gives an answer.
    void SetPlayerAge(int32_t, Vantor::IConsents::ConsentsSuccessCallback, Vantor::IConsents::ErrorCallback) override {}
    Runtime::Task<Brask::Tezra::Commons::Vantor::ConsentResponse> SetPlayerAgeAsync(int32_t age) override {
        ages.push_back(age);
        return Runtime::FromResult(nextResponse);
    }
    bool IsFeatureEligible(Vantor::ConsentsFev feature) override {
        asked.push_back(feature);
        // Looks the feature up with count first, because operator[] would insert a missing one. A
        // feature the test did not list is not eligible.
        return eligible.count(feature) > 0 ? eligible[feature] : false;
    }
    bool PersonalizedOffersPermitted() override { return false; }
    bool IsGameExperienceLimitedByAge() override { return limited; }
    Vantor::AgeCheckRegion GetAgeCheckEffectiveRegion() override { return {region}; }
    bool IsPaymentServicesActApplicable() override {
        ++psaAsked;
        return psaApplicable;
    }
    Vantor::Consent GetPaymentServicesActConsent() override { return psaConsent; }

    bool psaApplicable = false;
    int psaAsked = 0;
    Vantor::Consent psaConsent;

    bool promptForAge = true;
    bool limited = false;
    // Empty unless a test sets it, which stands for no known region.
    std::optional<std::string> region;
    std::unordered_map<Vantor::ConsentsFev, bool> eligible;
    std::vector<Vantor::ConsentsFev> asked;
    std::vector<int32_t> ages;
    Brask::Tezra::Commons::Vantor::ConsentResponse nextResponse;
};

// A popup whose show and close complete at once (its exit is reported before the close
// completes); the back action and block are recorded.
class FakePopup final : public Brask::Tezra::UI::Ports::IConsentPopupView {
public:
    Runtime::Task<bool> ShowAsync() override {
        ++shows;
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closes;
        // Runs the exit handler inside the call, so a flow hears of the exit before it gets the
        // task to await.
        Exit();
        return Runtime::CompletedTask();
    }
    void Back() override {
        // Counted together with BackAfterTweenAsync, so closes tells how often the popup was
        // closed but not which way.
        ++closes;
        Exit();
    }
    void SetExitedHandler(std::function<void()> handler) override { exited = std::move(handler); }
    // The popup goes (closed by its own close, or removed by the stack).
    void Exit() {
        // A test may call this directly to imitate removal by the stack, which leaves closes
        // unchanged. The handler stays set, so a second call reports again.
        if (exited) exited();
    }
    std::function<void()> exited;
    void SetBackClickAsyncDelegate(Brask::Tezra::UI::ClickAsyncDelegate handler) override { back = std::move(handler); }
    // The latest recorded value, or false when there is none: after true and then false the list
    // holds both and this returns false. The check for empty comes first because back() needs an
    // element.
    bool BlockAndroidBackButton() const override { return !blocked.empty() && blocked.back(); }
    void SetBlockAndroidBackButton(bool block) override { blocked.push_back(block); }
    void SetBackButtonActive(bool active) override { backButtonActive = active; }
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> GetUICoordinator() const override { return nullptr; }
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> GetInteractionLayer() const override { return nullptr; }
    int shows = 0, closes = 0;
    // Empty until a flow sets it; a test calls it to imitate a click on the back button.
    std::function<Runtime::Task<void>()> back;
    std::vector<bool> blocked;
    bool backButtonActive = true;
};

class FakeButton final : public Brask::Tezra::UI::Ports::IButtonWidget {
public:
    void SetClickAsyncDelegate(std::function<Runtime::Task<void>()> handler) override { click = std::move(handler); }
    void SetDisabledClickDelegate(std::function<void()> handler) override { disabledClick = std::move(handler); }
    void SetEnabled(bool value) override { enabled = value; }
    // What a press does: the handler when enabled, else the disabled handler.
    void Press() {
        // An enabled button needs a handler, as calling an empty std::function throws, while a
        // disabled one without a handler does nothing. The task is dropped, so Press does not wait
        // for work the handler leaves pending.
        if (enabled) {
            (void)click();
        } else if (disabledClick) {
            disabledClick();
        }
    }
    std::function<Runtime::Task<void>()> click;
    std::function<void()> disabledClick;
    bool enabled = true;
};

class FakeLabel final : public Brask::Tezra::UI::Ports::ILabelWidget {
public:
    void SetText(const std::string& value) override { text = value; }
    // Starts with a text of its own, so a label that was never set differs from one set to an
    // empty text.
    std::string text = "template";
};

class FakeObject final : public Brask::Tezra::UI::Ports::IObjectWidget {
public:
    void SetActive(bool value) override { active = value; }
    // Starts visible, so a flow that hides the object leaves a change to check.
    bool active = true;
};

class FakeSlider final : public Brask::Tezra::UI::Ports::ISliderWidget {
public:
    float Value() const override { return value; }
    void SetValue(float next) override {
        // An unchanged value is not reported, which also ends the recursion when a handler sets
        // the value it was just told about. From 0.5, setting 0.5 does nothing, while 0.75 is
        // stored first and then reported, so the handler already reads 0.75.
        if (next == value) return;
        value = next;
        if (onChange) onChange();
    }
    void SetOnValueChange(std::function<void()> handler) override { onChange = std::move(handler); }
    void CenterThumbPivot() override {}
    void ForceUpdate() override {}
    // Writing this field directly moves the slider without running the handler.
    float value = 0.5f;
    std::function<void()> onChange;
};

class FakeGrid final : public Brask::Tezra::UI::Ports::IAgeGrid {
public:
    void AddRow(int32_t value, const std::string& label) override { rows.emplace_back(value, label); }
    void SetOnCenter(std::function<void(int32_t)> handler) override { onCenter = std::move(handler); }
    std::vector<std::pair<int32_t, std::string>> rows;
    // The grid does not call this itself; a test passes it a row's value to imitate that row
    // reaching the centre.
    std::function<void(int32_t)> onCenter;
};

class FakeAdvisor final : public Brask::Tezra::StartScreen::IAdvisoryBirdPresenter {
public:
    void Show(const std::string& key, float seconds, Brask::Tezra::StartScreen::AdvisorSide, const std::string& name,
              std::optional<Engine::Vector3>) override {
        // std::to_string prints six decimals, so 3 seconds are recorded as "key|3.000000|name".
        // The side and the position are left out.
        shown.push_back(key + "|" + std::to_string(seconds) + "|" + name);
    }
    void ShowLocalized(const std::string&, float, Brask::Tezra::StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    void Hide() override {}
    // Complete at once, so a flow that waits for the bird goes on without any time passing.
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::vector<std::string> shown;
};

// Each Create waits until the test presses retry.
class FakeRetry final : public Brask::Tezra::StartScreen::IRetryPopupFactory {
public:
    Runtime::Task<bool> Create() override {
        // The source stays in the list so that PressRetry can complete the task returned here.
        pending.emplace_back();
        return pending.back().Task();
    }
    void PressRetry() {
        // Takes the oldest waiting popup, so there must be one. The source is copied out and
        // erased before it completes, because SetResult may resume the flow at once, and a new
        // Create would then append to the list and could invalidate a reference into it.
        auto source = pending.front();
        pending.erase(pending.begin());
        source.SetResult(true);
    }
    std::vector<Runtime::TaskCompletionSource<bool>> pending;
};

class FakeLoader final : public Brask::Tezra::StartScreen::IStartScreenLoader {
public:
    // Only counts, so a test can check that the flow went on to load, and how often.
    void Load() override { ++loads; }
    int loads = 0;
};

}  // namespace ComplianceTests
