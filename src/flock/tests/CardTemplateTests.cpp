#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flock/cards/CardColorConfiguration.h"
#include "flock/cards/FlockCardServices.h"
#include "flock/tests/FlockTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/rewards/BlueprintRewards.h"
#include "ui/ports/flock/CardNames.h"

namespace Brask::Tezra::Cards {
namespace {

using GameServer::Common::Models::Costumes::BirdId;
using GameServer::Common::Models::Costumes::BirdType;

// Both queries answer from the one list given at construction. The typed query filters it without
// sorting, so the birds of one type keep their relative order.
class FixedBirdIds final : public GameServer::Common::Models::Costumes::IBirdIdRepository {
public:
    explicit FixedBirdIds(std::vector<BirdId> birds) : m_birds(std::move(birds)) {}
    std::vector<BirdId> Get() override { return m_birds; }
    std::vector<BirdId> Get(BirdType type) override {
        std::vector<BirdId> birds;
        for (const auto& bird : m_birds)
            if (bird.BirdType == type) birds.push_back(bird);
        return birds;
    }

private:
    std::vector<BirdId> m_birds;
};

// The lists are public and read on each call, so a test can fill them after the fake has been
// created.
class FixedPlayerCards final : public IPlayerCardRepository {
public:
    std::vector<std::shared_ptr<Card>> core, guests, spells;
    std::vector<std::shared_ptr<Card>> GetCoreBirdCards() override { return core; }
    std::vector<std::shared_ptr<Card>> GetGuestBirdCards() override { return guests; }
    std::vector<std::shared_ptr<Card>> GetSpellCards() override { return spells; }
};

// Reduces templates to their identifiers so that one vector comparison checks content, count and
// order together. Each pointer is dereferenced, so the list must hold no null.
std::vector<std::string> CardTemplateTestsIds(const std::vector<std::shared_ptr<const CardTemplate>>& templates) {
    std::vector<std::string> ids;
    for (const auto& cardTemplate : templates) ids.push_back(cardTemplate->Identifier);
    return ids;
}

using CardsProvider = Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::CardsConfiguration>;
using SpellsProvider = Commons::Configuration::Testing::FakeConfigurationDataProvider<Rewards::SpellsConfiguration>;

TEST(CardTemplateTests, TheReleasedViewShowsOnlyReleasedBirdsAndSpells) {
    auto catalogue = std::make_shared<CardTemplateRepository>(std::make_shared<CardsProvider>());
    auto birds =
        std::make_shared<FixedBirdIds>(std::vector<BirdId>{{"DarEzid", BirdType::Core}, {"PinkBird", BirdType::Guest}});
    auto noSpells = std::make_shared<SpellsProvider>();
    // With no spells configured, the released set comes from the two birds alone. Chili is in the
    // catalogue as a spell, so its absence from the released list shows that the filter works.
    noSpells->value.Spells.clear();
    FilteredCardTemplateRepository released(catalogue, ReleasedCardIdsRepositoryFactory(noSpells, birds).Create());

    EXPECT_EQ(CardTemplateTestsIds(released.GetAll()), (std::vector<std::string>{"DarEzid", "PinkBird"}));
    EXPECT_EQ(released.Get("ZoruDevu"), nullptr);
    // ZoruDevu must exist in the full catalogue, otherwise the null result from the released view
    // would prove nothing about filtering.
    ASSERT_NE(catalogue->Get("ZoruDevu"), nullptr);
    EXPECT_EQ(catalogue->GetAll().size(), 17u);
    EXPECT_EQ(catalogue->Get("LyssaBird")->NameKey, "Bird-Lyssa-Name");
    EXPECT_TRUE(catalogue->Get("Chili")->IsSpell);

    const auto kept = catalogue->Get("DarEzid");
    // The insert goes through the filtered view, yet the identifier is already taken in the
    // catalogue, so it returns false. Comparing pointers afterwards shows that the stored template
    // was not swapped for the new one.
    EXPECT_FALSE(released.Insert("DarEzid", std::make_shared<const CardTemplate>()));
    EXPECT_EQ(catalogue->Get("DarEzid"), kept) << "an identifier is inserted once";
    EXPECT_THROW(released.Insert("X", nullptr), Runtime::ArgumentNullException);
}

TEST(CardTemplateTests, DuplicateTemplateIdsFailTheLookup) {
    auto provider = std::make_shared<CardsProvider>();
    // Appends a copy of the first template, so one identifier occurs twice. The repository is
    // constructed outside the expectation: building it over duplicates has to succeed, and the
    // exception is due only on lookup.
    provider->value.CardTemplates.push_back(provider->value.CardTemplates.front());
    CardTemplateRepository catalogue(provider);
    EXPECT_THROW(catalogue.Get("DarEzid"), Runtime::ArgumentException);
}

TEST(CardTemplateTests, SpellIdsAreAFixedList) {
    EXPECT_TRUE(Flock::CardNames::IsSpell("BrandedDuck"));
    EXPECT_TRUE(Flock::CardNames::IsSpell("AquilorCaller"));
    EXPECT_FALSE(Flock::CardNames::IsSpell("DarEzid"));
    EXPECT_FALSE(Flock::CardNames::IsSpell(""));
}

TEST(CardTemplateTests, GameCardsComeCoreThenGuestThenSpells) {
    auto configuration = std::make_shared<const Flock::CardsConfiguration>();
    // Builds a card with maximum level 50 and no tokens. All cards made here share one
    // configuration object, since only their identifiers matter to this test.
    auto make = [&](const std::string& id) {
        auto cardTemplate = std::make_shared<CardTemplate>();
        cardTemplate->Identifier = id;
        return std::make_shared<Card>(cardTemplate, 50, 0, configuration);
    };
    auto cards = std::make_shared<FixedPlayerCards>();
    cards->core = {make("DarEzid")};
    cards->guests = {make("PinkBird")};
    cards->spells = {make("Chili")};
    GameCardRepository repository(cards);

    std::vector<std::string> ids;
    // The bird filter joins core and guest cards in that order and leaves the spell out, although
    // the repository holds it.
    for (const auto& card : repository.GetCards(CardTypes::AllBirds)) ids.push_back(card->CardTemplateIdentifier());
    EXPECT_EQ(ids, (std::vector<std::string>{"DarEzid", "PinkBird"}));
    EXPECT_TRUE(repository.GetCards(CardTypes::None).empty());
    // This compares pointers, so the repository has to hand back the same card object and not an
    // equal copy.
    EXPECT_EQ(repository.GetCard("Chili"), cards->spells.front());
    EXPECT_FALSE(repository.HasCard("ZoruDevu"));
    EXPECT_THROW(GameCardRepository(nullptr), Runtime::ArgumentNullException);
}

TEST(CardTemplateTests, CardColoursFallBackToTheirDefaults) {
    CardColorScriptableObject colors;
    // With a single entry, rarity level 1 reads index 0 and gives red. Levels 0 and 2 fall on
    // either side of the table and both give the default colour, recognisable by its red channel
    // of 0.38.
    colors.m_cardColorsByRarityLevel = {{1.0f, 0.0f, 0.0f, 1.0f}};
    colors.m_bundleColorByBundleArtId = {{Configuration::ProductArtId::BagOfGems, {0.0f, 0.0f, 1.0f, 1.0f}}};

    const Engine::Color fallback = CardColorConfiguration::GetCardColorByRarityLevel(colors, 0);
    EXPECT_FLOAT_EQ(fallback.r, 0.38f);
    EXPECT_FLOAT_EQ(fallback.g, 0.594f);
    EXPECT_FLOAT_EQ(fallback.b, 0.598f);
    EXPECT_FLOAT_EQ(fallback.a, 1.0f);
    EXPECT_FLOAT_EQ(CardColorConfiguration::GetCardColorByRarityLevel(colors, 1).r, 1.0f);
    EXPECT_FLOAT_EQ(CardColorConfiguration::GetCardColorByRarityLevel(colors, 2).r, 0.38f);
    EXPECT_FLOAT_EQ(
        CardColorConfiguration::GetBundleColorByProductArtId(colors, Configuration::ProductArtId::BagOfGems).b, 1.0f);
    // The red channel tells the outcomes apart: the only entry is blue with red 0, while the white
    // default has red 1.
    EXPECT_FLOAT_EQ(
        CardColorConfiguration::GetBundleColorByProductArtId(colors, Configuration::ProductArtId::PileOfGems).r, 1.0f)
        << "white for an art without an entry";
    // Repeats the entry for the same art. The lookup then throws instead of settling for the first
    // match.
    colors.m_bundleColorByBundleArtId.push_back(colors.m_bundleColorByBundleArtId.front());
    EXPECT_THROW(CardColorConfiguration::GetBundleColorByProductArtId(colors, Configuration::ProductArtId::BagOfGems),
                 Runtime::ArgumentException);
}

TEST(CardTemplateTests, AFeatherRewardsVerboseTextIsLowerCase) {
    GameServer::Common::Models::Rewards::FeatherReward reward;
    reward.BirdId.Value = "PinkBird";
    EXPECT_EQ(reward.ToVerboseString(), "feathers-pinkbird");
}

TEST(CardTemplateTests, AFeatherRewardReadsItsBirdIdInBothIdentifierForms) {
    using GameServer::Common::Models::Rewards::FeatherReward;
    // The identifier may arrive wrapped in an object with a Value field or as a bare string. Both
    // must yield the same reward, and the streamed text names the form that failed.
    for (const char* text : {R"({"BirdId": {"Value": "PinkBird"}})", R"({"BirdId": "PinkBird"})"}) {
        const auto reward = Runtime::Json::Deserialize<FeatherReward>(text, GameServer::Common::WireJsonSettings);
        EXPECT_EQ(reward.ToVerboseString(), "feathers-pinkbird") << text;
    }
    const auto written =
        Runtime::Json::Deserialize<FeatherReward>(R"({"BirdId": "DarEzid"})", GameServer::Common::WireJsonSettings);
    // The reward was read from the bare string but is written in the object form, so a round trip
    // does not preserve the input's shape. Searching for a fragment keeps the check independent of
    // other fields, though it does rely on output without spaces.
    EXPECT_NE(
        Runtime::Json::Serialize(written, GameServer::Common::WireJsonSettings).find(R"("BirdId":{"Value":"DarEzid"})"),
        std::string::npos)
        << "the wire writes the typed id as an object";
}

}  // namespace
}  // namespace Brask::Tezra::Cards
