/*
 * Turns decks and card lists into flock power numbers and builds the objects that do it. The
 * factory asks its sources for a deck, cards and bird power providers and hands them to a new
 * calculator, which keeps them and reads them again at each call. In the total calculator the deck
 * overload passes its ids to the list overload, which adds up the single-bird overload, so the
 * fever multiplier is applied per bird and before the sum. The hidden calculator rates the birds
 * one by one, sorts them and adds up the strongest.
 */
#include "flock/power/FlockPowerCalculators.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::BuildYourDeck {

namespace {

// Clamps before narrowing, because a bare cast would not keep the value: 3,000,000,000 becomes
// 2,147,483,647 instead of a negative number.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Calls `providers` anew for each bird and adds up the answers, so terms of 10 and 5 give 15 and
// an empty provider list gives 0. The listed providers must not be null.
int64_t SumOfTerms(const BirdPowerProviders& providers, const std::string& birdId) {
    int64_t sum = 0;
    for (const auto& provider : providers()) sum += provider->GetPower(birdId);
    return sum;
}

}  // namespace

TotalFlockPowerCalculator::TotalFlockPowerCalculator(std::shared_ptr<IReadOnlyDeckRepository> deckRepository,
                                                     BirdPowerProviders providers,
                                                     std::shared_ptr<Events::IBirdFeverMultipliers> fever)
    : m_deckRepository(std::move(deckRepository)), m_providers(std::move(providers)), m_fever(std::move(fever)) {
    // Tests the member, as the parameter has been moved from by now. An empty `providers` raises
    // here rather than at the first calculation.
    if (!m_providers) throw Runtime::ArgumentNullException("providers");
}

bool TotalFlockPowerCalculator::IsBoostedByFever(const std::string& birdId) {
    // The fever service raises when asked about a bird without a running event.
    return m_fever && m_fever->IsEventActive() && m_fever->IsValidFeverEventIdentifier(birdId);
}

int32_t TotalFlockPowerCalculator::Calculate() {
    return m_deckRepository ? Calculate(m_deckRepository->Load().Ids()) : 0;
}

int32_t TotalFlockPowerCalculator::Calculate(const std::string& birdId) {
    // A term sum beyond 32 bits saturates before the multiplier, as the bird's own power would.
    int64_t power = Saturated(SumOfTerms(m_providers, birdId));
    // IsBoostedByFever is true only with a fever service, so the pointer needs no check here.
    // Terms of 15 under a multiplier of 3 give 45.
    if (IsBoostedByFever(birdId)) power *= m_fever->GetBirdMultiplier();
    return Saturated(power);
}

// Each bird arrives already clamped, and the sum is clamped once more. An id listed twice counts
// twice, and an empty list gives 0.
int32_t TotalFlockPowerCalculator::Calculate(const std::vector<std::string>& birdIds) {
    int64_t sum = 0;
    for (const auto& id : birdIds) sum += Calculate(id);
    return Saturated(sum);
}

bool TotalFlockPowerCalculator::IsBirdPowerBoosted(const std::string& birdId) {
    for (const auto& provider : m_providers())
        if (provider->IsBoosted(birdId)) return true;
    return IsBoostedByFever(birdId);
}

HiddenFlockPowerCalculator::HiddenFlockPowerCalculator(std::shared_ptr<ConfigurationProvider> configuration,
                                                       std::shared_ptr<Cards::IGameCardRepository> gameCardRepository,
                                                       BirdPowerProviders providers)
    : m_configuration(std::move(configuration)),
      m_cards(std::move(gameCardRepository)),
      m_providers(std::move(providers)) {
    if (!m_cards) throw Runtime::ArgumentNullException("gameCardRepository");
    if (!m_providers) throw Runtime::ArgumentNullException("providers");
}

int32_t HiddenFlockPowerCalculator::Calculate(const std::string& birdId) {
    return Saturated(SumOfTerms(m_providers, birdId));
}

// With powers 9, 4 and 7 and a limit of 2, the sort gives 9, 7, 4 and the total is 16. The
// descending order matters, since the resize cuts from the end.
int32_t HiddenFlockPowerCalculator::Calculate() {
    std::vector<int32_t> powers;
    for (const auto& card : m_cards->GetCards(Cards::CardTypes::AllBirds))
        if (card) powers.push_back(Calculate(card->CardTemplateIdentifier()));
    std::sort(powers.begin(), powers.end(), std::greater<>());
    // A negative deck size counts as 0; cast straight to size_t it would become a huge limit and
    // let every bird through.
    const auto limit = static_cast<size_t>(std::max(0, MaxDeckSize(m_configuration.get())));
    if (powers.size() > limit) powers.resize(limit);
    int64_t sum = 0;
    for (int32_t power : powers) sum += power;
    return Saturated(sum);
}

FlockPowerCalculatorFactory::FlockPowerCalculatorFactory(std::shared_ptr<Flock::IFlockPowerSources> sources)
    : m_sources(std::move(sources)) {
    if (!m_sources) throw Runtime::ArgumentNullException("sources");
}

std::shared_ptr<Flock::ITotalFlockPowerCalculator> FlockPowerCalculatorFactory::CreateTotalFlockPowerCalculator() {
    return CreateTotalFlockPowerCalculatorForDeck(m_sources->CreateLocalSelectedDeck());
}

std::shared_ptr<Flock::ITotalFlockPowerCalculator> FlockPowerCalculatorFactory::CreateTotalFlockPowerCalculatorForDeck(
    std::shared_ptr<IReadOnlyDeckRepository> deckRepository) {
    // The provider factory is needed only for this call; the calculator keeps the providers it
    // creates, not the factory.
    return CreateTotalFlockPowerCalculatorWithProviders(std::move(deckRepository),
                                                        *m_sources->CreateLocalPlayerProviders());
}

std::shared_ptr<Flock::ITotalFlockPowerCalculator> FlockPowerCalculatorFactory::CreateTotalFlockPowerCalculatorForUser(
    const std::shared_ptr<Player::TEZRAUser>& user,
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchling, bool isLocalPlayer) {
    if (isLocalPlayer) return CreateTotalFlockPowerCalculator();
    return CreateOtherPlayerTotalFlockPowerCalculator(user, std::move(hatchling));
}

std::shared_ptr<Flock::ITotalFlockPowerCalculator>
FlockPowerCalculatorFactory::CreateOtherPlayerTotalFlockPowerCalculator(
    const std::shared_ptr<Player::TEZRAUser>& user,
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchling) {
    if (!user) throw Runtime::ArgumentNullException("user");
    return CreateTotalFlockPowerCalculatorWithProviders(m_sources->CreateUserSelectedDeck(user),
                                                        *m_sources->CreateUserProviders(user, std::move(hatchling)));
}

std::shared_ptr<Flock::ITotalFlockPowerCalculator>
FlockPowerCalculatorFactory::CreateTotalFlockPowerCalculatorWithProviders(
    std::shared_ptr<IReadOnlyDeckRepository> deckRepository, IBirdPowerProviderFactory& providers) {
    // The fever service is looked up once per calculator, so one built earlier keeps its service
    // if the locator's changes later.
    return std::make_shared<TotalFlockPowerCalculator>(std::move(deckRepository), providers.CreateTotalPowerProviders(),
                                                       ::ServiceLocator<Events::IBirdFeverMultipliers>::Service());
}

// No fever is passed in, so a running bird fever leaves the hidden power unchanged.
std::shared_ptr<Flock::IHiddenFlockPowerCalculator> FlockPowerCalculatorFactory::CreateHiddenFlockPowerCalculator() {
    return std::make_shared<HiddenFlockPowerCalculator>(
        m_sources->DeckConfiguration(), m_sources->LocalPlayerCards(),
        m_sources->CreateLocalPlayerProviders()->CreateHiddenPowerProviders());
}

std::shared_ptr<IReadOnlyDeckRepository> FlockPowerCalculatorFactory::CreateLocalSelectedDeckRepository() {
    return m_sources->CreateLocalSelectedDeck();
}

}  // namespace Brask::Tezra::BuildYourDeck
