/*
 * Checks ExtraCardInventory, the merge of two PersistentExtraCardsData sections and the clan
 * battle answer against in-memory fakes. The fixture hands the inventory callbacks and shared
 * pointers to its own members, so a test steers it by moving the clock, setting the tournament
 * start or writing the section's card list directly. Results are read back through the bird names,
 * the section itself and a counter of saves. Adding a card checks it, stores it and saves, while
 * validation filters the stored list and leaves saving out. The merge test needs no inventory and
 * calls Resolve on one section with the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/testing/FakeServerTime.h"
#include "competitive/bootcamp/ClanBattleInformationProvider.h"
#include "competitive/bootcamp/ExtraCardInventory.h"
#include "player/sections/competitive/PersistentExtraCardsData.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using Competitive::ExtraCardData;
using Competitive::PersistentExtraCardsData;
using Runtime::DateTime;
using Runtime::TimeSpan;
using ExtraCardInventoryTestsSource = GameServer::Common::Models::Rewards::ExtraCardSource;
namespace Costumes = GameServer::Common::Models::Costumes;

class Tournament final : public Competitive::ITournamentInformationProvider {
public:
    // Empty by default, which reports an inactive tournament and gives validation no date to
    // measure cards against.
    std::optional<DateTime> start;
    std::optional<DateTime> GetCurrentTournamentStartDate() override { return start; }
    std::optional<DateTime> GetCurrentTournamentEndDate() override { return std::nullopt; }
    bool IsCurrentTournamentActive() override { return start.has_value(); }
    bool IsCurrentSeasonOutsideGracePeriod() override { return true; }
};

class BirdIds final : public Costumes::IBirdIdRepository {
public:
    std::vector<Costumes::BirdId> Get() override { return {}; }
    std::vector<Costumes::BirdId> Get(Costumes::BirdType type) override {
        // This split decides which bird fits which source in the tests: the core birds pass for
        // DailyChallenge, and Lyssa, returned for any other type, passes for GruntharPanic.
        if (type == Costumes::BirdType::Core) return {Costumes::BirdId{"RedBird"}, Costumes::BirdId{"Bomb"}};
        return {Costumes::BirdId{"Lyssa"}};
    }
};

// The inventory is declared last because its initialiser calls Services(), which copies the clock
// and tournament pointers and so needs them built. The callbacks capture this, so a fixture must
// stay where it was created while its inventory is in use.
struct ExtraCardInventoryTestsFixture {
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Tournament> tournament = std::make_shared<Tournament>();
    std::shared_ptr<PersistentExtraCardsData> section = std::make_shared<PersistentExtraCardsData>();
    int saves = 0;
    ExtraCardInventory inventory{Services()};

    ExtraCardInventory::Services Services() {
        ExtraCardInventory::Services services;
        services.Section = [this] { return section; };
        services.SaveToLocalStorage = [this] { ++saves; };
        services.ServerTime = clock;
        services.TournamentInformation = tournament;
        services.BirdIds = std::make_shared<BirdIds>();
        return services;
    }
    // Keeps the inventory's order, so a comparison checks the sequence of the cards as well as
    // which ones are left.
    std::vector<std::string> Birds() {
        std::vector<std::string> names;
        for (const ExtraCardData& card : inventory.GetExtraCardData()) names.push_back(card.BirdIdentifier);
        return names;
    }
};

TEST(ExtraCardInventory, EachSourceKeepsItsNewestCardAndEveryAddSaves) {
    ExtraCardInventoryTestsFixture f;
    f.inventory.AddExtraCard("RedBird", ExtraCardInventoryTestsSource::DailyChallenge);
    f.inventory.AddExtraCardRuleBreaking("Lyssa", ExtraCardInventoryTestsSource::GruntharPanic);
    // Gives Bomb a later timestamp than RedBird, so time decides between the two DailyChallenge
    // cards. Lyssa has another source and is not in competition, which leaves two cards after
    // three adds and three saves.
    f.clock->now = f.clock->now + TimeSpan::FromHours(1);
    f.inventory.AddExtraCard("Bomb", ExtraCardInventoryTestsSource::DailyChallenge);
    EXPECT_EQ(f.Birds(), (std::vector<std::string>{"Bomb", "Lyssa"}));
    EXPECT_EQ(f.saves, 3);
    const auto cards = f.inventory.GetExtraCardData();
    EXPECT_EQ(cards[0].ActivationTimestamp, f.clock->now);
    EXPECT_FALSE(cards[0].HasRuleBreaking);
    EXPECT_TRUE(cards[1].HasRuleBreaking);
    EXPECT_TRUE(f.inventory.HasExtraCards());

    // Of equal times the earlier card in the list stays.
    f.section->AqbExtraCards.push_back({ExtraCardInventoryTestsSource::DailyChallenge, "RedBird", f.clock->now, false});
    f.inventory.ValidateExtraCards();
    EXPECT_EQ(f.Birds(), (std::vector<std::string>{"Bomb", "Lyssa"}));
}

TEST(ExtraCardInventory, CardsOlderThanTheTournamentStartDropOnlyWhenTheStartIsKnown) {
    ExtraCardInventoryTestsFixture f;
    const DateTime before = f.clock->now - TimeSpan::FromHours(2);
    // RedBird is two hours old and the clan battle card is from this moment. "Anything" is in
    // neither list of the bird repository, yet it survives validation: a ClanBattle card is not
    // held to those lists.
    f.section->AqbExtraCards = {{ExtraCardInventoryTestsSource::DailyChallenge, "RedBird", before, false},
                                {ExtraCardInventoryTestsSource::ClanBattle, "Anything", f.clock->now, false}};
    f.inventory.ValidateExtraCards();
    EXPECT_EQ(f.Birds(), (std::vector<std::string>{"RedBird", "Anything"})) << "no tournament data: all stay";
    // The start now lies between the two cards: RedBird at minus two hours is before it and goes,
    // the card from this moment is after it and stays.
    f.tournament->start = f.clock->now - TimeSpan::FromHours(1);
    f.inventory.ValidateExtraCards();
    EXPECT_EQ(f.Birds(), (std::vector<std::string>{"Anything"}));
    EXPECT_EQ(f.saves, 0) << "validation stores without saving";
}

// The same fitting rule acts at two points. On adding it throws before anything is stored or
// saved; on validation it removes a misfit that is already stored, without an exception.
TEST(ExtraCardInventory, ABirdThatDoesNotFitItsSourceIsRejectedAndDroppedAtValidation) {
    ExtraCardInventoryTestsFixture f;
    // A try block is used where EXPECT_THROW would check the type alone, because the message text
    // matters here. ADD_FAILURE is reached if nothing is thrown.
    try {
        f.inventory.AddExtraCard("RedBird", ExtraCardInventoryTestsSource::GruntharPanic);
        ADD_FAILURE() << "a core bird is no Grunthar panic card";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "The birdIdentifier RedBird is invalid");
    }
    EXPECT_THROW(f.inventory.AddExtraCard("Lyssa", ExtraCardInventoryTestsSource::DailyChallenge),
                 Runtime::ArgumentException);
    EXPECT_TRUE(f.section->AqbExtraCards.empty());
    EXPECT_EQ(f.saves, 0);

    f.section->AqbExtraCards = {{ExtraCardInventoryTestsSource::GruntharPanic, "RedBird", f.clock->now, false}};
    f.inventory.ValidateExtraCards();
    EXPECT_TRUE(f.section->AqbExtraCards.empty());
    EXPECT_FALSE(f.inventory.HasExtraCards());

    try {
        // An unknown source raises an exception that carries its number; it is not answered with
        // false, which would look like an ordinary misfit.
        f.inventory.IsValidBirdIdentifierForSource("RedBird", static_cast<ExtraCardInventoryTestsSource>(7));
        ADD_FAILURE() << "an unknown source has no rule";
    } catch (const Runtime::NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "Implement bird identifier validation for source 7");
    }
}

TEST(PersistentExtraCardsData, TwoDevicesMergeToTheLaterCardPerSourceKeepingUnknownMembers) {
    const DateTime early(2026, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);
    const DateTime late(2026, 1, 2, 0, 0, 0, Runtime::DateTimeKind::Utc);
    auto mine = std::make_shared<PersistentExtraCardsData>();
    // Traced per source: DailyChallenge has RedBird on 1 January here and Bomb on 2 January on the
    // other side, so Bomb wins; GruntharPanic is later here and keeps its true flag; ClanBattle
    // exists on the other side alone and is carried over.
    mine->AqbExtraCards = {{ExtraCardInventoryTestsSource::DailyChallenge, "RedBird", early, false},
                           {ExtraCardInventoryTestsSource::GruntharPanic, "Lyssa", late, true}};
    mine->UnknownData() = Runtime::Json::JsonValue(nlohmann::ordered_json{{"MineOnly", 1}});
    auto other = std::make_shared<PersistentExtraCardsData>();
    other->AqbExtraCards = {{ExtraCardInventoryTestsSource::DailyChallenge, "Bomb", late, false},
                            {ExtraCardInventoryTestsSource::GruntharPanic, "Lyssa", early, false},
                            {ExtraCardInventoryTestsSource::ClanBattle, "Clan", early, false}};
    other->UnknownData() = Runtime::Json::JsonValue(nlohmann::ordered_json{{"OtherOnly", 2}});

    // The cast gives null if Resolve returns another section type, and the assertion then stops
    // the test before the pointer is used.
    auto merged = std::dynamic_pointer_cast<PersistentExtraCardsData>(mine->Resolve(other));
    ASSERT_TRUE(merged);
    // The order is part of the expectation: the card kept from this side comes first, then those
    // taken from the other side in their own order.
    const std::vector<ExtraCardData> expected = {{ExtraCardInventoryTestsSource::GruntharPanic, "Lyssa", late, true},
                                                 {ExtraCardInventoryTestsSource::DailyChallenge, "Bomb", late, false},
                                                 {ExtraCardInventoryTestsSource::ClanBattle, "Clan", early, false}};
    EXPECT_EQ(merged->AqbExtraCards, expected);
    // ordered_json keeps and compares members in insertion order, so this also fixes that this
    // side's members precede the other's.
    EXPECT_EQ(merged->UnknownData().Get(), (nlohmann::ordered_json{{"MineOnly", 1}, {"OtherOnly", 2}}));
}

TEST(ClanBattleInformationProvider, ClanBattlesNeverGiveTheCardAndAnswerAtOnce) {
    ClanBattleInformationProvider provider;
    Runtime::Task<bool> available = provider.IsClanBattleAvailable();
    // Completion is asserted before the result is read, so the answer is shown to be there without
    // any waiting.
    ASSERT_TRUE(available.IsCompletedSuccessfully());
    EXPECT_FALSE(available.Result());
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
