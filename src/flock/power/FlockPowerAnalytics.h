#pragma once
// What analytics learns of flock power: the change handler keeps the highest total flock power the
// player has reached in the player's progress and logs the post-install milestone "flock_power_50"
// the first time the total reaches 50; the boost field "flock_power_boost" of every player-state
// record lists the events that raise the player's flock power now ("bird_fever:3",
// "hatchling_fever:6|2", "tof_costume_event:1.5", joined by ","; empty when nothing boosts).
//
// The maximum only grows and is saved with the player document, never by the handler.
//
// Main thread only: the handler runs inside the event bus's Send, the field inside the player-state
// collection.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "analytics/core/IAnalyticsEventHandler.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"

namespace Brask::Tezra::Player {
class PlayerProgress;
}
namespace Brask::Tezra::Flock {
class IFlockPowerCalculatorFactory;
struct CardLevelChangedEventArgs;
struct GuestBirdSelectedEventArgs;
}  // namespace Brask::Tezra::Flock
namespace Brask::Tezra::Costumes {
struct CostumeChangedEventArgs;
class ICostumeController;
class IReadOnlyCostumeInventoryController;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Hatchling {
struct HatchlingScoreMultiplierUpdatedEvent;
}
namespace Brask::Tezra::Hatchlings {
class IHatchlingScoreMultiplierProvider;
}
namespace Brask::Tezra::Cards {
struct BirdUnlockedEventArgs;
}
namespace Brask::Tezra::Events {
class IBirdFeverMultipliers;
class IEventController;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::BuildYourDeck {

struct DeckChangedEventArgs;

class FlockPowerChangeEventHandler final : public Analytics::IAnalyticsEventHandler {
public:
    using Interfaces = std::tuple<Analytics::IAnalyticsEventHandler>;
    static constexpr int32_t kMilestonePower = 50;

    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Analytics::IAnalyticsLogger> Logger;
        // The local player's progress, read at each check; null while there is none.
        std::function<std::shared_ptr<Player::PlayerProgress>()> Progress;
    };

    // `calculators` builds a new total calculator of the selected deck for every check.
    explicit FlockPowerChangeEventHandler(std::shared_ptr<Flock::IFlockPowerCalculatorFactory> calculators);
    ~FlockPowerChangeEventHandler() override;
    FlockPowerChangeEventHandler(const FlockPowerChangeEventHandler&) = delete;
    FlockPowerChangeEventHandler& operator=(const FlockPowerChangeEventHandler&) = delete;

    // Takes the event bus, the analytics logger and the player controller from the service locator.
    void Initialize() override;
    // Registers the check for the card level, costume, hatchling multiplier, bird unlock, guest
    // bird and deck changes, in that order; a second Initialize first removes the first's.
    void Initialize(Services services);
    // Removes the six handlers; nothing when none is registered.
    void Dispose() override;

    // Raises the stored maximum to the current total (logging the milestone when it is first
    // crossed); nothing without a player progress or when the total is not above the maximum.
    void OnCheckFlockPowerChange();

private:
    std::shared_ptr<Flock::IFlockPowerCalculatorFactory> m_calculators;
    Services m_services;
    // The six registrations, in Initialize's order, while registered.
    std::optional<std::array<GameStates::EventHandlerKey, 6>> m_keys;
};

class IFlockpowerBoostReason {
public:
    virtual ~IFlockpowerBoostReason() = default;
    virtual bool IsBoosting() = 0;
    // The reason's text; asked only after IsBoosting answered true.
    virtual std::string Get() = 0;
};

class FlockpowerBoostReason : public IFlockpowerBoostReason {
protected:
    static std::string GetReasonString(const std::string& reason, const std::string& value) {
        return reason + ":" + value;
    }
};

// A running bird fever; the text carries its bird power multiplier.
class BirdFeverReason final : public FlockpowerBoostReason {
public:
    static constexpr const char* BIRD_FEVER = "bird_fever";
    // `birdFeverService` may be null (never boosting).
    explicit BirdFeverReason(std::shared_ptr<Events::IBirdFeverMultipliers> birdFeverService);
    bool IsBoosting() override;
    std::string Get() override;

private:
    std::shared_ptr<Events::IBirdFeverMultipliers> m_birdFeverService;
};

// A hatchling fever multiplier above 1, with or without a pet; the text carries the pet's score
// multiplier and the fever multiplier ("6|2").
class HatchlingFeverReason final : public FlockpowerBoostReason {
public:
    static constexpr const char* HATCHLING_FEVER = "hatchling_fever";
    // `hatchlingScoreMultiplierProvider` may be null (never boosting).
    explicit HatchlingFeverReason(
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchlingScoreMultiplierProvider);
    bool IsBoosting() override;
    std::string Get() override;

private:
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> m_hatchlingScoreMultiplierProvider;
};

// The first running Tower of Fortune costume event, when the player owns a part of its hat set;
// the text carries the set's score multiplier with the event multipliers, in invariant shortest
// round-trip form. Get reads the set the last IsBoosting found.
class CostumeEventReason final : public FlockpowerBoostReason {
public:
    static constexpr const char* TOF_COSTUME_EVENT = "tof_costume_event";
    // Any service may be null (never boosting).
    CostumeEventReason(std::shared_ptr<Events::IEventController> eventController,
                       std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumeInventoryController,
                       std::shared_ptr<Costumes::ICostumeController> costumeControllerScoreMultiplier);
    bool IsBoosting() override;
    std::string Get() override;

private:
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> m_costumeInventoryController;
    std::shared_ptr<Costumes::ICostumeController> m_costumeControllerScoreMultiplier;
    std::optional<std::string> m_hatSetId;
};

class FlockpowerBoostAnalytics final : public Analytics::IPlayerStateAnalyticsPlugin {
public:
    static constexpr const char* FLOCK_POWER_BOOST = "flock_power_boost";
    explicit FlockpowerBoostAnalytics(std::vector<std::shared_ptr<IFlockpowerBoostReason>> reasons);
    // Adds "flock_power_boost" with the boosting reasons' texts in list order (an existing entry
    // keeps its value).
    void AddFields(Analytics::AnalyticsFields& data) override;

private:
    std::vector<std::shared_ptr<IFlockpowerBoostReason>> m_reasons;
};

struct FlockpowerBoostAnalyticsFactory {
    struct Services {
        std::shared_ptr<Events::IBirdFeverMultipliers> BirdFever;
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> Hatchling;
        std::shared_ptr<Events::IEventController> EventController;
        std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> CostumeInventory;
        std::shared_ptr<Costumes::ICostumeController> CostumeScoreMultiplier;
    };
    // Bird fever, hatchling fever, costume event, over the given services.
    static std::shared_ptr<FlockpowerBoostAnalytics> Create(Services services);
    // The fever and the hatchling from the service locator, the rest as given.
    static std::shared_ptr<FlockpowerBoostAnalytics> Create(
        std::shared_ptr<Events::IEventController> eventController,
        std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumeInventory,
        std::shared_ptr<Costumes::ICostumeController> costumeScoreMultiplier);
};

}  // namespace Brask::Tezra::BuildYourDeck
