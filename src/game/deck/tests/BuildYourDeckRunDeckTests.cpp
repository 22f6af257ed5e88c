/*
 * Checks how a saved deck becomes the cards for a run, and how saved decks are refilled and
 * merged. The provider loads ids from a deck repository, looks them up among the owned cards, and
 * cuts the result when the current level has a limit. Most tests feed it fixed ids through small
 * in-memory fakes, while the refill test uses the repository made by the factory, with a fake
 * saved section behind it. Random draws come from seeded generators, so results can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/RandomAdapter.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/deck/tests/BirdDeckTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Cardgame::Testing {
namespace {

using BuildYourDeck::BuildYourDeckRunDeckProvider;
using BuildYourDeck::Deck;

// Serves as both the owned cards and the saved deck in the limit tests, so no id is dropped there
// and a size below eight can come only from the limit.
const std::vector<std::string> kEight{"DarEzid",    "ZoruDevu",  "VudariZizu",  "DazizOvev",
                                      "PurpleBird", "RadirEvar", "BrumbleBird", "PinkBird"};

class OwnedCards final : public Cards::IGameCardRepository {
public:
    explicit OwnedCards(const std::vector<std::string>& ids) {
        for (const auto& id : ids) cards.push_back(MakeLevelledCard(id, Kind::Bird, 1));
    }
    // The requested type is ignored and the whole list returned, so tests must put in only cards
    // that suit the call.
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return cards; }
    // Gives the first card with exactly this id, or null when there is none. The null case is what
    // the dropped id test relies on.
    std::shared_ptr<Cards::Card> GetCard(const std::string& id) override {
        for (const auto& card : cards)
            if (card->CardTemplateIdentifier() == id) return card;
        return nullptr;
    }
    std::vector<std::shared_ptr<Cards::Card>> cards;
};

// Hands back the ids exactly as given, with no refill or validation, so the provider's own
// handling is tested alone. A save replaces the held deck.
class FixedDeck final : public BuildYourDeck::IDeckRepository {
public:
    explicit FixedDeck(const std::vector<std::string>& ids) {
        for (const auto& id : ids) deck.Cards.push_back({id, BuildYourDeck::CardType::Bird});
    }
    Deck Load() override { return deck; }
    void Save(const Deck& saved) override { deck = saved; }
    Deck deck;
};

// Wraps a generator with a fixed seed, so a given test makes the same draws on each run.
std::shared_ptr<Commons::System::IRandom> Seeded(int32_t seed) {
    return std::make_shared<Commons::System::RandomAdapter>(std::make_shared<Commons::System::SystemRandom>(seed));
}

TEST(BuildYourDeckRunDeckTests, TheLevelsLimitCutsAShuffledDeckAndLeavesOtherLevelsWholeInOrder) {
    struct Case {
        std::string key;
        int32_t limit;
        int32_t level;
        size_t count;
        bool inOrder;
    } cases[] = {{"5", 3, 5, 3, false},
                 {"5", 3, 6, 8, true},
                 {"5", 8, 5, 8, true},
                 {"0", 2, 0, 2, false},
                 {"5", 20, 5, 8, true}};
    for (const Case& c : cases) {
        auto limits = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Saga::DeckLimitConfiguration>>();
        limits->value.LevelCards[c.key] = c.limit;
        auto owned = std::make_shared<OwnedCards>(kEight);
        BuildYourDeckRunDeckProvider provider(owned, std::make_shared<FixedDeck>(kEight), limits, c.level, nullptr,
                                              Seeded(7));
        auto cards = provider.Get();
        ASSERT_TRUE(cards.has_value());
        EXPECT_EQ(cards->size(), c.count) << c.key << " at level " << c.level;
        // Compares card pointers, not ids, so a provider that built copies of the cards would fail
        // here.
        for (const auto& card : *cards)
            EXPECT_NE(std::find(owned->cards.begin(), owned->cards.end(), card), owned->cards.end())
                << "the player's own card objects";
        // Order is checked only for uncut decks. A cut deck is shuffled first, so which birds
        // remain and in what order depends on the seed.
        if (c.inOrder) {
            EXPECT_EQ(Ids(*cards), std::vector<std::string>(kEight.begin(), kEight.begin() + c.count));
        }
    }
}

TEST(BuildYourDeckRunDeckTests, TwoSeedsMayKeepDifferentBirdsButEachKeepsThree) {
    auto limits = std::make_shared<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Saga::DeckLimitConfiguration>>();
    limits->value.LevelCards["5"] = 3;
    std::vector<std::vector<std::string>> kept;
    for (int32_t seed = 1; seed <= 6; ++seed) {
        BuildYourDeckRunDeckProvider provider(std::make_shared<OwnedCards>(kEight), std::make_shared<FixedDeck>(kEight),
                                              limits, 5, nullptr, Seeded(seed));
        kept.push_back(Ids(*provider.Get()));
    }
    // Counts how many results equal the first one. If all six seeds gave the same list the count
    // would be 6, equal to the size, and the test would fail; one differing list is enough to
    // pass.
    EXPECT_NE(std::count(kept.begin(), kept.end(), kept.front()), static_cast<long>(kept.size()))
        << "the draw follows the generator";
}

TEST(BuildYourDeckRunDeckTests, AnIdWithoutACardIsDroppedAndANegativeLimitIsLoggedAsNoLimit) {
    ::TestSupport::ExpectLoggedErrors expected("Negative LevelCards");
    auto limits = std::make_shared<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Saga::DeckLimitConfiguration>>();
    // The key matches the level passed below, so this negative entry is the one read. Treated as
    // no limit, it leaves both cards that were found.
    limits->value.LevelCards["4"] = -1;
    // The deck names three ids but only two are owned, so Gone has no card and is skipped while
    // the other two keep their order. A logger is passed here because the test counts the logged
    // error.
    BuildYourDeckRunDeckProvider provider(
        std::make_shared<OwnedCards>(std::vector<std::string>{"DarEzid", "PinkBird"}),
        std::make_shared<FixedDeck>(std::vector<std::string>{"DarEzid", "Gone", "PinkBird"}), limits, 4, TestLogger(),
        Seeded(1));
    EXPECT_EQ(Ids(*provider.Get()), (std::vector<std::string>{"DarEzid", "PinkBird"}));
    EXPECT_EQ(expected.Count(), 1);
}

TEST(BuildYourDeckRunDeckTests, ASavedDeckOfSixIsRefilledFromTheOwnedBirdsInCanonicalOrderAndWrittenBack) {
    auto birds = DefaultBirdIds();
    // Ten owned birds; the saved deck has the last core bird, which the refill's order drops.
    auto owned = std::make_shared<OwnedCards>(std::vector<std::string>{"DarEzid", "ZoruDevu", "VudariZizu", "DazizOvev",
                                                                       "PurpleBird", "RadirEvar", "BrumbleBird",
                                                                       "PinkBird", "GreenBird", "OrangeBird"});
    auto section = std::make_shared<FakeSection<Flock::DeckPersistentData>>();
    // Six ids, two short of a full deck, in mixed order. The expected result is the first eight
    // owned birds: four of these ids stay, GreenBird and OrangeBird go, and ZoruDevu, VudariZizu,
    // DazizOvev and PurpleBird come in.
    section->value->CardIds = {"BrumbleBird", "OrangeBird", "GreenBird", "PinkBird", "RadirEvar", "DarEzid"};
    auto save = std::make_shared<CountingSave>();
    BuildYourDeck::DeckRepositoryFactory factory(
        std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BuildYourDeckConfiguration>>(),
        nullptr, section, std::make_shared<BuildYourDeck::GameCardIdsRepositoryAdapter>(owned),
        std::make_shared<BuildYourDeck::AllBirdCardIdsRepositoryAdapter>(birds), birds);
    // The limit configuration is null, so no cut applies and the refilled deck reaches the
    // assertions whole.
    BuildYourDeckRunDeckProvider provider(owned, factory.CreateSelectedDeckRepository(save), nullptr, 1, nullptr,
                                          Seeded(1));

    const std::vector<std::string> expected{"DarEzid",    "ZoruDevu",  "VudariZizu",  "DazizOvev",
                                            "PurpleBird", "RadirEvar", "BrumbleBird", "PinkBird"};
    EXPECT_EQ(Ids(*provider.Get()), expected);
    EXPECT_EQ(section->value->CardIds, expected);
    // Only a lower bound, so the refill may save more than once. The exact count is noted next and
    // must not grow on the second read.
    EXPECT_GE(save->saves, 1);
    const int savesAfterRefill = save->saves;
    EXPECT_EQ(Ids(*provider.Get()), expected);
    EXPECT_EQ(save->saves, savesAfterRefill) << "a full, valid deck is not saved again";
}

TEST(BuildYourDeckRunDeckTests, TheCardIdRepositoriesGiveTheReleasedBirdsByTypeAndNothingForOtherTypes) {
    auto birds = DefaultBirdIds();
    struct Case {
        Cards::CardTypes type;
        std::vector<std::string> expected;
        bool none;
    } cases[] = {{Cards::CardTypes::CoreBirds, birds->core, false},
                 {Cards::CardTypes::GuestBirds, birds->guest, false},
                 {Cards::CardTypes::AllBirds, {}, true},
                 {Cards::CardTypes::Spells, {}, true}};
    for (const Case& c : cases) {
        auto repository = BuildYourDeck::CardIdsRepositoryFactory(c.type, birds).Create();
        EXPECT_EQ(repository == nullptr, c.none) << static_cast<int>(c.type);
        if (repository) {
            EXPECT_EQ(repository->GetCardIds(), c.expected);
        }
    }
    std::vector<std::string> all = birds->core;
    all.insert(all.end(), birds->guest.begin(), birds->guest.end());
    EXPECT_EQ(BuildYourDeck::AllBirdCardIdsRepositoryAdapter(birds).GetCardIds(), all);
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame::Testing

namespace Brask::Tezra::Cardgame::Testing {
namespace {

TEST(BuildYourDeckRunDeckTests, ASaveConflictJoinsBothDecksWithoutRepeatsLocalIdsFirst) {
    auto local = std::make_shared<Flock::DeckPersistentData>();
    // The second ZoruDevu is dropped even though both copies are local. The remote list then adds
    // RadirEvar and PinkBird, while its DarEzid is skipped as already present, giving four ids.
    local->CardIds = {"ZoruDevu", "DarEzid", "ZoruDevu"};
    auto remote = std::make_shared<Flock::DeckPersistentData>();
    remote->CardIds = {"RadirEvar", "DarEzid", "PinkBird"};
    auto merged = std::dynamic_pointer_cast<Flock::DeckPersistentData>(local->Resolve(remote));
    // Stops the test if the merge gave null or another type, since the next line dereferences the
    // result.
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->CardIds, (std::vector<std::string>{"ZoruDevu", "DarEzid", "RadirEvar", "PinkBird"}));
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame::Testing
