/*
 * Pins down the arithmetic that links tokens to levels, the events a card sends when its tokens
 * change, and the behaviour of the shared empty card and of card collections. Cards built directly
 * respect a maximum level, while the calculator predicts levels without one. Both follow the
 * default level table up to level 50 and then a fixed step of 50000 tokens per level. Most
 * expectations sit on a threshold, one token short of it, or at the limits of a 32-bit integer.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "flock/cards/CardLevelCalculator.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/CardCollection.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Cards {
namespace {

using Flock::CardsConfiguration;
using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;

std::shared_ptr<const CardsConfiguration> Defaults() { return std::make_shared<const CardsConfiguration>(); }

// Only the identifier is set; everything else in the template keeps its default.
std::shared_ptr<const CardTemplate> Template(const std::string& id) {
    auto cardTemplate = std::make_shared<CardTemplate>();
    cardTemplate->Identifier = id;
    return cardTemplate;
}

// Records every card event in the order it is sent.
struct EventLog {
    // The handlers capture this object's address and are not unregistered here, so the log must
    // outlive every event sent on the bus and must not be copied or moved. The analytics handler
    // reads the "details" entry with at(), which throws if a test sends metadata without it.
    explicit EventLog(GameStates::IEventManager& bus) {
        bus.RegisterHandler<Flock::CardLevelChangedEventArgs>([this](const Flock::CardLevelChangedEventArgs& e) {
            entries.push_back("level " + std::to_string(e.Level));
        });
        bus.RegisterHandler<Flock::TokenChangedEventArgs>(
            [this](const Flock::TokenChangedEventArgs& e) { entries.push_back("tokens " + std::to_string(e.Tokens)); });
        bus.RegisterHandler<Flock::AnalyticsGainedTokensEventArgs>(
            [this](const Flock::AnalyticsGainedTokensEventArgs& e) {
                entries.push_back("gained " + std::to_string(e.Amount) + " " + e.Metadata.at("details"));
            });
    }
    std::vector<std::string> entries;
};

TEST(CardTests, TheLevelIsTheHighestWhoseTokensTheCardHoldsUpToItsMaximum) {
    struct Case {
        int32_t tokens;
        int32_t maxLevel;
        int32_t level;
    };
    // The pairs probe both sides of a limit: 349 tokens is still level 2 and 350 is level 3. Past
    // the table, 1224350 is 1174350 + 50000, hence level 51 if the maximum allows it and 50 if
    // not. For the largest integer, (2147483647 - 1174350) / 50000 gives 42926 whole steps, and 50
    // + 42926 = 42976. Negative tokens still give level 1.
    for (const Case& c :
         std::vector<Case>{{349, 50, 2},
                           {350, 50, 3},
                           {1174350, 50, 50},
                           {1224350, 50, 50},
                           {1224350, 60, 51},
                           {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 42976},
                           {10000, 5, 5},
                           {-5, 50, 1},
                           {500, 1, 1}}) {
        Card card(Template("DarEzid"), c.maxLevel, c.tokens, Defaults());
        EXPECT_EQ(card.Level(), c.level) << c.tokens << " tokens, max " << c.maxLevel;
    }
}

TEST(CardTests, SetLevelMovesTheTokensToTheThresholdButTheMaximumCapsTheLevel) {
    auto bus = std::make_shared<Flock::Testing::TestBus>();
    EventLog log(*bus);
    auto card = std::make_shared<Card>(Template("DarEzid"), 5, 10000, Defaults(), bus);

    // The request is above the current level 5, so the tokens move to the threshold of level 8,
    // which here lowers them from 10000 to 6650. The level itself stays at the maximum of 5.
    card->SetLevel(8);
    EXPECT_EQ(card->Tokens(), 6650);
    EXPECT_EQ(card->Level(), 5);
    card->SetLevel(3);
    EXPECT_EQ(card->Tokens(), 6650) << "a lower level changes nothing";
    EXPECT_TRUE(log.entries.empty());

    // Forcing ignores the maximum of 5: both the level and the tokens move to level 9. Like
    // SetLevel, it sends no events.
    card->ForceSetLevel(9);
    EXPECT_EQ(card->Level(), 9);
    EXPECT_EQ(card->Tokens(), 8550);
    EXPECT_EQ(card->CardLevelIdentifier(), "Elder Bronze");
    EXPECT_TRUE(log.entries.empty());
}

TEST(CardTests, AddingTokensSendsTheLevelThenTheTokensThenTheAnalyticsEvent) {
    auto bus = std::make_shared<Flock::Testing::TestBus>();
    EventLog log(*bus);
    auto card = std::make_shared<Card>(Template("DarEzid"), 50, 0, Defaults(), bus);
    std::shared_ptr<const Card> heard;
    // Keeps the card carried by the event, so that the pointer comparison below can show it is the
    // very card that changed and not a copy.
    bus->RegisterHandler<Flock::TokenChangedEventArgs>([&](const Flock::TokenChangedEventArgs& e) { heard = e.Card; });

    card->AddTokensAndRecalculateLevelAnalytics(RewardSource::Empty, 100, RewardType::Feathers, std::nullopt,
                                                std::map<std::string, std::string>{{"details", "chest"}});
    // 100 tokens is the threshold of level 2, so the level event comes first, followed by the new
    // total and then the gained amount with its metadata.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"level 2", "tokens 100", "gained 100 chest"}));
    EXPECT_EQ(heard, card);

    log.entries.clear();
    // Adding nothing still announces the total, but no level event is sent because the level stays
    // the same. The analytics event belongs to the other method and is absent as well.
    card->AddTokensAndRecalculateLevel(0);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"tokens 100"}));

    log.entries.clear();
    card->AddTokensAndRecalculateLevel(-100);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"level 1", "tokens 0"})) << "the level may go down";

    // Starting from 0, the first call fills the total to the 32-bit maximum. Another 10 would
    // overflow, so the total has to stay where it is.
    card->AddTokensAndRecalculateLevel(std::numeric_limits<int32_t>::max());
    card->AddTokensAndRecalculateLevel(10);
    EXPECT_EQ(card->Tokens(), std::numeric_limits<int32_t>::max()) << "the total saturates";
}

TEST(CardTests, LevelDescriptionsPastTheTableStepFromItsLastRowAndSaturate) {
    const CardsConfiguration configuration;
    // One level past the last row costs one step: 1174350 + 50000 = 1224350. The multipliers go on
    // growing, while the identifier and the localization key change to the legendary ones.
    const BirdLevelDescription level51 = configuration.GetBirdLevelDesc(51);
    EXPECT_EQ(level51.Tokens, 1224350);
    EXPECT_EQ(level51.ScoreMultiplier, 51);
    EXPECT_FLOAT_EQ(level51.DestructometerMultiplier, 5.85f);
    EXPECT_EQ(level51.Identifier, "Legendary");
    EXPECT_EQ(level51.LocalizationKey, "Rarity-Info-Legendary");

    // At 50000 tokens per level this would need about 2.5 trillion tokens, so the token count is
    // clamped to the 32-bit maximum. The score multiplier still fits and keeps following the
    // level.
    const BirdLevelDescription huge = configuration.GetBirdLevelDesc(50000000);
    EXPECT_EQ(huge.Tokens, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(huge.ScoreMultiplier, 50000000);
    EXPECT_EQ(configuration.GetBirdLevelDesc(std::numeric_limits<int32_t>::max()).ScoreMultiplier,
              std::numeric_limits<int32_t>::max());

    EXPECT_EQ(configuration.GetBirdLevelDesc(0).Level, 1) << "clamped to the first row";
    EXPECT_EQ(configuration.GetBirdLevelDesc(11).Identifier, "Elder Gold");
    EXPECT_EQ(configuration.GetBirdLevelDesc(50).Identifier, "Mythic Diamond");
}

TEST(CardTests, LevelLocalizationKeys) {
    // Keys count from zero while levels count from one, so level 50 maps to CardLevel49. From
    // level 51 the key no longer contains a number.
    EXPECT_EQ(CardsConfiguration::GetCardLevelLocalizationKey(1), "CardLevel0");
    EXPECT_EQ(CardsConfiguration::GetCardLevelLocalizationKey(50), "CardLevel49");
    EXPECT_EQ(CardsConfiguration::GetCardLevelLocalizationKey(51), "Rarity-Info-Legendary");
    // A try block is used because the parameter name and message are checked too. FAIL covers the
    // case in which nothing is thrown.
    try {
        CardsConfiguration::GetCardLevelLocalizationKey(0);
        FAIL() << "level 0 has no key";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "cardLevel");
        EXPECT_NE(std::string(error.Message()).find("Card level must be higher than zero."), std::string::npos);
    }
}

TEST(CardTests, TheCalculatorPredictsLevelsWithoutAMaximum) {
    auto provider =
        std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<CardsConfiguration>>();
    CardLevelCalculator calculator(provider);
    // Negative tokens give level 0 here, unlike a card, which never reports less than level 1 in
    // the cases above.
    EXPECT_EQ(calculator.Calculate(-1), 0);
    EXPECT_EQ(calculator.Calculate(0), 1);
    EXPECT_EQ(calculator.Calculate(100), 2);
    EXPECT_EQ(calculator.Calculate(1174350), 50);
    // One token short of a full step after level 50 still counts as level 50.
    EXPECT_EQ(calculator.Calculate(1224349), 50);
    EXPECT_EQ(calculator.Calculate(1224350), 51);

    // The calculator was created before this change and still sees it, so it reads the provider's
    // current configuration when calculating. A step of 0 cannot be divided by; the result of 51
    // agrees with the usual step of 50000.
    provider->value.TokensAfterLastLevelDescription = 0;
    // Must be in place before the calculation, because it collects the error logged during that
    // call. Exactly one message naming the field is expected.
    TestSupport::ExpectLoggedErrors fallback("TokensAfterLastLevelDescription");
    EXPECT_EQ(calculator.Calculate(1224350), 51) << "the fallback step instead of a division by zero";
    EXPECT_EQ(fallback.Count(), 1);

    // A server table whose last row asks far fewer tokens than the total: the level saturates.
    provider->value.TokensAfterLastLevelDescription = 1;
    // With a single row at the lowest integer and a step of 1, the distance to the highest integer
    // is 4294967295 steps. That does not fit in 32 bits, so the difference needs wider arithmetic
    // and the level is clamped.
    provider->value.CardLevelDescriptions = {
        {1, std::numeric_limits<int32_t>::min(), 1.0f, 1, "Vanilla", "CardLevel0"}};
    EXPECT_EQ(calculator.Calculate(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max());
}

TEST(CardTests, ACardNeedsAConfigurationAndACardWithoutOneCannotDescribeItsLevel) {
    try {
        Card card(Template("DarEzid"), 50, 0, std::shared_ptr<const CardsConfiguration>());
        FAIL() << "a card needs its configuration";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_NE(std::string(error.Message()).find("Can't create a card with a null cards configuration!"),
                  std::string::npos);
    }
    // Adds nothing to Card and is default-constructed, which yields a card that never received a
    // configuration. Describing a level then throws instead of reading through a null pointer.
    struct Shown final : Card {};
    Shown shown;
    EXPECT_THROW(shown.GetCardLevelDescription(1), Runtime::NullReferenceException);
}

TEST(CardTests, TheEmptyCardIsProcessWideUntilReset) {
    // The empty card is static state that outlives a single test. It is null after a reset, so it
    // must be initialized before use, and the test resets it at the end so that later tests do not
    // inherit it.
    Card::InitializeEmptyCard(Defaults());
    ASSERT_NE(Card::EmptyCard(), nullptr);
    EXPECT_EQ(Card::EmptyCard()->CardTemplateIdentifier(), "EmptyCard");
    EXPECT_EQ(Card::EmptyCard()->Level(), 1);
    EXPECT_EQ(Card::EmptyCard()->Tokens(), 0);
    EXPECT_TRUE(Card::EmptyCard()->CardTemplate().IsRedrawable);
    Card::ResetEmptyCardForTests();
    EXPECT_EQ(Card::EmptyCard(), nullptr);
}

TEST(CardTests, DistinctCardsKeepTheOrderOfFirstOccurrence) {
    auto first = std::make_shared<Card>(Template("DarEzid"), 50, 0, Defaults());
    auto second = std::make_shared<Card>(Template("ZoruDevu"), 50, 0, Defaults());
    // The third card is a separate object with the identifier of the first. It is counted as a
    // duplicate, so cards are matched by template identifier and not by address, and the first
    // object represents the pair.
    CardCollection collection({first, second, std::make_shared<Card>(Template("DarEzid"), 50, 0, Defaults())});
    const auto distinct = collection.GetDistinctCards();
    ASSERT_EQ(distinct.size(), 2u);
    EXPECT_EQ(distinct[0].first, first);
    EXPECT_EQ(distinct[0].second, 2);
    EXPECT_EQ(distinct[1].first, second);
    EXPECT_EQ(distinct[1].second, 1);
    EXPECT_EQ(collection.GetCard("DarEzid"), first);
    EXPECT_FALSE(collection.HasCard("PinkBird"));
}

}  // namespace
}  // namespace Brask::Tezra::Cards
