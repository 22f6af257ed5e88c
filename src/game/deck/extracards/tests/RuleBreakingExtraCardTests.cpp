/*
 * Checks how rule-breaking extra card rewards are picked, replaced and consumed. The fixture wires
 * the identity provider and the reward factory to fakes for the clock, the configuration, the
 * owned birds and the extra card services, so a test steers the result by changing those shared
 * fakes before it calls Create. The factory then returns a card whose bird comes from the
 * provider, or asks the recording root factory for feathers instead, and the tests read those
 * calls back. Consuming a card shows up in the inventory fake's list and as a change event on the
 * bus.
 */
#include <gtest/gtest.h>

#include "bootstrap/testing/FakeServerTime.h"
#include "game/orchestration/events/EventManager.h"
#include "game/deck/extracards/RuleBreakingExtraCards.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "game/deck/tests/RuleBreakingFakes.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerBirdQueries.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards::ExtraCards {
namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;
using Rewards::Box;
using Rewards::RewardData;
using Rewards::ValueText;

// One fake stands behind three ports, and the fixture passes the same object to the factory for
// each of them. Tests flip the two flags to make cards unavailable and read added to see what
// reached the inventory.
class ExtraCards final : public Competitive::IRuleBreakingExtraCardInventory,
                         public Competitive::ITournamentInformationProvider,
                         public Competitive::IExtraCardSpriteHelper {
public:
    bool unlocked = true;
    bool seasonRunning = true;
    std::vector<std::pair<std::string, ExtraCardSource>> added;

    void AddExtraCardRuleBreaking(const std::string& bird, ExtraCardSource source) override {
        added.emplace_back(bird, source);
    }
    // Being unlocked is tied to one feature: a question about a different one gets false even with
    // unlocked set, so the clan battle test also pins which feature the factory asks about.
    bool IsFeatureUnlocked(FeatureUnlock::FeatureUnlock feature) override {
        return unlocked && feature == FeatureUnlock::FeatureUnlock::AquilorsBootcamp;
    }
    std::optional<Runtime::DateTime> GetCurrentTournamentStartDate() override { return std::nullopt; }
    std::optional<Runtime::DateTime> GetCurrentTournamentEndDate() override { return std::nullopt; }
    bool IsCurrentTournamentActive() override { return false; }
    bool IsCurrentSeasonOutsideGracePeriod() override { return seasonRunning; }
    std::string GetSpriteNameByIdentifier(const std::string& id) override { return "ExtraCard_" + id; }
};

class OwnedBirds final : public Player::IPlayerUnlockedBirds {
public:
    // Holds the daily and guest birds that the cases below expect on a card. A guest bird that is
    // not owned turns the reward into feathers, so a new expected guest bird has to be added here
    // too.
    std::vector<std::string> owned{"DarEzid",   "ZoruDevu", "VudariZizu", "DazizOvev",
                                   "RadirEvar", "PinkBird", "GreenBird",  "OrangeBird"};
    bool UnlockedBird(const std::string& birdId) override {
        return std::find(owned.begin(), owned.end(), birdId) != owned.end();
    }
};

// Details and Context return recognisable text so that the consume test can show that neither is
// copied into the inventory change event.
class SourceInfo final : public Rewards::IRewardSourceInfo {
public:
    explicit SourceInfo(RewardSource source) : m_source(source) {}
    RewardSource Source() const override { return m_source; }
    std::string Details() const override { return "details"; }
    std::string Context() const override { return "context"; }

private:
    RewardSource m_source;
};

RewardData WithSource(const std::string& source) {
    RewardData data;
    data.insert_or_assign("Source", Box(source));
    return data;
}

class RuleBreakingExtraCardTest : public ::testing::Test {
protected:
    // 2026-01-02 is a Friday.
    void At(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute) {
        // The identity provider holds this same clock, so the new time counts for cards created
        // after the call. Seconds are fixed at 0, so 5:00 in a case means exactly 5:00:00 UTC.
        clock->now = Runtime::DateTime(year, month, day, hour, minute, 0, Runtime::DateTimeKind::Utc);
    }
    Rewards::RewardPtr Create(const RewardData& data, int32_t amount = 1, int32_t multiplier = 1) {
        Testing::FixedMultiplier multipliers(multiplier);
        return factory.Create(RewardType::RuleBreakingExtraCard, amount, data, RewardSource::DailyChallengeReward,
                              multipliers, root);
    }
    std::shared_ptr<RuleBreakingExtraCard> Card(const RewardData& data, int32_t amount = 1, int32_t multiplier = 1) {
        // Gives null when the factory returned something other than an extra card, such as
        // replacement feathers; an unexpected replacement therefore shows up as a null card.
        return std::dynamic_pointer_cast<RuleBreakingExtraCard>(Create(data, amount, multiplier));
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 1, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Gameplay::RuleBreakingConfiguration>>
        ruleBreaking = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Gameplay::RuleBreakingConfiguration>>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Events::DailyChallengeConfiguration>>
        dailyChallenge = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Events::DailyChallengeConfiguration>>();
    // Members are initialised in the order they are declared, so this provider and the factory
    // further down must stay below the members they are built from.
    std::shared_ptr<RuleBreakingCardIdentityProvider> identities =
        std::make_shared<RuleBreakingCardIdentityProvider>(ruleBreaking, dailyChallenge, clock);
    std::shared_ptr<ExtraCards> extraCards = std::make_shared<ExtraCards>();
    std::shared_ptr<OwnedBirds> birds = std::make_shared<OwnedBirds>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    RuleBreakingExtraCardRewardFactory factory{birds, nullptr, extraCards, extraCards, identities, extraCards, bus};
    Rewards::Testing::FakeRewardFactory root = Testing::RecordingRootRewardFactory();
};

TEST_F(RuleBreakingExtraCardTest, TheDailyBirdFollowsTheUnshiftedWeekdayAndTheGuestBirdChangesAtTheDailyStartTime) {
    struct Case {
        const char* source;
        int32_t year, month, day, hour, minute;
        const char* bird;
    };
    // The daily bird goes by the calendar weekday: Saturday 0:30 already gives Saturday's bird.
    // The guest bird goes by days that start at 5:00 and a list of three. 4:59 on the epoch day
    // still belongs to day -1, which wraps to index 2, OrangeBird; day -2 wraps to index 1,
    // GreenBird. A plain C++ remainder would be negative there, so the last two cases guard the
    // wrap-around.
    const Case cases[] = {
        {"DailyChallenge", 2026, 1, 2, 12, 0, "ZoruDevu"},     // Friday
        {"DailyChallenge", 2026, 1, 3, 0, 30, "RadirEvar"},    // Saturday before the daily start time
        {"DailyChallenge", 2026, 1, 4, 23, 59, "VudariZizu"},  // Sunday
        {"GruntharPanic", 2020, 1, 1, 6, 0, "PinkBird"},
        {"GruntharPanic", 2020, 1, 2, 4, 59, "PinkBird"},
        {"GruntharPanic", 2020, 1, 2, 5, 0, "GreenBird"},
        {"GruntharPanic", 2020, 1, 3, 5, 0, "OrangeBird"},
        {"GruntharPanic", 2020, 1, 4, 5, 0, "PinkBird"},
        {"GruntharPanic", 2020, 1, 1, 4, 59, "OrangeBird"},  // the day before the epoch
        {"GruntharPanic", 2019, 12, 30, 12, 0, "GreenBird"},
    };
    for (const Case& c : cases) {
        At(c.year, c.month, c.day, c.hour, c.minute);
        auto card = Card(WithSource(c.source));
        ASSERT_NE(card, nullptr) << c.source << " " << c.day << " " << c.hour;
        EXPECT_EQ(card->CardName(), c.bird)
            << c.source << " " << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(card->SpriteName(), std::string("ExtraCard_") + c.bird);
    }
}

TEST_F(RuleBreakingExtraCardTest, AMissingWeekdayIsAnError) {
    // The provider reads the configuration when it is asked, not when it is built, so erasing the
    // entry after the fixture is set up is enough.
    ruleBreaking->value.DailyBirds.erase("Friday");
    At(2026, 1, 2, 12, 0);
    try {
        identities->GetDailyBirdIdentifier();
        FAIL() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "No daily bird identifier found for Friday");
    }
}

TEST_F(RuleBreakingExtraCardTest, RewardDataWithoutASourceNameIsRefused) {
    RewardData number;
    number.insert_or_assign("Source", Box(int32_t{0}));
    // Four ways to lack a usable source: no entry, a number instead of text, an unknown name, and
    // digits. The last shows that text is not accepted as the numeric value of an enum.
    for (const RewardData& data : {RewardData{}, number, WithSource("Elsewhere"), WithSource("7")}) {
        try {
            Create(data);
            FAIL() << "no error";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "Rule Breaking Extra card reward requires a source");
        }
    }
}

TEST_F(RuleBreakingExtraCardTest, AClanBattleCardIsReplacedWhileTheFeatureIsLockedAndOutOfRangeOnceUnlocked) {
    // While locked, the data yields feathers through the root factory, which the one recorded call
    // proves. Once unlocked, the same data is no longer replaced and ends in an exception that
    // names the argument and the source.
    extraCards->unlocked = false;
    EXPECT_EQ(Create(WithSource("ClanBattle"))->RewardType(), RewardType::Feathers);
    ASSERT_EQ(root.calls.size(), 1u);
    extraCards->unlocked = true;
    try {
        Create(WithSource("ClanBattle"));
        FAIL() << "no error";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "source");
        EXPECT_NE(std::string(error.what()).find("ClanBattle"), std::string::npos) << error.what();
    }
}

TEST_F(RuleBreakingExtraCardTest,
       WithoutTheBirdOrTheSeasonOrAGuestListTheReplacementIsFourHundredFeathersOfTheBirdOfTheDay) {
    // Each step breaks one condition alone. The steps change shared fakes, so the loop restores
    // the defaults first; otherwise the second pass would still lack the birds and prove nothing
    // about the season.
    const std::vector<std::function<void()>> unavailable = {
        [&] { birds->owned.clear(); },
        [&] { extraCards->seasonRunning = false; },
        [&] { ruleBreaking->value.GuestBirds.clear(); },
    };
    for (size_t i = 0; i < unavailable.size(); ++i) {
        birds->owned = OwnedBirds().owned;
        extraCards->seasonRunning = true;
        ruleBreaking->value = Gameplay::RuleBreakingConfiguration();
        unavailable[i]();
        root.calls.clear();
        Rewards::RewardPtr reward = Create(WithSource("GruntharPanic"));
        EXPECT_EQ(reward->RewardType(), RewardType::Feathers) << i;
        ASSERT_EQ(root.calls.size(), 1u) << i;
        const RewardData& data = root.calls[0].data;
        EXPECT_EQ(ValueText(data.at("RewardType")), "Feathers");
        EXPECT_EQ(ValueText(data.at("Amount")), "400");
        EXPECT_EQ(ValueText(data.at("FeatherProviderMode")), "BirdOfTheDay");
        // The replacement is requested under the reward source given to the factory, not under the
        // GruntharPanic text in the data.
        EXPECT_EQ(root.calls[0].source, RewardSource::DailyChallengeReward);
    }
}

TEST_F(RuleBreakingExtraCardTest, TheAmountIsMultipliedButConsumingAddsOneCardAndReportsTheAmount) {
    At(2026, 1, 2, 12, 0);
    auto card = Card(WithSource("DailyChallenge"), 2, 3);
    ASSERT_NE(card, nullptr);
    // 2 x 3 = 6: the multiplier is applied when the card is made, so the dictionary and the change
    // event carry 6 as well.
    EXPECT_EQ(card->Amount(), 6);
    EXPECT_EQ(card->RewardArtId(), "RuleBreakingExtraCard");
    EXPECT_EQ(card->RewardName(), "");
    const RewardData data = card->ToDictionary();
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(ValueText(data.at("RewardType")), "RuleBreakingExtraCard");
    EXPECT_NE(data.at("RewardType").As<std::string>(), nullptr) << "the type as text";
    EXPECT_EQ(ValueText(data.at("Amount")), "6");
    EXPECT_EQ(ValueText(data.at("Source")), "DailyChallenge");

    std::vector<Player::InventoryChangeEventArgs> changes;
    bus->RegisterHandler<Player::InventoryChangeEventArgs>(std::function<void(const Player::InventoryChangeEventArgs&)>(
        [&](const Player::InventoryChangeEventArgs& e) { changes.push_back(e); }));
    bool called = false;
    card->Consume(std::make_shared<SourceInfo>(RewardSource::DailyChallengeReward),
                  [&](Rewards::RewardPtr, bool) { called = true; });
    // One card is added per consume although the amount is 6; the amount is merely reported in the
    // event below.
    ASSERT_EQ(extraCards->added.size(), 1u);
    EXPECT_EQ(extraCards->added[0].first, "ZoruDevu");
    EXPECT_EQ(extraCards->added[0].second, ExtraCardSource::DailyChallenge);
    // Consume takes a completion callback but does not run it within the call, so a caller must
    // not wait for it.
    EXPECT_FALSE(called);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].HardCurrencyDelta, 6);
    EXPECT_EQ(changes[0].Type, Player::InventoryChangeType::DailyChallengeReward);
    EXPECT_EQ(changes[0].CurrencyType, Player::InventoryChangeCurrencyType::ExtraCards);
    EXPECT_EQ(changes[0].Details, "");
    EXPECT_EQ(changes[0].OriginalSource, "");
    EXPECT_FALSE(changes[0].CurrencyDetails.has_value());
    EXPECT_FALSE(changes[0].Context.has_value());
}

TEST_F(RuleBreakingExtraCardTest, TheChangeTypeIsTheSourcesNameElseUndefined) {
    // The change type is found through the name of the reward source: the first two have a change
    // type of the same name, while StartScreen has none and falls back to Undefined.
    const std::pair<RewardSource, Player::InventoryChangeType> cases[] = {
        {RewardSource::DailyChallengeReward, Player::InventoryChangeType::DailyChallengeReward},
        {RewardSource::GruntharPanicReward, Player::InventoryChangeType::GruntharPanicReward},
        {RewardSource::StartScreen, Player::InventoryChangeType::Undefined},
    };
    At(2026, 1, 2, 12, 0);
    std::vector<Player::InventoryChangeEventArgs> changes;
    bus->RegisterHandler<Player::InventoryChangeEventArgs>(std::function<void(const Player::InventoryChangeEventArgs&)>(
        [&](const Player::InventoryChangeEventArgs& e) { changes.push_back(e); }));
    for (const auto& [source, type] : cases) {
        changes.clear();
        Card(WithSource("DailyChallenge"))->Consume(std::make_shared<SourceInfo>(source), {});
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].Type, type) << Runtime::EnumToString(source);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Cards::ExtraCards
