/*
 * Shows either news of a hat release or the plain season text, and on a press fetches the
 * leaderboards, then launches the score challenge or asks the player to wait. Setup fills the
 * missing services first, then binds the button and sets the content. The hat decision made for
 * the content is kept and later picks the start screen too. The press runs as a coroutine that may
 * outlast the popup, so it works on copies and checks a Ref before closing.
 */
#include "competitive/bootcamp/GUIDailyScoreChallengeClaimSeasonRewardPopup.h"

#include <utility>

#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/LaunchDailyScoreChallengeHandler.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "engine/Debug.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/client/status/ServerConfigController.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

// Replaces only the first "{0}": "New: {0}!" with "Pirate" gives "New: Pirate!". A text without
// the placeholder comes back unchanged, so a translation that lacks it still shows.
std::string FormatOne(std::string format, const std::string& value) {
    const size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}

}  // namespace

GUIDailyScoreChallengeClaimSeasonRewardPopup::Services
GUIDailyScoreChallengeClaimSeasonRewardPopup::Services::FromServiceLocator() {
    // Each callback locates its service when it is called, so the services need not be registered
    // yet when this runs. GetLatestCostume and LocalizedSetName get no value here; SetContent
    // handles both being empty.
    Services services;
    // This lambda is itself a coroutine, as are others below. Keep them free of captures: a
    // capture lives in the lambda object, not in the coroutine frame, and could be gone when the
    // coroutine resumes.
    services.FetchLeaderboards = []() -> Runtime::Task<Online::HttpResponse<Response>> {
        auto controller = ::ServiceLocator<IScoreTournamentController>::Service();
        if (!controller) throw Runtime::InvalidOperationException("No score tournament controller is set.");
        co_return co_await controller->GetTournamentLeaderboardsAsync();
    };
    services.AlwaysOpenShopActive = [] {
        auto data = ::ServiceLocator<Player::IGameDataProvider>::Service();
        auto tweak = data ? data->TweakData() : nullptr;
        // The shop counts as open while the tweak data is not available.
        return tweak ? tweak->AlwaysOpenAQBShopActive : true;
    };
    services.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(key) : key;
    };
    services.UtcNow = [] { return Runtime::DateTime::UtcNow(); };
    services.ServerTime = [] {
        auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
        return time ? time->Now() : Runtime::DateTime::UtcNow();
    };
    services.CheckConfigs = []() -> Runtime::Task<void> {
        auto configs = ::ServiceLocator<Online::ServerConfigController>::Service();
        if (!configs) co_return;
        co_await BraskTaskExtensions::ToTask(configs->CheckConfigs());
    };
    // The error is taken by value so that the coroutine frame owns it across the await.
    services.ShowError = [](Online::DetailedErrorResponse error) -> Runtime::Task<void> {
        auto errors = ::ServiceLocator<Online::IDetailedErrorResponseHandler>::Service();
        if (!errors) co_return;
        co_await errors->ShowErrorAsync(std::move(error), false);
    };
    services.AdvisorSay = [](const std::string& key, float seconds) {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
        if (!advisor) return;
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        advisor->SetText(localization ? localization->Get(key) : key, seconds, UI::GUIAdvisorCharacter::Side::Right,
                         WaitCharacter);
    };
    services.Launch = [](std::shared_ptr<UI::AsyncOperation> op, std::optional<Response> response,
                         Competitive::ScoreTournamentStartScreenType start) {
        return LaunchDailyScoreChallengeHandler::Start(std::move(op), std::move(response), start);
    };
    return services;
}

void GUIDailyScoreChallengeClaimSeasonRewardPopup::ResolveServices() {
    Services located = Services::FromServiceLocator();
    // Only empty callbacks are replaced, so services set beforehand win and a repeated call keeps
    // what is already filled.
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.FetchLeaderboards, located.FetchLeaderboards);
    fill(m_services.GetLatestCostume, located.GetLatestCostume);
    fill(m_services.AlwaysOpenShopActive, located.AlwaysOpenShopActive);
    fill(m_services.Localize, located.Localize);
    fill(m_services.LocalizedSetName, located.LocalizedSetName);
    fill(m_services.UtcNow, located.UtcNow);
    fill(m_services.ServerTime, located.ServerTime);
    fill(m_services.CheckConfigs, located.CheckConfigs);
    fill(m_services.ShowError, located.ShowError);
    fill(m_services.AdvisorSay, located.AdvisorSay);
    fill(m_services.Launch, located.Launch);
    if (!m_services.Close) {
        // A Ref is captured instead of `this` because Press copies the services, and with them
        // this callback, into a coroutine that can outlast the component.
        const Engine::Ref<GUIDailyScoreChallengeClaimSeasonRewardPopup> self(this);
        m_services.Close = [self] {
            if (self) self->BackAfterTween();
        };
    }
}

bool GUIDailyScoreChallengeClaimSeasonRewardPopup::IsNewHatRelease(const std::optional<LatestCostume>& costume,
                                                                   Runtime::DateTime now, bool alwaysOpenShopActive) {
    if (!costume || !alwaysOpenShopActive) return false;
    // The window opens just after the release and includes its last moment. A release 6 hours ago
    // gives 0.25 and is new if NewHatDays is at least that; the exact release moment gives 0.0 and
    // a future release a negative number, and neither is new.
    const double days = (now - costume->BasicReleaseDate).TotalDays();
    return days > 0.0 && days <= NewHatDays;
}

void GUIDailyScoreChallengeClaimSeasonRewardPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                                        UI::FullScreenPopupStack& popupStack,
                                                        std::shared_ptr<UI::UICoordinator> coordinator) {
    // The cast has to come before the base call, which takes `context` by move. A context of
    // another type gives null, which Setup accepts by leaving the switch-state callback empty.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

void GUIDailyScoreChallengeClaimSeasonRewardPopup::Setup(std::shared_ptr<InitContext> context) {
    // Must run before the button can be pressed: Press calls FetchLeaderboards without testing it
    // for empty.
    ResolveServices();
    const Engine::Ref<GUIDailyScoreChallengeClaimSeasonRewardPopup> self(this);
    // The delegate holds a Ref, so a press arriving after the component is gone gets a finished
    // operation instead of reaching a dead object.
    UI::UIHelper::SetClickDelegate(GetInteractionLayer(), m_button.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self->OnPressed();
    });
    m_onSwitchState = context ? context->OnSwitchState : std::function<void()>();
    SetContent();
}

void GUIDailyScoreChallengeClaimSeasonRewardPopup::SetContent() {
    m_alwaysOpenShopActive = m_services.AlwaysOpenShopActive ? m_services.AlwaysOpenShopActive() : true;
    const std::optional<LatestCostume> costume =
        m_services.GetLatestCostume ? m_services.GetLatestCostume() : std::optional<LatestCostume>();
    // The hat window is measured with UtcNow, while Press compares the tournament's end with
    // ServerTime.
    const Runtime::DateTime now = m_services.UtcNow ? m_services.UtcNow() : Runtime::DateTime::UtcNow();
    m_newHatRelease = IsNewHatRelease(costume, now, m_alwaysOpenShopActive);
    if (Engine::GameObject* hats = m_newHatsRoot.Get()) hats->SetActive(m_newHatRelease);
    if (Engine::GameObject* aquilor = m_aquilorImageRoot.Get()) aquilor->SetActive(!m_newHatRelease);
    auto text = [this](const std::string& key) { return m_services.Localize ? m_services.Localize(key) : key; };
    auto set = [](const Engine::Ref<Engine::Widgets::Label>& label, std::string value) {
        if (Engine::Widgets::Label* shown = label.Get()) shown->SetText(std::move(value));
    };
    if (m_newHatRelease) {
        // `costume` has a value here, since IsNewHatRelease answers false for an empty one.
        // Without a name lookup the raw SetId is shown.
        const std::string setName =
            m_services.LocalizedSetName ? m_services.LocalizedSetName(costume->SetId) : costume->SetId;
        set(m_titleText, text("AQB-NewHats-Popup-Header"));
        set(m_upperText, FormatOne(text("AQB-NewHats-Popup-Desc2"), setName));
        set(m_lowerText, text("AQB-NewHats-Popup-Desc1"));
    } else {
        set(m_titleText, text("Daily-Score-Challenge-News"));
        set(m_upperText, text("Daily-Score-Challenge-Vaunty-Zevad-Something"));
        set(m_lowerText, text("Daily-Score-Challenge-Shop-Now-Open2"));
    }
}

std::shared_ptr<UI::UIOperation> GUIDailyScoreChallengeClaimSeasonRewardPopup::OnPressed() {
    // Disabled before the coroutine starts, so a second press cannot begin another fetch while the
    // first is running.
    if (UI::AnimatedButton* button = m_button.Get()) button->SetEnabled(false);
    auto op = std::make_shared<UI::AsyncOperation>();
    // The task is not awaited here; the caller follows the progress through `op`, which Press
    // finishes.
    Runtime::Forget(Press(op));
    return op;
}

Runtime::Task<void> GUIDailyScoreChallengeClaimSeasonRewardPopup::Press(std::shared_ptr<UI::AsyncOperation> op) {
    // Everything needed from the component is copied before the first co_await. After a suspension
    // the component may be gone, so members must not be read below; `self` tells whether it still
    // exists.
    const Engine::Ref<GUIDailyScoreChallengeClaimSeasonRewardPopup> self(this);
    // Finishes the operation on every way out, including an exception from an awaited call, so
    // whoever waits on it is released. Some paths below also finish it earlier, so MarkAsFinished
    // has to accept a second call.
    struct FinishOnExit {
        std::shared_ptr<UI::AsyncOperation> op;
        ~FinishOnExit() { op->MarkAsFinished(); }
    } finish{op};
    const Services services = m_services;
    const std::function<void()> onSwitchState = m_onSwitchState;
    const bool newHats = m_newHatRelease;
    if (services.CheckConfigs) co_await services.CheckConfigs();
    Online::HttpResponse<Response> response = co_await services.FetchLeaderboards();
    if (!response.IsSuccessful()) {
        // Finished before the error is shown, so the operation's waiter is not held until
        // ShowError completes. This path returns without closing the popup.
        op->MarkAsFinished();
        if (services.ShowError) co_await services.ShowError(*response.Error);
        co_return;
    }
    // A missing leaderboard and a leaderboard without a tournament both give nullopt, which counts
    // as running and ready below. The tournament is a copy, so it does not depend on the response
    // that is moved into Launch.
    const std::optional<GameServer::Common::Models::Tournaments::ScoreTournament> tournament =
        response.Response.CurrentLeaderboard ? response.Response.CurrentLeaderboard->Tournament : std::nullopt;
    const Runtime::DateTime serverNow = services.ServerTime ? services.ServerTime() : Runtime::DateTime::UtcNow();
    // A tournament ending exactly at the server's time still counts as running.
    const bool stillRunning = !tournament || !(tournament->EndTime < serverNow);
    const bool ready =
        !tournament ||
        tournament->Status != GameServer::Common::Models::Tournaments::ScoreTournament::PendingScoreTournamentStatus;
    // The player waits only when the tournament is over and its status is still pending. Ended
    // 12:00 with the server at 12:05: pending means wait, any other status launches. With an end
    // at 13:00 it launches even while pending.
    if (stillRunning || ready) {
        if (onSwitchState) onSwitchState();
        if (services.Launch) {
            // Launch receives the same `op` and can work with it while it runs; the popup is
            // closed only after Launch completes. A popup that showed the hat news opens the
            // store, otherwise the lobby.
            co_await services.Launch(op, std::move(response.Response),
                                     newHats ? Competitive::ScoreTournamentStartScreenType::Store
                                             : Competitive::ScoreTournamentStartScreenType::Lobby);
        }
    } else {
        if (services.AdvisorSay) services.AdvisorSay(WaitMessageKey, WaitSeconds);
        op->MarkAsFinished();
    }
    // Reached after both launching and waiting. The popup may have been destroyed during one of
    // the awaits, hence the test of `self`.
    if (self && services.Close) services.Close();
}

}  // namespace Brask::Tezra::ScoreTournament
