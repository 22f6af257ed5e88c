#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/controller/PlayerDataController.h"

namespace Brask::Tezra::Flock::Testing {
namespace {

using BuildYourDeck::Deck;
using BuildYourDeck::DeckRepositoryFactory;
using GameServer::Common::Models::Costumes::BirdId;
using GameServer::Common::Models::Costumes::BirdType;

// Core birds then guest birds: the all-bird order.
const std::vector<std::string> kCore{"DarEzid",    "ZoruDevu",  "VudariZizu", "DazizOvev",
                                     "PurpleBird", "RadirEvar", "BrumbleBird"};
const std::vector<std::string> kGuest{"PinkBird", "GreenBird", "OrangeBird", "SnortleyBird", "LyssaBird"};

std::vector<std::string> AllBirds() {
    auto all = kCore;
    all.insert(all.end(), kGuest.begin(), kGuest.end());
    return all;
}

std::vector<std::string> FirstBirds(size_t count) {
    auto all = AllBirds();
    all.resize(count);
    return all;
}

class DeckRepositoryTestsBirds final : public GameServer::Common::Models::Costumes::IBirdIdRepository {
public:
    std::vector<BirdId> Get() override {
        auto all = Get(BirdType::Core);
        for (auto& id : Get(BirdType::Guest)) all.push_back(id);
        return all;
    }
    std::vector<BirdId> Get(BirdType type) override {
        std::vector<BirdId> ids;
        for (const auto& id : type == BirdType::Core ? kCore : kGuest) ids.push_back({id, type});
        return ids;
    }
};

class DeckRepositoryTestsIds final : public BuildYourDeck::ICardIdsRepository {
public:
    explicit DeckRepositoryTestsIds(std::vector<std::string> ids) : ids(std::move(ids)) {}
    std::vector<std::string> GetCardIds() override { return ids; }
    std::vector<std::string> ids;
};

class Section final : public BuildYourDeck::DeckDataProvider {
public:
    std::shared_ptr<DeckPersistentData> Value() const override { return value; }
    std::shared_ptr<DeckPersistentData> value = std::make_shared<DeckPersistentData>();
};

class CountingSave final : public Player::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

struct Decks {
    explicit Decks(std::vector<std::string> ownedIds, std::vector<std::string> saved)
        : owned(std::make_shared<DeckRepositoryTestsIds>(std::move(ownedIds))),
          factory(nullptr, logger, section, owned, std::make_shared<DeckRepositoryTestsIds>(AllBirds()),
                  std::make_shared<DeckRepositoryTestsBirds>(),
                  std::make_shared<DeckRepositoryTestsIds>(std::vector<std::string>{"SpellA"})) {
        section->value->CardIds = std::move(saved);
    }
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<Section> section = std::make_shared<Section>();
    std::shared_ptr<CountingSave> storage = std::make_shared<CountingSave>();
    std::shared_ptr<DeckRepositoryTestsIds> owned;
    DeckRepositoryFactory factory;

    Deck LoadSelected() { return factory.CreateSelectedDeckRepository(storage)->Load(); }
};

TEST(DeckRepositoryTests, ARepeatedSavedBirdIsDroppedSortedRefilledToEightAndSavedWithoutTheRepeat) {
    // Y (ZoruDevu) comes before X (PurpleBird) in the all-bird order.
    Decks player(FirstBirds(10), {"PurpleBird", "ZoruDevu", "PurpleBird"});
    const Deck deck = player.LoadSelected();
    EXPECT_EQ(deck.Ids(), FirstBirds(8));
    EXPECT_EQ(player.section->value->CardIds, FirstBirds(8));
    EXPECT_GE(player.storage->saves, 1);
    for (const auto& card : deck.Cards) EXPECT_EQ(card.Type, BuildYourDeck::CardType::Bird);

    const int saves = player.storage->saves;
    EXPECT_EQ(player.LoadSelected().Ids(), FirstBirds(8));
    EXPECT_EQ(player.storage->saves, saves) << "a full, clean deck is not saved again";
    EXPECT_TRUE(player.logger->Errors().empty());
}

TEST(DeckRepositoryTests, AFullSavedDeckOutOfOrderLoadsSortedAndIsSavedSorted) {
    auto reversed = FirstBirds(8);
    std::reverse(reversed.begin(), reversed.end());
    Decks player(AllBirds(), reversed);
    EXPECT_EQ(player.LoadSelected().Ids(), FirstBirds(8));
    EXPECT_EQ(player.section->value->CardIds, FirstBirds(8));
    EXPECT_EQ(player.storage->saves, 1);
}

TEST(DeckRepositoryTests, TheRefillIsTheFirstEightOfTheUnionAndMayDropALateSavedBird) {
    // Seven saved birds ending with a late guest; nine earlier birds owned.
    auto saved = FirstBirds(6);
    saved.push_back("LyssaBird");
    Decks player(FirstBirds(9), saved);
    EXPECT_EQ(player.LoadSelected().Ids(), FirstBirds(8));
    EXPECT_EQ(player.section->value->CardIds, FirstBirds(8));
}

TEST(DeckRepositoryTests, AShortDeckIsNotSavedAndTheReadOnlyDeckNeverSaves) {
    Decks fewBirds(FirstBirds(5), {});
    EXPECT_EQ(fewBirds.LoadSelected().Ids(), FirstBirds(5));
    EXPECT_EQ(fewBirds.storage->saves, 0);
    EXPECT_TRUE(fewBirds.section->value->CardIds.empty());

    Decks manyBirds(AllBirds(), {"ZoruDevu", "DarEzid"});
    EXPECT_EQ(manyBirds.factory.CreateReadOnlySelectedDeckRepository()->Load().Ids(), FirstBirds(8));
    EXPECT_EQ(manyBirds.section->value->CardIds, (std::vector<std::string>{"ZoruDevu", "DarEzid"}));
}

TEST(DeckRepositoryTests, SpellsUnknownIdsAndIdsWithoutAnOrderAreHandledAndLogged) {
    Decks player(FirstBirds(8), {"SpellA", "Nobody", "DarEzid"});
    EXPECT_EQ(player.LoadSelected().Ids(), FirstBirds(8));
    EXPECT_EQ(player.logger->Errors(),
              (std::vector<std::string>{"Can't map id Nobody to a card type, returning Unknown.",
                                        "The deck doesn't accept cards of type Spell",
                                        "The deck doesn't accept cards of type Unknown"}));

    auto logger = std::make_shared<FakeDebugLogger>();
    BuildYourDeck::DeckValidationFilter filter(
        nullptr, logger,
        std::make_shared<BuildYourDeck::CardOrderProvider>(
            std::make_shared<DeckRepositoryTestsIds>(std::vector<std::string>{"A", "B"}), logger),
        {BuildYourDeck::CardType::Bird});
    const Deck filtered = filter.Filter(Deck{{{"B", BuildYourDeck::CardType::Bird},
                                              {"C", BuildYourDeck::CardType::Bird},
                                              {"A", BuildYourDeck::CardType::Bird}}});
    // C has no order: it sorts with A at 0 and keeps its place before it.
    EXPECT_EQ(filtered.Ids(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(logger->Errors(),
              (std::vector<std::string>{"Can't find order value for card C, returning default order value."}));
}

TEST(DeckRepositoryTests, TheDeckSizeIsReadAtEachLoad) {
    auto configuration = std::make_shared<FakeConfigurationDataProvider<BuildYourDeckConfiguration>>();
    auto section = std::make_shared<Section>();
    DeckRepositoryFactory factory(configuration, nullptr, section, std::make_shared<DeckRepositoryTestsIds>(AllBirds()),
                                  std::make_shared<DeckRepositoryTestsIds>(AllBirds()),
                                  std::make_shared<DeckRepositoryTestsBirds>());
    auto selected = factory.CreateReadOnlySelectedDeckRepository();
    EXPECT_EQ(selected->Load().Cards.size(), 8u);
    configuration->value.MaxDeckSize = 3;
    EXPECT_EQ(selected->Load().Ids(), FirstBirds(3));
}

TEST(DeckRepositoryTests, TheUnselectedDeckHoldsEveryOtherBirdAndTheLockedDeckTheUnownedOnes) {
    std::vector<std::string> owned{"LyssaBird",  "DarEzid",   "ZoruDevu",    "VudariZizu", "DazizOvev",
                                   "PurpleBird", "RadirEvar", "BrumbleBird", "PinkBird"};
    Decks player(owned, FirstBirds(8));
    EXPECT_EQ(player.factory.CreateUnselectedDeckRepository()->Load().Ids(),
              (std::vector<std::string>{"GreenBird", "OrangeBird", "SnortleyBird", "LyssaBird"}));
    EXPECT_EQ(player.factory.CreateLockedDeckRepository()->Load().Ids(),
              (std::vector<std::string>{"GreenBird", "OrangeBird", "SnortleyBird"}));
    // The owned cards as they come, unvalidated.
    EXPECT_EQ(player.factory.CreateCardIdsDeckRepository()->Load().Ids(), owned);
}

}  // namespace
}  // namespace Brask::Tezra::Flock::Testing
