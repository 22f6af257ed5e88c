/*
 * Checks how flock power is added up and how the factory wires it. A bird's power is the sum of
 * its terms, times the multiplier if a running fever lists it, and a deck's power is the sum over
 * its birds; the hidden power instead takes the strongest owned birds, on fewer terms and without
 * the fever. Tests change the shared terms, fever or configuration after a calculator is built, so
 * each Calculate must read them anew. The factory test puts its fever in the global ServiceLocator
 * and has to clear it at the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "flock/power/FlockPowerCalculators.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/controller/SocialManager.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Flock::Testing {
namespace {

using BuildYourDeck::BirdPowerProviders;
using BuildYourDeck::Deck;
using BuildYourDeck::HiddenFlockPowerCalculator;
using BuildYourDeck::IBirdPowerProvider;
using BuildYourDeck::TotalFlockPowerCalculator;

// With the default terms each bird is worth 5, so this deck gives 40. DarEzid is the bird the
// fever fake lists by default, which leaves seven plain ones.
const std::vector<std::string> kEight{"DarEzid",    "ZoruDevu",  "VudariZizu",  "DazizOvev",
                                      "PurpleBird", "RadirEvar", "BrumbleBird", "PinkBird"};

// One term: a value per bird, or the same for every bird.
class Term final : public IBirdPowerProvider {
public:
    explicit Term(int32_t all = 0, std::map<std::string, int32_t> perBird = {})
        : all(all), perBird(std::move(perBird)) {}
    // A value in perBird replaces `all` rather than adding to it: with `all` 10 and DarEzid listed
    // at 7, DarEzid has 7 and any other id has 10.
    int32_t GetPower(const std::string& birdId) override {
        const auto found = perBird.find(birdId);
        return found != perBird.end() ? found->second : all;
    }
    bool IsBoosted(const std::string& birdId) override { return birdId == boosted; }
    int32_t all;
    std::map<std::string, int32_t> perBird;
    std::string boosted;
};

// Each call builds a new vector around the same Term objects, so a term changed later reaches
// calculators that already hold this callable. The iterator pair converts the pointers to the
// interface type.
BirdPowerProviders FlockPowerCalculatorTestsProviders(std::vector<std::shared_ptr<Term>> terms) {
    return [terms] { return std::vector<std::shared_ptr<IBirdPowerProvider>>(terms.begin(), terms.end()); };
}

// Refuses to answer for a bird or give its multiplier without a running event, as the live event does.
class FlockPowerCalculatorTestsFever final : public Events::IBirdFeverMultipliers {
public:
    bool IsEventActive() override { return active; }
    // Throws before it looks at the bird, so a calculator must ask IsEventActive first, even just
    // to mark a bird as boosted.
    bool IsValidFeverEventIdentifier(const std::string& birdId) override {
        if (!active)
            throw Runtime::InvalidOperationException("Make sure the bird-fever-event is running before calling this!");
        return birdId == listed && unlocked;
    }
    int32_t GetBirdMultiplier() override {
        if (!active)
            throw Runtime::InvalidOperationException("Make sure the bird-fever-event is running before calling this!");
        return multiplier;
    }
    bool active = false;
    bool unlocked = true;
    std::string listed = "DarEzid";
    int32_t multiplier = 2;
};

class FixedDeck final : public BuildYourDeck::IReadOnlyDeckRepository {
public:
    explicit FixedDeck(const std::vector<std::string>& ids) {
        // Ids go in as given, in order and without a check for duplicates or ownership.
        for (const auto& id : ids) deck.Cards.push_back({id, BuildYourDeck::CardType::Bird});
    }
    Deck Load() override { return deck; }
    Deck deck;
};

class OwnedCards final : public Cards::IGameCardRepository {
public:
    explicit OwnedCards(const std::vector<std::string>& ids) {
        for (const auto& id : ids) {
            auto cardTemplate = std::make_shared<Cards::CardTemplate>();
            cardTemplate->Identifier = id;
            // The same arguments serve for every card, because these tests take a bird's power
            // from the terms by identifier.
            cards.push_back(
                std::make_shared<Cards::Card>(cardTemplate, 50, 0, std::make_shared<const CardsConfiguration>()));
        }
    }
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes types) override {
        // Fails the test if a caller asks for anything but all birds.
        EXPECT_EQ(types, Cards::CardTypes::AllBirds);
        return cards;
    }
    std::shared_ptr<Cards::Card> GetCard(const std::string&) override { return nullptr; }
    std::vector<std::shared_ptr<Cards::Card>> cards;
};

// A player with no card levels or hats, a hatchling multiplier of 2 and slingshot level 3: 5 per bird
// until a test sets more.
struct Terms {
    std::shared_ptr<Term> card = std::make_shared<Term>(0);
    std::shared_ptr<Term> hat = std::make_shared<Term>(0);
    std::shared_ptr<Term> hatchling = std::make_shared<Term>(2);
    std::shared_ptr<Term> slingshot = std::make_shared<Term>(3);
    std::shared_ptr<FlockPowerCalculatorTestsFever> fever = std::make_shared<FlockPowerCalculatorTestsFever>();
    BirdPowerProviders Total() { return FlockPowerCalculatorTestsProviders({card, hat, hatchling, slingshot}); }
    // Leaves out hat and hatchling, so by default a bird is worth 3 here against 5 in the total.
    BirdPowerProviders Hidden() { return FlockPowerCalculatorTestsProviders({card, slingshot}); }
    // Each call makes its own deck, but the terms and the fever stay shared with this object, so a
    // test can change them afterwards.
    TotalFlockPowerCalculator Calculator(const std::vector<std::string>& deck) {
        return TotalFlockPowerCalculator(std::make_shared<FixedDeck>(deck), Total(), fever);
    }
};

TEST(FlockPowerCalculatorTests, TheDeckSumsItsBirdsTermsAndAnEmptyDeckIsZero) {
    Terms terms;
    EXPECT_EQ(terms.Calculator(kEight).Calculate(), 40) << "hatchling 2 + slingshot 3 for each of 8 birds";
    EXPECT_EQ(terms.Calculator({}).Calculate(), 0);
    // A null deck repository counts as an empty deck, and a null fever is accepted with it.
    EXPECT_EQ(TotalFlockPowerCalculator(nullptr, terms.Total(), nullptr).Calculate(), 0);
    terms.card->perBird = {{"DarEzid", 7}};
    terms.hat->all = 1;
    // DarEzid is 7 + 1 + 2 + 3 = 13. The other id is not in perBird, so its card term is 0 and it
    // gets 0 + 1 + 2 + 3 = 6; the total does not ask whether a bird is owned.
    EXPECT_EQ(terms.Calculator({"DarEzid", "Unowned"}).Calculate(), 13 + 6);
}

// Takes one calculator through three states: no fever, a fever with DarEzid unlocked, and the same
// fever with it locked.
TEST(FlockPowerCalculatorTests, AFeverMultipliesOnlyTheListedUnlockedBirdOnceAndLeavesTheHiddenPowerAlone) {
    Terms terms;
    terms.card->perBird = {{"DarEzid", 25}};  // DarEzid: 25 + 0 + 2 + 3 = 30
    auto owned = std::make_shared<OwnedCards>(std::vector<std::string>{"DarEzid", "ZoruDevu"});
    HiddenFlockPowerCalculator hidden(nullptr, owned, terms.Hidden());
    auto calculator = terms.Calculator(kEight);
    EXPECT_EQ(calculator.Calculate("DarEzid"), 30);
    EXPECT_EQ(calculator.Calculate(), 30 + 7 * 5);
    EXPECT_FALSE(calculator.IsBirdPowerBoosted("DarEzid")) << "the fever is asked nothing while it does not run";
    // Taken before the fever starts, for comparison: (25 + 3) + (0 + 3) = 31.
    const int32_t hiddenBefore = hidden.Calculate();

    terms.fever->active = true;
    // The sum of the four terms is doubled once, 30 * 2. Applying the multiplier again at deck
    // level would give DarEzid 120 in the total below.
    EXPECT_EQ(calculator.Calculate("DarEzid"), 60);
    EXPECT_EQ(calculator.Calculate("ZoruDevu"), 5);
    EXPECT_EQ(calculator.Calculate(), 60 + 7 * 5);
    EXPECT_TRUE(calculator.IsBirdPowerBoosted("DarEzid"));
    EXPECT_EQ(hidden.Calculate(), hiddenBefore);

    // The fever is still running, so the locked bird alone is what brings the power back to 30.
    terms.fever->unlocked = false;
    EXPECT_EQ(calculator.Calculate("DarEzid"), 30);
    EXPECT_FALSE(calculator.IsBirdPowerBoosted("DarEzid"));
    terms.hat->boosted = "DarEzid";
    EXPECT_TRUE(calculator.IsBirdPowerBoosted("DarEzid")) << "a boosted term marks the bird without the fever";
}

// Signed overflow is undefined behaviour in C++, so the sums have to be held at the limits rather
// than left to wrap. Each place where a value can run over is checked on its own.
TEST(FlockPowerCalculatorTests, SumsAndTheFeverProductSaturateAtThe32BitLimits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    Terms terms;
    terms.card->perBird = {{"DarEzid", kMax}, {"ZoruDevu", kMin}};
    auto calculator = terms.Calculator({"DarEzid", "VudariZizu"});
    EXPECT_EQ(calculator.Calculate("DarEzid"), kMax) << "the terms' sum";
    // kMin + 0 + 2 + 3 is within range, so it must come out exact and not be pulled to the limit.
    EXPECT_EQ(calculator.Calculate("ZoruDevu"), kMin + 5);
    EXPECT_EQ(calculator.Calculate(std::vector<std::string>{"DarEzid", "DarEzid"}), kMax) << "the deck's sum";
    // Shows that a bird listed twice is counted twice: two times kMin + 5 runs below the range and
    // is held at kMin, while merging the duplicates would give kMin + 5.
    EXPECT_EQ(calculator.Calculate(std::vector<std::string>{"ZoruDevu", "ZoruDevu"}), kMin);
    // kMax / 2 is 1073741823, and the sum with the other terms, 1073741828, still fits. Only the
    // multiplication by 3, 3221225484, goes past the limit of 2147483647.
    terms.card->perBird = {{"DarEzid", kMax / 2}};
    terms.fever->active = true;
    terms.fever->multiplier = 3;
    EXPECT_EQ(calculator.Calculate("DarEzid"), kMax) << "the fever's product";
    // The second bird adds 5 to a value already at the limit, so the deck's sum has to hold as
    // well.
    EXPECT_EQ(calculator.Calculate(), kMax);
}

TEST(FlockPowerCalculatorTests, TheHiddenPowerSumsTheStrongestOwnedBirdsByCardAndSlingshotWhateverTheDeck) {
    Terms terms;
    terms.card->perBird = {{"DarEzid", 1}, {"ZoruDevu", 2}, {"VudariZizu", 3}, {"DazizOvev", 4}, {"PurpleBird", 5}};
    // Large enough to swamp the result if the hidden power counted hats or hatchlings.
    terms.hat->all = 100;
    terms.hatchling->all = 100;
    auto configuration = std::make_shared<FakeConfigurationDataProvider<BuildYourDeckConfiguration>>();
    auto owned = std::make_shared<OwnedCards>(
        std::vector<std::string>{"DarEzid", "ZoruDevu", "VudariZizu", "DazizOvev", "PurpleBird"});
    HiddenFlockPowerCalculator hidden(configuration, owned, terms.Hidden());
    EXPECT_EQ(hidden.Calculate(), 15 + 5 * 3) << "fewer birds than the deck size: all of them";
    EXPECT_EQ(hidden.Calculate("PurpleBird"), 8);
    // Changed after the calculator was built, so the size must be read on each call. The two
    // strongest come last in the owned list, 8 + 7 = 15; taking the first two would give 4 + 5 =
    // 9.
    configuration->value.MaxDeckSize = 2;
    EXPECT_EQ(hidden.Calculate(), (5 + 3) + (4 + 3)) << "the strongest two";
    EXPECT_EQ(
        HiddenFlockPowerCalculator(nullptr, std::make_shared<OwnedCards>(std::vector<std::string>{}), terms.Hidden())
            .Calculate(),
        0);
}

// Sources that hand out the decks and terms above and count what was asked.
class Sources final : public IFlockPowerSources {
public:
    std::shared_ptr<BuildYourDeck::IBirdPowerProviderFactory> CreateLocalPlayerProviders() override {
        return std::make_shared<Factory>(local);
    }
    std::shared_ptr<BuildYourDeck::IBirdPowerProviderFactory> CreateUserProviders(
        const std::shared_ptr<Player::TEZRAUser>&,
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider>) override {
        return std::make_shared<Factory>(other);
    }
    // All eight birds here against DarEzid alone for another user, so a mix-up of the two decks
    // changes the total.
    std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> CreateLocalSelectedDeck() override {
        return std::make_shared<FixedDeck>(kEight);
    }
    std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> CreateUserSelectedDeck(
        const std::shared_ptr<Player::TEZRAUser>&) override {
        return std::make_shared<FixedDeck>(std::vector<std::string>{"DarEzid"});
    }
    std::shared_ptr<Cards::IGameCardRepository> LocalPlayerCards() override {
        return std::make_shared<OwnedCards>(std::vector<std::string>{"DarEzid", "ZoruDevu"});
    }
    std::shared_ptr<BuildYourDeck::ConfigurationProvider> DeckConfiguration() override { return nullptr; }

    struct Factory final : BuildYourDeck::IBirdPowerProviderFactory {
        // Refers to the Terms inside Sources, so a Factory must not outlive it. The callables it
        // returns hold shared pointers to the terms and do not depend on the Factory.
        explicit Factory(Terms& terms) : terms(terms) {}
        std::shared_ptr<IBirdPowerProvider> CreateCardPowerProvider() override { return terms.card; }
        std::shared_ptr<IBirdPowerProvider> CreateCostumePowerProvider() override { return terms.hat; }
        std::shared_ptr<IBirdPowerProvider> CreateSlingshotPowerProvider() override { return terms.slingshot; }
        std::shared_ptr<IBirdPowerProvider> CreateHatchlingPowerProvider() override { return terms.hatchling; }
        BirdPowerProviders CreateHiddenPowerProviders() override { return terms.Hidden(); }
        BirdPowerProviders CreateTotalPowerProviders() override { return terms.Total(); }
        Terms& terms;
    };
    Terms local, other;
};

TEST(FlockPowerCalculatorTests, TheFactoryWiresTheLocalAndTheOtherPlayersDecksAndTermsUnderTheRunningFever) {
    auto sources = std::make_shared<Sources>();
    // Makes the other player's birds worth 10 + 0 + 2 + 3 = 15, apart from the local 5.
    sources->other.card->all = 10;
    auto fever = std::make_shared<FlockPowerCalculatorTestsFever>();
    fever->active = true;
    ::ServiceLocator<Events::IBirdFeverMultipliers>::SetService(fever);
    // Built after the fever is registered. Keep that order: the fever is not passed in, yet the
    // totals below depend on it.
    BuildYourDeck::FlockPowerCalculatorFactory factory(sources);

    EXPECT_EQ(factory.CreateTotalFlockPowerCalculator()->Calculate(), 10 + 7 * 5) << "DarEzid doubled";
    // The given deck takes the place of the local eight, and ZoruDevu is not listed by the fever,
    // so its 5 is not doubled.
    EXPECT_EQ(
        factory
            .CreateTotalFlockPowerCalculatorForDeck(std::make_shared<FixedDeck>(std::vector<std::string>{"ZoruDevu"}))
            ->Calculate(),
        5);
    // With the flag true, a null user gives the local deck's 45; with it false, the same null is
    // an error.
    EXPECT_EQ(factory.CreateTotalFlockPowerCalculatorForUser(nullptr, nullptr, true)->Calculate(), 10 + 7 * 5);
    EXPECT_THROW(factory.CreateTotalFlockPowerCalculatorForUser(nullptr, nullptr, false),
                 Runtime::ArgumentNullException);
    auto user = std::make_shared<Player::TEZRAUser>();
    EXPECT_EQ(factory.CreateOtherPlayerTotalFlockPowerCalculator(user, nullptr)->Calculate(), 2 * 15);
    // Two owned birds at slingshot 3 each. A fever on DarEzid would make it 9.
    EXPECT_EQ(factory.CreateHiddenFlockPowerCalculator()->Calculate(), 2 * 3) << "no fever, hatchling or hat";
    ::ServiceLocator<Events::IBirdFeverMultipliers>::SetService({});
}

}  // namespace
}  // namespace Brask::Tezra::Flock::Testing
