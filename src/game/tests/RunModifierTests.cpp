/*
 * Checks the modifiers that change a run's deck or send a run event, and the factory that makes
 * them from a server record's type and data. List modifiers allow, disallow or reorder cards by id
 * and need nothing but their id list. The bird overrider also needs a player and a card catalogue,
 * which OverrideTests places in the global service locators before each test and removes
 * afterwards. Apply is the shared path for most deck checks: it builds cards from ids, runs the
 * modifier and returns the resulting ids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/modifiers/RunModifiers.h"
#include "game/tests/RunSetupTestSupport.h"
#include "player/controller/PlayerController.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "server/model/events/run_modifiers/RunModifier.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

using Cardgame::Testing::Ids;
using Cardgame::Testing::Kind;
using Cardgame::Testing::MakeCards;
namespace Server = GameServer::Common::Models::Events::RunModifiers;

// Registered only as an IPlayerController, yet the override test expects the level 6 of its second
// interface to reach the catalogue.
struct FakePlayer final : Player::IPlayerController, Player::IMaxCardLevelProvider {
    std::string CustomerId() const override { return "player"; }
    std::shared_ptr<Player::IGameCardRepository> CardRepository() override { return cards; }
    int32_t GetMaxCardLevel() override { return 6; }
    std::shared_ptr<Run::Testing::MemoryCardRepository> cards = std::make_shared<Run::Testing::MemoryCardRepository>();
};

// Knows every id but "Nobody"; records the maximum level it was asked for.
struct FakeCatalogue final : Cards::ICardProvider {
    std::shared_ptr<Cards::Card> CreateCard(const std::string& id, int32_t maximumLevel, int32_t tokens) override {
        // Returns before recording, so a failed lookup leaves the last maximum level and token
        // count unchanged.
        if (id == "Nobody") return nullptr;
        lastMaximumLevel = maximumLevel;
        lastTokens = tokens;
        return Cardgame::Testing::MakeCard(id);
    }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
    // Starts at -1 so that a catalogue nobody asked can be told apart from one asked with 0, which
    // is the token count the override test expects.
    int32_t lastMaximumLevel = -1;
    int32_t lastTokens = -1;
};

std::vector<std::string> Apply(DeckModifier& modifier, const std::vector<std::string>& ids) {
    const CardList input = MakeCards(ids);
    // Copies the list of card pointers, not the cards. The comparison after Execute therefore
    // notices added, removed or reordered entries, but not a change made inside a card.
    const CardList before = input;
    CardList output = modifier.Execute(input);
    EXPECT_EQ(input, before) << "the input list is never changed";
    return Ids(output);
}

TEST(RunModifierTests, CardListModifiersRewriteACopy) {
    using Ids_ = std::vector<std::string>;
    struct Case {
        const char* name;
        std::shared_ptr<DeckModifier> modifier;
        Ids_ input;
        Ids_ output;
    };
    // An empty allow list removes every card, while an empty disallow list removes none. Allowing
    // keeps the deck's own order and its repeats. Ordering moves the listed ids to the front in
    // list order and leaves the rest in place behind them: B, A applied to A, B, C gives B, A, C.
    // Listed ids missing from the deck add nothing, and an id listed twice still places its card
    // once.
    const std::vector<Case> cases = {
        {"allow nothing", std::make_shared<AllowCardsModifier>(Ids_{}), {"DarEzid", "Chili"}, {}},
        {"allow some",
         std::make_shared<AllowCardsModifier>(Ids_{"Chili", "PinkBird"}),
         {"DarEzid", "Chili", "PinkBird", "Chili"},
         {"Chili", "PinkBird", "Chili"}},
        {"disallow nothing",
         std::make_shared<DisallowCardModifier>(Ids_{}),
         {"DarEzid", "Chili"},
         {"DarEzid", "Chili"}},
        {"disallow some",
         std::make_shared<DisallowCardModifier>(Ids_{"DarEzid"}),
         {"DarEzid", "Chili", "DarEzid"},
         {"Chili"}},
        {"order B, A",
         std::make_shared<OrderCardsModifier>(Ids_{"VudariZizu", "DarEzid"}),
         {"DarEzid", "VudariZizu", "ZoruDevu"},
         {"VudariZizu", "DarEzid", "ZoruDevu"}},
        {"order of absent ids",
         std::make_shared<OrderCardsModifier>(Ids_{"PinkBird", "GreenBird"}),
         {"DarEzid", "VudariZizu", "ZoruDevu"},
         {"DarEzid", "VudariZizu", "ZoruDevu"}},
        {"order with a repeated id",
         std::make_shared<OrderCardsModifier>(Ids_{"DarEzid", "DarEzid", "VudariZizu"}),
         {"VudariZizu", "DarEzid"},
         {"DarEzid", "VudariZizu"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Apply(*c.modifier, c.input), c.output) << c.name;
}

class OverrideTests : public ::testing::Test {
protected:
    // The locators are global, so the services must be set before a modifier runs and cleared in
    // TearDown; otherwise later tests would find this fixture's fakes.
    void SetUp() override {
        ::ServiceLocator<Player::IPlayerController>::SetService(player);
        ::ServiceLocator<Cards::ICardProvider>::SetService(catalogue);
    }
    void TearDown() override {
        ::ServiceLocator<Player::IPlayerController>::SetService(nullptr);
        ::ServiceLocator<Cards::ICardProvider>::SetService(nullptr);
    }
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<FakeCatalogue> catalogue = std::make_shared<FakeCatalogue>();
};

TEST_F(OverrideTests, SpellsStayAndTheOverrideBirdsFollowInOrderAsThePlayersOwnCardsFirst) {
    auto owned = player->cards->Add("VudariZizu");
    BirdCardsListOverrider overrider({"PinkBird", "VudariZizu"});
    const CardList input = MakeCards({"Chili", "DarEzid", "PinkBird", "Blizzard"});

    CardList output = overrider.Execute(input);
    // Chili and Blizzard stay in front as the deck's spells. DarEzid is dropped, and PinkBird
    // moves behind Blizzard because birds are placed by the override list and not by their old
    // position.
    EXPECT_EQ(Ids(output), (std::vector<std::string>{"Chili", "Blizzard", "PinkBird", "VudariZizu"}));
    // Compares pointers: the player's own card is used, not a new one with the same id. PinkBird
    // is not owned, so it comes from the catalogue, with maximum level 6 and 0 tokens.
    EXPECT_EQ(output[3], owned);
    EXPECT_EQ(catalogue->lastMaximumLevel, 6);
    EXPECT_EQ(catalogue->lastTokens, 0);
    EXPECT_EQ(input.size(), 4u);
}

TEST_F(OverrideTests, AnOverrideIdNobodyKnowsIsLeftOut) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    BirdCardsListOverrider overrider({"Nobody", "DarEzid"});
    // The unknown id is skipped without ending the pass, so DarEzid after it is still added,
    // although the input deck held no birds.
    EXPECT_EQ(Apply(overrider, {"Chili"}), (std::vector<std::string>{"Chili", "DarEzid"}));
}

TEST(RunModifierFactoryTests, OnlyTheMeterSwitchIsOneShotAndOnlyCardKindsMakeCardModifiers) {
    EXPECT_NE(std::dynamic_pointer_cast<DestructoMeterDisabler>(
                  RunModifierFactory::Create(Server::RunModifierType::DisableDestructoMeter)),
              nullptr);
    // Create returns null for the card kinds because they need the record's data; they are made
    // through TryCreateCardModifier instead.
    for (auto type : {Server::RunModifierType::OrderCards, Server::RunModifierType::OverrideCards,
                      Server::RunModifierType::AllowCards, Server::RunModifierType::DisallowCards}) {
        EXPECT_EQ(RunModifierFactory::Create(type), nullptr);
    }

    Server::RunModifier record;
    // The data is a comma-separated id list. The order case shows that it is split and kept in
    // sequence: a deck of DarEzid, VudariZizu comes out the other way round.
    record.Data = "VudariZizu,DarEzid";
    std::shared_ptr<DeckModifier> made;
    record.Type = Server::RunModifierType::OrderCards;
    // ASSERT guards the dereference of made on the next line.
    ASSERT_TRUE(RunModifierFactory::TryCreateCardModifier(record, made));
    EXPECT_EQ(Apply(*made, {"DarEzid", "VudariZizu"}), (std::vector<std::string>{"VudariZizu", "DarEzid"}));
    record.Type = Server::RunModifierType::AllowCards;
    ASSERT_TRUE(RunModifierFactory::TryCreateCardModifier(record, made));
    EXPECT_NE(std::dynamic_pointer_cast<AllowCardsModifier>(made), nullptr);
    record.Type = Server::RunModifierType::DisallowCards;
    ASSERT_TRUE(RunModifierFactory::TryCreateCardModifier(record, made));
    EXPECT_NE(std::dynamic_pointer_cast<DisallowCardModifier>(made), nullptr);
    record.Type = Server::RunModifierType::OverrideCards;
    ASSERT_TRUE(RunModifierFactory::TryCreateCardModifier(record, made));
    EXPECT_NE(std::dynamic_pointer_cast<BirdCardsListOverrider>(made), nullptr);

    record.Type = Server::RunModifierType::DisableDestructoMeter;
    record.Data = "{}";
    EXPECT_FALSE(RunModifierFactory::TryCreateCardModifier(record, made));
    // made still held the overrider from the previous call, so the null shows that a refused type
    // clears the output and leaves no stale modifier behind.
    EXPECT_EQ(made, nullptr);
}

TEST(RunModifierTests, TheMeterSwitchSendsItsEventAndTheBasesRefuseToRun) {
    auto bus = std::make_shared<EventManager>();
    int heard = 0;
    // The handler captures the counter by reference, so both must live in the same scope as the
    // bus while events are sent.
    bus->RegisterHandler<DisableDestructoMeterEvent>([&heard](const DisableDestructoMeterEvent&) { ++heard; });
    DestructoMeterDisabler(bus).Execute();
    EXPECT_EQ(heard, 1);

    // Neither type overrides Execute, so the calls reach the base versions, which throw. A derived
    // modifier that forgets to override therefore fails loudly when run instead of doing nothing.
    struct Bare final : RunModifier<void> {};
    struct BareList final : CardListModifier {};
    EXPECT_THROW(Bare().Execute(), Runtime::NotImplementedException);
    EXPECT_THROW(BareList().Execute({}), Runtime::NotImplementedException);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
