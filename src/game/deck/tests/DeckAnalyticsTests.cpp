/*
 * Builds deck analytics from in-memory fakes and compares the exact strings that come out. Two
 * tests read the player state fields through the plugin, one walks game states and run types
 * through the context provider, and one sends a deck update to a recording logger. The fakes are
 * held by shared pointers that the tests keep, so a test changes a saved deck, state or run type
 * directly and reads again through the same object.
 */
#include <gtest/gtest.h>

// The bird templates header goes before any Brask::Tezra::Frameworks declaration.
#include "game/deck/analytics/DeckAnalytics.h"

#include <memory>
#include <string>
#include <vector>

#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/deck/tests/BirdDeckTestSupport.h"
#include "game/deck/tests/FakeRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Cardgame::Testing {
namespace {

using namespace BuildYourDeck;
using Code::System::GameState;

// DarEzid: level 10, no hat; ZoruDevu: level 4, a hat worth 1.5; slingshot 3, pet 2.
struct DeckAnalyticsTestsFixed final : IBirdPowerProvider {
    // Answers every power query with the given function, so one type can stand for each of the
    // four sources used by the converter below.
    explicit DeckAnalyticsTestsFixed(std::function<int32_t(const std::string&)> power) : power(std::move(power)) {}
    int32_t GetPower(const std::string& id) override { return power(id); }
    bool IsBoosted(const std::string&) override { return false; }
    std::function<int32_t(const std::string&)> power;
};

// The order of the providers is the order of the numbers after the bird's id: slingshot, hat,
// level, pet. ZoruDevu therefore becomes "ZoruDevu,3,1,4,2" and any bird but ZoruDevu gets
// 3,0,10,2. Swapping two providers changes every expected string in the tests that use this
// converter.
std::shared_ptr<DeckAnalyticsDataConverter> ExampleConverter() {
    return std::make_shared<DeckAnalyticsDataConverter>(std::vector<std::shared_ptr<IBirdPowerProvider>>{
        std::make_shared<DeckAnalyticsTestsFixed>([](const std::string&) { return 3; }),
        std::make_shared<DeckAnalyticsTestsFixed>([](const std::string& id) { return id == "ZoruDevu" ? 1 : 0; }),
        std::make_shared<DeckAnalyticsTestsFixed>([](const std::string& id) { return id == "ZoruDevu" ? 4 : 10; }),
        std::make_shared<DeckAnalyticsTestsFixed>([](const std::string&) { return 2; })});
}

// Owns exactly the listed birds whatever card type is asked for. Lookup of a single card finds
// nothing, so code tested with it has to work from the whole list.
class DeckAnalyticsTestsOwnedCards final : public Cards::IGameCardRepository {
public:
    explicit DeckAnalyticsTestsOwnedCards(std::vector<std::string> ids) : ids(std::move(ids)) {}
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return MakeCards(ids); }
    std::shared_ptr<Cards::Card> GetCard(const std::string&) override { return nullptr; }
    std::vector<std::string> ids;
};

TEST(DeckAnalyticsTests, ThePlayerStateFieldsDescribeTheDeckTheLockedAndTheLeftOutBirds) {
    // The first list holds the birds in the game's order, the second the locked ones. The saved
    // deck below names ZoruDevu first, yet the expected field starts with DarEzid, so the output
    // follows this list and not the saved order.
    auto birds = std::make_shared<FakeBirdIds>(std::vector<std::string>{"DarEzid", "ZoruDevu", "RadirEvar"},
                                               std::vector<std::string>{"PinkBird", "GreenBird"});
    auto section = std::make_shared<FakeSection<Flock::DeckPersistentData>>();
    section->value->CardIds = {"ZoruDevu", "DarEzid"};
    auto configuration = std::make_shared<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BuildYourDeckConfiguration>>();
    // Three birds are owned but only two fit, which leaves RadirEvar over for the excluded field.
    configuration->value.MaxDeckSize = 2;
    auto decks = std::make_shared<DeckRepositoryFactory>(
        configuration, nullptr, section,
        std::make_shared<GameCardIdsRepositoryAdapter>(std::make_shared<DeckAnalyticsTestsOwnedCards>(
            std::vector<std::string>{"DarEzid", "ZoruDevu", "RadirEvar"})),
        std::make_shared<AllBirdCardIdsRepositoryAdapter>(birds), birds);
    // Makes the power depend on the deck size alone: 2 birds give 200, so counting the left-out or
    // the locked birds would show up as a larger number.
    struct Power final : IDeckPowerCalculator {
        int32_t CalculatePower(const std::vector<Card>& deck) override {
            return static_cast<int32_t>(deck.size()) * 100;
        }
    };
    // The first converter writes the current and excluded birds with their numbers; the second,
    // without providers, writes the locked birds as bare ids.
    auto plugin = BuildYourDeckPlayerStateAnalyticsPluginFactory::Create(
        decks, ExampleConverter(), DeckAnalyticsDataConverterFactory::CreateWithoutBirdPowerProviders(),
        std::make_shared<Power>());

    Analytics::AnalyticsFields fields;
    plugin->AddFields(fields);
    EXPECT_EQ(fields.at("current_deck"), "DarEzid,3,0,10,2;ZoruDevu,3,1,4,2");
    EXPECT_EQ(fields.at("current_deck_locked"), "PinkBird;GreenBird");
    EXPECT_EQ(fields.at("current_deck_excluded"), "RadirEvar,3,0,10,2");
    EXPECT_EQ(fields.at("current_deck_power"), "200");

    // Changes the saved deck behind the same plugin. The new empty field map ensures that the
    // value compared below comes from the second read.
    section->value->CardIds = {"RadirEvar", "DarEzid"};
    Analytics::AnalyticsFields next;
    plugin->AddFields(next);
    EXPECT_EQ(next.at("current_deck_excluded"), "ZoruDevu,3,1,4,2") << "every read reloads its deck";
}

TEST(DeckAnalyticsTests, ReadingThePlayerStateFieldsNeverWritesTheSavedDeck) {
    auto birds = std::make_shared<FakeBirdIds>(std::vector<std::string>{"DarEzid", "ZoruDevu", "RadirEvar"},
                                               std::vector<std::string>{});
    auto section = std::make_shared<FakeSection<Flock::DeckPersistentData>>();
    // The repeated ZoruDevu makes loading do real work: the repeat is dropped and RadirEvar fills
    // the free place, so the loaded deck differs from the saved ids and an unwanted write would be
    // noticed.
    section->value->CardIds = {"ZoruDevu", "DarEzid", "ZoruDevu"};
    auto owned = std::make_shared<GameCardIdsRepositoryAdapter>(
        std::make_shared<DeckAnalyticsTestsOwnedCards>(std::vector<std::string>{"DarEzid", "ZoruDevu", "RadirEvar"}));
    auto decks = std::make_shared<DeckRepositoryFactory>(
        std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BuildYourDeckConfiguration>>(),
        nullptr, section, owned, std::make_shared<AllBirdCardIdsRepositoryAdapter>(birds), birds);
    // Neither converter has providers, so birds appear as plain ids joined by semicolons. No power
    // calculator is given, and adding the fields has to work without one.
    auto plugin = BuildYourDeckPlayerStateAnalyticsPluginFactory::Create(
        decks, DeckAnalyticsDataConverterFactory::CreateWithoutBirdPowerProviders(),
        DeckAnalyticsDataConverterFactory::CreateWithoutBirdPowerProviders(), nullptr);
    Analytics::AnalyticsFields fields;
    plugin->AddFields(fields);
    EXPECT_EQ(fields.at("current_deck"), "DarEzid;ZoruDevu;RadirEvar") << "cleaned and refilled as the game sees it";
    EXPECT_EQ(section->value->CardIds, (std::vector<std::string>{"ZoruDevu", "DarEzid", "ZoruDevu"}))
        << "the saved deck keeps its order and repeat until the game itself saves it";
}

// The test writes the state field directly, which skips any transition rules; MoveTo accepts every
// target and ignores its arguments.
struct States final : GameStates::IGameStateMachine {
    GameState MoveTo(GameState target, const GameStateChangeEventArgs*) override { return state = target; }
    bool HasCurrentState() const noexcept override { return true; }
    GameState CurrentState() const override { return state; }
    GameState state = GameState::Menu;
};

struct CurrentRun final : Run::ICurrentRunProvider {
    // Hands out a pointer to the member, which is valid only as long as this provider lives.
    Run::IRun* GetCurrentRun() override { return &run; }
    Run::Testing::FakeRun run;
};

TEST(DeckAnalyticsTests, TheContextFollowsTheGameStateAndADailyRunsType) {
    auto states = std::make_shared<States>();
    auto runs = std::make_shared<CurrentRun>();
    ContextProvider context(states, runs, TestLogger());
    struct Case {
        GameState state;
        Run::RunType run;
        std::string expected;
    } cases[] = {{GameState::Menu, Run::RunType::Normal, "Saga"},
                 {GameState::Run, Run::RunType::Normal, "Saga"},
                 {GameState::StartScreen, Run::RunType::Normal, "StartScreen"},
                 {GameState::ClanLobby, Run::RunType::Normal, "Clans"},
                 {GameState::DailyScoreChallengeLobby, Run::RunType::Normal, "AQB"},
                 {GameState::DailyRun, Run::RunType::DailyBoss, "DC"},
                 {GameState::DailyRun, Run::RunType::DailyPro, "GRX"},
                 {GameState::EventRun, Run::RunType::Normal, ""}};
    // One context object serves all rows, so each Get has to look at the state and the run again.
    // Only the DailyRun rows vary the run type, and they give different names for the same state.
    for (const Case& c : cases) {
        states->state = c.state;
        runs->run.Type = c.run;
        EXPECT_EQ(context.Get(), c.expected) << static_cast<int>(c.state);
    }

    ::TestSupport::ExpectLoggedErrors expected("Unsupported run type for daily run: Normal");
    // The error expectation is created after the loop and before this read, so the single counted
    // error belongs to the unsupported pair of DailyRun and Normal. The result is then an empty
    // context, not an exception.
    states->state = GameState::DailyRun;
    runs->run.Type = Run::RunType::Normal;
    EXPECT_EQ(context.Get(), "");
    EXPECT_EQ(expected.Count(), 1);
}

TEST(DeckAnalyticsTests, TheDeckUpdatedEventCarriesBothDecksTheChangeAndTheContext) {
    struct Logger final : Analytics::IAnalyticsLogger {
        void LogPostInstall(const std::string&) override {}
        // Keeps a copy of the name and fields, so they can be examined after the send has
        // returned.
        void LogEvent(const std::string& name, const Analytics::AnalyticsFields& fields) override {
            events.emplace_back(name, fields);
        }
        std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
    };
    struct Context final : IContextProvider {
        std::string Get() override { return "Saga"; }
    };
    auto logger = std::make_shared<Logger>();
    // Only the first of the three logging services is supplied; the event must reach it while the
    // other two are null.
    DeckPopupAnalytics analytics({logger, nullptr, nullptr}, ExampleConverter(), std::make_shared<Context>());
    analytics.SendDeckUpdatedEvent({{"DarEzid", CardType::Bird}}, {{"ZoruDevu", CardType::Bird}}, true);
    // Stops the test when the count is wrong, because the lines below index the first event.
    ASSERT_EQ(logger->events.size(), 1u);
    EXPECT_EQ(logger->events[0].first, "deck_updated");
    auto fields = logger->events[0].second;
    EXPECT_EQ(fields.at("previous_deck"), "DarEzid,3,0,10,2");
    EXPECT_EQ(fields.at("new_deck"), "ZoruDevu,3,1,4,2");
    EXPECT_EQ(fields.at("deck_modified"), "True");
    EXPECT_EQ(fields.at("context"), "Saga");
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame::Testing
