/*
 * These tests drive the analytics core: ordered field lists, the event data collection and
 * factory, the context service, currency events, player-state plugins and several small helpers.
 * One RecordingAnalytics object usually fills the logger, session and player-state roles together,
 * so the session_id and level fields it adds show which source ran and in what order. Results are
 * mostly compared as whole Fields values, whose equality counts order, so a swapped call fails a
 * test just as a wrong value does. Log output is compared as exact text through FakeDebugLogger.
 * Small local plugins, calculators and handlers record their calls, which lets a test prove that
 * something was not called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/AnalyticsInitializers.h"
#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/AnalyticsEvent.h"
#include "analytics/core/AnalyticsHelpers.h"
#include "analytics/core/CurrencyChangeEvent.h"
#include "analytics/core/FeatureType.h"
#include "analytics/core/PlayerStateAnalyticsPlugins.h"
#include "analytics/tests/AnalyticsTestFakes.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Analytics {
namespace {

using Fields = AnalyticsFields;

TEST(AnalyticsFieldsTests, AddKeepsTheFirstValueSetReplacesInPlaceAndNullDiffersFromEmpty) {
    Fields fields;
    EXPECT_TRUE(fields.Add("b", "1"));
    // A null is a stored value like any other: the key counts as present and Add reports success.
    EXPECT_TRUE(fields.Add("a", std::nullopt));
    EXPECT_FALSE(fields.Add("b", "2"));
    // Set overwrites "b" where it stands, at the front, and appends "c" because that key is new.
    // The refused Add of "2" has left no trace.
    fields.Set("b", "3");
    fields.Set("c", "");
    EXPECT_EQ(fields, (Fields{{"b", "3"}, {"a", std::nullopt}, {"c", ""}}));
    EXPECT_NE(fields, (Fields{{"a", std::nullopt}, {"b", "3"}, {"c", ""}})) << "order is part of the value";
    EXPECT_NE(fields.at("a"), Fields::Value(""));
    // Reading an absent key throws; it neither inserts the key nor returns null, so a null result
    // means that null was stored.
    EXPECT_THROW(fields.at("missing"), std::out_of_range);
}

TEST(AnalyticsDataCollectionTests, SetAddsOverridesOnlyWhenAskedAndLogsWhatItChanged) {
    auto logger = std::make_shared<FakeDebugLogger>();
    AnalyticsDataCollection data(logger);
    data.Set("k", "first", false);
    // The last argument is the permission to override. With false an existing key keeps its value.
    data.Set("k", "second", false);
    EXPECT_EQ(data.GetValue("k"), "first");
    // GetValue ran just before, so comparing the whole list also pins that reading a present key
    // writes no info line.
    EXPECT_EQ(logger->Infos(), (std::vector<std::string>{"[AnalyticsDataCollection] Setting key: k, value: first"}))
        << "a kept value writes no line";

    data.Set("k", "third", true);
    EXPECT_EQ(data.GetValue("k"), "third");
    EXPECT_EQ(logger->Infos().back(),
              "[AnalyticsDataCollection] Overriding key: k with old value: first and new value: third");

    // The line logged by Get carries the size before the caller's Add, hence 1 for "k" alone. The
    // Add goes straight to the fields, past the collection's logging, so the Get line is still the
    // last one below.
    data.Get().Add("live", "x");
    EXPECT_TRUE(data.HasKey("live")) << "Get hands out the event's own fields";
    EXPECT_EQ(logger->Infos().back(), "[AnalyticsDataCollection] Getting data... Size: 1");
}

TEST(AnalyticsDataCollectionTests, AMissingKeyReadsEmptyWithAnErrorLine) {
    auto logger = std::make_shared<FakeDebugLogger>();
    AnalyticsDataCollection data(logger);
    // An absent key gives empty text instead of throwing, unlike AnalyticsFields::at.
    EXPECT_EQ(data.GetValue("k"), "");
    EXPECT_FALSE(data.HasKey("k"));
    // One entry, although HasKey also asked for the key: only GetValue treats absence as an error.
    // The two spaces in the text are part of the expected line.
    EXPECT_EQ(logger->ErrorsAndExceptions(), (std::vector<std::string>{"[AnalyticsDataCollection]  Key not found: k"}));
}

TEST(AnalyticsEventFactoryTests, AnEventStartsWithTheSessionAndThenThePlayerStateFields) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    AnalyticsEventFactory factory(analytics, analytics);
    auto event = factory.CreateEvent("feature_accessed");
    // The factory has already put session_id there, so a set without permission to override leaves
    // "4".
    event->SetEntry("session_id", "override", false);
    // Permission to override does no harm on a new key; it is appended after the fields from the
    // factory.
    event->SetEntry("feature_name", "Shop", true);
    EXPECT_EQ(event->Name(), "feature_accessed");
    EXPECT_EQ(event->DataCollection().Get(), (Fields{{"session_id", "4"}, {"level", "12"}, {"feature_name", "Shop"}}));
}

// Does not derive from IAnalyticsContext, so the service can hold it but has no interface pointer
// for it.
struct FirstContext {
    int value = 0;
};
struct SecondContext : IAnalyticsContext {
    void AddContext(const std::string& eventName, AnalyticsFields& fields) override { fields.Add("second", eventName); }
};
// Adds nothing to its base; it exists to show that lookups do not follow inheritance.
struct DerivedContext : SecondContext {};

TEST(AnalyticsContextServiceTests, ContextsKeepTheOrderTheirTypesWereFirstSetAndMatchTheirExactType) {
    AnalyticsContextService service;
    // The pointer's type selects the context to look up, and the pointer receives the result. It
    // stays null on failure.
    std::shared_ptr<FirstContext> first;
    EXPECT_FALSE(service.TryGetContext(first));
    EXPECT_EQ(first, nullptr);
    service.ClearContext<FirstContext>();  // nothing held: nothing happens

    service.SetContext(std::make_shared<FirstContext>(FirstContext{1}));
    auto second = std::make_shared<SecondContext>();
    service.SetContext(second);
    // Replaces the value 1 held for this type, so the size remains 2 and index 0 now leads to the
    // value 2.
    service.SetContext(std::make_shared<FirstContext>(FirstContext{2}));
    ASSERT_EQ(service.GetAllContexts().size(), 2u);
    // Types are compared by the address of their TypeInfo, which relies on there being one such
    // object for each type.
    EXPECT_EQ(service.GetAllContexts()[0].Type, &Runtime::TypeOf<FirstContext>()) << "a set again type keeps its place";
    EXPECT_EQ(service.GetAllContexts()[0].AsContext, nullptr) << "a plain carrier adds no fields";
    EXPECT_EQ(service.GetAllContexts()[1].AsContext, second);
    ASSERT_TRUE(service.TryGetContext(first));
    EXPECT_EQ(first->value, 2);

    // SecondContext, the base, is held at this point and must not answer for the derived type.
    EXPECT_FALSE(service.HasContext<DerivedContext>());
    service.SetContext(std::make_shared<DerivedContext>());
    EXPECT_EQ(service.GetAllContexts().size(), 3u) << "a derived type is a type of its own";

    // The opposite direction: clearing the base type must leave the derived context in place.
    service.ClearContext<SecondContext>();
    EXPECT_FALSE(service.HasContext<SecondContext>());
    EXPECT_TRUE(service.HasContext<DerivedContext>());
    EXPECT_TRUE(service.HasContext<FirstContext>());
}

TEST(CurrencyChangeEventTests, FieldsFollowThePlayerStateAndSessionInTheirOrder) {
    struct Case {
        std::optional<std::string> currencyType;
        int32_t change;
        std::string deltaContext;
        Fields expected;
    };
    // The three cases cover the optional fields and the sign. A change of -5 is "Spend", while 0
    // and 3 are "Gained", so zero falls on the gained side. "Gems" drops currency_type altogether,
    // whereas an absent type keeps the key with a null value. An empty delta context drops
    // delta_gems_context. The category is null throughout because the event arguments set only
    // Context.
    const std::vector<Case> cases{
        {"Coins", -5, "shop",
         Fields{{"level", "12"},
                {"session_id", "4"},
                {"context", "HatShop"},
                {"category", std::nullopt},
                {"currency_type", "Coins"},
                {"change_type", "Spend"},
                {"delta_gems", "-5"},
                {"details", "item"},
                {"delta_gems_context", "shop"}}},
        {"Gems", 0, "",
         Fields{{"level", "12"},
                {"session_id", "4"},
                {"context", "HatShop"},
                {"category", std::nullopt},
                {"change_type", "Gained"},
                {"delta_gems", "0"},
                {"details", "item"}}},
        {std::nullopt, 3, "",
         Fields{{"level", "12"},
                {"session_id", "4"},
                {"context", "HatShop"},
                {"category", std::nullopt},
                {"currency_type", std::nullopt},
                {"change_type", "Gained"},
                {"delta_gems", "3"},
                {"details", "item"}}},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so the count of one event below belongs to this case
        // alone.
        auto analytics = std::make_shared<RecordingAnalytics>();
        // Player state is expected ahead of the session here, the reverse of the order the event
        // factory gives.
        CurrencyChangeEvent event(analytics, analytics, analytics, CurrencyChangeEventArgs{.Context = "HatShop"});
        event.Send("item", c.currencyType, c.change, c.deltaContext);
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].first, "currency_change");
        EXPECT_EQ(analytics->events[0].second, c.expected) << c.change;
    }
}

TEST(CurrencyChangeEventTests, AGuidIdIsSentInItsHyphenatedLowerCaseForm) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    CurrencyChangeEvent event(analytics, analytics, analytics, {});
    // The parts are chosen to expose formatting mistakes: 0x0718 must keep its leading zero, and
    // of the eight single bytes the first two form the group "293a" and the other six form the
    // last group.
    event.Send(::Runtime::Guid(0xA1B2C3D4, 0xE5F6, 0x0718, 0x29, 0x3A, 0x4B, 0x5C, 0x6D, 0x7E, 0x8F, 0x90), "Coins", 1,
               "");
    EXPECT_EQ(analytics->events.at(0).second.at("details"), "a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90");
}

struct CountingPlugin final : IPlayerStateAnalyticsPlugin {
    void AddFields(AnalyticsFields& data) override {
        ++calls;
        data.Add("inner", "1");
    }
    // Counted apart from the fields, because a repeated Add of "inner" is refused and would not
    // show in them.
    int calls = 0;
};
struct FixedCondition final : IPlayerStateAnalyticsCondition {
    explicit FixedCondition(bool met) : met(met) {}
    bool IsMet() override { return met; }
    // Public and changeable, so a test can flip the answer after the plugin has taken the
    // condition.
    bool met;
};

TEST(PlayerStateAnalyticsPluginTests, AConditionalPluginRunsItsInnerOnlyWhileTheConditionHolds) {
    auto inner = std::make_shared<CountingPlugin>();
    auto condition = std::make_shared<FixedCondition>(false);
    ConditionalPlayerStateAnalyticsPlugin plugin(inner, condition);
    Fields fields;
    plugin.AddFields(fields);
    EXPECT_TRUE(fields.empty());
    EXPECT_EQ(inner->calls, 0);
    // The same plugin object now adds its field, which shows that the condition is asked on every
    // AddFields call and not once at construction.
    condition->met = true;
    plugin.AddFields(fields);
    EXPECT_EQ(fields, (Fields{{"inner", "1"}}));
}

TEST(PlayerStateAnalyticsPluginTests, ProvidersAddTheirValuesInOrderReadAnewEachTime) {
    // Captured by reference in the first provider, so it has to be declared before the plugin and
    // outlive it.
    int reads = 0;
    PlayerStateAnalyticsPlugin plugin(
        {std::make_shared<PlayerStateAnalyticsDataProvider>("b", [&] { return std::to_string(++reads); }),
         std::make_shared<PlayerStateAnalyticsDataProvider>("a", [] { return "x"; })});
    // With "a" already filled, the second provider's "x" is refused and the earlier value keeps
    // both its place and its text.
    Fields fields{{"a", "kept"}};
    plugin.AddFields(fields);
    EXPECT_EQ(fields, (Fields{{"a", "kept"}, {"b", "1"}}));
    Fields again;
    plugin.AddFields(again);
    // The second pass calls the getter again and reads 2; a value cached from the first pass would
    // still be "1".
    EXPECT_EQ(again.at("b"), "2");
}

TEST(PlayerStateAnalyticsPluginTests, TheProviderResolvesNothingWithoutAResolver) {
    EXPECT_TRUE(PlayerStateAnalyticsPluginProvider().Get().empty());
}

TEST(EventRunAnalyticsHelperTests, EventRunTypesHaveTheirAnalyticsNamesAndOthersAnError) {
    using Run::EventRunType;
    EXPECT_EQ(EventRunAnalyticsHelper::ConvertEventRunTypeToAnalyticsName(EventRunType::Streak), "ClanStreak");
    EXPECT_EQ(EventRunAnalyticsHelper::ConvertEventRunTypeToAnalyticsName(EventRunType::Battle), "ClanBattle");
    EXPECT_EQ(EventRunAnalyticsHelper::ConvertEventRunTypeToAnalyticsName(EventRunType::ScoreEvent), "Aquilor");
    EXPECT_EQ(EventRunAnalyticsHelper::ConvertEventRunTypeToAnalyticsName(EventRunType::BracketTournament), "BT");
    EXPECT_EQ(EventRunAnalyticsHelper::ConvertEventRunTypeToAnalyticsName(EventRunType::NewArena), "Arena");

    // The conversion reports unsupported types through the logger in the service locator, so the
    // recording logger must be installed before the call. The guard puts the previous logger back
    // when the test ends.
    auto logger = std::make_shared<FakeDebugLogger>();
    ScopedService<Commons::Logging::IDebugLogger> scoped(logger);
    // An unsupported type yields empty text and a logged error, not an exception.
    EXPECT_EQ(EventRunAnalyticsHelper::ConvertEventRunTypeToAnalyticsName(EventRunType::Tutorial), "");
    EXPECT_EQ(logger->ErrorsAndExceptions(), (std::vector<std::string>{"Unsupported EventRunType: Tutorial"}));
}

// Makes the power depend on the id, ten for each character, so a value given to the wrong bird is
// visible. The other two overloads return 0, which would show up as zeros if the helper used them.
struct PowerByName final : Flock::ITotalFlockPowerCalculator {
    int32_t Calculate() override { return 0; }
    int32_t Calculate(const std::vector<std::string>&) override { return 0; }
    int32_t Calculate(const std::string& birdId) override {
        asked.push_back(birdId);
        return static_cast<int32_t>(birdId.size()) * 10;
    }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
    std::vector<std::string> asked;
};

// Keeps its template as a member because CardTemplate returns a reference, which is valid only as
// long as the card lives.
struct NamedCard final : Cards::Card {
    explicit NamedCard(const std::string& id) { named.Identifier = id; }
    const Cards::CardTemplate& CardTemplate() const override { return named; }
    Cards::CardTemplate named;
};

std::shared_ptr<Cards::Card> CardOf(const std::string& id) { return std::make_shared<NamedCard>(id); }

TEST(AnalyticsFlockPowerHelperTests, UnlockedBirdsGetTheirPowerOthersZeroAndARepeatedIdKeepsItsFirstPlace) {
    PowerByName calculator;
    // The result follows the order of the requested ids, not that of the cards. "DarEzid" has 7
    // characters and gives 70, "VudariZizu" has 10 and gives 100, and "Locked" has no card and
    // gives 0.
    const auto powers = AnalyticsFlockPowerHelper::CreateBirdFlockPowerDictionary(
        {"DarEzid", "Locked", "VudariZizu", "DarEzid"}, {CardOf("VudariZizu"), CardOf("DarEzid")}, calculator);
    EXPECT_EQ(powers,
              (std::vector<std::pair<std::string, int32_t>>{{"DarEzid", 70}, {"Locked", 0}, {"VudariZizu", 100}}));
    // The repeated "DarEzid" is also calculated only once.
    EXPECT_EQ(calculator.asked, (std::vector<std::string>{"DarEzid", "VudariZizu"}))
        << "a locked bird is not calculated";
}

TEST(FeatureTypeTests, ValuesCompareByTheirText) {
    EXPECT_EQ(FeatureType::Saga, FeatureType{"Saga"});
    EXPECT_NE(FeatureType::Saga, FeatureType::Shop);
    EXPECT_EQ(FeatureType{}, FeatureType{});
    // A default value holds no text, which is a state of its own and not the same as holding empty
    // text.
    EXPECT_NE(FeatureType{}, FeatureType{""});
    EXPECT_EQ(FeatureType::JetpackRun.ToString(), "JetpackRun");
}

struct OrderedHandler final : IAnalyticsEventHandler {
    OrderedHandler(std::vector<std::string>& log, std::string name, bool fails = false)
        : log(log), name(std::move(name)), fails(fails) {}
    void Initialize() override {
        // Logs before throwing, so a handler that fails still appears in the list.
        log.push_back(name);
        if (fails) throw std::runtime_error("handler failed");
    }
    void Dispose() override {}
    // A reference to the test's list, which must therefore outlive the handler.
    std::vector<std::string>& log;
    std::string name;
    bool fails;
};

TEST(AnalyticsEventHandlerInitializerTests, HandlersInitializeInOrderAndAFailureStopsTheRest) {
    std::vector<std::string> log;
    Initializers::AnalyticsEventHandlerInitializer initializer({std::make_shared<OrderedHandler>(log, "a"),
                                                                std::make_shared<OrderedHandler>(log, "b", true),
                                                                std::make_shared<OrderedHandler>(log, "c")});
    // Waiting on the task brings out the handler's own exception type, so the caller can see what
    // failed.
    EXPECT_THROW(initializer.InitializeAsync().Wait(), std::runtime_error);
    // "b" ran and failed; the missing "c" shows that initialization stopped there.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace Brask::Tezra::Analytics
