#pragma once
// Bird power: the sum of four components (card level, costume, pet, slingshot), each a provider,
// optionally multiplied by the bird-fever live event. Providers are stateless: every value is read
// from its source at the moment of the call. Provider sequences are lazy: each call of the
// sequence builds new providers.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "flock/power/FlockPowerCalculators.h"
#include "game/deck/ports/costumes/DeckCostumeServices.h"
#include "flock/ports/events/BirdFever.h"
#include "flock/ports/game/DeckCards.h"
#include "flock/ports/game/FlockPowerSources.h"
#include "flock/deck/DeckRepositories.h"
#include "game/deck/ports/pet/HatchlingScoreMultiplier.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "player/ports/flock/BirdPowerServices.h"
#include "player/slingshot/SlingshotController.h"

namespace Brask::Tezra::Costumes {

// Makes the costume controller of another player (the local controller serves it).
class IDeckCostumeControllerFactory {
public:
    virtual ~IDeckCostumeControllerFactory() = default;
    virtual std::shared_ptr<IDeckCostumeController> CreateCostumeController(const Player::TEZRAUser& user) = 0;
};

}  // namespace Brask::Tezra::Costumes

namespace Brask::Tezra::BuildYourDeck {

class BirdCardPowerProvider final : public IBirdPowerProvider {
public:
    explicit BirdCardPowerProvider(std::shared_ptr<GameCard::Repository::IGameCardLevelRepository> levels);
    int32_t GetPower(const std::string& birdId) override { return m_levels->Get(birdId); }
    bool IsBoosted(const std::string&) override { return false; }

private:
    std::shared_ptr<GameCard::Repository::IGameCardLevelRepository> m_levels;
};

// trunc(best owned hat's multiplier without events + the running costume events' sum), one
// conversion of the sum toward zero.
class BirdCostumePowerProvider final : public IBirdPowerProvider {
public:
    explicit BirdCostumePowerProvider(std::shared_ptr<Costumes::IDeckCostumeController> costumes);
    int32_t GetPower(const std::string& birdId) override;
    // The best hat with event multipliers counted is score-boosted.
    bool IsBoosted(const std::string& birdId) override;

private:
    std::shared_ptr<Costumes::IDeckCostumeController> m_costumes;
};

class BirdHatchlingPowerProvider final : public IBirdPowerProvider {
public:
    explicit BirdHatchlingPowerProvider(std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchling);
    int32_t GetPower(const std::string& birdId) override;
    bool IsBoosted(const std::string& birdId) override;

private:
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> m_hatchling;
};

class BirdSlingshotPowerProvider final : public IBirdPowerProvider {
public:
    explicit BirdSlingshotPowerProvider(std::shared_ptr<Player::ISlingshotScoreMultiplier> slingshot);
    int32_t GetPower(const std::string& birdId) override;
    bool IsBoosted(const std::string&) override { return false; }

private:
    std::shared_ptr<Player::ISlingshotScoreMultiplier> m_slingshot;
};

class BuildYourDeckBirdPowerProviderFactory final : public IBirdPowerProviderFactory {
public:
    BuildYourDeckBirdPowerProviderFactory(
        std::shared_ptr<GameCard::Repository::IGameCardLevelRepository> gameCardRepository,
        std::shared_ptr<Costumes::IDeckCostumeController> costumeController,
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchlingScoreMultiplierProvider,
        std::shared_ptr<Player::ISlingshotScoreMultiplier> slingshotScoreMultiplier);
    std::shared_ptr<IBirdPowerProvider> CreateCardPowerProvider() override;
    std::shared_ptr<IBirdPowerProvider> CreateCostumePowerProvider() override;
    std::shared_ptr<IBirdPowerProvider> CreateSlingshotPowerProvider() override;
    std::shared_ptr<IBirdPowerProvider> CreateHatchlingPowerProvider() override;
    BirdPowerProviders CreateHiddenPowerProviders() override;
    BirdPowerProviders CreateTotalPowerProviders() override;

private:
    std::shared_ptr<GameCard::Repository::IGameCardLevelRepository> m_levels;
    std::shared_ptr<Costumes::IDeckCostumeController> m_costumes;
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> m_hatchling;
    std::shared_ptr<Player::ISlingshotScoreMultiplier> m_slingshot;
};

// The base power times the fever's bird multiplier while a running fever lists the unlocked bird.
// The multiplier is asked for only after the fever reported a running event.
class FeverBirdPowerDecorator final : public IBirdPowerProvider {
public:
    FeverBirdPowerDecorator(std::shared_ptr<IBirdPowerProvider> provider,
                            std::shared_ptr<Events::IBirdFeverMultipliers> fever);
    int32_t GetPower(const std::string& birdId) override;
    bool IsBoosted(const std::string& birdId) override;

private:
    bool IsBoostedByFever(const std::string& birdId);
    std::shared_ptr<IBirdPowerProvider> m_provider;
    std::shared_ptr<Events::IBirdFeverMultipliers> m_fever;
};

class BirdPowerWithMultipliersProviderFactory final : public IBirdPowerProviderFactory {
public:
    BirdPowerWithMultipliersProviderFactory(std::shared_ptr<IBirdPowerProviderFactory> factory,
                                            std::shared_ptr<Events::IBirdFeverMultipliers> fever);
    std::shared_ptr<IBirdPowerProvider> CreateCardPowerProvider() override;
    std::shared_ptr<IBirdPowerProvider> CreateCostumePowerProvider() override;
    std::shared_ptr<IBirdPowerProvider> CreateSlingshotPowerProvider() override;
    std::shared_ptr<IBirdPowerProvider> CreateHatchlingPowerProvider() override;
    BirdPowerProviders CreateHiddenPowerProviders() override;
    BirdPowerProviders CreateTotalPowerProviders() override;

private:
    std::shared_ptr<IBirdPowerProvider> Wrap(std::shared_ptr<IBirdPowerProvider> provider) const;
    BirdPowerProviders Wrap(BirdPowerProviders providers) const;
    std::shared_ptr<IBirdPowerProviderFactory> m_factory;
    std::shared_ptr<Events::IBirdFeverMultipliers> m_fever;
};

// Builds the factories from the service locator's services at call time.
class BirdPowerProviderFactoryFactory final {
public:
    static std::shared_ptr<IBirdPowerProviderFactory> Create(
        bool applyPowerMultipliers, bool isLocalPlayer, const std::shared_ptr<Player::TEZRAUser>& user,
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchlingScoreMultiplierProvider);
    static std::shared_ptr<IBirdPowerProviderFactory> CreateForLocalPlayer();
    static std::shared_ptr<IBirdPowerProviderFactory> CreateForTezraUser(
        const std::shared_ptr<Player::TEZRAUser>& user,
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchlingScoreMultiplierProvider);
};

// The card power of a card as the player controller asks it: mode 0 without the fever multiplier,
// any other mode with it.
class BirdPowers final : public Cards::IBirdPowers {
public:
    int32_t GetPower(int32_t mode, bool isLocalPlayer, const std::shared_ptr<Player::TEZRAUser>& user,
                     const std::optional<Hatchling>& hatchling, const std::string& cardId) override;
};

// A bird's total flock power as the player controller asks it: the total providers of the bird
// power provider factory made for the player (another player's pet multiplier from `hatchling`,
// none without one) under the running bird fever.
class TotalFlockPowers final : public Flock::ITotalFlockPowers {
public:
    int32_t CalculateTotalFlockPower(const std::shared_ptr<Player::TEZRAUser>& user,
                                     const std::optional<Hatchling>& hatchling, bool isLocalPlayer,
                                     const std::string& birdId) override;
};

// Where the flock power calculators find the local player's and other players' providers, decks
// and cards: the bird power provider factories without fever multipliers, the deck-building
// repositories and the player controller, all read from the service locator at call time.
class GameFlockPowerSources final : public Flock::IFlockPowerSources {
public:
    std::shared_ptr<IBirdPowerProviderFactory> CreateLocalPlayerProviders() override;
    std::shared_ptr<IBirdPowerProviderFactory> CreateUserProviders(
        const std::shared_ptr<Player::TEZRAUser>& user,
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchling) override;
    std::shared_ptr<IReadOnlyDeckRepository> CreateLocalSelectedDeck() override;
    std::shared_ptr<IReadOnlyDeckRepository> CreateUserSelectedDeck(
        const std::shared_ptr<Player::TEZRAUser>& user) override;
    std::shared_ptr<Cards::IGameCardRepository> LocalPlayerCards() override;
    std::shared_ptr<ConfigurationProvider> DeckConfiguration() override;
};

class DeckPowerCalculatorAdapter final : public IDeckPowerCalculator {
public:
    explicit DeckPowerCalculatorAdapter(std::shared_ptr<Flock::ITotalFlockPowerCalculator> calculator);
    int32_t CalculatePower(const std::vector<Card>& deck) override;

private:
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> m_calculator;
};

}  // namespace Brask::Tezra::BuildYourDeck
