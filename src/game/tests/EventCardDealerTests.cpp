/*
 * Tests how the deck of an event run is put together and which dealer then hands it out. The event
 * dealers turn an event configuration, a tile index and the card repository into a card list,
 * while CardDealerProvider picks the dealer from the run's start info. The golden pig dealer is
 * followed through draws, discards and redraws, with its events caught on a real EventManager.
 * Other tests cover previous scores, spell levels, predefined saga decks and bird costumes. Cards
 * are shared objects, so many checks compare identity and not just names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/EventCardDealers.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/setup/CardDealerChoice.h"
#include "game/run/setup/PredefinedSagaDecks.h"
#include "game/tests/RunSetupTestSupport.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

namespace EventCardDealerTestsEvents = GameServer::Common::Models::Events;
using Cardgame::Testing::Ids;
using Cardgame::Testing::Kind;
using Run::Testing::MemoryCardRepository;

// An unset deck means that the provider has none, which the dealer must turn into an empty list.
struct FixedDeckProvider final : Run::IRunDeckProvider {
    std::optional<CardList> deck;
    std::optional<CardList> Get() override { return deck; }
};

// The start info holds this as its run logic, and the arena dealer has to get from there to the
// allowed birds interface.
struct ArenaLogic final : IRunLogic, IAllowedBirdsRunLogic {
    std::vector<std::string> allowed;
    const std::vector<std::string>& AllowedBirds() const override { return allowed; }
};

// The outer list is indexed by tile, and each inner list names the extra cards for that tile.
std::shared_ptr<EventCardDealerTestsEvents::GameplayGuestBirdsEventConfiguration> GuestEvent(
    std::vector<std::vector<std::string>> tiles) {
    auto event = std::make_shared<EventCardDealerTestsEvents::GameplayGuestBirdsEventConfiguration>();
    event->BirdCardsToRepeat = std::move(tiles);
    return event;
}

TEST(EventCardDealerTests, RegularDealerPassesTheRunDeckOn) {
    auto provider = std::make_shared<FixedDeckProvider>();
    RegularCardDealer dealer(provider);
    // The regular dealer gets its cards from the provider alone, so a null event is fine here.
    EXPECT_TRUE(dealer.GetCards(nullptr, 3).empty());
    provider->deck = Cardgame::Testing::MakeCards({"DarEzid", "Chili"});
    EXPECT_EQ(dealer.GetCards(nullptr, 0), *provider->deck);
}

// The deck holds BirdCount references to the repository's own card, not copies. Raising the level
// after dealing therefore shows in all five entries, and the tile index 9 has no effect.
TEST(EventCardDealerTests, SingleBirdDealerSharesOneCardObject) {
    auto cards = std::make_shared<MemoryCardRepository>();
    auto card = cards->Add("VudariZizu");
    auto event = std::make_shared<EventCardDealerTestsEvents::GameplaySingleBirdEventConfiguration>();
    event->BirdIdentifier = "VudariZizu";
    event->BirdCount = 5;
    SingleBirdEventCardDealer dealer(cards);

    const CardList deck = dealer.GetCards(event, 9);
    ASSERT_EQ(deck.size(), 5u);
    card->ForceSetLevel(7);
    for (const auto& dealt : deck) {
        EXPECT_EQ(dealt, card);
        EXPECT_EQ(dealt->Level(), 7);
    }
    // A configuration of another event kind is refused with an exception rather than dealt as an
    // empty deck.
    EXPECT_THROW(dealer.GetCards(GuestEvent({{}}), 0), Runtime::InvalidCastException);
}

TEST(EventCardDealerTests, GuestBirdsDealerDealsGuestsThenTheTileAndChecksTheTile) {
    auto cards = std::make_shared<MemoryCardRepository>();
    auto pink = cards->Add("PinkBird", Kind::Guest);
    auto green = cards->Add("GreenBird", Kind::Guest);
    auto red = cards->Add("DarEzid");
    // The guest provider lists green before pink, the reverse of the repository, so the results
    // show that the provider's order is the one kept.
    GuestBirdsEventCardDealer dealer(
        cards, std::make_shared<Run::Testing::FixedGuestBirds>(std::vector<std::string>{"GreenBird", "PinkBird"}));
    auto event = GuestEvent({{}, {"DarEzid", "DarEzid"}});

    // Tile 0 adds nothing, so the guests are dealt alone. Tile 1 names the same bird twice, and
    // both entries are kept after the guests.
    EXPECT_EQ(dealer.GetCards(event, 0), (CardList{green, pink}));
    EXPECT_EQ(dealer.GetCards(event, 1), (CardList{green, pink, red, red}));
    try {
        // The event has two tiles, so 2 is the first index past the end. The parameter name in the
        // exception is checked too, which makes renaming it a visible change.
        dealer.GetCards(event, 2);
        FAIL() << "a tile past the list must be refused";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "tileIndex");
    }
    EXPECT_THROW(dealer.GetCards(event, -1), Runtime::ArgumentOutOfRangeException);
}

// The allowed list names PinkBird first, yet the result is red then pink, as added to the
// repository. The spell Chili is dropped although it is allowed, and VudariZizu because it is not
// on the list.
TEST(EventCardDealerTests, ArenaDealerKeepsTheAllowedBirdsInRepositoryOrder) {
    auto cards = std::make_shared<MemoryCardRepository>();
    auto red = cards->Add("DarEzid");
    cards->Add("VudariZizu");
    cards->Add("Chili", Kind::Spell);
    auto pink = cards->Add("PinkBird", Kind::Guest);
    auto info = std::make_shared<StartEventRunInfo>();
    auto logic = std::make_shared<ArenaLogic>();
    info->RunLogic = logic;
    NewArenaEventCardDealer dealer(cards, info);

    // An empty allowed list means no cards, not all cards. The list is filled after the dealer was
    // built, so the dealer must read it anew at each call.
    EXPECT_TRUE(dealer.GetCards(nullptr, 0).empty());
    logic->allowed = {"PinkBird", "Chili", "DarEzid"};
    EXPECT_EQ(dealer.GetCards(nullptr, 0), (CardList{red, pink}));
}

struct EventCardDealerTestsFixedDocument final : Player::IPlayerDocumentProvider {
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
};

TEST(PreviousScoreProviderTests, ARecordOfZeroIsStillAScore) {
    auto document = std::make_shared<EventCardDealerTestsFixedDocument>();
    auto zero = std::make_shared<Player::LevelScore>();
    zero->LevelID = "played";
    document->progress->NewLevelScores.Add(zero);
    PreviousScoreProvider provider(document);

    // Starting from 99 shows that a miss also writes the score, setting it to 0. A miss and a
    // stored zero then give the same number, and the return value alone tells them apart.
    int32_t score = 99;
    EXPECT_FALSE(provider.TryGetPreviousScore("never-played", score));
    EXPECT_EQ(score, 0);
    score = 99;
    EXPECT_TRUE(provider.TryGetPreviousScore("played", score));
    EXPECT_EQ(score, 0);
    // The score is changed on the stored record itself, so the provider must read the record again
    // and not keep an earlier result.
    zero->Score = 1234;
    EXPECT_TRUE(provider.TryGetPreviousScore("played", score));
    EXPECT_EQ(score, 1234);
}

// Counts the questions, since finding the lowest level should happen once per assignment and not
// once per card.
struct CountingLowestLevel final : ILowestBirdPowerCardLevel {
    int32_t GetCardLevelOfBirdWithLowestBirdpower() override {
        ++asked;
        return 4;
    }
    int asked = 0;
};

TEST(SpellLevelAssignerTests, EverySpellGetsTheWeakestBirdsLevelAskedOnce) {
    auto player = std::make_shared<CountingLowestLevel>();
    SpellLevelAssigner assigner(player);
    // The level is asked for even when both lists are empty, so the count is 1 before any spell is
    // involved.
    assigner.SetSpellCardLevels({}, {});
    EXPECT_EQ(player->asked, 1);

    const CardList selected = Cardgame::Testing::MakeCards({"Chili", "Blizzard"});
    const CardList discarded = Cardgame::Testing::MakeCards({"MagicDuck"});
    assigner.SetSpellCardLevels(selected, discarded);
    // Three spells in two lists add a single question, taking the count from 1 to 2, and each of
    // them ends at level 4.
    EXPECT_EQ(player->asked, 2);
    for (const auto& card : {selected[0], selected[1], discarded[0]}) EXPECT_EQ(card->Level(), 4);
}

// --- dealer choice and the golden-pig challenge ---

std::shared_ptr<StartEventRunInfo> GameplayInfo(
    std::shared_ptr<const EventCardDealerTestsEvents::GameplayEventConfiguration> event) {
    auto info = std::make_shared<StartEventRunInfo>();
    info->EventType = EventRunType::Gameplay;
    // The event travels inside the run logic, so code that needs it must unpack it from there and
    // not from the info itself.
    info->RunLogic = std::make_shared<GameplayEventRunLogic>(nullptr, std::move(event));
    return info;
}

std::shared_ptr<EventCardDealerTestsEvents::GameplayGoldenPigEventConfiguration> GoldenPigEvent(std::string bird) {
    auto event = std::make_shared<EventCardDealerTestsEvents::GameplayGoldenPigEventConfiguration>();
    event->BirdIdentifier = std::move(bird);
    return event;
}

template <class Dealer>
bool Is(const std::unique_ptr<Cardgame::ICardDealer>& dealer) {
    // Casting the pointer gives null for another dealer type or an empty pointer, so a mismatch is
    // a failed check and not an exception.
    return dynamic_cast<const Dealer*>(dealer.get()) != nullptr;
}

TEST(CardDealerProviderTests, TheCardOrderFlagWinsOverTheGoldenPigEvent) {
    Cardgame::CardDealerProvider provider(nullptr, nullptr);
    auto goldenPig = GameplayInfo(GoldenPigEvent("DarEzid"));
    EXPECT_TRUE(Is<Cardgame::GoldenPigChallengeCardDealer>(provider.GetCardDealer(*goldenPig)));
    // The same info now asks for a specific card order, which takes priority although its event is
    // still the golden pig.
    goldenPig->UseSpecificCardOrder = true;
    EXPECT_TRUE(Is<Cardgame::OrderedCardDealer>(provider.GetCardDealer(*goldenPig)));

    auto otherGameplay =
        GameplayInfo(std::make_shared<EventCardDealerTestsEvents::GameplaySingleBirdEventConfiguration>());
    EXPECT_TRUE(Is<Cardgame::ShuffleCardDealer>(provider.GetCardDealer(*otherGameplay)));
    auto arenaWithGoldenPig = GameplayInfo(GoldenPigEvent("DarEzid"));
    // The golden pig configuration alone is not enough: with another event type the choice falls
    // back to shuffling, as it does for a start info that is no event run.
    arenaWithGoldenPig->EventType = EventRunType::NewArena;
    EXPECT_TRUE(Is<Cardgame::ShuffleCardDealer>(provider.GetCardDealer(*arenaWithGoldenPig)));
    EXPECT_TRUE(Is<Cardgame::ShuffleCardDealer>(provider.GetCardDealer(Run::StartRunInfo())));
}

class GoldenPigDealerTests : public ::testing::Test {
protected:
    // The handler is registered before Initialize, so a redraw event sent while dealing starts
    // would be recorded as well. The draw pile begins with one bird.
    void SetUp() override {
        bus->RegisterHandler<Cardgame::RedrawCardsEventArgs>(
            [this](const Cardgame::RedrawCardsEventArgs& args) { redraws.push_back(args); });
        dealer.Initialize({bird}, Cardgame::Testing::MakeCards({"Chili"}), 5, nullptr);
    }

    // The dealer keeps working with a raw pointer to the bus. Declaring the bus first means it is
    // built before the dealer and destroyed after it.
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    Cardgame::GoldenPigChallengeCardDealer dealer{bus.get(), nullptr};
    Cardgame::CardPtr bird = Cardgame::Testing::MakeCard("DarEzid");
    std::vector<Cardgame::RedrawCardsEventArgs> redraws;
};

TEST_F(GoldenPigDealerTests, ARedrawBringsBackOnlyTheLastDiscardedCard) {
    EXPECT_EQ(dealer.CountCardsDiscarded(), 0) << "pre-discarded spells are ignored";
    // With nothing discarded, a redraw gives no cards and sends no event, even though three cards
    // are asked for.
    EXPECT_TRUE(dealer.RedrawCards(3, 1.0f, true, false, true, "Chili", false).empty());
    EXPECT_TRUE(redraws.empty());

    auto second = Cardgame::Testing::MakeCard("DarEzid");
    EXPECT_EQ(dealer.DrawCardFromDrawPile(), bird);
    // The draw pile is empty now, and the discard pile gets second, then bird. The redraw moves
    // back the last one, bird, which leaves one card in each pile.
    dealer.DiscardCard(second);
    dealer.DiscardCard(bird);
    const auto redrawn = dealer.RedrawCards(3, 1.0f, true, false, true, "Chili", true);
    EXPECT_EQ(redrawn, (std::vector<Cardgame::CardPtr>{bird}));
    EXPECT_EQ(dealer.CountCardsDiscarded(), 1);
    EXPECT_EQ(dealer.CountCardsToDraw(), 1);
    ASSERT_EQ(redraws.size(), 1u);
    // The event repeats the requested number 3, while RedrawnCards holds the single card that
    // really came back.
    EXPECT_EQ(redraws[0].NumberOfCards, 3);
    EXPECT_TRUE(redraws[0].FromAd);
    EXPECT_TRUE(redraws[0].PushCameraBackToSlingshot);
    EXPECT_TRUE(redraws[0].FromDestructometer);
    EXPECT_EQ(redraws[0].NumberOfCardsInDrawPile, 1);
    EXPECT_EQ(redraws[0].RedrawnCards, redrawn);
}

// DrawExtraCard disregards the card it is given: the discarded DarEzid returns to the draw pile,
// not the VudariZizu passed in. This path moves a card without sending a redraw event.
TEST_F(GoldenPigDealerTests, OtherRefillsTakeTheDiscardedCardAndCustomCardsAreRefused) {
    dealer.DrawCardFromDrawPile();
    // The discard pile is still empty at this point, so there is nothing to hand out and the
    // answer is null.
    EXPECT_EQ(dealer.RequestCardFromDiscardPile("Chili"), nullptr);
    dealer.DiscardCard(bird);
    dealer.DrawExtraCard(Cardgame::Testing::MakeCard("VudariZizu"));
    EXPECT_EQ(Ids(dealer.GetCardsInDrawPile()), (std::vector<std::string>{"DarEzid"}));
    EXPECT_EQ(dealer.CountCardsDiscarded(), 0);
    EXPECT_TRUE(redraws.empty());
    try {
        dealer.DrawCustomCards({bird});
        FAIL() << "custom cards must be refused";
    } catch (const Runtime::NotImplementedException& error) {
        EXPECT_EQ(std::string(error.Message()), "DrawCustomCards: Not implemented");
    }
}

// With a single bird in the pile, a hand of DarEzid must be back on top and a hand of VudariZizu
// cannot be. Neither call loses the card: the next draw gives the bird, and the one after that
// gives null because the pile is empty.
TEST_F(GoldenPigDealerTests, AMulliganShufflesOnceAndTellsWhetherTheHandIsBackOnTop) {
    EXPECT_TRUE(dealer.TryShuffleForMulligan({"DarEzid"}));
    EXPECT_FALSE(dealer.TryShuffleForMulligan({"VudariZizu"}));
    EXPECT_EQ(dealer.DrawRandomCard(0.0f, false), bird);
    EXPECT_EQ(dealer.DrawRandomCard(0.0f, true), nullptr);
}

TEST(GoldenPigEventTests, TheDeckIsTheEventBirdAndTheMeterGivesItBack) {
    auto cards = std::make_shared<MemoryCardRepository>();
    auto yellow = cards->Add("VudariZizu");
    Cardgame::GoldenPigChallengeEventCardDealer dealer(cards);
    // The deck is one card whatever the tile index, here 4.
    EXPECT_EQ(dealer.GetCards(GoldenPigEvent("VudariZizu"), 4), (CardList{yellow}));
    EXPECT_THROW(
        dealer.GetCards(std::make_shared<EventCardDealerTestsEvents::GameplaySingleBirdEventConfiguration>(), 0),
        Runtime::InvalidCastException);

    using Cardgame::DestructometerBirdProvider;
    // A missing info, another gameplay event and another event type all give an empty name instead
    // of an error, so callers can ask for any run.
    EXPECT_EQ(DestructometerBirdProvider::GetDestructometerBird(nullptr), "");
    EXPECT_EQ(DestructometerBirdProvider::GetDestructometerBird(GameplayInfo(GoldenPigEvent("VudariZizu")).get()),
              "VudariZizu");
    EXPECT_EQ(
        DestructometerBirdProvider::GetDestructometerBird(
            GameplayInfo(std::make_shared<EventCardDealerTestsEvents::GameplaySingleBirdEventConfiguration>()).get()),
        "");
    auto notGameplay = GameplayInfo(GoldenPigEvent("VudariZizu"));
    notGameplay->EventType = EventRunType::ScoreEvent;
    EXPECT_EQ(DestructometerBirdProvider::GetDestructometerBird(notGameplay.get()), "");
}

// --- predefined saga decks ---

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

TEST(PredefinedSagaDeckTests, ConfiguredCardsAreDealtWithTheFallbackForUnownedBirds) {
    // The level without cards is logged.
    TestSupport::ExpectLoggedErrors expected("should have cards data for level 13");
    auto cards = std::make_shared<MemoryCardRepository>();
    auto red = cards->Add("DarEzid");
    auto yellow = cards->Add("VudariZizu");
    auto configuration = std::make_shared<FakeConfigurationDataProvider<Run::PredefinedSagaLevelDeckConfiguration>>();
    // Levels are looked up by their number as text. Repeated names stay repeated in the deck,
    // which gives red, red, yellow for level 12.
    configuration->value.LevelCards["12"] = {"DarEzid", "DarEzid", "VudariZizu"};
    // UnownedBird is not in the repository, so DarEzid takes its place and the deck keeps its size
    // of two.
    configuration->value.LevelCards["7"] = {"UnownedBird", "VudariZizu"};
    // The key "013" does not match level 13, because the text has to be equal. That level
    // therefore counts as having no entry.
    configuration->value.LevelCards["013"] = {"VudariZizu"};

    EXPECT_EQ(Run::PredefinedLevelCardsDeckProvider(cards, configuration, 12).Get(), (CardList{red, red, yellow}));
    EXPECT_EQ(Run::PredefinedLevelCardsDeckProvider(cards, configuration, 7).Get(), (CardList{red, yellow}));

    ClientCommonsTests::LogCapture log;
    // A level without an entry gives no deck at all, which differs from an empty deck, and logs an
    // error naming the level.
    EXPECT_FALSE(Run::PredefinedLevelCardsDeckProvider(cards, configuration, 13).Get().has_value());
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error, "At this point predefined config should have cards data for level 13"));
}

TEST(PredefinedSagaDeckTests, AnEntryWithoutCardOrFallbackIsLeftOutAndLogged) {
    // The entry left out is logged.
    TestSupport::ExpectLoggedErrors expected("the entry is left out");
    auto cards = std::make_shared<MemoryCardRepository>();
    auto yellow = cards->Add("VudariZizu");
    auto configuration = std::make_shared<FakeConfigurationDataProvider<Run::PredefinedSagaLevelDeckConfiguration>>();
    configuration->value.LevelCards["3"] = {"UnownedBird", "VudariZizu"};

    ClientCommonsTests::LogCapture log;
    const auto deck = Run::PredefinedLevelCardsDeckProvider(cards, configuration, 3).Get();
    EXPECT_EQ(deck, (CardList{yellow}));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "UnownedBird"));
}

}  // namespace
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Cardgame {
namespace {

// The set name is built into the template path, so a result shows which set was loaded, and the
// list keeps the order of the loads.
struct RecordingCostumes final : Costumes::IEquippedCostumeProvider {
    std::vector<Costumes::CostumePartId> loaded;
    Costumes::CostumePartId GetEquippedPartForBird(const std::string& bird) override { return {"worn-" + bird, bird}; }
    Costumes::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const Costumes::CostumePartId& part) override {
        loaded.push_back(part);
        return {{{part.SetId + ".prefab", "head"}}};
    }
};

TEST(BirdCustomizationProviderTests, WithoutACostumeTheWornOneIsUsedElseTheGivenSet) {
    auto costumes = std::make_shared<RecordingCostumes>();
    BirdCustomizationProvider provider(costumes);
    EXPECT_EQ(provider.GetCustomization("DarEzid", "").customizations.at(0).TemplatePath, "worn-DarEzid.prefab");
    // A named costume replaces the worn set but stays tied to the bird. The list then holds two
    // loads, so the worn set was not loaded again for this call.
    provider.GetCustomization("DarEzid", "Pirate");
    EXPECT_EQ(costumes->loaded,
              (std::vector<Costumes::CostumePartId>{{"worn-DarEzid", "DarEzid"}, {"Pirate", "DarEzid"}}));
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame
