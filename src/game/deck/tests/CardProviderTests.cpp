/*
 * Checks how the provider turns identifiers, token counts and configuration into cards, levels and
 * lists. The templates, both configurations and the unlocked list are in-memory data of the
 * fixture; the provider reads them when it is asked, so a test can change them after construction
 * and see the effect on the next call. CreateCard takes the identifier, the maximum level and the
 * tokens. The other queries are checked against the small catalogue that SetUp fills.
 */
#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/deck/cards/CardProvider.h"
#include "game/deck/tests/DeckTestSupport.h"

namespace Brask::Tezra::Cards {
namespace {

using Cardgame::Testing::Ids;
using Cardgame::Testing::Kind;
using Cardgame::Testing::MakeTemplate;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// A spell collection whose entries the test sets. The three other queries give fixed answers, so a
// test cannot rely on them to reflect the entries.
struct OwnedSpells final : Player::IReadOnlySpellCollection {
    std::vector<Player::SpellEntry> entries;
    const std::vector<Player::SpellEntry>& Spells() const override { return entries; }
    int32_t GetNumberOfSpells(const std::string&) const override { return 0; }
    bool HasSpell(const std::string&) const override { return false; }
    bool HasUnlockedSpell(const std::string&) const override { return false; }
};

Rewards::SpellConfiguration Spell(const std::string& id, bool branded = false) {
    Rewards::SpellConfiguration spell;
    spell.Identifier = id;
    spell.IsBranded = branded;
    return spell;
}

struct CardProviderTest : ::testing::Test {
    std::shared_ptr<Cardgame::Testing::MemoryTemplateRepository> templates =
        std::make_shared<Cardgame::Testing::MemoryTemplateRepository>();
    std::shared_ptr<FakeConfigurationDataProvider<Flock::CardsConfiguration>> cards =
        std::make_shared<FakeConfigurationDataProvider<Flock::CardsConfiguration>>();
    std::shared_ptr<FakeConfigurationDataProvider<Rewards::SpellsConfiguration>> spells =
        std::make_shared<FakeConfigurationDataProvider<Rewards::SpellsConfiguration>>();
    std::vector<std::string> unlocked;
    // Declared after the members passed to it, since members are initialised in order of
    // declaration. The unlocked list is handed over as a function, so a later assignment to
    // unlocked reaches the provider.
    CardProvider provider{templates, cards, spells, [this] { return unlocked; }};

    void SetUp() override {
        templates->Insert("DarEzid", MakeTemplate("DarEzid", Kind::Bird));
        templates->Insert("PinkBird", MakeTemplate("PinkBird", Kind::Guest));
        templates->Insert("Chili", MakeTemplate("Chili", Kind::Spell));
        templates->Insert("Blizzard", MakeTemplate("Blizzard", Kind::Spell));
        templates->Insert("ZoruDevu", MakeTemplate("ZoruDevu", Kind::Bird));
        // BrandedDuck has a spell configuration but no template, so it appears in spell lists and
        // yields no card.
        spells->value.Spells = {Spell("Blizzard"), Spell("BrandedDuck", true), Spell("Chili")};
    }
};

TEST_F(CardProviderTest, CardsComeOnlyForKnownNonEmptyIdentifiers) {
    EXPECT_EQ(provider.CreateCard("", 5, 0), nullptr);
    EXPECT_EQ(provider.CreateCard("Unknown", 5, 0), nullptr);
    EXPECT_EQ(provider.CreateCard("darezid", 5, 0), nullptr) << "templates are found by exact identifier";
    auto first = provider.CreateCard("DarEzid", 5, 0);
    ASSERT_TRUE(first);
    EXPECT_NE(first, provider.CreateCard("DarEzid", 5, 0)) << "every card is a new object";

    // Specifications for which no card can be made, here the empty and the missing identifier, are
    // dropped: four go in and two cards come out, in the order given.
    CardSpecificationCollection owned;
    owned.Add(std::make_shared<CardSpecification>("ZoruDevu", 1));
    owned.Add(std::make_shared<CardSpecification>("", 1));
    owned.Add(std::make_shared<CardSpecification>("Missing", 1));
    owned.Add(std::make_shared<CardSpecification>("DarEzid", 1));
    EXPECT_EQ(Ids(provider.CreateCardCollection(owned, 5)->Cards()), (std::vector<std::string>{"ZoruDevu", "DarEzid"}));
    EXPECT_EQ(provider.CreateMappedCollection(owned, 5).size(), 2u);

    OwnedSpells spellCollection;
    spellCollection.entries = {{"Chili", 3, {}}, {"Nothing", 1, {}}};
    const auto mapped = provider.CreateMappedCollection(spellCollection, 5);
    ASSERT_EQ(mapped.size(), 1u);
    // The 3 in the entry does not turn into tokens: a card made from a spell collection starts at
    // 0.
    EXPECT_EQ(mapped.at("Chili")->Tokens(), 0);
}

TEST_F(CardProviderTest, CardLevelFollowsTokensUpToTheMaximum) {
    // A row holds a level and the tokens it needs, the bound included: 9 tokens stay at level 1
    // and 10 reach level 2. 30 tokens would reach level 3, but a maximum of 2 caps it.
    cards->value.CardLevelDescriptions = {{1, 0}, {2, 10}, {3, 30}};
    EXPECT_EQ(provider.CreateCard("DarEzid", 5, 9)->Level(), 1);
    EXPECT_EQ(provider.CreateCard("DarEzid", 5, 10)->Level(), 2);
    EXPECT_EQ(provider.CreateCard("DarEzid", 2, 30)->Level(), 2);
    EXPECT_THROW(Card(MakeTemplate("DarEzid", Kind::Bird), 1, 0, nullptr), Runtime::ArgumentNullException);

    // Added tokens move the level within the same maximum, and a sum past the int range saturates.
    auto card = provider.CreateCard("DarEzid", 2, 9);
    card->AddTokensAndRecalculateLevel(1);
    EXPECT_EQ(card->Tokens(), 10);
    EXPECT_EQ(card->Level(), 2);
    card->AddTokensAndRecalculateLevel(100);
    EXPECT_EQ(card->Level(), 2) << "the maximum holds";
    // The card has 110 tokens by now, so adding the largest int would overflow; the sum stops at
    // the largest int instead of turning negative.
    card->AddTokensAndRecalculateLevel(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(card->Tokens(), std::numeric_limits<int32_t>::max());

    // Beyond level 50 each level asks TokensAfterLastLevelDescription more than the last row.
    for (int32_t level = 4; level <= 50; ++level) cards->value.CardLevelDescriptions.push_back({level, 100 * level});
    // Row 50 asks 100 * 50 = 5000 tokens. Level 52 lies two steps beyond it, 5000 + 2 * 7 = 5014,
    // and 5007 tokens are just enough for level 51.
    cards->value.TokensAfterLastLevelDescription = 7;
    EXPECT_EQ(provider.GetBirdLevelDesc(52).Tokens, 5000 + 14);
    EXPECT_EQ(provider.GetBirdLevelDesc(0).Tokens, 0) << "clamped to the first row";
    EXPECT_EQ(provider.CreateCard("DarEzid", 60, 5007)->Level(), 51);
}

TEST_F(CardProviderTest, ScoreMultiplierIsThatOfTheCardsLevelAndGrowsByOneBeyondTheTable) {
    // The fourth value of a row is the score multiplier. Level 3 has 4, so returning the level
    // number by mistake would show. 35 tokens reach level 3, but a maximum of 2 leaves the
    // multiplier of level 2.
    cards->value.CardLevelDescriptions = {{1, 0, 1.0f, 1}, {2, 10, 1.1f, 2}, {3, 30, 1.2f, 4}};
    EXPECT_EQ(provider.CreateCard("DarEzid", 5, 0)->ScoreMultiplier(), 1);
    EXPECT_EQ(provider.CreateCard("DarEzid", 5, 10)->ScoreMultiplier(), 2);
    EXPECT_EQ(provider.CreateCard("DarEzid", 5, 35)->ScoreMultiplier(), 4);
    EXPECT_EQ(provider.CreateCard("DarEzid", 2, 35)->ScoreMultiplier(), 2) << "the maximum level holds";
    auto card = provider.CreateCard("DarEzid", 5, 9);
    card->AddTokensAndRecalculateLevel(1);
    EXPECT_EQ(card->ScoreMultiplier(), 2) << "follows the level as tokens are added";

    for (int32_t level = 4; level <= 50; ++level)
        cards->value.CardLevelDescriptions.push_back({level, 100 * level, 1.0f, level});
    EXPECT_EQ(provider.GetBirdLevelDesc(53).ScoreMultiplier, 53);
    // 5000 tokens reach row 50, and the other 50000 bring one more level at the default
    // TokensAfterLastLevelDescription, so the multiplier is 50 + 1.
    EXPECT_EQ(provider.CreateCard("DarEzid", 60, 5000 + 50000)->ScoreMultiplier(), 51);
    cards->value.CardLevelDescriptions.clear();
    EXPECT_EQ(provider.GetBirdLevelDesc(3).ScoreMultiplier, 0) << "an empty table";
}

TEST_F(CardProviderTest, CatalogueQueriesKeepCatalogueOrder) {
    EXPECT_EQ(provider.GetAchievableBirdsIdentifiers(), (std::vector<std::string>{"DarEzid", "ZoruDevu"}));
    EXPECT_EQ(provider.GetAchievableGuestBirdsIdentifiers(), std::vector<std::string>{"PinkBird"});
    EXPECT_EQ(Ids(provider.GetAllAchievableBirdCards(1, false)), (std::vector<std::string>{"DarEzid", "ZoruDevu"}));
    // With guests included, PinkBird takes its catalogue place between the two birds, not the end
    // of the list.
    EXPECT_EQ(Ids(provider.GetAllAchievableBirdCards(1, true)),
              (std::vector<std::string>{"DarEzid", "PinkBird", "ZoruDevu"}));
    EXPECT_EQ(provider.GetAllAchievableCards(1).size(), 5u);

    cards->value.CardLevelDescriptions = {{1, 0}, {2, 1}};
    auto owned = provider.CreateCard("ZoruDevu", 9, 7);
    // One card comes back for each achievable bird, guests too. The owned ZoruDevu passes on its 7
    // tokens, and birds missing from the collection start at 0.
    auto cloned = provider.CloneAchievableBirdCardsFromCollection(9, {owned});
    EXPECT_EQ(Ids(cloned), (std::vector<std::string>{"DarEzid", "PinkBird", "ZoruDevu"}));
    EXPECT_EQ(cloned[0]->Tokens(), 0);
    EXPECT_EQ(cloned[1]->Tokens(), 0);
    EXPECT_EQ(cloned[2]->Tokens(), 7);
}

TEST_F(CardProviderTest, SpellQueries) {
    auto idsOf = [](const std::vector<Rewards::SpellConfiguration>& list) {
        std::vector<std::string> ids;
        for (const auto& spell : list) ids.push_back(spell.Identifier);
        return ids;
    };
    EXPECT_EQ(idsOf(provider.GetAllSpells(true)), (std::vector<std::string>{"Blizzard", "Chili"}))
        << "true leaves the branded spells out";
    EXPECT_EQ(idsOf(provider.GetAllSpells(false)), (std::vector<std::string>{"Blizzard", "BrandedDuck", "Chili"}));

    unlocked = {"Chili", "BrandedDuck", "blizzard"};
    EXPECT_EQ(Ids(provider.GetAllUnlockedSpellCards(1)), std::vector<std::string>{"Chili"})
        << "exact identifiers; a spell without template is skipped";
    EXPECT_TRUE(provider.GetSpellConfiguration("Chili"));
    EXPECT_FALSE(provider.GetSpellConfiguration("chili"));
}

// AddCustomSpellCard has to leave two things behind: a template that CreateCard can use and a
// branded spell configuration. The rule-breaking flags come from the template and are independent:
// setting the first does not give the card a timer.
TEST_F(CardProviderTest, CustomSpellIsAddedOnceAndNeverRedrawable) {
    provider.AddCustomSpellCard("BrandSpell", "visual", "shootable", "name", "desc");
    auto card = provider.CreateCard("BrandSpell", 1, 0);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->CardTemplate().IsSpell);
    EXPECT_FALSE(card->CardTemplate().IsRedrawable);
    EXPECT_EQ(card->ShootableTemplatePath(), "shootable");
    EXPECT_FALSE(card->HasRuleBreaking());
    auto ruleBreaking = MakeTemplate("DarEzid", Kind::Bird);
    ruleBreaking->HasRuleBreaking = true;
    const Card clone(ruleBreaking, 1, 0, &cards->value);
    EXPECT_TRUE(clone.HasRuleBreaking());
    EXPECT_FALSE(clone.HasRuleBreakingTimer());
    auto spell = provider.GetSpellConfiguration("BrandSpell");
    ASSERT_TRUE(spell);
    EXPECT_TRUE(spell->IsBranded);

    const auto before = provider.GetAllSpells(false).size();
    // Chili is already known, so the call changes neither the spell list nor the template. Five
    // templates from SetUp and BrandSpell make six.
    provider.AddCustomSpellCard("Chili", "other", "other", "", "");
    EXPECT_EQ(provider.GetAllSpells(false).size(), before);
    EXPECT_EQ(provider.CreateCard("Chili", 1, 0)->CardTemplate().VisualTemplatePath, "");
    EXPECT_EQ(templates->GetAll().size(), 6u);
}

}  // namespace
}  // namespace Brask::Tezra::Cards
