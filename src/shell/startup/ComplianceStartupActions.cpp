/*
 * Start-up checks on the player's account and consent: a scheduled erasure, a ban, the terms of
 * service and the age check. Resolve functions gather the services the last three need, from a
 * resolver and, for the ban, the service locator as well. ConditionPassed then decides whether a
 * popup is due, and Execute turns the popup's task into a routine that lasts until it is done. The
 * erasure action instead requires its services at construction and polls its popup directly. For
 * the age check, condition and routine share one analytics sequence, so they belong together in
 * that order.
 */
#include "shell/startup/ComplianceStartupActions.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "backend/compliance/Consent.h"
#include "backend/compliance/Eraser.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "backend/compliance/PlayerAgePopups.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/account/AccountPopups.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/Banning.h"
#include "runtime/Exception.h"
#include "runtime/di/IObjectResolver.h"
#include "shell/startup/StartupActionTasks.h"

namespace Brask::Tezra::StartScreen {

ActionIsErasureScheduled::ActionIsErasureScheduled(std::shared_ptr<Commons::Vantor::EraserController> eraser,
                                                   std::shared_ptr<Player::Account::DataErasurePopupFactory> popups)
    : m_eraser(std::move(eraser)), m_popups(std::move(popups)) {
    // The members are tested, not the parameters, which are empty after the moves above. Past this
    // point both are non-null, and the methods use them without further tests.
    if (!m_eraser) throw Runtime::ArgumentNullException("eraser");
    if (!m_popups) throw Runtime::ArgumentNullException("popups");
}

bool ActionIsErasureScheduled::ConditionPassed() { return m_eraser->IsErasureScheduled(); }

Engine::Routine ActionIsErasureScheduled::Execute(std::shared_ptr<StartupActionContext>) {
    return ShowProfileEraserPopup();
}

Engine::Routine ActionIsErasureScheduled::ShowProfileEraserPopup() {
    // The context takes the negated answer: an erasure that can still be cancelled passes false,
    // one that cannot passes true. It is read once, when the popup opens. The shared pointer keeps
    // the popup object valid for the polling below.
    std::shared_ptr<Player::Account::GUIDataErasurePopup> popup =
        m_popups->Show(Player::Account::GUIDataErasurePopup::InitContext{!m_eraser->IsErasureCancelable()});
    while (popup->IsOpen()) co_yield nullptr;
}

}  // namespace Brask::Tezra::StartScreen

namespace Brask::Tezra::StartScreen {

namespace {

using StartupTasks::Started;
using StartupTasks::WaitForTask;

}  // namespace

// --- ban ---

ActionBannedPlayers::Services ActionBannedPlayers::Resolve(Runtime::DI::IObjectResolver* resolver) {
    Services s;
    std::shared_ptr<Player::BackendPlayers::BackendPlayerController> backend;
    if (resolver != nullptr) resolver->TryResolve(backend);
    // The resolver has precedence and the service locator is the fallback; a null resolver goes
    // straight to the locator. The time service below follows the same order.
    if (!backend) backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
    if (backend) {
        // The hooks hold the controller weakly, so they do not prolong its life. Once it is gone
        // they answer as if nothing were recorded.
        std::weak_ptr<Player::BackendPlayers::BackendPlayerController> weak = backend;
        // The two optionals mean different things: an empty outer one says there is no player to
        // ask, an empty inner one says the player has no ban date.
        s.BanExpirationDate = [weak]() -> std::optional<std::optional<Runtime::DateTime>> {
            auto held = weak.lock();
            if (!held || !held->Player()) return std::nullopt;
            return held->Player()->BanExpirationDate;
        };
        s.BanReason = [weak]() -> std::optional<ModReason> {
            auto held = weak.lock();
            return held ? held->BanReason() : std::nullopt;
        };
    }
    if (resolver != nullptr) resolver->TryResolve(s.Time);
    if (!s.Time) s.Time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    s.UtcNow = [] { return Runtime::DateTime::UtcNow(); };
    s.ShowBanPopup = [](ModReason reason, Runtime::DateTime expiry) -> Runtime::Task<void> {
        // Looked up when the popup is due, not while resolving, so the factory may be registered
        // after this action is made.
        auto bans = ::ServiceLocator<Players::Banning::BanPopupFactory>::Service();
        if (!bans) throw Runtime::InvalidOperationException("There is no ban popup.");
        std::shared_ptr<Players::Banning::BanPopupPresenter> presenter = bans->Create(reason, expiry);
        presenter->Show();
        return presenter->WaitUntilClosed();
    };
    return s;
}

ActionBannedPlayers::ActionBannedPlayers(Services services) : m_services(std::move(services)) {}

bool ActionBannedPlayers::ConditionPassed() {
    if (!m_services.BanExpirationDate || !m_services.Time) return false;
    std::optional<std::optional<Runtime::DateTime>> expiry = m_services.BanExpirationDate();
    // Both levels must be tested before the double dereference, since reading an empty optional is
    // undefined. The comparison is strict: with an expiry of 12:00:00 the ban holds at 11:59:59
    // and is over at 12:00:00.
    return expiry && *expiry && m_services.Time->Now() < **expiry;
}

Engine::Routine ActionBannedPlayers::Execute(std::shared_ptr<StartupActionContext>) {
    // Read again rather than kept from ConditionPassed, so the record may have gone since. In that
    // case the popup still gets a date: the UtcNow hook's, or the system clock's if that hook is
    // empty.
    std::optional<std::optional<Runtime::DateTime>> recorded =
        m_services.BanExpirationDate ? m_services.BanExpirationDate() : std::nullopt;
    const Runtime::DateTime expiry = recorded && *recorded ? **recorded
                                     : m_services.UtcNow   ? m_services.UtcNow()
                                                           : Runtime::DateTime::UtcNow();
    std::optional<ModReason> known = m_services.BanReason ? m_services.BanReason() : std::nullopt;
    // With no known reason the popup receives the enumeration's zero value.
    const ModReason reason = known.value_or(static_cast<ModReason>(0));
    if (!m_services.ShowBanPopup) {
        Engine::Debug::LogError("The player is banned, but there is no ban popup to show it.");
        // The caller still gets a routine, one over a task that has already completed.
        return WaitForTask(Runtime::CompletedTask(), "The ban popup");
    }
    return WaitForTask(Started(m_services.ShowBanPopup, reason, expiry), "The ban popup");
}

// --- terms of service ---

ActionConcentPopup::Services ActionConcentPopup::Resolve(Runtime::DI::IObjectResolver* resolver) {
    Services s;
    // Only the consent service is filled in here. While ShowTermsOfServicePopup is empty,
    // ShowConcentPopup logs and ends without asking.
    if (resolver != nullptr) resolver->TryResolve(s.Consent);
    return s;
}

ActionConcentPopup::ActionConcentPopup(Services services) : m_services(std::move(services)) {}

bool ActionConcentPopup::ConditionPassed() {
    return m_services.Consent && m_services.Consent->IsUserConsentRequired(ConsentId);
}

Engine::Routine ActionConcentPopup::Execute(std::shared_ptr<StartupActionContext>) { return ShowConcentPopup(); }

Engine::Routine ActionConcentPopup::ShowConcentPopup() {
    if (!m_services.ShowTermsOfServicePopup) {
        Engine::Debug::LogError("The terms of service wait for an answer, but there is no terms popup to ask it.");
        co_return;
    }
    // Yielding the inner routine keeps this one waiting until the popup's task has ended.
    co_yield WaitForTask(Started(m_services.ShowTermsOfServicePopup, false), "The terms of service popup");
}

// --- age check ---

ActionAgeCheckPopup::ActionAgeCheckPopup(std::shared_ptr<Backend::Compliance::IPlayerAgePopupLauncher> launcher,
                                         std::shared_ptr<Backend::Compliance::IPlayerAgeStatusAnalytics> analytics)
    : m_playerAgePopupLauncher(std::move(launcher)), m_playerAgeStatusAnalytics(std::move(analytics)) {}

std::shared_ptr<ActionAgeCheckPopup> ActionAgeCheckPopup::Resolve(Runtime::DI::IObjectResolver* resolver) {
    std::shared_ptr<Backend::Compliance::IPlayerAgePopupLauncher> launcher;
    Analytics::AnalyticsServices analytics;
    if (resolver != nullptr) {
        resolver->TryResolve(launcher);
        resolver->TryResolve(analytics.Logger);
        resolver->TryResolve(analytics.PlayerState);
        resolver->TryResolve(analytics.Session);
    }
    std::shared_ptr<Backend::Compliance::IPlayerAgeStatusAnalytics> status;
    // Without a logger no analytics object is made, and SendAnalyticsEvent then does nothing. The
    // player state and session are passed on as found and do not affect this choice.
    if (analytics.Logger) status = std::make_shared<Backend::Compliance::PlayerAgeStatusAnalytics>(analytics);
    return std::make_shared<ActionAgeCheckPopup>(std::move(launcher), std::move(status));
}

bool ActionAgeCheckPopup::ConditionPassed() {
    // Each evaluation sends pre_check and owes one post_check. If no popup is due, or there is no
    // launcher, post_check follows at once; otherwise Execute sends it. Evaluating twice therefore
    // sends pre_check twice.
    SendAnalyticsEvent(Backend::Compliance::PlayerAgeStatus::pre_check);
    const bool launch = m_playerAgePopupLauncher && m_playerAgePopupLauncher->ShouldLaunchPopup();
    if (!launch) SendAnalyticsEvent(Backend::Compliance::PlayerAgeStatus::post_check);
    return launch;
}

Engine::Routine ActionAgeCheckPopup::Execute(std::shared_ptr<StartupActionContext>) {
    // The post-check status follows the popup however its task ends.
    struct PostCheck {
        // A plain pointer, so the action must outlive the routine.
        ActionAgeCheckPopup* action;
        // As a destructor this runs when the coroutine ends and also when its frame is destroyed
        // midway, which a statement after the co_yield would miss.
        ~PostCheck() { action->SendAnalyticsEvent(Backend::Compliance::PlayerAgeStatus::post_check); }
    } postCheck{this};
    // The launcher is not tested here: ConditionPassed answers true only with one present, so
    // Execute should follow a true answer.
    co_yield WaitForTask(
        Started(&Backend::Compliance::IPlayerAgePopupLauncher::LaunchAsync, m_playerAgePopupLauncher, false),
        "The age check popup");
}

void ActionAgeCheckPopup::SendAnalyticsEvent(Backend::Compliance::PlayerAgeStatus status) {
    if (m_playerAgeStatusAnalytics) m_playerAgeStatusAnalytics->SendPlayerAgeStatus(status);
}

}  // namespace Brask::Tezra::StartScreen
