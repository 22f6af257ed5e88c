/*
 * Runs the deck initializer against a real shuffling dealer and checks what lands in the draw and
 * discard piles, in what order, and what is reported to the run configuration. The fixture owns
 * the run, the dealer and the start information; a test changes these first, then asks for an
 * initializer and creates the deck. Expected orders come from a second dealer given the same cards
 * and seed. A second group of tests builds a container from the cards installer and checks what
 * can be resolved from it and what it publishes in the service locator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/deck/cards/CardProvider.h"
#include "game/deck/dealers/CardDealer.h"
#include "game/deck/initialization/RunDeckInitializers.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/tests/FakeRun.h"
#include "game/objects/boosters/PigInflaterBoosterController.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/RunConfig.h"

namespace Brask::Tezra::Code::State::DeckInitialization {
namespace {

using Cardgame::Testing::Ids;
using Cardgame::Testing::Kind;
using Cardgame::Testing::MakeCard;
using Cardgame::Testing::MakeCards;
using Cardgame::Testing::MakeTemplate;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class RecordingRunConfig final : public Gameplay::RunConfig {
public:
    void ApplyDeckConfig(const std::vector<std::string>& ids) override { applied = ids; }
    std::vector<std::string> applied;
};

// The pointer does not own the run. Setting it to null is how a test stands for there being no
// current run.
struct RunDeckInitializerTestsCurrentRun final : Run::ICurrentRunProvider {
    Run::IRun* run = nullptr;
    Run::IRun* GetCurrentRun() override { return run; }
};

// Forces a level that is easy to recognise on both lists, so a test can tell that the discard pile
// went through the assigner as well.
struct LevelsToOne final : GameStates::ISpellLevelAssigner {
    void SetSpellCardLevels(const CardList& spells, const CardList& discard) override {
        for (const auto& card : spells) card->ForceSetLevel(1);
        for (const auto& card : discard) card->ForceSetLevel(1);
    }
};

struct SpellsAllowed final : GameStates::ISpellUseEvaluator {
    bool allowed = false;
    bool CanUseSpells(const Run::StartRunInfo&) const override { return allowed; }
};

// Keeps identifiers only, so the lists can be compared without the card objects. The parameters
// hide the fields of the same name, hence the explicit this.
struct BroughtIntoRun final : Run::IRunCardsBroughtIntoRun {
    void SetCardsBroughtIntoRun(const CardList& spells, const CardList& birds) override {
        this->spells = Ids(spells);
        this->birds = Ids(birds);
    }
    std::vector<std::string> spells;
    std::vector<std::string> birds;
};

struct DeckSetupTest : ::testing::Test {
    Run::Testing::FakeRun run;
    Cardgame::ShuffleCardDealer dealer{nullptr, {}};
    std::shared_ptr<RunDeckInitializerTestsCurrentRun> current = std::make_shared<RunDeckInitializerTestsCurrentRun>();
    std::shared_ptr<Run::StartRunInfo> info = std::make_shared<Run::StartRunInfo>();
    std::shared_ptr<RecordingRunConfig> config = std::make_shared<RecordingRunConfig>();
    std::shared_ptr<BroughtIntoRun> brought = std::make_shared<BroughtIntoRun>();
    std::shared_ptr<FakeConfigurationDataProvider<Saga::SagaMapConfiguration>> sagaMap =
        std::make_shared<FakeConfigurationDataProvider<Saga::SagaMapConfiguration>>();
    std::shared_ptr<IDiscardPileFactory> discardFactory = std::make_shared<DefaultDiscardPileFactory>();

    void SetUp() override {
        // Both links are raw pointers to members of the fixture, so they hold only as long as the
        // test itself.
        run.Dealer = &dealer;
        current->run = &run;
        info->TotalLevelNumber = 12;
        // The sixth value is the deck seed. The tests that rebuild the order with a plain dealer
        // pass the same 99.
        info->RandomizationSeeds = {Run::RunSeed(0, 0, 0, 0, 0, 99, 0)};
        info->RunConfig = config;
    }

    // Takes the fixture's members as they are at the time of the call, so a test that swaps
    // discardFactory must do so before calling this. With withFinalizer false the setup ends with
    // the empty finalizer, and the saga map's starting bird plays no part.
    std::shared_ptr<GameRunDeckInitializer> Initializer(bool withFinalizer) {
        auto basic = std::make_shared<BasicDeckInitializer>(discardFactory, std::make_shared<LevelsToOne>(), info,
                                                            current, brought);
        std::shared_ptr<IGameRunCardGameSetupFinalizer> finalizer;
        if (withFinalizer) finalizer = std::make_shared<GameRunCardGameSetupFinalizer>(info, sagaMap, current);
        else finalizer = std::make_shared<EmptyGameRunCardGameSetupFinalizer>();
        return std::make_shared<GameRunDeckInitializer>(
            basic, nullptr, [] { return 5; }, finalizer, std::make_shared<BrandedSpellFactory>([] { return 5; }),
            std::make_shared<Level::PigInflaterBoosterController>(), current);
    }

    // The back of the draw pile counts as its top. With 6 cards and n = 3 this gives the entries
    // at 3, 4 and 5, in pile order; with only 2 cards the minimum limits n to 2 and the whole pile
    // comes back.
    std::vector<std::string> Top(size_t n) const {
        const auto ids = Ids(dealer.GetCardsInDrawPile());
        return {ids.end() - static_cast<std::ptrdiff_t>(std::min(n, ids.size())), ids.end()};
    }
};

// The flag sits on the template, not on the card, and is set before the card is built from it.
CardPtr RuleBreaking(const std::string& id) {
    auto t = MakeTemplate(id, Kind::Bird);
    t->HasRuleBreaking = true;
    return std::make_shared<Cards::Card>(t, 1, 0, &Cardgame::Testing::Configuration());
}

TEST_F(DeckSetupTest, BuildsThePilesSeedsTheDealerAndReportsTheDeckBirdsFirst) {
    const auto birds = MakeCards({"ZoruDevu", "DarEzid", "VudariZizu", "DazizOvev"});
    Run::SpellSelection selection{MakeCards({"Chili", "Blizzard"}), {}};
    Initializer(false)->CreateDeck(birds, selection);

    // Birds come first in their given order, then the selected spells, before any shuffling.
    EXPECT_EQ(config->applied,
              (std::vector<std::string>{"ZoruDevu", "DarEzid", "VudariZizu", "DazizOvev", "Chili", "Blizzard"}));
    EXPECT_EQ(brought->birds, Ids(birds));
    EXPECT_EQ(brought->spells, (std::vector<std::string>{"Chili", "Blizzard"}));
    EXPECT_EQ(dealer.CountCardsToDraw(), 6);
    EXPECT_EQ(dealer.CountCardsDiscarded(), 0);

    // The same deck seed deals the same order, whatever the rest of the seed.
    Cardgame::ShuffleCardDealer same(nullptr, {});
    // The reference dealer needs the cards in the order the initializer uses, birds and then
    // spells, because a seeded shuffle depends on its input order as well as on the seed.
    auto all = birds;
    all.insert(all.end(), selection.SelectedSpells.begin(), selection.SelectedSpells.end());
    same.Initialize(all, {}, 99, &run);
    EXPECT_EQ(dealer.GetCardsInDrawPile(), same.GetCardsInDrawPile());
}

TEST_F(DeckSetupTest, RuleBreakingBirdsEndOnTopInListOrder) {
    const auto birds = CardList{RuleBreaking("A"), MakeCard("DarEzid"), RuleBreaking("B"), MakeCard("ZoruDevu")};
    // Level 12 also asks for a starting bird, and Chili is a starting spell. Neither may push A or
    // B out of the top two places.
    sagaMap->value.StartLevelWithBirdId = {{"12", "ZoruDevu"}};
    Run::SpellSelection selection{MakeCards({"Chili"}), MakeCards({"Chili"})};
    Initializer(true)->CreateDeck(birds, selection);
    EXPECT_EQ(Top(2), (std::vector<std::string>{"A", "B"}));
}

TEST_F(DeckSetupTest, StartingBirdStaysWithinTheTopThreeUnderTwoStartingSpells) {
    // The key is the run's total level number, 12, written as text. The bird's name differs in
    // case from the card's identifier and must still match.
    sagaMap->value.StartLevelWithBirdId = {{"12", "darezid"}};
    const auto birds = MakeCards({"ZoruDevu", "DarEzid", "VudariZizu", "DazizOvev", "PurpleBird", "RadirEvar"});
    // One shuffle could put the three cards on top by chance, so twenty seeds are tried. Nine
    // cards are dealt each time, and the top three must be DarEzid, Chili and MagicDuck in any
    // order.
    for (int32_t seed = 0; seed < 20; ++seed) {
        info->RandomizationSeeds = {Run::RunSeed(0, 0, 0, 0, 0, seed, 0)};
        // The dealer is reused across the seeds, so the previous deck has to go first.
        dealer.Clear();
        Run::SpellSelection selection{MakeCards({"Chili", "Blizzard", "MagicDuck"}), {}};
        // These are the very card objects selected above, at 0 and 2; Blizzard is brought along
        // but is not a starting spell.
        selection.SpellsInStartingHand = {selection.SelectedSpells[0], selection.SelectedSpells[2]};
        Initializer(true)->CreateDeck(birds, selection);
        const auto top = Top(3);
        EXPECT_NE(std::find(top.begin(), top.end(), "DarEzid"), top.end()) << "seed " << seed;
        for (const char* spell : {"Chili", "MagicDuck"})
            EXPECT_NE(std::find(top.begin(), top.end(), spell), top.end()) << spell << " seed " << seed;
    }
}

TEST_F(DeckSetupTest, LevelWithoutStartingBirdIsDealtAsShuffled) {
    // Two ways to have no starting bird: the entry for 13 names a bird in the deck but belongs to
    // another level, and the entry for 12 names a bird the deck does not hold. Both must leave the
    // shuffled order alone.
    sagaMap->value.StartLevelWithBirdId = {{"13", "DarEzid"}, {"12", "NotInDeck"}};
    const auto birds = MakeCards({"ZoruDevu", "DarEzid", "VudariZizu", "DazizOvev"});
    Run::SpellSelection selection;
    Initializer(true)->CreateDeck(birds, selection);
    Cardgame::ShuffleCardDealer plain(nullptr, {});
    plain.Initialize(birds, {}, 99, &run);
    EXPECT_EQ(dealer.GetCardsInDrawPile(), plain.GetCardsInDrawPile());
}

// The three spells are known to the repository, listed in the configuration and reported as
// unlocked. With Blizzard brought into the run, the discard pile should hold the other two,
// provided that spells are allowed at all.
TEST_F(DeckSetupTest, PickYourFlockDiscardPileHoldsTheUnlockedSpellsNotBrought) {
    auto templates = std::make_shared<Cardgame::Testing::MemoryTemplateRepository>();
    for (const char* spell : {"Chili", "Blizzard", "MagicDuck"})
        templates->Insert(spell, MakeTemplate(spell, Kind::Spell));
    auto spells = std::make_shared<FakeConfigurationDataProvider<Rewards::SpellsConfiguration>>();
    spells->value.Spells.clear();  // instead of the built-in list
    for (const char* spell : {"Chili", "Blizzard", "MagicDuck"}) {
        Rewards::SpellConfiguration entry;
        entry.Identifier = spell;
        spells->value.Spells.push_back(entry);
    }
    auto provider = std::make_shared<Cards::CardProvider>(
        templates, std::make_shared<FakeConfigurationDataProvider<Flock::CardsConfiguration>>(), spells, [] {
            return std::vector<std::string>{"Chili", "Blizzard", "MagicDuck"};
        });
    auto evaluator = std::make_shared<SpellsAllowed>();
    // Replaces the default factory before Initializer is called, since that is when the member is
    // read.
    discardFactory = std::make_shared<PickYourFlockDiscardPileFactory>(evaluator, provider, [] { return 5; });

    Run::SpellSelection none{MakeCards({"Blizzard"}), {}};
    Initializer(false)->CreateDeck(MakeCards({"DarEzid"}), none);
    EXPECT_EQ(dealer.CountCardsDiscarded(), 0) << "spells not allowed";

    // The initializer below is given the same evaluator through the factory, so changing the flag
    // is enough. The dealer still holds the first deck and is cleared before the second.
    evaluator->allowed = true;
    dealer.Clear();
    Run::SpellSelection some{MakeCards({"Blizzard"}), {}};
    Initializer(false)->CreateDeck(MakeCards({"DarEzid"}), some);
    auto discarded = Ids(dealer.GetCardsInDiscardPile());
    // Sorted because the test is about which spells are there, not about their order.
    std::sort(discarded.begin(), discarded.end());
    EXPECT_EQ(discarded, (std::vector<std::string>{"Chili", "MagicDuck"}));
    // This is the level LevelsToOne sets on the discarded spells.
    for (const auto& card : dealer.GetCardsInDiscardPile()) EXPECT_EQ(card->Level(), 1);
}

TEST_F(DeckSetupTest, MissingSeedOrRunIsAClearError) {
    Run::SpellSelection selection;
    info->RandomizationSeeds.clear();
    EXPECT_THROW(Initializer(false)->CreateDeck(MakeCards({"DarEzid"}), selection), Runtime::InvalidOperationException);
    // A default seed is put back so that the missing run is the only thing left to cause the
    // second exception.
    info->RandomizationSeeds = {Run::RunSeed{}};
    current->run = nullptr;
    EXPECT_THROW(Initializer(false)->CreateDeck(MakeCards({"DarEzid"}), selection), Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::Code::State::DeckInitialization

#include "game/deck/DeckInstallers.h"
#include "commons/system/ServiceLocator.h"
#include "game/deck/shootables/ShootableFactory.h"
#include "game/run/setup/CardDealerChoice.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::Cards::Wirework {
namespace {

TEST(CardsInstallerTest, PigInflaterBoosterIsReachableAndNotAvailable) {
    Runtime::DI::ContainerBuilder builder;
    CardsInstaller().Install(builder);
    auto scope = builder.Build();
    auto booster = scope->Resolve<Level::IPigInflaterBoosterController>();
    ASSERT_TRUE(booster);
    EXPECT_FALSE(booster->IsPigInflaterBoosterAvailable());
}

// Builds the path from both parts of the costume, so a result of "Worn/DarEzid" shows that the
// equipped part was looked up for that bird and then passed on to the customization lookup.
struct Worn final : Costumes::IEquippedCostumeProvider {
    Costumes::CostumePartId GetEquippedPartForBird(const std::string& birdId) override { return {"Worn", birdId}; }
    Costumes::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const Costumes::CostumePartId& part) override {
        Costumes::CustomizationInfo info;
        info.customizations.push_back({part.SetId + "/" + part.BirdId, "Head"});
        return info;
    }
};

TEST(CardsInstallerTest, TheBirdCustomizationProviderServesTheWornCostumeOnceTheCostumesAreThere) {
    Runtime::DI::ContainerBuilder builder;
    CardsInstaller().Install(builder);
    // The costumes are registered after the installer has run, so the installer cannot count on
    // finding them while it installs.
    builder.RegisterInstance(std::make_shared<Worn>()).As<Costumes::IEquippedCostumeProvider>();
    auto scope = builder.Build();
    auto provider = scope->Resolve<Gameplay::Birds::IBirdCustomizationProvider>();
    ASSERT_TRUE(provider);
    const auto worn = provider->GetCustomization("DarEzid", "").customizations;
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0].TemplatePath, "Worn/DarEzid");
}

TEST(CardsInstallerTest, WithTheBirdTemplatesAndCostumesRunsReachTheirShootableFactoryWhileTheScopeLives) {
    // Having no templates is enough here, because the test asks for a factory but never builds a
    // shootable with it.
    struct NoTemplates final : Gameplay::Birds::IShootableBirdPrefabProvider {
        std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> Get(const Cards::Card&) override { return nullptr; }
    };
    using Locator = ::ServiceLocator<Run::IRunShootableFactoryProvider>;
    {
        Runtime::DI::ContainerBuilder builder;
        CardsInstaller().Install(builder);
        builder.RegisterInstance(std::make_shared<Worn>()).As<Costumes::IEquippedCostumeProvider>();
        builder.RegisterInstance(std::make_shared<NoTemplates>()).As<Gameplay::Birds::IShootableBirdPrefabProvider>();
        auto scope = builder.Build();
        // Nothing is resolved by hand: building the scope alone has to publish the provider in the
        // locator.
        auto provider = Locator::Service();
        ASSERT_TRUE(provider);
        EXPECT_NE(provider->Get(nullptr), nullptr);
    }
    // The scope ended with the block above, and its provider must have left the locator with it.
    EXPECT_FALSE(Locator::Service());

    Runtime::DI::ContainerBuilder withoutCostumes;
    CardsInstaller().Install(withoutCostumes);
    // Without the costume and template providers the build must still succeed and publish nothing.
    // The scope is kept in a variable so that the check runs while it is alive.
    auto scope = withoutCostumes.Build();
    EXPECT_FALSE(Locator::Service());
}

}  // namespace
}  // namespace Brask::Tezra::Cards::Wirework
