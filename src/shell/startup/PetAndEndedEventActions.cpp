/*
 * Decides whether the start-up actions for ended events, the pet and the interstitial should run,
 * and runs them. The two event actions pick their event in ReadyToTrigger and keep it in a member
 * that ConditionPassed and Execute read, so readiness has to be asked first. The pet actions
 * decide in ConditionPassed, and both open the crib through RunCrib. Apart from the interstitial,
 * the actions read the game through a record of callables, handed in or built from the service
 * locator at first use and then kept; an empty callable stands for an absent service.
 */
#include "shell/startup/PetAndEndedEventActions.h"

#include "shell/startup/StartupActionTasks.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/currency/conversion/GUICurrencyEventConversionView.h"
#include "player/account/BackendPlayerController.h"
#include "player/config/FeatureConfigurationRecords.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/events/core/config/EventCurrencyConfiguration.h"
#include "rewards/ports/events/CurrencyEventServices.h"
#include "saga/ports/pet/HatchlingScreen.h"
#include "server/model/hatchlings/HatchlingStateHelper.h"
#include "shell/startup/HatchlingActionHelper.h"

namespace Brask::Tezra::StartScreen {

namespace Models = GameServer::Common::Models::Events;
using GameServer::Common::Models::Hatchlings::HatchlingState;

namespace {

// A crib opener in the services record wins; the helper is built only when there is none. This is
// no coroutine: it passes on the routine it gets, so Execute returns that very routine to its
// caller.
Engine::Routine RunCrib(const std::function<Engine::Routine(std::shared_ptr<StartScreen::StartupParams>)>& crib,
                        std::shared_ptr<StartScreen::StartupParams> params) {
    if (crib) return crib(std::move(params));
    return HatchlingActionHelper(std::move(params)).ShowHatchlingCrib();
}

using StartupTasks::Holds;

}  // namespace

// The lambdas hold the located services by shared pointer, so the record keeps them alive as long
// as it exists. The lookup happens once, here: a service registered later is not seen by this
// record, while the state behind a found service is read afresh at each call.
EndedEventServices EndedEventServices::FromServiceLocator() {
    EndedEventServices services;
    // Without an event controller the event callables stay empty, the conversion view among them,
    // and both ReadyToTrigger methods then answer false.
    if (auto controller = ::ServiceLocator<Events::EventController>::Service()) {
        services.RunningEvents = [controller] { return controller->GetRunningEvents(); };
        services.DisabledEvents = [controller] { return controller->GetDisabledEvents(); };
        services.ClearDisabledEvents = [controller] { controller->ClearDisabledEvents(); };
        services.ShowCurrencyConversion = Events::Currency::Conversion::ShowCurrencyConversion;
        services.CurrencyWallet = [controller](const EndedEventPtr& event) {
            return std::static_pointer_cast<Events::Currency::ICurrencyEventData>(
                controller->GetEventDataComponent<Events::Currency::CurrencyEventData>(*event));
        };
    }
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        services.AllowCurrencyEvent = [gameData] {
            // Either the game master data or its currency section can be missing; both cases count
            // as not allowed.
            std::shared_ptr<Player::GameMasterData> master = gameData->GameMasterData();
            return master && master->EventCurrencyConfiguration &&
                   master->EventCurrencyConfiguration->AllowCurrencyEvent;
        };
    }
    return services;
}

// ---- the currency event in its grace period ----

const EndedEventServices& ActionCompletedCurrencyEvent::Services() {
    // Built at first use rather than in the constructor, so the locator is asked only once the
    // action is being checked. Later calls return the same record.
    if (!m_services) m_services = std::make_shared<const EndedEventServices>(EndedEventServices::FromServiceLocator());
    return *m_services;
}

// Takes the first running currency event inside the last GracePeriod before its EndDate, then
// leaves the final word to the base class. Both ends are exclusive: with an EndDate at noon on day
// 10 and a grace period of 3 days, the event counts from just after noon on day 7 until just
// before noon on day 10.
bool ActionCompletedCurrencyEvent::ReadyToTrigger(
    Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
    Commons::ServerTime::IServerTime& time) {
    if (!Services().RunningEvents) return false;
    const Runtime::DateTime now = time.Now();
    for (const EndedEventPtr& event : Services().RunningEvents()) {
        if (event->Type == Models::EventType::CurrencyEvent && now < event->EndDate &&
            now > event->EndDate - event->GracePeriod) {
            // Kept before the base is asked, so it stays set even when the base answers no.
            m_currencyEvent = event;
            return StartupAction::ReadyToTrigger(playerData, time);
        }
    }
    return false;
}

bool ActionCompletedCurrencyEvent::ConditionPassed() {
    if (!m_currencyEvent || !Holds(Services().AllowCurrencyEvent) || !Services().CurrencyWallet) return false;
    std::shared_ptr<Events::Currency::ICurrencyEventData> wallet = Services().CurrencyWallet(m_currencyEvent);
    // A wallet with 0 left has nothing to convert, so the conversion is not opened for it.
    return wallet && wallet->CurrencyAmount() > 0;
}

Engine::Routine ActionCompletedCurrencyEvent::Execute(std::shared_ptr<StartupActionContext>) {
    const EndedEventServices& services = Services();
    if (!m_currencyEvent || !services.CurrencyWallet) co_return;
    if (!services.ShowCurrencyConversion) {
        Engine::Debug::LogError("[ActionCompletedCurrencyEvent] The currency conversion view is not there.");
        co_return;
    }
    // The conversion runs as a nested routine: each of its steps hands control back to whoever
    // drives this action, which ends only when the conversion has no step left.
    Engine::Routine conversion =
        services.ShowCurrencyConversion(m_currencyEvent, services.CurrencyWallet(m_currencyEvent));
    while (conversion.MoveNext()) co_yield nullptr;
}

// ---- the ended costume event ----

const EndedEventServices& ActionCompletedGameplayTOFCostumeEvent::Services() {
    if (!m_services) m_services = std::make_shared<const EndedEventServices>(EndedEventServices::FromServiceLocator());
    return *m_services;
}

bool ActionCompletedGameplayTOFCostumeEvent::ReadyToTrigger(
    Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
    Commons::ServerTime::IServerTime& time) {
    // Checked on day 20, the cut-off is day 13 at the same time of day: an event that ended on day
    // 14 qualifies, one that ended exactly at the cut-off does not.
    const Runtime::DateTime cutOff = time.Now().AddDays(-CUT_OFF_DAYS);
    if (!Services().DisabledEvents) return false;
    for (const EndedEventPtr& event : Services().DisabledEvents()) {
        if (event->EndDate > cutOff && event->Type == Models::EventType::GameplayTOFCostumeEvent) {
            m_tofCostumeEvent = event;
            return StartupAction::ReadyToTrigger(playerData, time);
        }
    }
    return false;
}

Engine::Routine ActionCompletedGameplayTOFCostumeEvent::Execute(std::shared_ptr<StartupActionContext>) {
    const EndedEventServices& services = Services();
    if (!m_tofCostumeEvent) co_return;
    if (services.ShowCompletedCostumeEvent) {
        Engine::Routine summary = services.ShowCompletedCostumeEvent(m_tofCostumeEvent);
        while (summary.MoveNext()) co_yield nullptr;
    } else {
        Engine::Debug::LogError("[ActionCompletedGameplayTOFCostumeEvent] The costume event summary is not there.");
    }
    // Reached with or without a summary view, so a summary that could not be shown does not keep
    // the list from being cleared.
    if (services.ClearDisabledEvents) services.ClearDisabledEvents();
}

// ---- the pet ----

PetActionServices PetActionServices::FromServiceLocator() {
    PetActionServices services;
    if (auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service())
        services.HasBackendPlayer = [backend] { return backend->Player().has_value(); };
    // Looked up outside the blocks because the pet's state below needs the clock as well.
    auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (time) services.IsServerTimeSynced = [time] { return time->IsSyncedWithServer(); };
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        services.AutoPopCrib = [gameData] {
            std::shared_ptr<Configuration::TweakDataConfiguration> tweaks = gameData->TweakData();
            return tweaks && tweaks->AutoPopCrib;
        };
    }
    if (auto hatchling = ::ServiceLocator<Hatchling::IHatchlingServerData>::Service()) {
        services.HatchlingState = [hatchling, time] {
            std::optional<Hatchling::PlayerHatchlingHttpResponse> status = hatchling->PlayerHatchling();
            // A missing or failed status and a missing clock all read as None, which
            // ActionHatchlingSad takes as no reason to open the crib.
            if (!status || !status->IsSuccessful() || !time) return HatchlingState::None;
            return GameServer::Common::Models::Hatchlings::HatchlingStateHelper::GetHatchlingState(&status->Response,
                                                                                                   time->Now());
        };
        services.HatchlingId = [hatchling]() -> std::optional<int64_t> {
            std::optional<Hatchling::PlayerHatchlingHttpResponse> status = hatchling->PlayerHatchling();
            if (!status || !status->IsSuccessful()) return std::nullopt;
            return status->Response.Id;
        };
    }
    return services;
}

// Compares whole entries, so pet 12 is found in "7;12" but not in "112;5".
bool HatchlingDeathViews::HasPlayerSeenHatchlingDeath(int64_t hatchlingId) {
    if (hatchlingId == -1) return true;
    std::stringstream views(Engine::PlayerPrefs::GetString(PreferenceKey));
    const std::string wanted = std::to_string(hatchlingId);
    for (std::string id; std::getline(views, id, ';');) {
        if (id == wanted) return true;
    }
    return false;
}

// Ids already listed are not added again, and -1 is never stored because it already counts as
// seen. From an empty preference, 7 and then 12 give "7" and then "7;12".
void HatchlingDeathViews::SetPlayerHasSeenHatchlingDeath(int64_t hatchlingId) {
    if (HasPlayerSeenHatchlingDeath(hatchlingId)) return;
    std::string views = Engine::PlayerPrefs::GetString(PreferenceKey);
    if (!views.empty()) views += ";";
    Engine::PlayerPrefs::SetString(PreferenceKey, views + std::to_string(hatchlingId));
}

bool ActionHatchlingAutopopCrib::ConditionPassed() {
    if (!m_services) m_services = std::make_shared<const PetActionServices>(PetActionServices::FromServiceLocator());
    // Evaluated left to right, stopping at the first condition that does not hold.
    return Holds(m_services->HasBackendPlayer) && Holds(m_services->IsServerTimeSynced) &&
           Holds(m_services->AutoPopCrib);
}

Engine::Routine ActionHatchlingAutopopCrib::Execute(std::shared_ptr<StartupActionContext>) {
    if (!m_services) m_services = std::make_shared<const PetActionServices>(PetActionServices::FromServiceLocator());
    return RunCrib(m_services->ShowHatchlingCrib, StartupParams);
}

bool ActionHatchlingSad::ConditionPassed() {
    if (!m_services) m_services = std::make_shared<const PetActionServices>(PetActionServices::FromServiceLocator());
    if (!Holds(m_services->IsServerTimeSynced) || !m_services->HatchlingState) return false;
    switch (m_services->HatchlingState()) {
        case HatchlingState::Sad:
            return true;
        case HatchlingState::Dead: {
            std::optional<int64_t> id = m_services->HatchlingId ? m_services->HatchlingId() : std::nullopt;
            // A dead pet without a known id becomes -1, which counts as seen, so the crib stays
            // closed. With id 42 and a stored list of "7;12" the answer is true.
            return !HatchlingDeathViews::HasPlayerSeenHatchlingDeath(id.value_or(-1));
        }
        default:
            return false;
    }
}

Engine::Routine ActionHatchlingSad::Execute(std::shared_ptr<StartupActionContext>) {
    if (!m_services) m_services = std::make_shared<const PetActionServices>(PetActionServices::FromServiceLocator());
    return RunCrib(m_services->ShowHatchlingCrib, StartupParams);
}

// ---- the interstitial ----

bool ActionInterstitialAd::ConditionPassed() {
    // A function handed to the constructor replaces the game data altogether; otherwise missing
    // game data or configuration counts as switched off.
    if (m_featureEnabled) return m_featureEnabled();
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (!gameData) return false;
    std::shared_ptr<Player::InterstitialsConfiguration> configuration = gameData->InterstitialsConfiguration();
    return configuration && configuration->FeatureEnabled;
}

Engine::Routine ActionInterstitialAd::Execute(std::shared_ptr<StartupActionContext>) { co_return; }

}  // namespace Brask::Tezra::StartScreen
