/*
 * Decides whether the platform's tracking dialog may be requested, and runs the request. The
 * launcher has the factory make a trigger, disposes of it after the check, and only on a yes has a
 * presenter made. With the in-game explanation on, its presenter goes first and then hands over to
 * the native one. Trigger and in-game presenter use separate repository objects but the same
 * stored preferences, so a view recorded by one presenter counts in the next trigger's cooldown
 * and view limit.
 */
#include "analytics/consent/AppTrackingPrompt.h"

#include <algorithm>
#include <utility>

#include "analytics/consent/UserTrackingStatusEvent.h"
#include "backend/PellickServerTime.h"
#include "backend/compliance/ConsentsAdapter.h"
#include "backend/sdk/VantorServices.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Analytics {

using Status = ::Vantor::TrackingAuthorizationStatus;

// The platform.

CanAskForAuthorizationResult VantorAppTrackingNativeAuthorization::CanAskForAuthorization() {
    CanAskForAuthorizationResult result;
    result.IsApiAvailable = ::Vantor::TrackingAuthorization::IsAvailable();
    result.TrackingStatus = ::Vantor::TrackingAuthorization::GetStatus();
    // A player who has already answered, either way, is no longer NotDetermined and can't be asked
    // again; the status is still returned for reporting.
    result.IsAllowedToAsk = result.IsApiAvailable && result.TrackingStatus == Status::NotDetermined;
    return result;
}

Runtime::Task<bool> VantorAppTrackingNativeAuthorization::AskForAuthorizationAsync() {
    // Turns the platform's callback into a task. The callback may run after this function has
    // returned, so it holds its own copy of the source. A status other than Authorized completes
    // the task with false.
    Runtime::TaskCompletionSource<bool> answered;
    ::Vantor::TrackingAuthorization::RequestAuthorization(
        [answered](Status status) mutable { answered.TrySetResult(status == Status::Authorized); });
    return answered.Task();
}

bool VantorAppTrackingNativeAuthorization::IsAuthorized() {
    return ::Vantor::TrackingAuthorization::GetStatus() == Status::Authorized;
}

Status TrackingAuthorizationAdapter::GetStatus() { return ::Vantor::TrackingAuthorization::GetStatus(); }
bool TrackingAuthorizationAdapter::IsAvailable() { return ::Vantor::TrackingAuthorization::IsAvailable(); }

// The in-game popup's views.

PlayerPrefsInGamePopupDataRepository::PlayerPrefsInGamePopupDataRepository(
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_serverTime(std::move(serverTime)) {}

Runtime::DateTime PlayerPrefsInGamePopupDataRepository::GetLastViewTime() {
    // A player who has never seen the popup gets the smallest date, which puts the last view far
    // enough back to pass an ordinary cooldown.
    if (!Engine::PlayerPrefs::HasKey(LastViewedKey)) return Runtime::DateTime::MinValue();
    return Backend::PellickServerTime::SafeParse(Engine::PlayerPrefs::GetString(LastViewedKey));
}

int32_t PlayerPrefsInGamePopupDataRepository::GetNumberOfTimesViewed() {
    return Engine::PlayerPrefs::GetInt(NumberViewedKey, 0);
}

void PlayerPrefsInGamePopupDataRepository::SetPopupViewed() {
    // Without a clock the key is still written, so later reads go through the parser and not the
    // never-viewed branch above.
    Engine::PlayerPrefs::SetString(LastViewedKey, m_serverTime ? m_serverTime->NowAsString() : std::string());
    Engine::PlayerPrefs::SetInt(NumberViewedKey, GetNumberOfTimesViewed() + 1);
    // Saved at once, so the view is kept even if the game closes while the popup is open.
    Engine::PlayerPrefs::Save();
}

// Analytics.

void AppTrackingAnalytics::SendNativeAppPopupClosedTrackingAnalytics(bool accepted, const std::string& origin) {
    if (m_events) m_events->Send(UI::PopupClosedEvent(NativePopupId, accepted ? "Yes" : "No", {}, origin));
}

void AppTrackingAnalytics::SendInGameAppPopupClosedTrackingAnalytics(const std::string& origin) {
    // The in-game view only lets the player continue and reports no choice, so its closing state
    // is fixed.
    if (m_events) m_events->Send(UI::PopupClosedEvent(InGamePopupId, "Yes", {}, origin));
}

void AppTrackingAnalytics::SendNativeAppPopupShownTrackingAnalytics(const std::string& origin) {
    if (m_events) m_events->Send(UI::PopupShownEvent(NativePopupId, {}, origin));
}

void AppTrackingAnalytics::SendInGameAppPopupShownTrackingAnalytics(const std::string& origin) {
    if (m_events) m_events->Send(UI::PopupShownEvent(InGamePopupId, {}, origin));
}

// The trigger.

AppTrackingPopupTrigger::AppTrackingPopupTrigger(std::shared_ptr<IAppTrackingNativeAuthorization> native,
                                                 std::shared_ptr<IAppTrackingInGamePopupDataRepository> repository,
                                                 std::shared_ptr<const AppTrackingConfiguration> configuration,
                                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                                 std::shared_ptr<GameStates::IEventManager> events,
                                                 std::shared_ptr<Commons::Vantor::IConsentsAdapter> consents)
    : m_native(std::move(native)),
      m_repository(std::move(repository)),
      m_configuration(configuration ? std::move(configuration) : std::make_shared<const AppTrackingConfiguration>()),
      m_serverTime(std::move(serverTime)),
      m_events(std::move(events)),
      m_consents(std::move(consents)) {}

// Returns the platform's result unchanged when asking is allowed. A refusal by a later check is a
// copy with only IsAllowedToAsk cleared, so the status event still carries the real availability
// and status.
CanAskForAuthorizationResult AppTrackingPopupTrigger::CanAskForAuthorization(PopupEntryPoint entryPoint) {
    const CanAskForAuthorizationResult native =
        m_native ? m_native->CanAskForAuthorization() : CanAskForAuthorizationResult{};
    if (!native.IsAllowedToAsk) return native;
    CanAskForAuthorizationResult refused = native;
    refused.IsAllowedToAsk = false;
    if (m_consents && m_consents->IsGameExperienceLimitedByAge()) return refused;
    const AppTrackingConfiguration& config = *m_configuration;
    // With the in-game explanation off, neither the cooldown nor the view limit is looked at.
    if (config.ShowInGamePopup) {
        const Runtime::DateTime lastView =
            m_repository ? m_repository->GetLastViewTime() : Runtime::DateTime::MinValue();
        const Runtime::DateTime now = m_serverTime ? m_serverTime->Now() : Runtime::DateTime::UtcNow();
        // With a cooldown of 3600, a view 3599 seconds ago refuses and one 3600 seconds ago
        // passes. A stored view later than the current time gives a negative difference, which
        // refuses even with a cooldown of 0.
        if ((now - lastView).TotalSeconds() < static_cast<double>(config.InGamePopupCooldownSeconds)) return refused;
        const int32_t views = m_repository ? m_repository->GetNumberOfTimesViewed() : 0;
        // With a maximum of 3, the counts 0, 1 and 2 pass and 3 refuses; a maximum of 0 refuses
        // from the start.
        if (views >= config.InGamePopupMaxViewCount) return refused;
    }
    const auto& points = config.PopupEntryPoints;
    // An empty list of entry points refuses them all.
    if (std::find(points.begin(), points.end(), entryPoint) == points.end()) return refused;
    return native;
}

// The final answer is passed separately from the result because the level check can turn an
// allowed result into a no.
void AppTrackingPopupTrigger::SendStatus(const CanAskForAuthorizationResult& result, PopupEntryPoint entryPoint,
                                         bool valid) {
    if (!m_events) return;
    m_events->Send(UserTrackingStatusEvent{result.TrackingStatus, result.IsApiAvailable,
                                           std::string(Runtime::EnumToString(entryPoint)), valid});
}

bool AppTrackingPopupTrigger::CanTriggerForEntryPoint(PopupEntryPoint entryPoint) {
    const CanAskForAuthorizationResult result = CanAskForAuthorization(entryPoint);
    SendStatus(result, entryPoint, result.IsAllowedToAsk);
    return result.IsAllowedToAsk;
}

// Both lists must agree: AfterSagaLevel has to be among the configured entry points and the number
// among the levels. With levels 10 and 20, level 10 can pass, while level 15 is reported and
// answered as false.
bool AppTrackingPopupTrigger::CanTriggerForLevelNumber(int32_t levelNumber) {
    const CanAskForAuthorizationResult result = CanAskForAuthorization(PopupEntryPoint::AfterSagaLevel);
    const auto& levels = m_configuration->PopupSagaLevels;
    const bool answer = result.IsAllowedToAsk && std::find(levels.begin(), levels.end(), levelNumber) != levels.end();
    SendStatus(result, PopupEntryPoint::AfterSagaLevel, answer);
    return answer;
}

void AppTrackingPopupTrigger::Dispose() {
    // The field is emptied before the call, so a second Dispose does nothing, and a check made
    // afterwards finds no platform object and refuses.
    if (auto native = std::exchange(m_native, nullptr)) native->Dispose();
}

// The presenters.

NativeAppTrackingPopupPresenter::NativeAppTrackingPopupPresenter(
    std::shared_ptr<IAppTrackingNativeAuthorization> native, std::shared_ptr<IAppTrackingAnalytics> analytics,
    PopupEntryPoint entryPoint)
    : m_native(std::move(native)), m_analytics(std::move(analytics)), m_entryPoint(entryPoint) {}

Runtime::Task<bool> NativeAppTrackingPopupPresenter::PresentAndAnswerAsync() {
    // The services are copied into the coroutine before its first await, and no member is read
    // after it, so the dialog's answer can still be handled if the presenter is gone by then.
    auto native = m_native;
    auto analytics = m_analytics;
    const std::string origin(Runtime::EnumToString(m_entryPoint));
    if (analytics) analytics->SendNativeAppPopupShownTrackingAnalytics(origin);
    bool authorized = false;
    if (native) {
        Runtime::Task<bool> asking = native->AskForAuthorizationAsync();
        authorized = co_await asking;
        // The authorization object is released once it has answered, so a presenter serves a
        // single request.
        native->Dispose();
    }
    // Without a platform object the shown and closed events are still sent, the closed one with
    // "No".
    if (analytics) analytics->SendNativeAppPopupClosedTrackingAnalytics(authorized, origin);
    co_return authorized;
}

Runtime::Task<void> NativeAppTrackingPopupPresenter::PresentPopupAndWaitForInputAsync() {
    // The interface promises only completion, so the answer is dropped here; callers that need it
    // use PresentAndAnswerAsync.
    Runtime::Task<bool> answered = PresentAndAnswerAsync();
    co_await answered;
}

InGameAppTrackingPopupPresenter::InGameAppTrackingPopupPresenter(
    std::shared_ptr<IInGameAppTrackingView> view, std::shared_ptr<IAppTrackingInGamePopupDataRepository> repository,
    std::shared_ptr<NativeAppTrackingPopupPresenter> native, std::shared_ptr<IAppTrackingAnalytics> analytics,
    PopupEntryPoint entryPoint)
    : m_view(std::move(view)),
      m_repository(std::move(repository)),
      m_native(std::move(native)),
      m_analytics(std::move(analytics)),
      m_entryPoint(entryPoint) {}

Runtime::Task<bool> InGameAppTrackingPopupPresenter::PresentAndAnswerAsync() {
    // Local copies for the same reason as in the native presenter: nothing below the first await
    // reads a member.
    auto view = m_view;
    auto repository = m_repository;
    auto native = m_native;
    auto analytics = m_analytics;
    const std::string origin(Runtime::EnumToString(m_entryPoint));
    if (repository) repository->SetPopupViewed();
    if (analytics) analytics->SendInGameAppPopupShownTrackingAnalytics(origin);
    if (view) {
        Runtime::Task<void> choice = view->ShowAndWaitForInputAsync();
        co_await choice;
    }
    if (analytics) analytics->SendInGameAppPopupClosedTrackingAnalytics(origin);
    if (!native) co_return false;
    // Continuing from the explanation always leads on to the platform's dialog when there is a
    // native presenter. The events then come in the order in-game shown, in-game closed, native
    // shown, native closed.
    Runtime::Task<bool> answered = native->PresentAndAnswerAsync();
    const bool authorized = co_await answered;
    co_return authorized;
}

Runtime::Task<void> InGameAppTrackingPopupPresenter::PresentPopupAndWaitForInputAsync() {
    Runtime::Task<bool> answered = PresentAndAnswerAsync();
    co_await answered;
}

std::string InGameAppTrackingTextKey(const std::optional<std::string>& textOverride) {
    // An override that is set but empty counts as not set.
    return textOverride && !textOverride->empty() ? *textOverride : std::string("IDFA-Popup-Description");
}

// The factory and the launcher.

AppTrackingFactory::AppTrackingFactory(Services services) : m_services(std::move(services)) {}

std::shared_ptr<const AppTrackingConfiguration> AppTrackingFactory::Configuration() const {
    auto config = m_services.Configuration ? m_services.Configuration() : nullptr;
    // Never null, so CreatePopupPresenter can read the configuration without a check; with none
    // supplied, the type's defaults apply.
    return config ? config : std::make_shared<const AppTrackingConfiguration>();
}

std::shared_ptr<Commons::ServerTime::IServerTime> AppTrackingFactory::ServerTime() const {
    return m_services.ServerTime ? m_services.ServerTime() : nullptr;
}

std::shared_ptr<GameStates::IEventManager> AppTrackingFactory::Events() const {
    return m_services.Events ? m_services.Events() : nullptr;
}

std::shared_ptr<IAppTrackingNativeAuthorization> AppTrackingFactory::GetNativeAuthorization() {
    // Called once for the trigger and again for the presenter. The launcher disposes of the
    // trigger's object before the presenter asks for its own, so a supplied function must not hand
    // out the disposed one again.
    if (m_services.NativeAuthorization) return m_services.NativeAuthorization();
    return std::make_shared<VantorAppTrackingNativeAuthorization>();
}

std::shared_ptr<AppTrackingPopupTrigger> AppTrackingFactory::CreateAppTrackingPopupTrigger() {
    return std::make_shared<AppTrackingPopupTrigger>(
        GetNativeAuthorization(), std::make_shared<PlayerPrefsInGamePopupDataRepository>(ServerTime()), Configuration(),
        ServerTime(), Events(), m_services.Consents ? m_services.Consents() : nullptr);
}

std::shared_ptr<IAppTrackingPopupPresenter> AppTrackingFactory::CreatePopupPresenter(PopupEntryPoint entryPoint) {
    auto analytics = std::make_shared<AppTrackingAnalytics>(Events());
    // Built first because both outcomes need it: it is either returned by itself or becomes the
    // second step of the in-game presenter.
    auto native = std::make_shared<NativeAppTrackingPopupPresenter>(GetNativeAuthorization(), analytics, entryPoint);
    const auto config = Configuration();
    if (!config->ShowInGamePopup) return native;
    // The view is requested while the presenter is being made, so that a null view can still fall
    // back to the native dialog. That path records no in-game view, so it doesn't use up the view
    // limit or start the cooldown.
    std::shared_ptr<IInGameAppTrackingView> view =
        m_services.ShowInGameView ? m_services.ShowInGameView(InGameAppTrackingTextKey(config->PopupOverrideText))
                                  : nullptr;
    if (!view) {
        Engine::Debug::LogError("[AppTracking] The in-game popup could not be shown; asking the platform directly.");
        return native;
    }
    return std::make_shared<InGameAppTrackingPopupPresenter>(
        std::move(view), std::make_shared<PlayerPrefsInGamePopupDataRepository>(ServerTime()), std::move(native),
        std::move(analytics), entryPoint);
}

// The factory is taken by value, so the coroutine keeps it alive across its await.
Runtime::Task<void> AppTrackingLauncher::LaunchAsync(std::shared_ptr<AppTrackingFactory> factory) {
    if (!factory) co_return;
    std::shared_ptr<AppTrackingPopupTrigger> trigger = factory->CreateAppTrackingPopupTrigger();
    const bool allowed = trigger->CanTriggerForEntryPoint(PopupEntryPoint::AfterPushNotificationPopup);
    // Released before the answer is looked at, so that both outcomes free the platform object.
    trigger->Dispose();
    if (!allowed) co_return;
    std::shared_ptr<IAppTrackingPopupPresenter> presenter =
        factory->CreatePopupPresenter(PopupEntryPoint::AfterPushNotificationPopup);
    Runtime::Task<void> presented = presenter->PresentPopupAndWaitForInputAsync();
    co_await presented;
}

}  // namespace Brask::Tezra::Analytics
