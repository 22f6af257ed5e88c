/*
 * Checks how a badge's on or off answer is reached. An evaluator weighs configuration and player
 * progress to decide whether a kind gets a fixed answer, a provider turns the kind and optional
 * data into a resolver factory, and a further factory combines the resolver with a first-time
 * condition. The fixture tests run the evaluator and provider over in-memory settings, so they
 * change the settings first and build the provider afterwards. The later tests swap the provider,
 * ticker or presenter for small fakes and look at the answer or the recorded calls.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/tick/ITicker.h"
#include "competitive/arena/ArenaBadgeResolverFactories.h"
#include "costumes/costume_chest/event_screen/CostumeChestNotificationBadgeResolver.h"
#include "events/content/notification_badge/EventBadgeResolvers.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "saga/quests/SagaMapBadges.h"
#include "server/model/events/Event.h"
#include "shell/badges/BadgeResolverFactoryProvider.h"
#include "shell/badges/NotificationBadgeCriteria.h"
#include "shell/badges/NotificationBadgePresenterFactory.h"
#include "shell/tests/ShellFakes.h"
#include "store/shop/DailyDealBadgeResolverFactory.h"
#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::UI::NotificationBadge::Testing {
namespace {

using NotificationBadgeTestsType = NotificationBadgeType;
using Event = GameServer::Common::Models::Events::Event;
using GameServer::Common::Models::Events::EventType;

// Reads the answer without waiting for it. EXPECT_TRUE records a failure but goes on, so
// completion is tested again in the return: the short circuit keeps Result() from being called on
// an unfinished or failed task, which then reads as false.
bool NotificationBadgeTestsAnswer(INotificationBadgeResolver& resolver) {
    Runtime::Task<bool> state = resolver.GetNotificationState();
    EXPECT_TRUE(state.IsCompletedSuccessfully());
    return state.IsCompletedSuccessfully() && state.Result();
}

// Shared inputs of the provider tests. The test framework constructs a new fixture for each
// TEST_F, so a changed criterion or level does not carry over from one test to the next.
class NotificationBadgeTest : public ::testing::Test {
protected:
    // Builds a new evaluator on each call. The criteria are taken from configuration->value at
    // that moment, so a test sets them before calling this, whereas progress is handed over as the
    // shared section.
    std::shared_ptr<IStaticStateResolverUsageEvaluator> Evaluator() {
        auto criteria = std::make_shared<NotificationBadgeCriteriaController>(
            configuration->value.SagaProgressionCriteria, progress);
        return std::make_shared<StaticStateResolverUsageEvaluator>(configuration, criteria);
    }
    // The last two services are null. The tests get by with that because they mostly look at the
    // factory's type, and call Create only on fixed-answer and daily-deal factories.
    BadgeResolverFactoryProvider Provider() {
        return BadgeResolverFactoryProvider(Evaluator(), {tracker, nullptr, nullptr});
    }
    void UnlockedUpTo(int32_t level) { progress->value->SetLastLevelUnlocked(level); }

    // Tests edit value in place. Left untouched it carries the default criteria and disabled
    // kinds, which the first test below depends on.
    std::shared_ptr<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Player::NotificationBadgeConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Player::NotificationBadgeConfiguration>>();
    std::shared_ptr<ShellTests::HeldSection<Player::PlayerProgress>> progress =
        std::make_shared<ShellTests::HeldSection<Player::PlayerProgress>>();
    std::shared_ptr<NotificationBadgeVisibilityTracker> tracker =
        std::make_shared<NotificationBadgeVisibilityTracker>();
};

// With the default configuration the two saga badges follow the player only while the last
// unlocked level is at most 50, and the back-to-start-screen and join-clan badges are always off.
TEST_F(NotificationBadgeTest, TheDefaultConfigurationRulesOutSagaBadgesAfterFiftyLevelsAndTwoKindsAlways) {
    struct Case {
        NotificationBadgeTestsType type;
        int32_t lastUnlocked;
        bool ruledOut;
    };
    // Levels 50 and 51 sit on either side of the saga limit: at 50 EnterSagaMap keeps its own
    // factory, at 51 it gets a fixed one. Gacha at 400 shows that the limit does not spread to
    // other kinds.
    const std::vector<Case> cases = {
        {NotificationBadgeTestsType::EnterSagaMap, 50, false},    {NotificationBadgeTestsType::EnterSagaMap, 51, true},
        {NotificationBadgeTestsType::PlaySagaMap, 1, false},      {NotificationBadgeTestsType::PlaySagaMap, 51, true},
        {NotificationBadgeTestsType::BackToStartScreen, 1, true}, {NotificationBadgeTestsType::JoinClan, 1, true},
        {NotificationBadgeTestsType::Gacha, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Runtime::EnumToString(c.type) + " at " + std::to_string(c.lastUnlocked));
        UnlockedUpTo(c.lastUnlocked);
        BadgeResolverFactoryProvider provider = Provider();
        std::shared_ptr<IBadgeResolverFactory> factory = provider.GetResolverFactory(c.type);
        // The type of the factory tells the two outcomes apart: a successful cast means that the
        // kind's own resolver was passed over for a fixed one.
        auto* fixed = dynamic_cast<StaticStateBadgeResolverFactory*>(factory.get());
        const bool standIn = c.type == NotificationBadgeTestsType::Gacha;  // the gacha's stand-in answers off too
        EXPECT_EQ(fixed != nullptr && !standIn, c.ruledOut);
        // Whatever led to a fixed factory, its resolver has to answer off. The pointer is borrowed
        // from factory, which stays alive to the end of the loop body.
        if (fixed != nullptr) {
            EXPECT_FALSE(NotificationBadgeTestsAnswer(*factory->Create(provider)));
        }
    }
}

// A kind with several criteria shows only when all hold; a kind without criteria is not blocked.
TEST_F(NotificationBadgeTest, EveryCriterionOfAKindMustHold) {
    // The flag picks the side of the level: false asks for a level above 10, true for one of at
    // most 20. Together they leave 11 to 20 for HatShop. Replacing the whole list also drops the
    // default saga criteria, which the EnterSagaMap check below needs.
    configuration->value.SagaProgressionCriteria = {{{NotificationBadgeTestsType::HatShop}, 10, false},
                                                    {{NotificationBadgeTestsType::HatShop}, 20, true}};
    // With no kind disabled, a fixed answer for HatShop can be put down to its criteria.
    configuration->value.DisabledNotifications.clear();
    struct Case {
        int32_t lastUnlocked;
        bool satisfied;
    };
    // Each limit is tried on both sides: 10 fails the first criterion, 11 and 20 meet both, and 21
    // fails the second.
    for (const Case& c : {Case{10, false}, Case{11, true}, Case{20, true}, Case{21, false}}) {
        SCOPED_TRACE(c.lastUnlocked);
        UnlockedUpTo(c.lastUnlocked);
        auto evaluator = Evaluator();
        // The evaluator asks the opposite question, whether the kind must be fixed, hence the
        // negation: at 21 the criteria fail and it answers true.
        EXPECT_EQ(evaluator->ShouldUseStaticStateResolver(NotificationBadgeTestsType::HatShop), !c.satisfied);
        EXPECT_FALSE(evaluator->ShouldUseStaticStateResolver(NotificationBadgeTestsType::EnterSagaMap))
            << "no criteria left for it";
    }
}

// The static-state rule answers first, so a disabled kind never raises; otherwise a kind without a
// factory for the overload raises its text, and SpecialEvents picks its factory by the event's type.
TEST_F(NotificationBadgeTest, FactoriesByKindAndDataWithTheTextsOfTheMissingOnes) {
    // Uses the default configuration, which rules out none of the kinds asked for through this
    // provider, so the calls get as far as the factory lookup.
    BadgeResolverFactoryProvider provider = Provider();
    // Runs ask and expects an ArgumentOutOfRangeException whose message contains text; other words
    // around it do not matter. An exception of another type is not caught here and fails the test
    // through the framework.
    auto raises = [&](auto ask, const std::string& text) {
        try {
            ask();
            ADD_FAILURE() << "no error for " << text;
        } catch (const Runtime::ArgumentOutOfRangeException& error) {
            EXPECT_NE(error.Message().find(text), std::string::npos) << error.Message();
        }
    };
    raises([&] { provider.GetResolverFactory(NotificationBadgeTestsType::SpecialEvents); },
           "Resolver without data for SpecialEvents hasn't been defined.");
    raises([&] { provider.GetResolverFactory(NotificationBadgeTestsType::DailyDeals); },
           "Resolver without data for DailyDeals hasn't been defined.");
    raises([&] { provider.GetResolverFactory(NotificationBadgeTestsType::Gacha, std::any(1)); },
           "Resolver with data for Gacha hasn't been defined.");
    raises([&] { provider.GetResolverFactory(NotificationBadgeTestsType::PurchaseExtraBirdsFromArena); },
           "Resolver without data for PurchaseExtraBirdsFromArena hasn't been defined.");

    // std::any remembers the exact type it holds, so the conversion to a pointer to const is
    // spelled out. Without it the any would hold shared_ptr<Event>, which an any_cast to
    // shared_ptr<const Event> does not match.
    auto eventOf = [](EventType type) {
        auto event = std::make_shared<Event>();
        event->Type = type;
        return std::any(std::shared_ptr<const Event>(event));
    };
    // The returned factory is a temporary that lives until the end of this statement, so the raw
    // pointer is compared with null and not kept.
    EXPECT_NE(
        dynamic_cast<Costumes::NotificationBadge::CostumeChestNotificationBadgeResolverFactory*>(
            provider
                .GetResolverFactory(NotificationBadgeTestsType::SpecialEvents, eventOf(EventType::CostumeChestEvent))
                .get()),
        nullptr);
    // Held in a variable because the event inside the factory is read afterwards. The ASSERT on
    // the cast ends the test before a null pointer could be dereferenced.
    auto goldenPig = provider.GetResolverFactory(NotificationBadgeTestsType::SpecialEvents,
                                                 eventOf(EventType::GameplayGoldenPigEvent));
    ASSERT_NE(dynamic_cast<Events::NotificationBadge::GoldenPigBadgeResolverFactory*>(goldenPig.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Events::NotificationBadge::GoldenPigBadgeResolverFactory*>(goldenPig.get())->Data->Type,
              EventType::GameplayGoldenPigEvent);
    EXPECT_NE(dynamic_cast<Events::NotificationBadge::EventBadgeResolverFactory*>(
                  provider.GetResolverFactory(NotificationBadgeTestsType::SpecialEvents, eventOf(EventType::BirdFever))
                      .get()),
              nullptr);

    auto dailyDeals = provider.GetResolverFactory(NotificationBadgeTestsType::DailyDeals,
                                                  std::any(Saga::NotificationBadge::DailyDealBadgeResolverData{}));
    EXPECT_NE(dynamic_cast<Shop::NotificationBadge::DailyDealBadgeResolverFactory*>(dailyDeals.get()), nullptr);
    // A factory may answer a null resolver, so code that calls Create has to be ready for one.
    EXPECT_EQ(dailyDeals->Create(provider), nullptr) << "the daily deals have no badge";
    // DailyDeals does have a factory for the overload with data, so the refusal comes from the
    // type held in the any, not from the kind.
    EXPECT_THROW(provider.GetResolverFactory(NotificationBadgeTestsType::DailyDeals, std::any(std::string("deal"))),
                 Runtime::ArgumentException)
        << "data of another type is refused";
    EXPECT_NE(dynamic_cast<Saga::NotificationBadge::EnterSagaMapBadgeResolverFactory*>(
                  provider.GetResolverFactory(NotificationBadgeTestsType::EnterSagaMap).get()),
              nullptr);

    // Both requests below raised an error earlier in this test, SpecialEvents without data and
    // Gacha with it. With the kinds disabled before the second provider is built, the same
    // requests yield a fixed factory.
    configuration->value.DisabledNotifications = {NotificationBadgeTestsType::SpecialEvents,
                                                  NotificationBadgeTestsType::Gacha};
    BadgeResolverFactoryProvider disabled = Provider();
    EXPECT_NE(dynamic_cast<StaticStateBadgeResolverFactory*>(
                  disabled.GetResolverFactory(NotificationBadgeTestsType::SpecialEvents).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<StaticStateBadgeResolverFactory*>(
                  disabled.GetResolverFactory(NotificationBadgeTestsType::Gacha, std::any(1)).get()),
              nullptr);
}

// Deck condition whose answer is set at construction; it plays the first-time condition in the
// start-screen tests.
class Condition final : public BuildYourDeck::IDeckCondition {
public:
    explicit Condition(bool met) : m_met(met) {}
    bool IsMet() override { return m_met; }

private:
    bool m_met;
};

// The start screen's first-time condition and the kind's own resolver both answer true.
class FixedProvider final : public IBadgeResolverFactoryProvider {
public:
    explicit FixedProvider(bool state) : m_state(state) {}
    // Both overloads ignore the kind and give the same state, so a result does not depend on which
    // overload the factory under test calls.
    std::shared_ptr<IBadgeResolverFactory> GetResolverFactory(NotificationBadgeTestsType) override {
        return std::make_shared<StaticStateBadgeResolverFactory>(m_state);
    }
    std::shared_ptr<IBadgeResolverFactory> GetResolverFactory(NotificationBadgeTestsType, std::any) override {
        return std::make_shared<StaticStateBadgeResolverFactory>(m_state);
    }

private:
    bool m_state;
};

// For Gacha the badge shows if the feature is on and the first-time condition is not met: on with
// false gives shown, on with true gives off. The last two rows stay on although the condition is
// met, so it has no say for them.
TEST(NotificationBadgeResolverFactoryTest, AStartScreenKindShowsOnlyWhenItsResolverAndTheFirstTimeConditionAgree) {
    struct Case {
        NotificationBadgeTestsType type;
        bool feature;
        bool firstTimeMet;
        bool shown;
    };
    const std::vector<Case> cases = {
        {NotificationBadgeTestsType::Gacha, true, false, true},
        {NotificationBadgeTestsType::Gacha, true, true, false},
        {NotificationBadgeTestsType::Gacha, false, false, false},
        {NotificationBadgeTestsType::StartScreenBirdCard, true, true, true},  // not combined
        {NotificationBadgeTestsType::FreeShuffleDeck, true, true, true},      // not a start-screen kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Runtime::EnumToString(c.type));
        // A capture list cannot name a member such as c.firstTimeMet, so the value goes into a
        // local first. Capturing it by value leaves the callback without a reference to the loop.
        const bool met = c.firstTimeMet;
        NotificationBadgeResolverFactory factory(c.type, std::make_shared<FixedProvider>(c.feature),
                                                 Tezra::StartScreen::NotificationBadge::StartScreenBadgeResolverFactory(
                                                     [met] { return std::make_shared<Condition>(met); }));
        EXPECT_EQ(NotificationBadgeTestsAnswer(*factory.Create(std::any())), c.shown);
    }
}

// Every kind's factory answers no resolver, as the join-clan badge's does.
class NoResolverProvider final : public IBadgeResolverFactoryProvider {
public:
    std::shared_ptr<IBadgeResolverFactory> GetResolverFactory(NotificationBadgeTestsType) override {
        return std::make_shared<Events::NotificationBadge::JoinClanBadgeResolverFactory>();
    }
    // Forwards to the other overload, so a request with data ends at the same factory.
    std::shared_ptr<IBadgeResolverFactory> GetResolverFactory(NotificationBadgeTestsType type, std::any) override {
        return GetResolverFactory(type);
    }
};

// Condition(false) is the state in which Gacha shows when its feature is on, as in the table
// above, so an off answer here is due to the missing resolver.
TEST(NotificationBadgeResolverFactoryTest, AKindWithoutAResolverStaysOffEvenWhereTheFirstTimeConditionWouldShowIt) {
    for (NotificationBadgeTestsType type : {NotificationBadgeTestsType::JoinClan, NotificationBadgeTestsType::Gacha}) {
        SCOPED_TRACE(Runtime::EnumToString(type));
        NotificationBadgeResolverFactory factory(type, std::make_shared<NoResolverProvider>(),
                                                 Tezra::StartScreen::NotificationBadge::StartScreenBadgeResolverFactory(
                                                     [] { return std::make_shared<Condition>(false); }));
        std::shared_ptr<INotificationBadgeResolver> resolver = factory.Create(std::any());
        // The provider's null resolver must not reach the caller: Create still returns an object,
        // which answers off.
        ASSERT_NE(resolver, nullptr);
        EXPECT_FALSE(NotificationBadgeTestsAnswer(*resolver));
    }
}

// A ticker driven by hand. Starting it only stores the interval, and the test raises tick itself,
// so no real time passes. Running means a positive interval, so an interval of zero would read as
// stopped.
class Ticker final : public Commons::Tick::ITimeTicker {
public:
    Runtime::EventSource<>& OnTick() override { return tick; }
    bool IsTicking() const override { return seconds > 0.0f; }
    void StopTick() override { seconds = 0.0f; }
    void StartTick(float interval) override { seconds = interval; }
    Runtime::Event<> tick;
    float seconds = 0.0f;
};

// Keeps the argument of each UpdateVisibility call, so one comparison covers both the number of
// refreshes and their flags. The asynchronous refresh is not recorded.
class CountingPresenter final : public INotificationBadgePresenter {
public:
    void UpdateVisibility(bool updateVisibilityTracker) override { updates.push_back(updateVisibilityTracker); }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override { return Runtime::CompletedTask(); }
    void HideNotification() override {}
    bool GetVisibility() override { return false; }
    std::vector<bool> updates;
};

TEST(NotificationBadgePresenterUpdaterTest, EachTickRefreshesThePresenterAndRecordsItUntilStopped) {
    auto presenter = std::make_shared<CountingPresenter>();
    auto ticker = std::make_shared<Ticker>();
    NotificationBadgePresenterUpdater updater(presenter, ticker);
    updater.StartUpdate(0.3f);
    EXPECT_FLOAT_EQ(ticker->seconds, 0.3f);
    ticker->tick.Raise();
    ticker->tick.Raise();
    // Two raises give exactly two entries, so StartUpdate does not refresh the presenter by
    // itself. Each entry is true because the updater also asks for the visibility tracker to be
    // updated.
    EXPECT_EQ(presenter->updates, (std::vector<bool>{true, true}));
    updater.StopUpdate();
    EXPECT_FALSE(ticker->IsTicking());
}

}  // namespace
}  // namespace Brask::Tezra::UI::NotificationBadge::Testing
