#pragma once
// The flock power calculators. A bird's power is the sum of its providers' terms (card, hat,
// hatchling, slingshot), times the bird fever multiplier while a running fever lists the unlocked
// bird; the fever is applied once, here, never by the providers. The total flock power sums the
// birds of a deck; the hidden flock power sums the MaxDeckSize strongest owned birds counted with
// their card and slingshot terms only.
//
// Sums and products are taken in 64 bits and saturate at the 32-bit limits. Nothing is cached:
// every call reads the deck, cards and events afresh.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/ports/events/BirdFever.h"
#include "flock/ports/game/FlockPowerSources.h"

namespace Brask::Tezra::Cards {
class IGameCardRepository;
}

namespace Brask::Tezra::BuildYourDeck {

class TotalFlockPowerCalculator final : public Flock::ITotalFlockPowerCalculator {
public:
    // `deckRepository` may be null (the deck's power is then 0), `fever` too (no fever).
    TotalFlockPowerCalculator(std::shared_ptr<IReadOnlyDeckRepository> deckRepository, BirdPowerProviders providers,
                              std::shared_ptr<Events::IBirdFeverMultipliers> fever);
    int32_t Calculate() override;
    int32_t Calculate(const std::vector<std::string>& birdIds) override;
    int32_t Calculate(const std::string& birdId) override;
    // A provider is boosted for the bird, or the fever applies to it.
    bool IsBirdPowerBoosted(const std::string& birdId) override;

private:
    bool IsBoostedByFever(const std::string& birdId);
    std::shared_ptr<IReadOnlyDeckRepository> m_deckRepository;
    BirdPowerProviders m_providers;
    std::shared_ptr<Events::IBirdFeverMultipliers> m_fever;
};

class HiddenFlockPowerCalculator final : public Flock::IHiddenFlockPowerCalculator {
public:
    // `configuration` may be null (MaxDeckSize 8).
    HiddenFlockPowerCalculator(std::shared_ptr<ConfigurationProvider> configuration,
                               std::shared_ptr<Cards::IGameCardRepository> gameCardRepository,
                               BirdPowerProviders providers);
    int32_t Calculate() override;
    // One bird's hidden power.
    int32_t Calculate(const std::string& birdId);

private:
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<Cards::IGameCardRepository> m_cards;
    BirdPowerProviders m_providers;
};

// Wires the calculators to the bird power providers of the local player or of another player.
// The fever is the service locator's at call time.
class FlockPowerCalculatorFactory final : public Flock::IFlockPowerCalculatorFactory {
public:
    explicit FlockPowerCalculatorFactory(std::shared_ptr<Flock::IFlockPowerSources> sources);

    // The local player's selected deck.
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override;
    // The local player's bird power over any deck (the deck popup's edited deck).
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculatorForDeck(
        std::shared_ptr<IReadOnlyDeckRepository> deckRepository);
    // The local player's calculator when `isLocalPlayer` (user and hatchling ignored), else the
    // other player's.
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculatorForUser(
        const std::shared_ptr<Player::TEZRAUser>& user,
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchling, bool isLocalPlayer);
    // Another player's read-only selected deck, cards and costumes; the hatchling term from `hatchling`.
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateOtherPlayerTotalFlockPowerCalculator(
        const std::shared_ptr<Player::TEZRAUser>& user,
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchling);
    static std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculatorWithProviders(
        std::shared_ptr<IReadOnlyDeckRepository> deckRepository, IBirdPowerProviderFactory& providers);

    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override;

    // The local player's selected deck, as the total calculator without arguments reads it.
    std::shared_ptr<IReadOnlyDeckRepository> CreateLocalSelectedDeckRepository();

private:
    std::shared_ptr<Flock::IFlockPowerSources> m_sources;
};

}  // namespace Brask::Tezra::BuildYourDeck
