/*
 * Checks which of a player's cards can be seen through the repositories and what gameplay context
 * a card gets from its kind and the override hat set. The tests build fakes, hand them to the real
 * repositories by shared pointer and compare card ids in order. Because the fakes stay shared, a
 * test can change the released birds or the owned cards after construction and see the effect on
 * the next call. The context test works the other way round: its fakes return fixed, distinct
 * answers, so a result shows which of their methods was asked.
 */
#include <gtest/gtest.h>

// The bird templates header goes before any Brask::Tezra::Frameworks declaration.
#include "game/deck/repositories/GameplayCardInitializer.h"

#include <memory>
#include <string>
#include <vector>

#include "game/deck/repositories/GameCardRepositories.h"
#include "game/deck/tests/BirdDeckTestSupport.h"

namespace Brask::Tezra::Cardgame::Testing {
namespace {

using GameCard::Repository::FilteredGameCardRepository;

// The list is cleared first, so the released spells are exactly the given ids, whatever a default
// configuration holds.
std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Rewards::SpellsConfiguration>> Spells(
    std::vector<std::string> ids) {
    auto spells = std::make_shared<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Rewards::SpellsConfiguration>>();
    spells->value.Spells.clear();
    for (auto& id : ids) spells->value.Spells.push_back(Rewards::SpellConfiguration{std::move(id)});
    return spells;
}

// Member order matters here: filtered is built from cards and birds, so both must be declared
// before it.
struct Repositories {
    std::shared_ptr<FakeBirdIds> birds = std::make_shared<FakeBirdIds>(std::vector<std::string>{"DarEzid", "ZoruDevu"},
                                                                       std::vector<std::string>{"PinkBird"});
    std::shared_ptr<FakePlayerCards> cards = std::make_shared<FakePlayerCards>();
    std::shared_ptr<FilteredGameCardRepository> filtered = std::make_shared<FilteredGameCardRepository>(
        std::make_shared<Cards::GameCardRepository>(cards),
        Cards::ReleasedCardIdsRepositoryFactory(Spells({"Chili"}), birds).Create());
};

// Owned are DarEzid, RadirEvar, PinkBird, Chili and Blizzard; released are DarEzid, ZoruDevu,
// PinkBird and Chili. Only the overlap may show, in the order core birds, guests, spells.
TEST(GameCardRepositoryTests, AnOwnedCardThatIsNotReleasedIsInvisibleAndAReleaseActsOnTheNextCall) {
    Repositories r;
    r.cards->core = {MakeLevelledCard("DarEzid", Kind::Bird, 3), MakeLevelledCard("RadirEvar", Kind::Bird, 2)};
    r.cards->guest = {MakeLevelledCard("PinkBird", Kind::Guest, 1)};
    r.cards->spells = {MakeLevelledCard("Chili", Kind::Spell, 1), MakeLevelledCard("Blizzard", Kind::Spell, 1)};

    EXPECT_FALSE(r.filtered->HasCard("RadirEvar"));
    EXPECT_EQ(r.filtered->GetCard("RadirEvar"), nullptr);
    EXPECT_EQ(Ids(r.filtered->GetCards(Cards::CardTypes::All)),
              (std::vector<std::string>{"DarEzid", "PinkBird", "Chili"}));
    EXPECT_EQ(Ids(r.filtered->GetCards(Cards::CardTypes::CoreBirds)), (std::vector<std::string>{"DarEzid"}));

    // The release goes into the fake that the filter already holds, with no rebuild, so this fails
    // if the filter keeps a copy of the released ids from an earlier call.
    r.birds->core.push_back("RadirEvar");
    EXPECT_TRUE(r.filtered->HasCard("RadirEvar"));
    // Compares pointers: the filter must hand out the player's own card object, not an equal copy.
    EXPECT_EQ(r.filtered->GetCard("RadirEvar"), r.cards->core[1]);
    EXPECT_FALSE(r.filtered->HasCard("ZoruDevu")) << "released but not owned";
}

// The user given to Create owns a core bird and a guest bird, so a spell in the result could only
// come from somewhere other than this user's collections.
TEST(GameCardRepositoryTests, AnotherPlayersRepositoryHasNoSpells) {
    auto user = std::make_shared<Player::TEZRAUser>("other");
    user->CardCollection = std::vector<std::shared_ptr<Cards::Card>>{MakeLevelledCard("DarEzid", Kind::Bird, 5)};
    user->GuestBirdCardCollection = {MakeLevelledCard("PinkBird", Kind::Guest, 2)};
    GameCard::Repository::GameCardRepositoryFactory factory(nullptr, DefaultBirdIds());
    auto repository = factory.Create(user);

    EXPECT_EQ(Ids(repository->GetCards(Cards::CardTypes::All)), (std::vector<std::string>{"DarEzid", "PinkBird"}));
    EXPECT_TRUE(Cards::TezraUserPlayerCardRepository(user).GetSpellCards().empty());
    EXPECT_EQ(GameCard::Repository::GameCardLevelRepositoryAdapter(repository).Get("DarEzid"), 5);
    // A released bird that the user does not own reads as level 0 rather than failing.
    EXPECT_EQ(GameCard::Repository::GameCardLevelRepositoryAdapter(repository).Get("ZoruDevu"), 0);
}

// The limit is exclusive for birds: with 3, A at level 4 stays and B at level 3 goes. Chili is
// only level 1 but stays, because spells are not measured against the limit.
TEST(GameCardRepositoryTests, CardsAboveALevelKeepHigherBirdsAndEverySpell) {
    std::vector<std::shared_ptr<Cards::Card>> cards{MakeLevelledCard("A", Kind::Bird, 4),
                                                    MakeLevelledCard("B", Kind::Bird, 3),
                                                    MakeLevelledCard("Chili", Kind::Spell, 1)};
    EXPECT_EQ(Ids(GameCard::Extensions::CardListExtensions::GetAllCardsAboveLevel(cards, 3)),
              (std::vector<std::string>{"A", "Chili"}));
}

// Three different numbers tell the sources apart: 7 for the lowest bird, 11 for the card alone, 13
// for the card with a costume.
class FakeMultipliers final : public Cards::ICardBonusMultipliers {
public:
    int32_t LowestBirdPowerMultiplier() override { return 7; }
    int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Cards::Card>&) override { return 11; }
    int32_t TotalBonusScoreMultiplierWithCostume(const std::shared_ptr<Cards::Card>&) override { return 13; }
};

// The prefix of a returned id names the method that made it: Best- for the best owned hat set,
// Worn- for the player's current customization, and set/bird for a requested costume part.
class FakeCostumes final : public Costumes::IDeckCostumeController {
public:
    std::string GetBestOwnedHatSet(const std::string& birdId, bool) override { return "Best-" + birdId; }
    float GetScoreMultiplierForCostumePart(const Costumes::CostumePartId&, bool) override { return 0.0f; }
    float GetActiveEventsMultiplier(const std::string&) override { return 0.0f; }
    bool IsScoreBoosted(const Costumes::CostumePartId&) override { return false; }
    Gameplay::Birds::CustomizationInfo LoadPlayerCustomizationAssets(const std::string& birdId) override {
        return {{}, "Worn-" + birdId, "Pose", 0.5f};
    }
    Gameplay::Birds::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const Costumes::CostumePartId& part) override {
        return {{}, part.SetId + "/" + part.BirdId, "Pose", 0.5f};
    }
};

TEST(GameCardRepositoryTests, TheGameplayCardContextFollowsTheCardKindAndTheOverrideHatSet) {
    Cards::GameplayCardInitializer initializer(std::make_shared<FakeMultipliers>(), std::make_shared<FakeCostumes>());
    // A spell takes multiplier 7 and the Idle pose even though an override is given. DarEzid
    // without an override takes 11 and Worn-DarEzid; with override X it takes 13 and X/DarEzid.
    struct Case {
        std::shared_ptr<Cards::Card> card;
        std::optional<std::string> overrideHatSet;
        int32_t multiplier;
        std::string costume, pose, spriteSet;
    } cases[] = {
        {MakeLevelledCard("Chili", Kind::Spell, 1), "X", 7, "", "Idle", "Best-Chili"},
        {MakeLevelledCard("DarEzid", Kind::Bird, 1), std::nullopt, 11, "Worn-DarEzid", "Pose", "Best-DarEzid"},
        {MakeLevelledCard("DarEzid", Kind::Bird, 1), "", 11, "Worn-DarEzid", "Pose", "Best-DarEzid"},
        {MakeLevelledCard("DarEzid", Kind::Bird, 1), "X", 13, "X/DarEzid", "Pose", "Best-DarEzid"},
    };
    for (const Case& c : cases) {
        auto context = initializer.CreateContext(c.card, c.overrideHatSet, true, 3020);
        EXPECT_EQ(context.BonusMultiplier, c.multiplier) << c.card->CardTemplateIdentifier();
        EXPECT_EQ(context.Costume.bestCostumeId, c.costume);
        EXPECT_EQ(context.Costume.poseAnimationName, c.pose);
        // The sprite set follows the card alone: DarEzid keeps Best-DarEzid with and without
        // override X.
        EXPECT_EQ(context.FlockPowerSpriteSetId, c.spriteSet);
        EXPECT_TRUE(context.Costume.customizations.empty());
        EXPECT_EQ(context.RenderQueue, 3020);
        EXPECT_TRUE(context.Locked);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame::Testing
