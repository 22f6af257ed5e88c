#pragma once
// The per-kind rules of the start screen's event buttons: whether an event gets a button, the dates
// it counts between, its overlay text and the badge dates it schedules. The factory picks the rule
// by the event's type; a pick-your-flock event gets none, hence no button.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
class PlayerProgress;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Saga {
class IFeatureGateLocator;
}
namespace Brask::Tezra::RezidEdUrereru {
class IRezidEdUrereruController;
}
namespace Brask::Tezra::Pet {
class IHatchlingRunFood;
}
namespace Brask::Tezra::Flock {
class ITotalFlockPowerCalculator;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class MiniMetaEventConfiguration;
}

namespace Brask::Tezra::Events {
class EventNotificationService;
class IBirdFeverMultipliers;
class IEventFetcher;
class IFeatherMeterEventController;
class MiniMetaEventData;
namespace Access {
class IEventFeatureAccessProvider;
}
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::Content {

using ButtonEventPtr = std::shared_ptr<const GameServer::Common::Models::Events::Event>;

// What the controllers read besides the event. `Resolved` fills what is left empty from the
// service locator; a rule whose service is missing hides its button.
struct EventButtonControllerServices {
    // The tuning's DisableEventsForLockedFeatures and the master data's AllowCurrencyEvent.
    std::function<bool()> DisableEventsForLockedFeatures;
    std::function<bool()> AllowCurrencyEvent;
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> TowerOfFortune;
    std::shared_ptr<Pet::IHatchlingRunFood> HatchlingFood;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::function<std::shared_ptr<Player::PlayerProgress>()> Progress;
    std::function<std::shared_ptr<Access::IEventFeatureAccessProvider>()> BracketTournamentAccess;
    std::function<std::shared_ptr<Access::IEventFeatureAccessProvider>()> MiniMetaAccess;
    // The two coin rushes' access; none keeps their buttons hidden (the bootcamp's defaults to its
    // access provider over the service locator).
    std::function<std::shared_ptr<Access::IEventFeatureAccessProvider>(const ButtonEventPtr&)> AQBCoinRushAccess;
    std::function<std::shared_ptr<Access::IEventFeatureAccessProvider>(const ButtonEventPtr&)> ArenaCoinRushAccess;
    std::function<std::shared_ptr<Flock::ITotalFlockPowerCalculator>()> TotalFlockPower;
    // The mini-meta event's data component.
    std::function<std::shared_ptr<MiniMetaEventData>(const GameServer::Common::Models::Events::Event&)> MiniMetaData;
    std::shared_ptr<IBirdFeverMultipliers> BirdFever;
    std::shared_ptr<IFeatherMeterEventController> FeatherMeter;

    EventButtonControllerServices Resolved() const;
};

// Tower of Fortune costume and evolution events: shown unless locked features hide events and the
// tower is not playable.
class GameplayToFCostumeButtonController final : public UI::EventButtonControllerBase {
public:
    GameplayToFCostumeButtonController(ButtonEventPtr event, bool disableEventsForLockedFeatures,
                                       std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> towerOfFortune);
    bool CanDisplayEventButton() override;

private:
    bool m_disableEventsForLockedFeatures;
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> m_towerOfFortune;
};

// Shown unless locked features hide events and the hatchling has no food giveaway today.
class HatchlingFeverButtonController final : public UI::EventButtonControllerBase {
public:
    HatchlingFeverButtonController(ButtonEventPtr event, bool disableEventsForLockedFeatures,
                                   std::shared_ptr<Pet::IHatchlingRunFood> hatchlingFood);
    bool CanDisplayEventButton() override;

private:
    bool m_disableEventsForLockedFeatures;
    std::shared_ptr<Pet::IHatchlingRunFood> m_hatchlingFood;
};

// Only the rainbow feather swap has a button; read once.
class FeatherSwapEventButtonController final : public UI::EventButtonControllerBase {
public:
    explicit FeatherSwapEventButtonController(ButtonEventPtr event);
    bool CanDisplayEventButton() override { return m_isRainbowFeather; }

private:
    bool m_isRainbowFeather = false;
};

// Shown while its access provider lets the player in; used by the bracket tournament and the coin
// rushes.
class AccessGatedButtonController final : public UI::EventButtonControllerBase {
public:
    AccessGatedButtonController(ButtonEventPtr event, std::shared_ptr<Access::IEventFeatureAccessProvider> access);
    bool CanDisplayEventButton() override;

private:
    std::shared_ptr<Access::IEventFeatureAccessProvider> m_access;
};
using BracketTournamentButtonController = AccessGatedButtonController;
using AQBCoinRushButtonController = AccessGatedButtonController;
using ArenaCoinRushButtonController = AccessGatedButtonController;

class MiniMetaButtonController final : public UI::EventButtonControllerBase {
public:
    MiniMetaButtonController(
        ButtonEventPtr event, std::shared_ptr<EventNotificationService> notificationService,
        std::shared_ptr<Flock::ITotalFlockPowerCalculator> totalFlockPower,
        std::shared_ptr<Access::IEventFeatureAccessProvider> access,
        std::function<std::shared_ptr<MiniMetaEventData>(const GameServer::Common::Models::Events::Event&)> data);
    // Accessible, enough flock power and a leaderboard to show.
    bool CanDisplayEventButton() override;
    // Until the reward is collected, the badge lights from the end of play; a date the event holds
    // already is not added again, so the saved list stays one date long.
    void ScheduleBadgeNotifications() override;

private:
    std::shared_ptr<MiniMetaEventData> Data();

    std::shared_ptr<GameServer::Common::Models::Events::MiniMetaEventConfiguration> m_configuration;
    std::shared_ptr<EventNotificationService> m_notificationService;
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> m_totalFlockPower;
    std::shared_ptr<Access::IEventFeatureAccessProvider> m_access;
    std::function<std::shared_ptr<MiniMetaEventData>(const GameServer::Common::Models::Events::Event&)> m_data;
};

// Shown while currency events are allowed; the button closes at the end of play.
class CurrencyShopButtonController final : public UI::EventButtonControllerBase {
public:
    CurrencyShopButtonController(ButtonEventPtr event, bool allowCurrencyEvent);
    bool CanDisplayEventButton() override { return m_allowCurrencyEvent; }
    Runtime::DateTime ButtonEndDate() const override { return ButtonCompletedDate(); }

private:
    bool m_allowCurrencyEvent;
};

// Shown while the bird fever service has an active fever; the overlay names its multiplier.
class BirdFeverButtonController final : public UI::EventButtonControllerBase {
public:
    static constexpr const char* MULTIPLIER_FORMAT = "x{0}";

    BirdFeverButtonController(ButtonEventPtr event, std::shared_ptr<IBirdFeverMultipliers> birdFever);
    bool CanDisplayEventButton() override;
    std::string OptionalOverlayingText() const override;

private:
    std::shared_ptr<IBirdFeverMultipliers> m_birdFever;
};

// Shown while the feather meter has a running event for the event's bird.
class FeatherMeterEventButtonController final : public UI::EventButtonControllerBase {
public:
    FeatherMeterEventButtonController(ButtonEventPtr event,
                                      std::shared_ptr<IFeatherMeterEventController> featherMeterEventController);
    bool CanDisplayEventButton() override;

private:
    std::shared_ptr<IFeatherMeterEventController> m_featherMeterEventController;
};

class CostumeChestButtonController final : public UI::EventButtonControllerBase {
public:
    explicit CostumeChestButtonController(ButtonEventPtr event) : EventButtonControllerBase(std::move(event)) {}
};

class EventButtonControllerFactory final : public UI::IEventButtonControllerFactory {
public:
    using Interfaces = std::tuple<UI::IEventButtonControllerFactory>;
    using Dependencies = std::tuple<std::shared_ptr<EventNotificationService>, std::shared_ptr<IEventFetcher>,
                                    std::shared_ptr<Saga::IFeatureGateLocator>>;

    EventButtonControllerFactory(std::shared_ptr<EventNotificationService> notificationService,
                                 std::shared_ptr<IEventFetcher> eventFetcher,
                                 std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator);
    EventButtonControllerFactory(std::shared_ptr<EventNotificationService> notificationService,
                                 std::shared_ptr<IEventFetcher> eventFetcher,
                                 std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator,
                                 EventButtonControllerServices services);

    // None for a pick-your-flock event or without an event.
    std::shared_ptr<UI::EventButtonControllerBase> CreateController(ButtonEventPtr buttonEvent) override;

private:
    std::shared_ptr<EventNotificationService> m_notificationService;
    std::shared_ptr<IEventFetcher> m_eventFetcher;
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGateLocator;
    // Resolved at each creation: the services may reach the locator after the factory is made.
    EventButtonControllerServices m_services;
};

}  // namespace Brask::Tezra::Events::Content
