#pragma once
// Start-up actions that close what happened while the player was away, or that need the start
// screen: the leftover-currency conversion of a currency event in its grace period, the summary of
// a gameplay Tower-of-Fortune costume event that ended in the last 7 days, the pet's crib (on its
// table cadence, or when the pet is sad or died unseen) and the interstitial advertisement.
//
// Every body ends: a view that cannot be shown ends its action with an error line, and the
// interstitial ends at once because no advertisement can show in this edition.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "server/model/events/Event.h"
#include "server/model/hatchlings/HatchlingState.h"

namespace Brask::Tezra::Events::Currency {
class ICurrencyEventData;
}

namespace Brask::Tezra::StartScreen {

using EndedEventPtr = std::shared_ptr<const GameServer::Common::Models::Events::Event>;

// A member left empty is a service that is not there (see each).
struct EndedEventServices {
    // None: no event controller (neither event action is ready).
    std::function<std::vector<EndedEventPtr>()> RunningEvents;
    // The ended events, in the controller's order by date.
    std::function<std::vector<EndedEventPtr>()> DisabledEvents;
    std::function<void()> ClearDisabledEvents;
    std::function<std::shared_ptr<Events::Currency::ICurrencyEventData>(const EndedEventPtr&)> CurrencyWallet;
    std::function<bool()> AllowCurrencyEvent;
    // Shows the conversion of the wallet's leftover currency; ends when the conversion flow has
    // completed. None: the conversion view is not there.
    std::function<Engine::Routine(EndedEventPtr, std::shared_ptr<Events::Currency::ICurrencyEventData>)>
        ShowCurrencyConversion;
    // Shows the summary of the ended costume event; ends when it has closed. None: not there.
    std::function<Engine::Routine(EndedEventPtr)> ShowCompletedCostumeEvent;

    static EndedEventServices FromServiceLocator();
};

class ActionCompletedCurrencyEvent final : public StartupAction {
public:
    static constexpr const char* Id = "ActionCompletedCurrencyEvent";

    ActionCompletedCurrencyEvent() = default;
    explicit ActionCompletedCurrencyEvent(std::shared_ptr<const EndedEventServices> services)
        : m_services(std::move(services)) {}

    bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                        Commons::ServerTime::IServerTime& time) override;
    // False until readiness found an event.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    const EndedEventServices& Services();

    std::shared_ptr<const EndedEventServices> m_services;
    EndedEventPtr m_currencyEvent;
};

class ActionCompletedGameplayTOFCostumeEvent final : public StartupAction {
public:
    static constexpr const char* Id = "ActionCompletedGameplayTOFCostumeEvent";
    static constexpr int32_t CUT_OFF_DAYS = 7;

    ActionCompletedGameplayTOFCostumeEvent() = default;
    explicit ActionCompletedGameplayTOFCostumeEvent(std::shared_ptr<const EndedEventServices> services)
        : m_services(std::move(services)) {}

    bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                        Commons::ServerTime::IServerTime& time) override;
    bool ConditionPassed() override { return m_tofCostumeEvent != nullptr; }
    // Clears the whole list of ended events after the summary, so each is summarised once.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    const EndedEventServices& Services();

    std::shared_ptr<const EndedEventServices> m_services;
    EndedEventPtr m_tofCostumeEvent;
};

// What the pet actions read; a member left empty counts as false.
struct PetActionServices {
    std::function<bool()> HasBackendPlayer;
    std::function<bool()> IsServerTimeSynced;
    std::function<bool()> AutoPopCrib;
    std::function<GameServer::Common::Models::Hatchlings::HatchlingState()> HatchlingState;
    // The id of the pet the player's hatchling status names; none without a status.
    std::function<std::optional<int64_t>()> HatchlingId;
    // Opens the crib and ends when the player has left it; none: the crib helper.
    std::function<Engine::Routine(std::shared_ptr<StartScreen::StartupParams>)> ShowHatchlingCrib;

    static PetActionServices FromServiceLocator();
};

// The pets whose death the player has seen on this device: the device preference
// "HatchlingDeathViews", a ";"-separated list of pet ids; an id of -1 counts as seen.
class HatchlingDeathViews {
public:
    static constexpr const char* PreferenceKey = "HatchlingDeathViews";
    static bool HasPlayerSeenHatchlingDeath(int64_t hatchlingId);
    static void SetPlayerHasSeenHatchlingDeath(int64_t hatchlingId);
};

class ActionHatchlingAutopopCrib final : public StartupAction {
public:
    static constexpr const char* Id = "ActionHatchlingAutopopCrib";

    ActionHatchlingAutopopCrib() = default;
    explicit ActionHatchlingAutopopCrib(std::shared_ptr<const PetActionServices> services)
        : m_services(std::move(services)) {}

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<const PetActionServices> m_services;
};

class ActionHatchlingSad final : public StartupAction {
public:
    static constexpr const char* Id = "ActionHatchlingSad";

    ActionHatchlingSad() = default;
    explicit ActionHatchlingSad(std::shared_ptr<const PetActionServices> services) : m_services(std::move(services)) {}

    // Synchronised clock; then a sad pet, or a dead one whose death the player has not seen.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<const PetActionServices> m_services;
};

class ActionInterstitialAd final : public StartupAction {
public:
    static constexpr const char* Id = "ActionInterstitialAd";

    // Whether the game data switches interstitials on; none: the service locator's game data.
    ActionInterstitialAd() = default;
    explicit ActionInterstitialAd(std::function<bool()> featureEnabled) : m_featureEnabled(std::move(featureEnabled)) {}

    bool ConditionPassed() override;
    // No advertisement can show in this edition: the body ends at once.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::function<bool()> m_featureEnabled;
};

}  // namespace Brask::Tezra::StartScreen
