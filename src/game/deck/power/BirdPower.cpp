/*
 * Computes the parts of a bird's power and bundles them into lists that a calculator can sum. A
 * base factory makes one provider per source, and a second factory can wrap each of those in a
 * fever decorator, so the multiplier acts on the single parts before they are added. A static
 * builder picks the sources, either the local player's services or the data of a given user. The
 * classes at the end answer the power, deck and configuration requests of the flock and player
 * modules through that builder. The player controller must be registered with the service locator
 * before a local factory is built.
 */
#include "game/deck/power/BirdPower.h"

#include <cmath>
#include <limits>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/deck/power/FlockPowerTexts.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/PlayerController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::BuildYourDeck {

namespace {

// Toward zero; 0 for a value that is not finite, the int range's end beyond it.
int32_t Truncate(double value) {
    // NaN has to be caught before the range tests, because it fails both comparisons and would
    // reach the cast, which is undefined for it. Infinities also end here and give 0, not an end
    // of the range.
    if (!std::isfinite(value)) return 0;
    value = std::trunc(value);
    // Doubles hold both int32 limits exactly, so these tests leave the cast only values strictly
    // inside the range. 3e9 becomes 2147483647, while -2.7 is already -2 and passes through.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Lets a constructor check a required service inside its initialiser list, so that no object is
// built around a null source. Sources that may be absent skip this and are tested for null on use.
template <class T>
std::shared_ptr<T> BirdPowerRequired(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

}  // namespace

// The levels are read without a null test on each call, so the constructor has to refuse a null
// repository.
BirdCardPowerProvider::BirdCardPowerProvider(std::shared_ptr<GameCard::Repository::IGameCardLevelRepository> levels)
    : m_levels(BirdPowerRequired(std::move(levels), "gameCardRepository")) {}

BirdCostumePowerProvider::BirdCostumePowerProvider(std::shared_ptr<Costumes::IDeckCostumeController> costumes)
    : m_costumes(BirdPowerRequired(std::move(costumes), "costumeController")) {}

int32_t BirdCostumePowerProvider::GetPower(const std::string& birdId) {
    const std::string set = m_costumes->GetBestOwnedHatSet(birdId, false);
    // Without an owned hat set the hat part is 0 and the controller is not asked for a multiplier.
    // The events' share is still added below, so a bird without a hat can have costume power.
    const double best =
        set.empty() ? 0.0 : m_costumes->GetScoreMultiplierForCostumePart(Costumes::CostumePartId{set, birdId}, false);
    // The parts are added as doubles and cut once: a hat of 2.5 with an event sum of 1 gives 3.5,
    // hence 3.
    return Truncate(best + static_cast<double>(m_costumes->GetActiveEventsMultiplier(birdId)));
}

// Picks the hat with event multipliers counted, unlike GetPower, so the two methods can look at
// different sets for the same bird. No owned set means not boosted.
bool BirdCostumePowerProvider::IsBoosted(const std::string& birdId) {
    const std::string set = m_costumes->GetBestOwnedHatSet(birdId, true);
    return !set.empty() && m_costumes->IsScoreBoosted(Costumes::CostumePartId{set, birdId});
}

// A null pet source is accepted here and stands for a player without pet power; both methods then
// answer 0 or false.
BirdHatchlingPowerProvider::BirdHatchlingPowerProvider(
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchling)
    : m_hatchling(std::move(hatchling)) {}

// The bird id is ignored, because the pet gives the same amount to whichever bird is asked about.
int32_t BirdHatchlingPowerProvider::GetPower(const std::string&) {
    return m_hatchling ? m_hatchling->HatchlingScoreMultiplier() : 0;
}

bool BirdHatchlingPowerProvider::IsBoosted(const std::string&) {
    return m_hatchling && m_hatchling->IsGettingFeverMultiplier();
}

BirdSlingshotPowerProvider::BirdSlingshotPowerProvider(std::shared_ptr<Player::ISlingshotScoreMultiplier> slingshot)
    : m_slingshot(std::move(slingshot)) {}

// Like the pet's, this amount does not depend on the bird, and a missing slingshot source counts
// as 0.
int32_t BirdSlingshotPowerProvider::GetPower(const std::string&) {
    return m_slingshot ? m_slingshot->GetScoreMultiplierForCurrentLevel() : 0;
}

// The sources are stored unchecked. A null level repository or costume controller throws only when
// its provider is created, so a factory without costumes can still serve card power but fails on
// the total list.
BuildYourDeckBirdPowerProviderFactory::BuildYourDeckBirdPowerProviderFactory(
    std::shared_ptr<GameCard::Repository::IGameCardLevelRepository> gameCardRepository,
    std::shared_ptr<Costumes::IDeckCostumeController> costumeController,
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchlingScoreMultiplierProvider,
    std::shared_ptr<Player::ISlingshotScoreMultiplier> slingshotScoreMultiplier)
    : m_levels(std::move(gameCardRepository)),
      m_costumes(std::move(costumeController)),
      m_hatchling(std::move(hatchlingScoreMultiplierProvider)),
      m_slingshot(std::move(slingshotScoreMultiplier)) {}

std::shared_ptr<IBirdPowerProvider> BuildYourDeckBirdPowerProviderFactory::CreateCardPowerProvider() {
    return std::make_shared<BirdCardPowerProvider>(m_levels);
}
std::shared_ptr<IBirdPowerProvider> BuildYourDeckBirdPowerProviderFactory::CreateCostumePowerProvider() {
    return std::make_shared<BirdCostumePowerProvider>(m_costumes);
}
std::shared_ptr<IBirdPowerProvider> BuildYourDeckBirdPowerProviderFactory::CreateSlingshotPowerProvider() {
    return std::make_shared<BirdSlingshotPowerProvider>(m_slingshot);
}
std::shared_ptr<IBirdPowerProvider> BuildYourDeckBirdPowerProviderFactory::CreateHatchlingPowerProvider() {
    return std::make_shared<BirdHatchlingPowerProvider>(m_hatchling);
}

BirdPowerProviders BuildYourDeckBirdPowerProviderFactory::CreateHiddenPowerProviders() {
    // A copy of the sources, so the sequence outlives the factory.
    auto factory = std::make_shared<BuildYourDeckBirdPowerProviderFactory>(*this);
    // The lambda owns the copied factory, which shares the four sources and keeps them alive as
    // long as the sequence exists. Hidden power takes card level and slingshot and leaves out
    // costume and pet.
    return [factory] {
        return std::vector<std::shared_ptr<IBirdPowerProvider>>{factory->CreateCardPowerProvider(),
                                                                factory->CreateSlingshotPowerProvider()};
    };
}

// The total adds costume and pet to the two hidden parts: 5 for the card, 2 for the costume, 3 for
// the pet and 1 for the slingshot sum to 11.
BirdPowerProviders BuildYourDeckBirdPowerProviderFactory::CreateTotalPowerProviders() {
    auto factory = std::make_shared<BuildYourDeckBirdPowerProviderFactory>(*this);
    return [factory] {
        return std::vector<std::shared_ptr<IBirdPowerProvider>>{
            factory->CreateCardPowerProvider(), factory->CreateCostumePowerProvider(),
            factory->CreateHatchlingPowerProvider(), factory->CreateSlingshotPowerProvider()};
    };
}

// The wrapped provider is required, but the fever may be null; the decorator then passes the inner
// results through unchanged.
FeverBirdPowerDecorator::FeverBirdPowerDecorator(std::shared_ptr<IBirdPowerProvider> provider,
                                                 std::shared_ptr<Events::IBirdFeverMultipliers> fever)
    : m_provider(BirdPowerRequired(std::move(provider), "provider")), m_fever(std::move(fever)) {}

// The order matters: the null test guards the two calls after it, and the bird is looked up only
// during a running event. A true result also proves that m_fever is set, which GetPower relies on.
bool FeverBirdPowerDecorator::IsBoostedByFever(const std::string& birdId) {
    return m_fever && m_fever->IsEventActive() && m_fever->IsValidFeverEventIdentifier(birdId);
}

// A part of 7 under a multiplier of 3 becomes 21, and a part of 0 stays 0. Since each part is
// multiplied alike, the sum of the wrapped parts equals the multiplied sum.
int32_t FeverBirdPowerDecorator::GetPower(const std::string& birdId) {
    const int32_t power = m_provider->GetPower(birdId);
    return IsBoostedByFever(birdId) ? power * m_fever->GetBirdMultiplier() : power;
}

// Fever alone is enough for a boost; the inner provider is asked only when the fever does not
// apply.
bool FeverBirdPowerDecorator::IsBoosted(const std::string& birdId) {
    return IsBoostedByFever(birdId) || m_provider->IsBoosted(birdId);
}

BirdPowerWithMultipliersProviderFactory::BirdPowerWithMultipliersProviderFactory(
    std::shared_ptr<IBirdPowerProviderFactory> factory, std::shared_ptr<Events::IBirdFeverMultipliers> fever)
    : m_factory(BirdPowerRequired(std::move(factory), "factory")), m_fever(std::move(fever)) {}

std::shared_ptr<IBirdPowerProvider> BirdPowerWithMultipliersProviderFactory::Wrap(
    std::shared_ptr<IBirdPowerProvider> provider) const {
    return std::make_shared<FeverBirdPowerDecorator>(std::move(provider), m_fever);
}

// Stays lazy: the inner sequence runs only when the returned one is called. The lambda captures
// the fever pointer rather than this, so it may outlive the factory.
BirdPowerProviders BirdPowerWithMultipliersProviderFactory::Wrap(BirdPowerProviders providers) const {
    auto fever = m_fever;
    return [providers = std::move(providers), fever] {
        std::vector<std::shared_ptr<IBirdPowerProvider>> wrapped;
        for (auto& provider : providers())
            wrapped.push_back(std::make_shared<FeverBirdPowerDecorator>(provider, fever));
        return wrapped;
    };
}

std::shared_ptr<IBirdPowerProvider> BirdPowerWithMultipliersProviderFactory::CreateCardPowerProvider() {
    return Wrap(m_factory->CreateCardPowerProvider());
}
std::shared_ptr<IBirdPowerProvider> BirdPowerWithMultipliersProviderFactory::CreateCostumePowerProvider() {
    return Wrap(m_factory->CreateCostumePowerProvider());
}
std::shared_ptr<IBirdPowerProvider> BirdPowerWithMultipliersProviderFactory::CreateSlingshotPowerProvider() {
    return Wrap(m_factory->CreateSlingshotPowerProvider());
}
std::shared_ptr<IBirdPowerProvider> BirdPowerWithMultipliersProviderFactory::CreateHatchlingPowerProvider() {
    return Wrap(m_factory->CreateHatchlingPowerProvider());
}
// The sequence overload of Wrap is chosen here, so each provider in the list gets its own
// decorator.
BirdPowerProviders BirdPowerWithMultipliersProviderFactory::CreateHiddenPowerProviders() {
    return Wrap(m_factory->CreateHiddenPowerProviders());
}
BirdPowerProviders BirdPowerWithMultipliersProviderFactory::CreateTotalPowerProviders() {
    return Wrap(m_factory->CreateTotalPowerProviders());
}

// For the local player, user and pet provider are ignored, since both come from the service
// locator, and user may be null. With multipliers requested but no fever service, the wrapped
// factory gives the base values.
std::shared_ptr<IBirdPowerProviderFactory> BirdPowerProviderFactoryFactory::Create(
    bool applyPowerMultipliers, bool isLocalPlayer, const std::shared_ptr<Player::TEZRAUser>& user,
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchlingScoreMultiplierProvider) {
    auto base =
        isLocalPlayer ? CreateForLocalPlayer() : CreateForTezraUser(user, std::move(hatchlingScoreMultiplierProvider));
    if (!applyPowerMultipliers) return base;
    return std::make_shared<BirdPowerWithMultipliersProviderFactory>(
        std::move(base), ::ServiceLocator<Events::IBirdFeverMultipliers>::Service());
}

std::shared_ptr<IBirdPowerProviderFactory> BirdPowerProviderFactoryFactory::CreateForLocalPlayer() {
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    // Only the player controller is demanded here. The other services are handed on as found, and
    // the factory or its providers deal with a null one.
    if (!player) throw Runtime::InvalidOperationException("The player controller is not available.");
    return std::make_shared<BuildYourDeckBirdPowerProviderFactory>(
        std::make_shared<GameCard::Repository::GameCardLevelRepositoryAdapter>(
            std::static_pointer_cast<Cards::IGameCardRepository>(player)),
        ::ServiceLocator<Costumes::IDeckCostumeController>::Service(),
        ::ServiceLocator<Hatchlings::IHatchlingScoreMultiplierProvider>::Service(),
        ::ServiceLocator<Player::ISlingshotScoreMultiplier>::Service());
}

std::shared_ptr<IBirdPowerProviderFactory> BirdPowerProviderFactoryFactory::CreateForTezraUser(
    const std::shared_ptr<Player::TEZRAUser>& user,
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchlingScoreMultiplierProvider) {
    // Must come before the user is dereferenced for the costume and slingshot controllers below.
    if (!user) throw Runtime::ArgumentNullException("user");
    GameCard::Repository::GameCardRepositoryFactory cards(
        ::ServiceLocator<Player::IGameDataProvider>::Service(),
        ::ServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>::Service());
    auto costumeFactory = ::ServiceLocator<Costumes::IDeckCostumeControllerFactory>::Service();
    // Without a costume factory the controller stays null, and the error appears only once a
    // costume provider is requested.
    auto costumes = costumeFactory ? costumeFactory->CreateCostumeController(*user) : nullptr;
    return std::make_shared<BuildYourDeckBirdPowerProviderFactory>(
        std::make_shared<GameCard::Repository::GameCardLevelRepositoryAdapter>(cards.Create(user)), std::move(costumes),
        std::move(hatchlingScoreMultiplierProvider),
        Player::SlingshotControllerFactory::CreateSlingshotController(*user, nullptr));
}

// The mode only switches the fever on: a card of level 6 under a fever multiplier of 2 gives 6 for
// mode 0 and 12 for any other mode.
int32_t BirdPowers::GetPower(int32_t mode, bool isLocalPlayer, const std::shared_ptr<Player::TEZRAUser>& user,
                             const std::optional<Hatchling>&, const std::string& cardId) {
    // The card component reads only the card levels, so no pet provider is needed for it.
    return BirdPowerProviderFactoryFactory::Create(mode != 0, isLocalPlayer, user, nullptr)
        ->CreateCardPowerProvider()
        ->GetPower(cardId);
}

int32_t TotalFlockPowers::CalculateTotalFlockPower(const std::shared_ptr<Player::TEZRAUser>& user,
                                                   const std::optional<Hatchling>& hatchling, bool isLocalPlayer,
                                                   const std::string& birdId) {
    auto powers = BirdPowerProviderFactoryFactory::Create(
        false, isLocalPlayer, user, std::make_shared<Cards::HatchlingScoreMultiplierFromResponse>(hatchling));
    return TotalFlockPowerCalculator(nullptr, powers->CreateTotalPowerProviders(),
                                     ::ServiceLocator<Events::IBirdFeverMultipliers>::Service())
        .Calculate(birdId);
}

std::shared_ptr<IBirdPowerProviderFactory> GameFlockPowerSources::CreateLocalPlayerProviders() {
    return BirdPowerProviderFactoryFactory::Create(false, true, nullptr, nullptr);
}

// A null user throws here, at creation, and not later when a power is read.
std::shared_ptr<IBirdPowerProviderFactory> GameFlockPowerSources::CreateUserProviders(
    const std::shared_ptr<Player::TEZRAUser>& user,
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchling) {
    return BirdPowerProviderFactoryFactory::Create(false, false, user, std::move(hatchling));
}

std::shared_ptr<IReadOnlyDeckRepository> GameFlockPowerSources::CreateLocalSelectedDeck() {
    return BuildYourDeckFactory::CreateSelectedDeckRepository();
}

std::shared_ptr<IReadOnlyDeckRepository> GameFlockPowerSources::CreateUserSelectedDeck(
    const std::shared_ptr<Player::TEZRAUser>& user) {
    return BuildYourDeckFactory::CreateSelectedDeckRepository(user);
}

std::shared_ptr<Cards::IGameCardRepository> GameFlockPowerSources::LocalPlayerCards() {
    // Only released cards count: an owned card of a bird not yet released adds no hidden power.
    return GameCard::Repository::GameCardRepositoryFactory(
               ::ServiceLocator<Player::IGameDataProvider>::Service(),
               ::ServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>::Service())
        .Create();
}

// Returns null when there is no game data, so a caller has to test the result before use.
std::shared_ptr<ConfigurationProvider> GameFlockPowerSources::DeckConfiguration() {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (!gameData) return nullptr;
    return std::make_shared<Player::ConfigurationDataProvider<Flock::BuildYourDeckConfiguration>>(gameData);
}

DeckPowerCalculatorAdapter::DeckPowerCalculatorAdapter(std::shared_ptr<Flock::ITotalFlockPowerCalculator> calculator)
    : m_calculator(BirdPowerRequired(std::move(calculator), "calculator")) {}

// Ids keep the deck's order and any duplicates; an empty deck passes an empty list to the
// calculator.
int32_t DeckPowerCalculatorAdapter::CalculatePower(const std::vector<Card>& deck) {
    std::vector<std::string> ids;
    for (const Card& card : deck) ids.push_back(card.Id);
    return m_calculator->Calculate(ids);
}

}  // namespace Brask::Tezra::BuildYourDeck
