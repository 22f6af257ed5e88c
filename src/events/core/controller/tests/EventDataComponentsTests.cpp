/*
 * Drives the event data components through their store, PersistentEventData, from two directions.
 * The first test walks a table that pairs event kinds with the one class expected for them, and
 * takes each kind from class lookup through creation, a save to text and a read from that text in
 * a second store. The second test starts from hand-written JSON and checks which members survive a
 * read and a save. Both tests call RegisterEventDataComponents before they touch a store. Live
 * objects reach the EventData texts in OnPreSave, so the tests look at a text only after that
 * call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/core/controller/EventDataComponents.h"
#include "player/sections/events/core/EventDataClasses.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {
namespace {

using GameServer::Common::Models::Events::Event;
using GameServer::Common::Models::Events::EventType;
using Runtime::DateTime;
using Runtime::TimeSpan;

// One fixed UTC instant serves both as event end and as save time, so expected dates are plain
// sums: 14 days of keeping gives 24 March 2026, 12:00.
const DateTime kEnd(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc);

// Builds a three-day event, 7 to 10 March, of the given kind. The new id on each call matters
// because the store's texts are keyed by the id's string.
Event EventDataComponentsTestsEvent(EventType type) {
    Event event;
    event.SetId(Runtime::Guid::NewGuid());
    event.Type = type;
    event.StartDate = kEnd - TimeSpan::FromDays(3);
    event.EndDate = kEnd;
    return event;
}

// Which interfaces a component answers, in this order.
struct EventDataComponentsTestsAnswers {
    bool gameplay = false;
    bool replayable = false;
    bool tofCostume = false;
    bool tickets = false;
    bool currency = false;
    bool leaderboard = false;
    bool bracket = false;

    // Comparing all seven flags at once makes an interface that is answered unexpectedly fail the
    // test just as a missing one does.
    bool operator==(const EventDataComponentsTestsAnswers&) const = default;
};

// Probes the object with one dynamic cast per interface. A null pointer casts to null, so it would
// give seven false flags rather than crash.
EventDataComponentsTestsAnswers EventDataComponentsTestsAnswersOf(const std::shared_ptr<IEventData>& data) {
    // These values are positional: they must stay in the order of the struct's fields, or a flag
    // would silently describe another interface.
    return {std::dynamic_pointer_cast<IGameplayChallengeEventData>(data) != nullptr,
            std::dynamic_pointer_cast<IReplayableGameplayChallengeEventData>(data) != nullptr,
            std::dynamic_pointer_cast<ITofCostumeEventData>(data) != nullptr,
            std::dynamic_pointer_cast<IEventTicketData>(data) != nullptr,
            std::dynamic_pointer_cast<Currency::ICurrencyEventData>(data) != nullptr,
            std::dynamic_pointer_cast<IEventLeaderboardData>(data) != nullptr,
            std::dynamic_pointer_cast<IBracketTournamentEventData>(data) != nullptr};
}

// One line of the expectation table: the kinds that share a class, the registered name of that
// class and how a newly made object behaves.
struct EventDataComponentsTestsRow {
    std::vector<EventType> types;
    std::string name;
    EventDataComponentsTestsAnswers answers;
    // True where a new component starts with DateTime::MaxValue as its deletion date instead of
    // the event's end plus the days asked for.
    bool keepsLatestDate = false;
    // Reads the id's component as the row's class (through the typed API).
    std::function<std::shared_ptr<IEventData>(PersistentEventData&, const Runtime::Guid&)> tryGet;
};

// The class T survives only inside the stored lambda, which lets rows for unrelated classes sit in
// one vector and still read through the typed call.
template <class T>
EventDataComponentsTestsRow EventDataComponentsTestsMakeRow(std::vector<EventType> types, std::string name,
                                                            EventDataComponentsTestsAnswers answers,
                                                            bool keepsLatestDate = false) {
    return {std::move(types), std::move(name), answers, keepsLatestDate,
            [](PersistentEventData& data, const Runtime::Guid& id) -> std::shared_ptr<IEventData> {
                // Starts null, so a lookup that leaves it untouched is handed on as null; the
                // call's own result is not used.
                std::shared_ptr<T> found;
                data.TryGetEventData(id, found);
                return found;
            }};
}

// Builds the expected mapping from kinds to classes. Flags not named in a row's braces stay false,
// so {} means the class answers none of the seven interfaces. The first and last rows have a
// second use as the wrong class in the cast check, so they must remain classes that the other
// rows' objects cannot be cast to.
std::vector<EventDataComponentsTestsRow> EventDataComponentsTestsRows() {
    using DailyChallenge::LiveEvents::GruntharEvent::Data::GruntharEventData;
    using RezidEdUrereru::LiveEvents::JackpotEggShards::Event::JackpotEggShardsEventData;
    return {
        EventDataComponentsTestsMakeRow<TofCostumeEventData>({EventType::TOFCostumeEvent}, "TofCostumeEventData",
                                                             {.tofCostume = true}),
        EventDataComponentsTestsMakeRow<GameplayChallengeTofCostumeEventData>(
            {EventType::GameplayTOFCostumeEvent, EventType::GameplayTOFEvolutionEvent},
            "GameplayChallengeTofCostumeEventData", {.gameplay = true, .replayable = true, .tofCostume = true}),
        EventDataComponentsTestsMakeRow<ReplayableGameplayChallengeEventData>(
            {EventType::GameplayCostumeEvent, EventType::GameplaySingleBirdEvent, EventType::GameplayGuestBirdsEvent,
             EventType::GamePlayFeatherMeter},
            "ReplayableGameplayChallengeEventData", {.gameplay = true, .replayable = true}),
        EventDataComponentsTestsMakeRow<JetpackRunEventData>({EventType::JetpackRun}, "JetpackRunEventData",
                                                             {.tickets = true}, true),
        EventDataComponentsTestsMakeRow<BracketTournamentEventData>({EventType::BracketTournament},
                                                                    "BracketTournamentEventData", {.bracket = true}),
        EventDataComponentsTestsMakeRow<BringTheAngerEventData>({EventType::BringTheAngerEvent},
                                                                "BringTheAngerEventData", {}),
        EventDataComponentsTestsMakeRow<GameplayChallengeEventData>({EventType::TenthAnniversaryEvent},
                                                                    "GameplayChallengeEventData", {.gameplay = true}),
        EventDataComponentsTestsMakeRow<MiniMetaEventData>({EventType::MiniMetaEvent}, "MiniMetaEventData",
                                                           {.leaderboard = true}),
        EventDataComponentsTestsMakeRow<Currency::CurrencyEventData>({EventType::CurrencyEvent}, "CurrencyEventData",
                                                                     {.currency = true}),
        EventDataComponentsTestsMakeRow<GruntharEventData>({EventType::GruntharEvent}, "GruntharEventData", {}),
        EventDataComponentsTestsMakeRow<AQBCoinRushEventData>({EventType::AQBCoinRushEvent}, "AQBCoinRushEventData",
                                                              {}),
        EventDataComponentsTestsMakeRow<TowerMania::Data::TowerManiaEventData>({EventType::TowerMania},
                                                                               "TowerManiaEventData", {}),
        EventDataComponentsTestsMakeRow<ArenaCoinRushEventData>({EventType::ArenaCoinRush}, "ArenaCoinRushEventData",
                                                                {}),
        EventDataComponentsTestsMakeRow<GoldenPigChallengeEventData>({EventType::GameplayGoldenPigEvent},
                                                                     "GoldenPigChallengeEventData", {.gameplay = true}),
        EventDataComponentsTestsMakeRow<PowerGrindEventData>({EventType::PowerGrind}, "PowerGrindEventData", {}, true),
        EventDataComponentsTestsMakeRow<JackpotEggShardsEventData>({EventType::JackpotEggShards},
                                                                   "JackpotEggShardsEventData", {}),
        EventDataComponentsTestsMakeRow<ClanClimb::ClanClimbEventData>({EventType::ClanClimbEvent},
                                                                       "ClanClimbEventData", {}),
    };
}

// Runs the full life of a component once per kind, 21 kinds over 17 rows, with a new store each
// time so that no kind sees another's data.
TEST(EventDataComponents, EveryKindWithDataGetsItsOneClassMadeSavedAndReadBackAsThatClass) {
    RegisterEventDataComponents();
    const std::vector<EventDataComponentsTestsRow> rows = EventDataComponentsTestsRows();
    // Pins the table's size, so a row that is added or dropped has to be acknowledged here.
    ASSERT_EQ(rows.size(), 17u);
    for (const EventDataComponentsTestsRow& row : rows) {
        for (EventType type : row.types) {
            // Names the row and the kind's number in any failure below, since the same checks run
            // for every kind.
            SCOPED_TRACE(row.name + " for kind " + std::to_string(static_cast<int>(type)));
            const EventDataClass* dataClass = EventDataClasses::FindForEventType(type);
            // Asserts rather than expects, because the pointer is dereferenced on the next line.
            ASSERT_NE(dataClass, nullptr);
            EXPECT_EQ(dataClass->Name, row.name);

            PersistentEventData data;
            const Event event = EventDataComponentsTestsEvent(type);
            // The 14 is the number of days past the event's end that line up with the deletion
            // date checked below.
            std::shared_ptr<IEventData> made = data.GetEventData(*dataClass, event, 14);
            EXPECT_EQ(EventDataComponentsTestsAnswersOf(made), row.answers);
            EXPECT_EQ(made->DeletionDate(), row.keepsLatestDate ? DateTime::MaxValue() : kEnd + TimeSpan::FromDays(14));
            // The held object is asked for again as another class: a cast error.
            const EventDataComponentsTestsRow& other = &row == &rows.front() ? rows.back() : rows.front();
            EXPECT_THROW(other.tryGet(data, event.Id()), Runtime::InvalidCastException);

            // Two days differs from both starting values, 14 days and MaxValue, so the date read
            // back can only have come from the saved text.
            made->SetDeletionDate(kEnd + TimeSpan::FromDays(2));
            // Writes the live object into EventData. The time passed is two days before the new
            // deletion date, and the entry must still be there afterwards.
            data.OnPreSave(kEnd);
            PersistentEventData reread;
            // Only the texts move to the second store, which forces it to build its object by
            // parsing instead of returning the one already held.
            reread.EventData = data.EventData;
            std::shared_ptr<IEventData> back = row.tryGet(reread, event.Id());
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->DeletionDate(), kEnd + TimeSpan::FromDays(2));
            reread.OnPreSave(kEnd);
            // Saving the reread object must reproduce the text exactly, so repeated loads and
            // saves do not drift.
            EXPECT_EQ(reread.EventData.at(event.Id().ToString()), data.EventData.at(event.Id().ToString()));
        }
    }
    // The other kinds have no class: their data is a NullEventData.
    for (int kind : {0, 1, 2, 6, 7, 8, 11, 15, 16, 24, 29, 30, 31, 32, 33, 36, 38})
        EXPECT_EQ(EventDataClasses::FindForEventType(static_cast<EventType>(kind)), nullptr) << kind;
}

// Feeds stored texts in directly, which shows the difference between a member that is absent, one
// that is empty and one that is read but dropped on writing.
TEST(EventDataComponents, StoredTextsKeepWhatTheyCarryAndWriteOnlyTheirMembers) {
    RegisterEventDataComponents();
    const Runtime::Guid id = Runtime::Guid::NewGuid();
    // Plants a text under the shared id, reads it as the class of the pointer passed in, and
    // returns what a save makes of it. The caller's variable picks T and receives the object, so
    // both the members and the new text can be checked. Each call has its own store, so reusing
    // the id is harmless.
    auto saveAgain = [&]<class T>(const std::string& text, std::shared_ptr<T>& component) {
        PersistentEventData data;
        data.EventData.insert_or_assign(id.ToString(), text);
        EXPECT_TRUE(data.TryGetEventData(id, component));
        data.OnPreSave(kEnd);
        return data.EventData.at(id.ToString());
    };

    // A new hat-event record has no capacity data; one stored without it stays without it, and
    // the advice flag nobody reads is written back as it came.
    PersistentEventData fresh;
    auto tof = fresh.GetEventData<GameplayChallengeTofCostumeEventData>(
        EventDataComponentsTestsEvent(EventType::GameplayTOFCostumeEvent), 14);
    // Two kinds of nothing: the pick counts exist but are empty, while the capacity data is an
    // optional with no value.
    EXPECT_TRUE(tof->PickCountData().empty());
    EXPECT_FALSE(tof->CapacityData().has_value());
    std::shared_ptr<GameplayChallengeTofCostumeEventData> stored;
    const std::string tofText =
        saveAgain(R"({"CompletedLevels":2,"PickCountData":{"red":1},"GainMoreHatAdviseShown":true})", stored);
    // Searching for the bare key also rules out its being written as null or as an empty object.
    EXPECT_EQ(tofText.find("CapacityData"), std::string::npos);
    EXPECT_NE(tofText.find(R"("GainMoreHatAdviseShown":true)"), std::string::npos);
    EXPECT_EQ(stored->CompletedLevels(), 2);
    EXPECT_EQ(stored->PickCountData().at("red"), 1);

    // The wallet's text has exactly its three keys.
    std::shared_ptr<Currency::CurrencyEventData> wallet;
    const std::string walletText = saveAgain(R"({"ItemPurchasedCounts":{"7":2},"CurrencyAmount":40})", wallet);
    EXPECT_EQ(wallet->CurrencyAmount(), 40);
    // The JSON key "7" is a string in the text but becomes the integer 7 in the map.
    EXPECT_EQ(wallet->ItemPurchasedCounts.at(7), 2);
    // Cutting at DeletionDate keeps the date's own format out of the comparison. The trailing
    // comma still proves that another member follows; without that key, the whole text would be
    // compared and end in a brace instead.
    EXPECT_EQ(walletText.substr(0, walletText.find("\"DeletionDate\"")),
              R"({"ItemPurchasedCounts":{"7":2},"CurrencyAmount":40,)");

    // The challenge list is read but never written.
    std::shared_ptr<DailyChallenge::LiveEvents::GruntharEvent::Data::GruntharEventData> grunthar;
    // The input does carry the key, so its absence from the output shows that it was dropped on
    // writing, not that it was never there.
    EXPECT_EQ(saveAgain(R"({"AllChallengesData":[{}]})", grunthar).find("AllChallengesData"), std::string::npos);

    // A tower climb read without its lists leaves them absent (nulls are not written).
    std::shared_ptr<PowerGrindEventData> climb;
    const std::string climbText = saveAgain(R"({"HasStartedRun":true,"LevelAttempts":{"a":3}})", climb);
    EXPECT_FALSE(climb->BirdProgressions.has_value());
    EXPECT_EQ(climbText.find("BirdProgressions"), std::string::npos);
    // The member that was present is read normally beside the absent list: "a" keeps its 3.
    EXPECT_EQ(climb->LevelAttempts.at("a"), 3);
}

}  // namespace
}  // namespace Brask::Tezra::Events
