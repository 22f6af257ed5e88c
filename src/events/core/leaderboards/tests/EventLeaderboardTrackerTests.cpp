/*
 * Drives an EventLeaderboardTracker through a bus, a settable clock and a scripted service, and
 * checks what it counts, when it submits and what it reports. Make hands the tracker the fixture's
 * bus, clock, service and details; a test then sends game events on that bus and reads the outcome
 * from the service's sentScores, the collected reasons, the details and the tracker's own count.
 * Two numbers matter throughout: the running count in the tracker, and the confirmed score in the
 * details, which changes only when the service answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "events/core/leaderboards/EventLeaderboardTracker.h"
#include "events/core/leaderboards/tests/LeaderboardTestSupport.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/birds/tests/BirdTestSupport.h"  // completes the shootable's scene-field types
#include "game/birds/ShootableEvents.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/DestructibleEvents.h"
#include "player/controller/InventoryChange.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events::Leaderboards {
namespace {

namespace EventLeaderboardTrackerTestsModels = GameServer::Common::Models::Events;
using EventLeaderboardTrackerTestsModels::LeaderboardField;
using Runtime::TimeSpan;
using Tezra::Events::Leaderboards::Testing::ScriptedLeaderboardService;

// The tests need only a non-null pig to attach to a destructible's death; a death that carries
// none stands for a block.
class TrackerTestsPig final : public Run::IPig {
public:
    bool IsBossPig() const override { return false; }
    Run::PigType GetPigType() const override { return {}; }
    bool IsPigAlive() const override { return false; }
};

// With the clock at 0h the event runs from -1h to +3h and its last hour is the grace period, which
// so begins at +2h. A test that leaves the clock alone stays well before it.
struct TrackerTestsFixture {
    TrackerTestsFixture() {
        event.SetId(Runtime::Guid::NewGuid());
        event.Type = EventLeaderboardTrackerTestsModels::EventType::MiniMetaEvent;
        // Member initializers have run before this body, so time already points at a clock
        // although it is declared further down.
        event.StartDate = time->now - TimeSpan::FromHours(1);
        event.EndDate = time->now + TimeSpan::FromHours(3);
        event.GracePeriod = TimeSpan::FromHours(1);
    }

    // The report callback captures this fixture, so a tracker must not outlive it; tests declare
    // the fixture first and the tracker after it, which destroys them in the right order. An empty
    // trackedId stands for any id, and a field the factory doesn't know gives null.
    std::shared_ptr<EventLeaderboardTracker> Make(LeaderboardField field, std::string trackedId = "") {
        EventLeaderboardTrackerTestsModels::LocalLeaderboardConfiguration configuration;
        configuration.TrackedField = field;
        configuration.TrackedFieldId = std::move(trackedId);
        return EventLeaderboardFactory::GetInstance(
            event, configuration, details, service, time, bus,
            [this](ScoreResponseReason reason, const LeaderboardScoreResponsePtr&) { reasons.push_back(reason); });
    }

    // One event with two effects: it adds stars for a StarsCollected tracker, and it triggers a
    // submission check whatever the tracked field is. With 0 stars it is a pure trigger.
    void FinishRun(int32_t stars) {
        GameStates::RunFinishedEventArgs finished(GameStates::RunFinishedEventType::RunCompleted);
        finished.StarsGained = stars;
        bus->Send(finished);
    }
    void RequestState(::Code::System::GameState state) { bus->Send(::GameStateChangeEventArgs(state, nullptr)); }

    // IsSpell on the template, not the identifier, decides whether the shot counts as a spell used
    // or a bird flung.
    void Fire(const std::string& identifier, bool isSpell) {
        Cards::CardTemplate cardTemplate;
        cardTemplate.Identifier = identifier;
        cardTemplate.IsSpell = isSpell;
        auto* shootable = Engine::GameObject::Create(identifier)->AddComponent<Run::Shootable>();
        // The local template is copied into a shared one, so the card doesn't depend on this stack
        // frame.
        shootable->Card =
            std::make_shared<Cards::Card>(std::make_shared<const Cards::CardTemplate>(cardTemplate), 1, 0, &cards);
        Run::ShootableFiredEventArgs fired;
        fired.Shootable = shootable;
        bus->Send(fired);
    }
    // IsSpell keeps its default here because feather gains are matched by the card's identifier.
    std::shared_ptr<Cards::Card> CardOf(const std::string& identifier) {
        Cards::CardTemplate cardTemplate;
        cardTemplate.Identifier = identifier;
        return std::make_shared<Cards::Card>(std::make_shared<const Cards::CardTemplate>(cardTemplate), 1, 0, &cards);
    }

    // Declared first, so the loop is constructed before the other members and destroyed after
    // them.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<ScriptedLeaderboardService> service = std::make_shared<ScriptedLeaderboardService>();
    // Shared with the tracker: tests seed the confirmed score here and read back what the server's
    // answer wrote.
    std::shared_ptr<EventLeaderboardDetails> details = std::make_shared<EventLeaderboardDetails>();
    EventLeaderboardTrackerTestsModels::Event event;
    Flock::CardsConfiguration cards;
    std::vector<ScoreResponseReason> reasons;
};

// The count starts from the confirmed score and a submission needs it to be higher. Confirmed 5
// plus 3 stars makes 8, which is sent; an echoed 8 or a scripted 11 then replaces both the count
// and the confirmed score. A null answer reports Fail and leaves the count at 8 and the details at
// 5. With 0 against 0 nothing is sent, yet NotSent is still reported.
TEST(EventLeaderboardTracker, SubmitsACountAboveTheConfirmedScoreAndAdoptsTheServersAnswer) {
    struct Case {
        const char* name;
        int32_t confirmed;
        int32_t stars;
        // Without a value the service echoes the score it was sent.
        std::optional<int32_t> serverScore;
        bool noAnswer;
        std::vector<int32_t> sent;
        ScoreResponseReason reason;
        int32_t count;
        int32_t confirmedAfter;
    };
    const std::vector<Case> cases = {
        {"nothing counted", 0, 0, std::nullopt, false, {}, ScoreResponseReason::NotSent, 0, 0},
        {"details 5 and a 3-star run", 5, 3, std::nullopt, false, {8}, ScoreResponseReason::Success, 8, 8},
        {"the server's other score", 5, 3, 11, false, {8}, ScoreResponseReason::Success, 11, 11},
        {"no answer keeps the count", 5, 3, std::nullopt, true, {8}, ScoreResponseReason::Fail, 8, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerTestsFixture f;
        f.details->TrackedScore = c.confirmed;
        f.service->serverScore = c.serverScore;
        f.service->noAnswer = c.noAnswer;
        auto tracker = f.Make(LeaderboardField::StarsCollected);
        f.FinishRun(c.stars);
        EXPECT_EQ(f.service->sentScores, c.sent);
        EXPECT_EQ(f.reasons, std::vector<ScoreResponseReason>{c.reason});
        EXPECT_EQ(tracker->TrackedScore(), c.count);
        EXPECT_EQ(f.details->TrackedScore, c.confirmedAfter);
        // The details start without a key and take one only from an answer, so a key is present
        // exactly in the Success rows.
        EXPECT_EQ(f.details->LeaderboardKey.has_value(), c.reason == ScoreResponseReason::Success);
    }
}

// An empty id takes every card of the field's kind, so SpellsUsed gives 2 with no id and 1 with
// SpellA. Kind is checked as well as id: BirdFlung with SpellA stays 0, since that card is a
// spell. Feathers add amounts, 4 + 3 = 7, not events. Pearls add gains only, so +5 and -3 give 5
// rather than 2, and gems are ignored.
TEST(EventLeaderboardTracker, EachTrackerCountsOnlyItsQuantity) {
    struct Case {
        LeaderboardField field;
        const char* trackedId;
        int32_t count;
    };
    // Sent to each: spells A and B, bird Red; a pig and a block; 4 feathers of Red and 3 of Blue;
    // +5 and -3 pearls and +10 gems; a 2-star run.
    const std::vector<Case> cases = {
        {LeaderboardField::SpellsUsed, "SpellA", 1},  {LeaderboardField::SpellsUsed, "", 2},
        {LeaderboardField::BirdFlung, "", 1},         {LeaderboardField::BirdFlung, "SpellA", 0},
        {LeaderboardField::PigsPopped, "", 1},        {LeaderboardField::FeathersCollected, "Red", 4},
        {LeaderboardField::FeathersCollected, "", 7}, {LeaderboardField::BlackPearlsCollected, "", 5},
        {LeaderboardField::StarsCollected, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Runtime::EnumToString(c.field)) + " '" + c.trackedId + "'");
        TrackerTestsFixture f;
        // A null answer can't overwrite the count, so the expectation below reads what the tracker
        // itself added up.
        f.service->noAnswer = true;
        auto tracker = f.Make(c.field, c.trackedId);
        f.Fire("SpellA", true);
        f.Fire("SpellB", true);
        f.Fire("Red", false);
        TrackerTestsPig pig;
        Run::DestructibleDiedEventArgs pigDied;
        pigDied.Pig = &pig;
        f.bus->Send(pigDied);
        // Default arguments carry no pig, so this death must leave the PigsPopped count at 1.
        f.bus->Send(Run::DestructibleDiedEventArgs{});
        Flock::AnalyticsGainedTokensEventArgs red;
        red.Card = f.CardOf("Red");
        red.Amount = 4;
        f.bus->Send(red);
        Flock::AnalyticsGainedTokensEventArgs blue;
        blue.Card = f.CardOf("Blue");
        blue.Amount = 3;
        f.bus->Send(blue);
        for (auto [currency, delta] : {std::pair{Player::InventoryChangeCurrencyType::Pearls, 5},
                                       std::pair{Player::InventoryChangeCurrencyType::Pearls, -3},
                                       std::pair{Player::InventoryChangeCurrencyType::Gems, 10}}) {
            Player::InventoryChangeEventArgs change;
            change.CurrencyType = currency;
            change.HardCurrencyDelta = delta;
            f.bus->Send(change);
        }
        // Sent last because it also triggers the submission, by which time the other events have
        // been counted.
        f.FinishRun(2);
        EXPECT_EQ(tracker->TrackedScore(), c.count);
    }
}

// Answers are held back so the test can look at the tracker while a submission is pending. A
// trigger that arrives in that time is dropped, not queued: it sends nothing and reports nothing.
TEST(EventLeaderboardTracker, OnlyTheStartScreenAndFinishedRunsTriggerAndOneSubmissionRunsAtATime) {
    TrackerTestsFixture f;
    f.service->holdAnswers = true;
    auto tracker = f.Make(LeaderboardField::PigsPopped);
    TrackerTestsPig pig;
    Run::DestructibleDiedEventArgs died;
    died.Pig = &pig;
    f.bus->Send(died);

    // Menu is a state change that must not trigger, although the count of 1 is already above the
    // confirmed 0.
    f.RequestState(::Code::System::GameState::Menu);
    EXPECT_TRUE(f.service->sentScores.empty());
    f.RequestState(::Code::System::GameState::StartScreen);
    EXPECT_EQ(f.service->sentScores, std::vector<int32_t>{1});
    // This pig raises the count to 2 while the score 1 is still on its way.
    f.bus->Send(died);
    f.FinishRun(0);
    EXPECT_EQ(f.service->sentScores, std::vector<int32_t>{1}) << "blocked by the submission in flight";
    EXPECT_TRUE(f.reasons.empty());

    // The tracker handles the answer within SetResult, so the results can be read at once. The
    // count falls from 2 back to 1, and the pig popped during the submission is no longer in it.
    f.service->held[0].SetResult(f.service->Answer(1));
    EXPECT_EQ(f.details->TrackedScore, 1);
    EXPECT_EQ(tracker->TrackedScore(), 1) << "the server's score replaces the count";
    f.bus->Send(died);
    // The count is 2 again and above the confirmed 1; that it is sent shows the finished
    // submission lets the next one through.
    f.FinishRun(0);
    EXPECT_EQ(f.service->sentScores, (std::vector<int32_t>{1, 2}));
    // A null result is the held form of no answer: it reports Fail and keeps the count.
    f.service->held[1].SetResult(nullptr);
    EXPECT_EQ(f.reasons, (std::vector<ScoreResponseReason>{ScoreResponseReason::Success, ScoreResponseReason::Fail}));
    EXPECT_EQ(tracker->TrackedScore(), 2);
}

// Counting comes before the check within one run-finished event: the 3 stars are added, then the
// check finds the grace period and stops counting, so the later 4 stars are ignored.
TEST(EventLeaderboardTracker, TheFirstTriggerInTheGracePeriodStopsCountingForGood) {
    TrackerTestsFixture f;
    auto tracker = f.Make(LeaderboardField::StarsCollected);
    // The end is at +3h and the grace period lasts 1h, so this sets the clock to +2h01m. It moves
    // after Make, which shows the time is read at the trigger and not only at creation.
    f.time->now = f.event.EndDate - f.event.GracePeriod + TimeSpan::FromMinutes(1);
    f.FinishRun(3);
    EXPECT_FALSE(tracker->IsCounting());
    EXPECT_TRUE(f.service->sentScores.empty());
    EXPECT_TRUE(f.reasons.empty()) << "no report when counting stops";
    f.FinishRun(4);
    EXPECT_EQ(tracker->TrackedScore(), 3) << "only the run before the check counted";
    EXPECT_TRUE(f.service->sentScores.empty());
}

// The count of 5 is above the confirmed 0, so the send check alone holds the score back. Unlike
// the stop in the grace period, this path does report.
TEST(EventLeaderboardTracker, ASendCheckThatFailsReportsNotSent) {
    TrackerTestsFixture f;
    auto tracker = f.Make(LeaderboardField::StarsCollected);
    tracker->SetSendCheck([] { return false; });
    f.FinishRun(5);
    EXPECT_TRUE(f.service->sentScores.empty());
    EXPECT_EQ(f.reasons, std::vector<ScoreResponseReason>{ScoreResponseReason::NotSent});
}

// A tracker puts three handlers on the bus whatever its field. UnregisterEventHandler takes off
// one and leaves two, and destroying the tracker must remove whatever remains.
TEST(EventLeaderboardTracker, ADroppedTrackerLeavesNoHandlerOnTheBus) {
    TrackerTestsFixture f;
    const std::size_t before = f.bus->GetDebugInfoCount();
    for (LeaderboardField field :
         {LeaderboardField::StarsCollected, LeaderboardField::SpellsUsed, LeaderboardField::PigsPopped,
          LeaderboardField::FeathersCollected, LeaderboardField::BlackPearlsCollected, LeaderboardField::BirdFlung}) {
        auto tracker = f.Make(field);
        EXPECT_EQ(f.bus->GetDebugInfoCount(), before + 3);
        tracker->UnregisterEventHandler();
        EXPECT_EQ(f.bus->GetDebugInfoCount(), before + 2);
        // Registering again brings the count back to three, so the drop is tested with the full
        // set in place.
        tracker->RegisterEventHandler();
        tracker.reset();
        EXPECT_EQ(f.bus->GetDebugInfoCount(), before);
    }
    // The factory builds no tracker for this value and returns null instead of throwing.
    EXPECT_EQ(f.Make(static_cast<LeaderboardField>(9)), nullptr);
}

TEST(EventLeaderboardTracker, ATrackerDroppedDuringADispatchIsNotCalledByIt) {
    // A run-finished handler ahead of the tracker's drops it (as a refresh that finds its event
    // disabled would): the dispatch under way must not reach the freed tracker.
    TrackerTestsFixture f;
    // If the tracker were reached, 1 + 5 = 6 would be above the confirmed score and would be sent,
    // so an empty sentScores proves it wasn't called.
    f.details->TrackedScore = 1;
    std::shared_ptr<EventLeaderboardTracker> tracker;
    // Registered before Make so that it runs ahead of the tracker's handler. It captures the
    // variable by reference and therefore drops the tracker assigned to it afterwards.
    const GameStates::EventHandlerKey dropper = f.bus->RegisterHandler<GameStates::RunFinishedEventArgs>(
        std::function<void(const GameStates::RunFinishedEventArgs&)>(
            [&](const GameStates::RunFinishedEventArgs&) { tracker.reset(); }));
    tracker = f.Make(LeaderboardField::StarsCollected);
    f.FinishRun(5);
    EXPECT_EQ(tracker, nullptr);
    EXPECT_TRUE(f.service->sentScores.empty());
    EXPECT_TRUE(f.reasons.empty());
    // The handler refers to locals of this test, so it is taken off before they go out of scope.
    f.bus->RemoveHandler<GameStates::RunFinishedEventArgs>(dropper);
}

// The two overloads treat a missing entry differently: the callback one hears an empty optional,
// while the task one fails when its result is read.
TEST(EventLeaderboardTracker, FetchesReadTheTrackedEventsBoardAndEntry) {
    TrackerTestsFixture f;
    auto tracker = f.Make(LeaderboardField::StarsCollected);
    std::vector<std::optional<EventLeaderboardTrackerTestsModels::RankedLeaderboardEntry>> heard;
    tracker->FetchPlayerEntry(
        "me", [&](const std::optional<EventLeaderboardTrackerTestsModels::RankedLeaderboardEntry>& entry) {
            heard.push_back(entry);
        });
    ASSERT_EQ(heard.size(), 1u) << "no answer still finishes";
    EXPECT_FALSE(heard[0].has_value());
    Runtime::Task<EventLeaderboardTrackerTestsModels::RankedLeaderboardEntry> missing =
        tracker->FetchPlayerEntry("me", f.event.Id());
    // The call above returned normally; the exception comes out of Result.
    EXPECT_THROW(missing.Result(), Runtime::Exception);

    // No serverScore is scripted, so Answer builds an entry with the given 6.
    f.service->playerScore = f.service->Answer(6);
    tracker->FetchPlayerEntry(
        "me", [&](const std::optional<EventLeaderboardTrackerTestsModels::RankedLeaderboardEntry>& entry) {
            heard.push_back(entry);
        });
    ASSERT_EQ(heard.size(), 2u);
    ASSERT_TRUE(heard[1].has_value());
    EXPECT_EQ(heard[1]->Score(), 6);
    EXPECT_EQ(tracker->FetchPlayerEntry("me", f.event.Id()).Result().Score(), 6);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Leaderboards
