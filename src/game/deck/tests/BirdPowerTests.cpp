/*
 * Checks how a bird's power is summed from card level, costume, pet and slingshot, and how a
 * running fever multiplies the result. Most tests wire fakes with fixed numbers into the real
 * provider factory, so each expected total can be worked out by hand, and they change the costume
 * and fever fakes between calls to see the total follow. Further tests take the same sum over a
 * deck and for another player, and check which of the local player's cards are counted. The last
 * two reach their sources through the global ServiceLocator, so they must register services before
 * the call and clear them afterwards.
 */
#include <gtest/gtest.h>

// The bird templates header goes before any Brask::Tezra::Frameworks declaration.
#include "game/deck/power/BirdPower.h"

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "game/deck/tests/BirdDeckTestSupport.h"
#include "player/controller/tests/PlayerDataControllerTestSupport.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cardgame::Testing {
namespace {

using namespace BuildYourDeck;

// Level 0 stands for a bird the player does not own. The other components ignore the bird, so
// ZoruDevu still totals 0 + 3 + 2 + 4 = 9.
struct Levels final : GameCard::Repository::IGameCardLevelRepository {
    int32_t Get(const std::string& birdId) override { return birdId == "DarEzid" ? 12 : 0; }
};

// The two best sets are kept apart on purpose of the checks: Best is worth 3.5 but is not boosted,
// while EventBest is boosted but worth 0. Using the wrong one for power or for the boost therefore
// changes a result.
struct Hats final : Costumes::IDeckCostumeController {
    std::string GetBestOwnedHatSet(const std::string&, bool useEventMultiplier) override {
        return useEventMultiplier ? "EventBest" : "Best";
    }
    float GetScoreMultiplierForCostumePart(const Costumes::CostumePartId& part, bool includeEvent) override {
        // The event share is supplied separately by GetActiveEventsMultiplier, so asking for it
        // here as well fails the running test, even though the check sits inside a fake.
        EXPECT_FALSE(includeEvent);
        return part.SetId == "Best" ? 3.5f : 0.0f;
    }
    float GetActiveEventsMultiplier(const std::string&) override { return eventSum; }
    bool IsScoreBoosted(const Costumes::CostumePartId& part) override { return part.SetId == "EventBest"; }
    Gameplay::Birds::CustomizationInfo LoadPlayerCustomizationAssets(const std::string&) override {
        return {{}, {}, {}, 0.0f};
    }
    Gameplay::Birds::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const Costumes::CostumePartId&) override {
        return {{}, {}, {}, 0.0f};
    }
    float eventSum = 0.0f;
};

struct Pet final : Hatchlings::IHatchlingScoreMultiplierProvider {
    int32_t HatchlingScoreMultiplier() override { return 2; }
    bool IsGettingFeverMultiplier() override { return false; }
    int32_t GetBonusScoreMultiplier() override { return 2; }
};

struct Slingshot final : Player::ISlingshotScoreMultiplier {
    int32_t GetScoreMultiplierForCurrentLevel() override { return 4; }
};

// A fever that refuses its multiplier unless it runs, as the live event does.
struct Fever final : Events::IBirdFeverMultipliers {
    bool IsEventActive() override { return active; }
    // A listed bird counts just while the event is active, so a caller that checks this first
    // never reaches the throw below.
    bool IsValidFeverEventIdentifier(const std::string& birdId) override { return active && birdId == listed; }
    int32_t GetBirdMultiplier() override {
        if (!active) throw Runtime::InvalidOperationException("no fever running");
        return 2;
    }
    bool active = false;
    std::string listed = "DarEzid";
};

// Wires the fakes into the real factory and keeps hats and fever reachable. They are shared
// pointers, so a test can change them after the factory is built.
struct Power {
    std::shared_ptr<Hats> hats = std::make_shared<Hats>();
    std::shared_ptr<Fever> fever = std::make_shared<Fever>();
    std::shared_ptr<BuildYourDeckBirdPowerProviderFactory> factory =
        std::make_shared<BuildYourDeckBirdPowerProviderFactory>(std::make_shared<Levels>(), hats,
                                                                std::make_shared<Pet>(), std::make_shared<Slingshot>());
    int32_t Total(const std::string& bird) {
        // The deck repository may be null here because Calculate is given a bird id and does not
        // load a deck.
        return TotalFlockPowerCalculator(nullptr, factory->CreateTotalPowerProviders(), fever).Calculate(bird);
    }
};

TEST(BirdPowerTests, BirdPowerIsTheComponentsSumTruncatedOnceAndMultipliedByARunningFeverThatListsTheBird) {
    Power power;
    EXPECT_EQ(power.Total("DarEzid"), 21) << "12 + trunc(3.5) + 2 + 4";
    // Now 3.5 + 0.6 = 4.1 gives 4, and 12 + 4 + 2 + 4 = 22. Truncating 3.5 and 0.6 separately
    // would give 3 + 0 and leave the total at 21.
    power.hats->eventSum = 0.6f;
    EXPECT_EQ(power.Total("DarEzid"), 22) << "the sum 4.1 is truncated, not each term";
    power.fever->active = true;
    EXPECT_EQ(power.Total("DarEzid"), 44);
    // The fever is still active; the bird's absence from its list alone brings 44 back to 22.
    power.fever->listed = "ZoruDevu";
    EXPECT_EQ(power.Total("DarEzid"), 22) << "an unlisted or locked bird";
}

TEST(BirdPowerTests, TheMultipliedFactoryDoublesEachComponentAndAsksTheMultiplierOnlyDuringAFever) {
    Power power;
    power.hats->eventSum = 0.6f;
    BirdPowerWithMultipliersProviderFactory multiplied(power.factory, power.fever);
    auto providers = multiplied.CreateTotalPowerProviders();
    std::vector<int32_t> shown;
    // With the fever inactive, the fake throws if its multiplier is requested, so reaching the
    // comparison proves that it was not.
    for (const auto& provider : providers()) shown.push_back(provider->GetPower("DarEzid"));
    EXPECT_EQ(shown, (std::vector<int32_t>{12, 4, 2, 4})) << "no fever: the multiplier is not asked";

    // The providers callable was created before the fever started, yet the next walk sees it, so
    // the fever state is not fixed at creation.
    power.fever->active = true;
    shown.clear();
    int32_t total = 0;
    for (const auto& provider : providers()) {
        shown.push_back(provider->GetPower("DarEzid"));
        total += shown.back();
        // The fever boosts every component here, including the card, which has no boost of its
        // own.
        EXPECT_TRUE(provider->IsBoosted("DarEzid"));
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{24, 8, 4, 8}));
    // Doubling the whole-number components one by one gives 24 + 8 + 4 + 8, the same 44 as
    // doubling the sum 22.
    EXPECT_EQ(total, 44);
    // Both temporary vectors live until the comparison ends, so the second provider cannot reuse
    // the address of the first.
    EXPECT_NE(providers()[0], providers()[0]) << "each walk builds new providers";
}

TEST(BirdPowerTests, TheBestHatWithEventsDecidesTheCostumeBoostWhileTheBestWithoutEventsDecidesItsPower) {
    Power power;
    auto costume = power.factory->CreateCostumePowerProvider();
    EXPECT_TRUE(costume->IsBoosted("DarEzid"));
    // Best supplies 3.5 and the event sum is 0, so the truncated power is 3; EventBest would have
    // given 0.
    EXPECT_EQ(costume->GetPower("DarEzid"), 3);
    EXPECT_FALSE(power.factory->CreateCardPowerProvider()->IsBoosted("DarEzid"));
    EXPECT_EQ(power.factory->CreateCardPowerProvider()->GetPower("ZoruDevu"), 0) << "an unowned bird";
    // The first call returns a callable and the second runs it to build the providers.
    auto hidden = power.factory->CreateHiddenPowerProviders()();
    // ASSERT ends the test on a wrong size, so the two index reads below stay in range.
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0]->GetPower("DarEzid") + hidden[1]->GetPower("DarEzid"), 16) << "card + slingshot";
}

class SavedDeck final : public IReadOnlyDeckRepository {
public:
    // Returns a copy of the field as it stands, so a later change to the field shows up at the
    // next Load.
    Deck Load() override { return deck; }
    Deck deck;
};

TEST(BirdPowerTests, TheDeckPowerIsTheSumOverTheDecksIds) {
    Power power;
    auto saved = std::make_shared<SavedDeck>();
    // The saved deck holds one bird while the list passed to the adapter holds two, so the totals
    // show which source was used.
    saved->deck.Cards = {{"DarEzid", CardType::Bird}};
    auto calculator =
        std::make_shared<TotalFlockPowerCalculator>(saved, power.factory->CreateTotalPowerProviders(), power.fever);
    DeckPowerCalculatorAdapter deck(calculator);
    EXPECT_EQ(deck.CalculatePower({{"DarEzid", CardType::Bird}, {"ZoruDevu", CardType::Bird}}), 21 + 9);
    EXPECT_EQ(calculator->Calculate(), 21) << "the calculator's own deck, loaded at the call";
    // The same calculator must pick up the added bird, which rules out a deck remembered from the
    // earlier call.
    saved->deck.Cards.push_back({"ZoruDevu", CardType::Bird});
    EXPECT_EQ(calculator->Calculate(), 21 + 9);
}

TEST(BirdPowerTests, ABirdsPowerIsBoostedByABoostedProviderOrAFeverThatListsIt) {
    Power power;
    EXPECT_TRUE(TotalFlockPowerCalculator(nullptr, power.factory->CreateTotalPowerProviders(), power.fever)
                    .IsBirdPowerBoosted("DarEzid"))
        << "its best hat with events is boosted";
    // The hidden providers leave out the costume, the one component boosted without a fever, so
    // any boost seen below comes from the fever.
    TotalFlockPowerCalculator neverBoosted(nullptr, power.factory->CreateHiddenPowerProviders(), power.fever);
    EXPECT_FALSE(neverBoosted.IsBirdPowerBoosted("DarEzid")) << "card and slingshot without a fever";
    power.fever->active = true;
    EXPECT_TRUE(neverBoosted.IsBirdPowerBoosted("DarEzid"));
    EXPECT_FALSE(neverBoosted.IsBirdPowerBoosted("ZoruDevu")) << "a bird the fever does not list";
}

// Another player's costumes as the costume manifest builds them: one completed set and two
// evolution upgrades give slingshot level 3.
struct OtherPlayersCostumes final : Costumes::ICostumeManifestController,
                                    Costumes::ICostumeSetController,
                                    Costumes::ICostumeSlingshotUpgradeController,
                                    std::enable_shared_from_this<OtherPlayersCostumes> {
    bool ContainsBirdIdInManifest(const Costumes::CostumePartId&) override { return false; }
    std::vector<std::string> GetBirdIdsInManifest(const std::string&) override { return {}; }
    std::shared_ptr<Costumes::ICostumeSetController> CreateCostumeController(const Player::TEZRAUser&) override {
        // One object plays all three controller roles. shared_from_this needs an owning
        // shared_ptr, so the object must be created with make_shared, as the test does; otherwise
        // it throws std::bad_weak_ptr.
        return shared_from_this();
    }
    std::shared_ptr<Costumes::ICostumeSlingshotUpgradeController> CreateSlingshotUpgradeController(
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Costumes::PersistentCostumeData>>) override {
        return shared_from_this();
    }
    std::vector<std::string> GetAllSetIds() override { return {}; }
    std::vector<std::string> GetAllAvailableBasicSetIds() override { return {}; }
    bool HatSetIsIncludedForSlingshotUpgrades(const std::string&) override { return false; }
    void OnPlayerDataReset() override {}
    bool IsEntireBasicSetOwned(const std::string&) override { return false; }
    int32_t GetCompletedSetsCount() override { return 1; }
    int32_t EvolutionUpgradesCount() override { return 2; }
};

// Hands out the same Hats for any user, with the costume worth 3.5 and no event share.
struct DeckCostumeFactory final : Costumes::IDeckCostumeControllerFactory {
    std::shared_ptr<Costumes::IDeckCostumeController> CreateCostumeController(const Player::TEZRAUser&) override {
        return hats;
    }
    std::shared_ptr<Hats> hats = std::make_shared<Hats>();
};

// TotalFlockPowers gets no sources from the test directly, so the fakes go into the global locator
// first. They are cleared at the end so that later tests do not find them, and the checks use
// EXPECT, which lets the clearing run even after a wrong total.
TEST(BirdPowerTests, AnotherPlayersTotalFlockPowerCountsTheirCardsHatsPetFromTheResponseAndSlingshot) {
    auto fever = std::make_shared<Fever>();
    ::ServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>::SetService(DefaultBirdIds());
    ::ServiceLocator<Costumes::ICostumeManifestController>::SetService(std::make_shared<OtherPlayersCostumes>());
    ::ServiceLocator<Costumes::IDeckCostumeControllerFactory>::SetService(std::make_shared<DeckCostumeFactory>());
    ::ServiceLocator<Events::IBirdFeverMultipliers>::SetService(fever);
    auto user = std::make_shared<Player::TEZRAUser>("other");
    user->CardCollection = std::vector<std::shared_ptr<Cards::Card>>{MakeLevelledCard("DarEzid", Kind::Bird, 5)};
    GameServer::Common::Http::Hatchlings::HatchlingStatusResponse pet;
    pet.ScoreMultiplier = 2;

    TotalFlockPowers powers;
    EXPECT_EQ(powers.CalculateTotalFlockPower(user, pet, false, "DarEzid"), 13) << "5 + trunc(3.5) + 2 + 3";
    // Without a pet response that component is 0: 5 + 3 + 0 + 3 = 11.
    EXPECT_EQ(powers.CalculateTotalFlockPower(user, std::nullopt, false, "DarEzid"), 11) << "no pet";
    // The missing card counts 0 while the rest still adds up: 0 + 3 + 2 + 3 = 8.
    EXPECT_EQ(powers.CalculateTotalFlockPower(user, pet, false, "ZoruDevu"), 8) << "a bird the player lacks";
    fever->active = true;
    EXPECT_EQ(powers.CalculateTotalFlockPower(user, pet, false, "DarEzid"), 26) << "a running fever that lists it";

    ::ServiceLocator<Events::IBirdFeverMultipliers>::SetService(nullptr);
    ::ServiceLocator<Costumes::IDeckCostumeControllerFactory>::SetService(nullptr);
    ::ServiceLocator<Costumes::ICostumeManifestController>::SetService(nullptr);
    ::ServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>::SetService(nullptr);
}

TEST(BirdPowerTests, TheHiddenFlockPowerSeesOnlyTheLocalPlayersReleasedBirdCards) {
    Player::Testing::ControllerFixture player;
    player.controller->UnlockBird("YellowBird", Player::PlayerDataController::BirdUnlockSource::SagaMap);
    // Confirms, before anything is registered, that the player owns both birds; otherwise the
    // missing YellowBird below would prove nothing.
    ASSERT_EQ(Ids(player.controller->GetCoreBirdsCollection()), (std::vector<std::string>{"DarEzid", "YellowBird"}));
    ::ServiceLocator<Player::PlayerDataController>::SetService(player.controller);
    ::ServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>::SetService(
        std::make_shared<FakeBirdIds>(std::vector<std::string>{"DarEzid"}, std::vector<std::string>{}));

    // The result is kept and read after both services are cleared, so it must not need the locator
    // any more.
    const auto cards = GameFlockPowerSources().LocalPlayerCards();
    ::ServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>::SetService(nullptr);
    ::ServiceLocator<Player::PlayerDataController>::SetService(nullptr);
    // This ASSERT may end the test early, so it comes after the clearing and leaves no service
    // registered.
    ASSERT_TRUE(cards);
    EXPECT_EQ(Ids(cards->GetCards(Cards::CardTypes::AllBirds)), (std::vector<std::string>{"DarEzid"}))
        << "YellowBird is owned but not released";
}
}  // namespace
}  // namespace Brask::Tezra::Cardgame::Testing
