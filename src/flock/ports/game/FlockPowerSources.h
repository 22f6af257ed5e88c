#pragma once
// What the flock power calculators use of bird power and deck building, which build on the game
// module: the per-bird power providers and where the local player's and another player's providers,
// decks and cards come from. Declared here; the game module implements the sources and the
// composition root hands them to the flock power installer.
//
// Providers are stateless: every value is read from its source at the moment of the call. Provider
// sequences are lazy: each call of the sequence builds new providers.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flock/deck/DeckRepositories.h"

namespace Brask::Tezra::Player {
class TEZRAUser;
}
namespace Brask::Tezra::Hatchlings {
class IHatchlingScoreMultiplierProvider;
}
namespace Brask::Tezra::Cards {
class IGameCardRepository;
}

namespace Brask::Tezra::BuildYourDeck {

class IBirdPowerProvider {
public:
    virtual ~IBirdPowerProvider() = default;
    virtual int32_t GetPower(const std::string& birdId) = 0;
    // An event or a fever raises this component now.
    virtual bool IsBoosted(const std::string& birdId) = 0;
};

using BirdPowerProviders = std::function<std::vector<std::shared_ptr<IBirdPowerProvider>>()>;

class IBirdPowerProviderFactory {
public:
    virtual ~IBirdPowerProviderFactory() = default;
    virtual std::shared_ptr<IBirdPowerProvider> CreateCardPowerProvider() = 0;
    virtual std::shared_ptr<IBirdPowerProvider> CreateCostumePowerProvider() = 0;
    virtual std::shared_ptr<IBirdPowerProvider> CreateSlingshotPowerProvider() = 0;
    virtual std::shared_ptr<IBirdPowerProvider> CreateHatchlingPowerProvider() = 0;
    // Card, slingshot.
    virtual BirdPowerProviders CreateHiddenPowerProviders() = 0;
    // Card, costume, hatchling, slingshot.
    virtual BirdPowerProviders CreateTotalPowerProviders() = 0;
};

}  // namespace Brask::Tezra::BuildYourDeck

namespace Brask::Tezra::Flock {

class IFlockPowerSources {
public:
    virtual ~IFlockPowerSources() = default;
    // The local player's providers, without the fever multipliers (the total calculator applies
    // the fever once, to the whole bird).
    virtual std::shared_ptr<BuildYourDeck::IBirdPowerProviderFactory> CreateLocalPlayerProviders() = 0;
    // Another player's providers from that player's public view; the hatchling term comes from
    // `hatchling` (may be null: no hatchling term).
    virtual std::shared_ptr<BuildYourDeck::IBirdPowerProviderFactory> CreateUserProviders(
        const std::shared_ptr<Player::TEZRAUser>& user,
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchling) = 0;
    // The local player's writable selected deck.
    virtual std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> CreateLocalSelectedDeck() = 0;
    // Another player's read-only selected deck.
    virtual std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> CreateUserSelectedDeck(
        const std::shared_ptr<Player::TEZRAUser>& user) = 0;
    // The local player's released cards.
    virtual std::shared_ptr<Cards::IGameCardRepository> LocalPlayerCards() = 0;
    virtual std::shared_ptr<BuildYourDeck::ConfigurationProvider> DeckConfiguration() = 0;
};

}  // namespace Brask::Tezra::Flock
