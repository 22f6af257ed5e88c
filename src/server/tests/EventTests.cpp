// Live-event records: the registry of configuration classes, the typed view
// and the local-leaderboard lookup.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurationRegistry.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/IEventConfiguration.h"
#include "server/model/events/ScheduledEventsResponse.h"
#include "server/model/events/leaderboards/LeaderboardHelper.h"

namespace EventTestTypes {

using namespace Brask::Tezra::GameServer::Common::Models::Events;
namespace Rewards = Brask::Tezra::GameServer::Common::Models::Rewards;

// Defaults that only the constructor gives.
class ChestTestConfiguration final : public EventConfiguration {
public:
    int32_t MultiRollAmount = 10;
    std::vector<int32_t> Prices{5};

    // One field list serves both directions: the tests parse this class from JSON and write it
    // back out. The base call comes first, which puts the inherited keys ahead of MultiRollAmount
    // and Prices in the written text. WritingTheConfigurationFillsDataAndKeepsTheInstance compares
    // that text exactly, so reordering these calls breaks it.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("MultiRollAmount", s.MultiRollAmount);
        v("Prices", s.Prices);
    }
};

// The extra interface lets this class be found and read as ICostumeEventConfiguration. It is the
// only one of the four test classes that names it, so lookups by that interface should give
// CostumeKind alone.
class CostumeTestConfiguration final : public EventConfiguration, public virtual ICostumeEventConfiguration {
public:
    const std::string& HatSetId() const override { return m_hatSetId; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("HatSetId", s.m_hatSetId);
    }

private:
    std::string m_hatSetId;
};

class GameplayTestBase : public EventConfiguration {
public:
    // Pure virtual only to make the class abstract. Nothing can create a GameplayTestBase
    // directly, so a typed view over it has to take its instance from the class registered for the
    // kind.
    ~GameplayTestBase() override = 0;
    std::vector<Rewards::Reward> Tiles;

    std::vector<Rewards::Reward> GetRewards() const override { return Tiles; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("Tiles", s.Tiles);
    }
};
// A pure virtual destructor still needs a body, because the destructor of each derived class calls
// it. Without this definition the tests would not link.
GameplayTestBase::~GameplayTestBase() = default;

// Adds nothing of its own: the inherited JsonFields fills Tiles, and GetRewards returns a copy of
// them.
class GameplayTestConfiguration final : public GameplayTestBase {};

class BoardTestConfiguration final : public EventConfiguration, public virtual IEventLocalLeaderboardConfiguration {
public:
    // Stays empty when the payload has no Leaderboard member, which is how a board event without a
    // leaderboard is told apart from one that has it.
    const std::optional<LocalLeaderboardConfiguration>& Leaderboard() const override { return m_leaderboard; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("Leaderboard", s.m_leaderboard);
    }

private:
    std::optional<LocalLeaderboardConfiguration> m_leaderboard;
};

// Kinds no real configuration class takes.
constexpr EventType ChestKind = static_cast<EventType>(901);
constexpr EventType CostumeKind = static_cast<EventType>(902);
constexpr EventType GameplayKind = static_cast<EventType>(903);
constexpr EventType BoardKind = static_cast<EventType>(904);

// Takes the registry as a parameter so that a test can fill a private one as well as the shared
// default. The list of all kinds in the lookup test expects the order used here.
void RegisterTestKinds(EventConfigurationRegistry& registry) {
    registry.Register<ChestTestConfiguration>(ChestKind);
    registry.Register<CostumeTestConfiguration>(CostumeKind);
    registry.Register<GameplayTestConfiguration>(GameplayKind);
    registry.Register<BoardTestConfiguration>(BoardKind);
}

void EnsureDefaultKinds() {
    // The default registry is shared by all tests in the process and several of them call this
    // function, so the flag lets the registration run a single time whichever test comes first.
    // Registering over a taken kind is expected to throw.
    static std::once_flag once;
    std::call_once(once, [] { RegisterTestKinds(EventConfigurationRegistry::Default()); });
}

// No data and empty data are different inputs: std::nullopt leads to a configuration with its
// defaults, while an empty string leads to no configuration at all.
Event EventOf(EventType type, std::optional<std::string> data) {
    Event event;
    event.Type = type;
    event.Data = std::move(data);
    return event;
}

// Turns a failure into "TypeName: message", so that one comparison checks both the exception type
// and its text. An action that does not throw yields "no failure", which then shows up in the
// mismatch. Exceptions not derived from Runtime::Exception pass through to the test framework.
std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Runtime::Exception& error) {
        return std::string(error.TypeName()) + ": " + error.Message();
    }
    return "no failure";
}

TEST(EventTest, AbsentDataReadsAsAnEmptyObject) {
    TypedEvent<ChestTestConfiguration> event;
    std::shared_ptr<ChestTestConfiguration> configuration = event.Configuration();
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->MultiRollAmount, 10);
    EXPECT_EQ(configuration->Prices, std::vector<int32_t>{5});
    // Compares pointers, not contents: the second call must hand back the instance made by the
    // first.
    EXPECT_EQ(event.Configuration(), configuration);

    // Through an interface the kind's class is made.
    EnsureDefaultKinds();
    auto typed = EventOf(ChestKind, std::nullopt).ToEvent<IEventConfiguration>();
    // The interface cannot be instantiated, so the object must come from the class registered for
    // ChestKind. The cast proves which class was made.
    auto* chest = dynamic_cast<ChestTestConfiguration*>(typed.Configuration().get());
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->MultiRollAmount, 10);
}

TEST(EventTest, PayloadKeepsDefaultsForNullsAndAppendsToDefaultLists) {
    TypedEvent<ChestTestConfiguration> event;
    event.Data = R"({"MultiRollAmount":null,"Prices":[7],"HeaderLocalizationKey":"chest.header"})";
    const auto configuration = event.Configuration();
    EXPECT_EQ(configuration->MultiRollAmount, 10);
    // The list starts as {5} from the constructor and the reader adds 7 behind it, giving {5, 7}
    // rather than replacing the default. The null above likewise leaves MultiRollAmount at 10.
    EXPECT_EQ(configuration->Prices, (std::vector<int32_t>{5, 7}));
    EXPECT_EQ(configuration->HeaderLocalizationKey(), "chest.header");
}

TEST(EventTest, DataHoldingNothingGivesNoConfigurationAndIsReadAgain) {
    TypedEvent<ChestTestConfiguration> event;
    for (const char* nothing : {"", "null", "  "}) {
        event.Data = nothing;
        EXPECT_EQ(event.Configuration(), nullptr) << '"' << nothing << '"';
    }
    // The same event is reused on purpose. Had the null result of the loop been remembered, this
    // new text would never be read.
    event.Data = R"({"MultiRollAmount":3})";
    ASSERT_NE(event.Configuration(), nullptr);
    EXPECT_EQ(event.Configuration()->MultiRollAmount, 3);
}

TEST(EventTest, MalformedDataFailsAndIsNotKept) {
    TypedEvent<ChestTestConfiguration> event;
    event.Data = R"({"MultiRollAmount":)";
    EXPECT_THROW(event.Configuration(), Runtime::Json::JsonException);
    // The failed parse must leave nothing behind, so replacing Data on the same event is enough to
    // recover.
    event.Data = R"({"MultiRollAmount":4})";
    EXPECT_EQ(event.Configuration()->MultiRollAmount, 4);
}

TEST(EventTest, KindsWithoutAClassFailWithTheFixedMessage) {
    EnsureDefaultKinds();
    const std::string expected12 =
        "InvalidOperationException: Failed to get EventConfiguration type from event type '12'. Make sure the "
        "corresponding EventConfiguration class has the EventType attribute set.";
    TypedEvent<IEventConfiguration> event;
    event.Type = static_cast<EventType>(12);
    EXPECT_EQ(FailureOf([&] { event.Configuration(); }), expected12);
    EXPECT_EQ(FailureOf([&] { Event::GetEventConfigurationType(static_cast<EventType>(12)); }), expected12);
    // The payload is valid here, so the failure comes from looking up the kind, even for a mere
    // type question.
    EXPECT_EQ(FailureOf([] { EventOf(static_cast<EventType>(39), "{}").Is<IEventConfiguration>(); }),
              "InvalidOperationException: Failed to get EventConfiguration type from event type '39'. Make sure the "
              "corresponding EventConfiguration class has the EventType attribute set.");
    std::shared_ptr<IEventConfiguration> config;
    const Event unknown = EventOf(static_cast<EventType>(12), "{}");
    // An unregistered kind throws instead of returning false. False is kept for registered kinds
    // whose class does not fit or whose data holds nothing.
    EXPECT_THROW(unknown.TryGetConfiguration(unknown, config), Runtime::InvalidOperationException);
}

TEST(EventTest, ToEventChecksTheKindsClassAndCopiesTheEvent) {
    EnsureDefaultKinds();
    Event source = EventOf(GameplayKind, R"({"Tiles":[{"Type":"Feathers","Quantity":2}]})");
    source.SetId(Runtime::Guid::Parse("11111111-2222-3333-4444-555555555555"));
    source.SetCreatedAt(Runtime::DateTime(2024, 1, 1));
    source.IsPersonal = true;
    source.MinimumVersion = ClientVersion{1, 2, 3, 4};

    TypedEvent<GameplayTestBase> typed = source.ToEvent<GameplayTestBase>();
    EXPECT_EQ(typed.Id(), source.Id());
    // Unlike the id, the creation time is not carried over: the source holds 1 January 2024, yet
    // the typed event is expected to have the default value.
    EXPECT_EQ(typed.CreatedAt(), Runtime::DateTime());
    EXPECT_TRUE(typed.IsPersonal);
    EXPECT_EQ(typed.MinimumVersion, source.MinimumVersion);
    EXPECT_EQ(typed.Configuration()->GetRewards().size(), 1u);

    // ToEvent itself rejects the mismatch, before any configuration is requested. Kind 901 has no
    // name, so the message shows its number.
    EXPECT_EQ(FailureOf([] { EventOf(ChestKind, "{}").ToEvent<GameplayTestBase>(); }),
              "InvalidCastException: Event with EventType 901 can not be converted to Event<GameplayTestBase>");
    EXPECT_EQ(
        FailureOf([] { EventOf(ChestKind, "{}").ToEvent<ICostumeEventConfiguration>(); }),
        "InvalidCastException: Event with EventType 901 can not be converted to Event<ICostumeEventConfiguration>");
}

TEST(EventTest, KindsAreFoundByTheTypesTheirClassesAreDeriveFromOrImplement) {
    // A private registry keeps the expected lists exact, since kinds bound in the default one
    // cannot appear in them.
    EventConfigurationRegistry registry;
    RegisterTestKinds(registry);
    auto kindsOf = [](Runtime::Generator<EventType> kinds) {
        std::vector<EventType> list;
        for (EventType kind : kinds) list.push_back(kind);
        return list;
    };
    const std::vector<EventType> all{ChestKind, CostumeKind, GameplayKind, BoardKind};
    EXPECT_EQ(kindsOf(registry.GetEventTypes<IEventConfiguration>()), all);
    EXPECT_EQ(kindsOf(registry.GetEventTypes<EventConfiguration>()), all);
    EXPECT_EQ(kindsOf(registry.GetEventTypes<ICostumeEventConfiguration>()), std::vector<EventType>{CostumeKind});
    EXPECT_EQ(kindsOf(registry.GetEventTypes<GameplayTestBase>()), std::vector<EventType>{GameplayKind});
    EXPECT_EQ(kindsOf(registry.GetEventTypes<ChestTestConfiguration>()), std::vector<EventType>{ChestKind});
    // A type that no registered class implements gives an empty sequence, not an error.
    EXPECT_EQ(kindsOf(registry.GetEventTypes<IRunModifierEvent>()), std::vector<EventType>{});

    EXPECT_THROW(registry.Register<ChestTestConfiguration>(CostumeKind), Runtime::InvalidOperationException);
    // The rejected registration must leave the earlier binding of CostumeKind untouched.
    EXPECT_EQ(*registry.Get(CostumeKind).ClassType, typeid(CostumeTestConfiguration));
}

TEST(EventTest, WritingTheConfigurationFillsDataAndKeepsTheInstance) {
    EnsureDefaultKinds();
    auto chest = std::make_shared<ChestTestConfiguration>();
    chest->MultiRollAmount = 12;
    chest->SetHeaderLocalizationKey("h");

    TypedEvent<ChestTestConfiguration> event;
    event.SetConfiguration(chest);
    EXPECT_EQ(event.Configuration(), chest);
    // Setting the configuration writes Data at once. Unset base fields are written too, as an
    // empty string and an empty object, and Prices holds its constructor default.
    EXPECT_EQ(event.Data, std::optional<std::string>(
                              R"({"HeaderLocalizationKey":"h","BottomMessageLocalizationKey":"","CloudAssets":{},)"
                              R"("MultiRollAmount":12,"Prices":[5]})"));

    // Through an interface, the class's registration writes it.
    TypedEvent<IEventConfiguration> viaInterface = EventOf(ChestKind, std::nullopt).ToEvent<IEventConfiguration>();
    viaInterface.SetConfiguration(chest);
    EXPECT_EQ(viaInterface.Data, event.Data);
    EXPECT_EQ(viaInterface.Configuration(), chest);
}

TEST(EventTest, TryGetConfigurationParsesAfresh) {
    EnsureDefaultKinds();
    const Event costume = EventOf(CostumeKind, R"({"HatSetId":"hatA"})");
    std::shared_ptr<ICostumeEventConfiguration> config;
    ASSERT_TRUE(costume.TryGetConfiguration(costume, config));
    EXPECT_EQ(config->HatSetId(), "hatA");

    const Event chest = EventOf(ChestKind, "not parsed");
    // The class is checked before the data is read: this text is not JSON, so parsing it would
    // fail. The output still holds the costume from the call above and must be cleared.
    EXPECT_FALSE(chest.TryGetConfiguration(chest, config));
    EXPECT_EQ(config, nullptr);

    const Event empty = EventOf(CostumeKind, "");
    // Here the class fits, but the empty data yields no configuration, so the answer is false
    // again.
    EXPECT_FALSE(empty.TryGetConfiguration(empty, config));
}

TEST(EventTest, LocalLeaderboardOfAnEvent) {
    EnsureDefaultKinds();
    using Brask::Tezra::GameServer::Common::Models::Leaderboards::LeaderboardHelper;
    std::optional<LocalLeaderboardConfiguration> config;

    // The payload parses, but without a Leaderboard member there is nothing to return.
    EXPECT_FALSE(LeaderboardHelper::TryGetLeaderboardConfiguration(EventOf(BoardKind, R"({"Other":1})"), config));
    EXPECT_FALSE(config.has_value());
    // Kinds without a local leaderboard are not parsed.
    EXPECT_FALSE(LeaderboardHelper::TryGetLeaderboardConfiguration(EventOf(ChestKind, "{malformed"), config));

    ASSERT_TRUE(LeaderboardHelper::TryGetLeaderboardConfiguration(
        EventOf(BoardKind, R"({"Leaderboard":{"TrackedField":"PigsPopped","MaxNumPlayers":50}})"), config));
    EXPECT_EQ(config->TrackedField, LeaderboardField::PigsPopped);
    EXPECT_EQ(config->MaxNumPlayers, 50);
}

// Nothing here registers the real kinds: the first lookup binds them.
TEST(EventTest, RealKindsAreBoundOnFirstUse) {
    std::vector<EventType> tof;
    for (EventType kind : Event::GetEventTypes<ITOFCostumeEventConfiguration>()) tof.push_back(kind);
    EXPECT_EQ(tof, (std::vector<EventType>{EventType::TOFCostumeEvent, EventType::GameplayTOFCostumeEvent,
                                           EventType::GameplayTOFEvolutionEvent}));

    // Lookup and conversion must agree: each kind listed for the base must also convert to it. The
    // kind's name is printed if one does not.
    for (EventType kind : Event::GetEventTypes<GameplayEventConfiguration>()) {
        EXPECT_NO_THROW(EventOf(kind, "{}").ToEvent<GameplayEventConfiguration>()) << ToString(kind);
    }
    // A kind with a name appears by that name in the message, where the test kinds show a number.
    EXPECT_EQ(FailureOf([] { EventOf(EventType::FeatherFrenzyEvent, "{}").ToEvent<GameplayEventConfiguration>(); }),
              "InvalidCastException: Event with EventType FeatherFrenzyEvent can not be converted to "
              "Event<GameplayEventConfiguration>");

    // Read as the common base, the data still fills the kind's class.
    TypedEvent<EventConfiguration> asBase =
        EventOf(EventType::GameplayGoldenPigEvent, R"({"PlayCooldownInSeconds":30})").ToEvent<EventConfiguration>();
    auto* golden = dynamic_cast<GameplayGoldenPigEventConfiguration*>(asBase.Configuration().get());
    ASSERT_NE(golden, nullptr);
    EXPECT_EQ(golden->PlayCooldownInSeconds, 30);
}

TEST(EventTest, ScheduledEventsTravelAsEventRecords) {
    const auto response =
        Runtime::Json::Deserialize<Brask::Tezra::GameServer::Common::Http::Events::ScheduledEventsResponse>(
            R"({"ScheduledEvents":[{"Id":"0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d","Type":"MiniMetaEvent",)"
            R"("StartDate":"2024-03-01T00:00:00Z","GracePeriod":"01:30:00","Data":"{}","IsEnabled":true}]})");
    ASSERT_EQ(response.ScheduledEvents.size(), 1u);
    const Event& event = response.ScheduledEvents.front();
    EXPECT_EQ(event.Id().ToString(), "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d");
    EXPECT_EQ(event.Type, EventType::MiniMetaEvent);
    // "01:30:00" reads as hours, minutes and seconds: 60 + 30 = 90 minutes.
    EXPECT_EQ(event.GracePeriod, Runtime::TimeSpan::FromMinutes(90));
    // The payload travels as a string inside the record and is still unparsed text at this point.
    EXPECT_EQ(event.Data, std::optional<std::string>("{}"));
    EXPECT_TRUE(event.IsEnabled);
}

}  // namespace EventTestTypes
