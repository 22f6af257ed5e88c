// The play rules of gameplay events: which evaluator an event gets and what it answers, how a
// win advances the board, what leaving a run does to the event's progress, cooldown and badge,
// the hat adventure's quest report and the spending confirmation before a cooldown skip.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "events/content/gameplay_event/CanPlayEventEvaluators.h"
#include "events/content/gameplay_event/GameplayEventCooldownController.h"
#include "events/content/gameplay_event/GameplayEventLeaveHandler.h"
#include "events/content/gameplay_event/PlayEventAdventureBadgeResolver.h"
#include "events/content/gameplay_event/SkipCooldownHandlerFactory.h"
#include "events/content/gameplay_event/spending/ConfirmationHandler.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/gameplay/SkipCooldownHandler.h"
#include "game/deck/ports/store/GemShop.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerData.h"
#include "events/core/sources/EventSources.h"
#include "events/tower_climb/PowerGrindEventEvaluatorFactory.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/deck/tests/TextAssets.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "game/ports/shell/StateServices.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/document/Wallet.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/IUICore.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::Events::GameplayEvent::Testing {
namespace {

namespace PlayRulesModels = ::Brask::Tezra::GameServer::Common::Models::Events;
namespace PlayRulesPsa = ::Brask::Tezra::Compliance::PaymentServicesAct;
using PlayRulesModels::EventType;
using Runtime::TimeSpan;

// Answers by plain set membership. The tests fill the set after the rules have been made, so a
// rule has to ask again at each CanPlay to see the change.
class PlayRulesBirds final : public Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string& birdId) override { return unlocked.contains(birdId); }
    std::set<std::string> unlocked;
};

// Only IsAnyCostumeOwnedOfSet answers from test data. The other answers are fixed, so a rule that
// looked at IsSetCompleted would see false even for a set in owned.
class PlayRulesCostumes final : public Costumes::IReadOnlyCostumeInventoryController {
public:
    bool IsPartOwned(const Costumes::CostumePartId&) override { return false; }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string& setId) override { return owned.contains(setId); }
    std::set<std::string> owned;
};

// Tiles: 'L' a level, 'R' a reward.
std::vector<PlayRulesModels::GameplayTileSettings> PlayRulesTiles(const std::string& layout) {
    std::vector<PlayRulesModels::GameplayTileSettings> tiles;
    for (char c : layout) {
        PlayRulesModels::GameplayTileSettings tile;
        // Each tile gets exactly one of its two optional parts, and any letter other than 'L'
        // makes a reward. "LRL" gives a level at index 0, a reward at 1 and a level at 2.
        if (c == 'L') tile.RunSettings.emplace();
        else tile.Reward.emplace();
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

// Makes an enabled event whose dates lie around now: it began an hour ago and ends in three days,
// so the short clock moves in these tests do not end it. Each event gets a new id, which keeps its
// progress apart from that of the others. The type and the configuration are passed separately, so
// the caller has to pair them correctly.
template <class TConfig>
std::shared_ptr<PlayRulesModels::TypedEvent<TConfig>> PlayRulesEvent(EventType type, std::shared_ptr<TConfig> config,
                                                                     const Runtime::DateTime& now) {
    auto event = std::make_shared<PlayRulesModels::TypedEvent<TConfig>>();
    event->SetId(Runtime::Guid::NewGuid());
    event->Type = type;
    event->StartDate = now - TimeSpan::FromHours(1);
    event->EndDate = now + TimeSpan::FromDays(3);
    event->IsEnabled = true;
    event->SetConfiguration(std::move(config));
    return event;
}

// An event controller over one section of event data, with its notifications.
struct PlayRulesWorld {
    // time and data have default initialisers, so they already exist when this body runs, although
    // they are declared further down. The controller and the notification service get the same
    // provider over the same data object, so a test can read from data what either of them has
    // written.
    PlayRulesWorld() {
        // Runs for each world that a test builds, and before a test asks the controller for a
        // component.
        RegisterEventDataComponents();
        auto provider = std::make_shared<GameStates::ReferenceDataProvider<PersistentEventData>>(data);
        notifications = std::make_shared<EventNotificationService>(time, provider);
        controller = std::make_shared<EventController>(time, provider, nullptr, notifications, nullptr, nullptr,
                                                       std::make_shared<Run::Testing::TextAssets>());
    }
    // Sets the source in one go, so a test passes the events it needs together in a single call.
    void Serve(std::vector<SourceEventPtr> events) {
        controller->SetEventSource(
            std::make_shared<StaticEventSource>(std::move(events), std::vector<SourceEventPtr>{}));
    }
    // The component is the one the rules and the leave handler work on. Writing through its
    // references, as in CompletedLevels() = 2, changes what they see next.
    std::shared_ptr<IGameplayChallengeEventData> Progress(const PlayRulesModels::Event& event) {
        return controller->GetEventDataComponent<IGameplayChallengeEventData>(event);
    }
    // An event without an entry reads as an empty list, so a test can compare the result directly
    // without handling the missing case.
    std::vector<Runtime::DateTime> Notifications(const PlayRulesModels::Event& event) const {
        return data->GetEventNotificationData(event.Id()).value_or(std::vector<Runtime::DateTime>{});
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<PersistentEventData> data = std::make_shared<PersistentEventData>();
    std::shared_ptr<EventNotificationService> notifications;
    std::shared_ptr<EventController> controller;
};

// Covers the rules in two layers. Each kind's own condition is tested first with a playable board,
// and then the costume event is moved along its board with its own condition already met.
TEST(CanPlayEventEvaluatorFactoryTest, EachKindGetsItsRuleAndTheBaseRuleNeedsALevelTileWithoutCooldown) {
    PlayRulesWorld world;
    const Runtime::DateTime now = world.time->now;
    auto birds = std::make_shared<PlayRulesBirds>();
    auto costumes = std::make_shared<PlayRulesCostumes>();

    auto costumeConfig = std::make_shared<PlayRulesModels::GameplayCostumeEventConfiguration>();
    costumeConfig->SetHatSetId("Pirate");
    // This board reaches each case of the base rule: a completed count of 0 or 2 points at a
    // level, 1 points at the reward, and 3 is past the end.
    costumeConfig->Tiles = PlayRulesTiles("LRL");
    auto costume = PlayRulesEvent(EventType::GameplayCostumeEvent, costumeConfig, now);
    auto birdConfig = std::make_shared<PlayRulesModels::GameplaySingleBirdEventConfiguration>();
    birdConfig->BirdIdentifier = "Zevad";
    birdConfig->Tiles = PlayRulesTiles("L");
    auto single = PlayRulesEvent(EventType::GameplaySingleBirdEvent, birdConfig, now);
    auto guestConfig = std::make_shared<PlayRulesModels::GameplayGuestBirdsEventConfiguration>();
    guestConfig->Tiles = PlayRulesTiles("L");
    auto guests = PlayRulesEvent(EventType::GameplayGuestBirdsEvent, guestConfig, now);
    auto anniversaryConfig = std::make_shared<PlayRulesModels::TenthAnniversaryEventConfiguration>();
    anniversaryConfig->Tiles = PlayRulesTiles("L");
    auto anniversary = PlayRulesEvent(EventType::TenthAnniversaryEvent, anniversaryConfig, now);
    auto pigConfig = std::make_shared<PlayRulesModels::GameplayGoldenPigEventConfiguration>();
    pigConfig->BirdIdentifier = "DarEzid";
    pigConfig->TotallyFreeEntry = true;
    pigConfig->Tiles = PlayRulesTiles("L");
    auto pig = PlayRulesEvent(EventType::GameplayGoldenPigEvent, pigConfig, now);
    // The configuration is left empty, so this climb has no chapters and there is nothing in it to
    // play.
    auto climb =
        PlayRulesEvent(EventType::PowerGrind, std::make_shared<PlayRulesModels::PowerGrindEventConfiguration>(), now);
    world.Serve({costume, single, guests, anniversary, pig, climb});

    // The null is the guest bird collection. The guest event has a board with a level on it, so
    // the refusal expected at the end comes from the missing birds and not from the tiles.
    CanPlayEventEvaluatorFactory factory(
        world.controller, birds, costumes, nullptr, world.time,
        std::make_shared<Tezra::PowerGrind::PowerGrindEventEvaluatorFactory>(world.controller, birds, world.time));
    // The rules are made once and kept through all the changes below. The changing answers
    // therefore show that CanPlay reads the current state and does not keep what it found at
    // creation.
    auto costumeRule = factory.Create(*costume);
    auto singleRule = factory.Create(*single);
    auto pigRule = factory.Create(*pig);

    // The outer condition first: nothing owned, nothing unlocked.
    EXPECT_FALSE(costumeRule->CanPlay());
    EXPECT_FALSE(singleRule->CanPlay());
    EXPECT_FALSE(pigRule->CanPlay());
    // One owned costume of the set is enough here, since the fake still reports the set as not
    // completed.
    costumes->owned.insert("Pirate");
    // Both birds are unlocked together: "Zevad" for the single bird event and "DarEzid" for the
    // golden pig.
    birds->unlocked = {"Zevad", "DarEzid"};
    EXPECT_TRUE(costumeRule->CanPlay());
    EXPECT_TRUE(singleRule->CanPlay());
    EXPECT_TRUE(pigRule->CanPlay());

    // The base rule: the next tile must be a level, on the board, out of cooldown.
    auto progress = world.Progress(*costume);
    // The completed count doubles as the index of the next tile. On "LRL" a count of 1 stands on
    // the reward, so there is no level to start, while 2 stands on the last level.
    progress->CompletedLevels() = 1;
    EXPECT_FALSE(costumeRule->CanPlay());
    progress->CompletedLevels() = 2;
    EXPECT_TRUE(costumeRule->CanPlay());
    // One second after now and then one second before it: the first still blocks play, the second
    // no longer does.
    progress->PlayCooldown() = now + TimeSpan::FromSeconds(1);
    EXPECT_FALSE(costumeRule->CanPlay());
    // The cooldown is moved into the past before the count goes to 3. Otherwise the refusal at 3
    // could come from the cooldown and would say nothing about running off the board.
    progress->PlayCooldown() = now - TimeSpan::FromSeconds(1);
    progress->CompletedLevels() = 3;
    EXPECT_FALSE(costumeRule->CanPlay());

    // A fully free golden pig ignores the tickets used, but not a finished challenge.
    auto pigData = world.controller->GetEventDataComponent<GoldenPigChallengeEventData>(*pig);
    // The free entry flag was set in the configuration above, so the number of tickets used must
    // not change the answer.
    pigData->FreeEntryTicketsUsed = 9;
    EXPECT_TRUE(pigRule->CanPlay());
    // The bird is still unlocked and the board still starts with a level, so EventDone alone turns
    // the answer to false.
    pigData->EventDone = true;
    EXPECT_FALSE(pigRule->CanPlay());

    // Guest birds need every guest bird; the anniversary, a climb without chapters and a kind
    // without levels cannot be played from here.
    EXPECT_FALSE(factory.Create(*guests)->CanPlay());
    // This board is a single level as well, so the refusal comes from the kind of event. The
    // factory still returns an evaluator to ask, not null.
    EXPECT_FALSE(factory.Create(*anniversary)->CanPlay());
    EXPECT_FALSE(factory.Create(*climb)->CanPlay());
    EXPECT_FALSE(factory.Create(Events::Testing::MakeEvent(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1)))
                     ->CanPlay());
}

// Checks the order of the two conditions and not just the combined answer, which would look the
// same if the base rule were asked first.
TEST(CanPlayEventEvaluatorTest, GuestBirdsNeedEveryGuestBirdBeforeTheBaseRule) {
    class Fixed final : public ICanPlayEventEvaluator {
    public:
        explicit Fixed(bool answer) : m_answer(answer) {}
        bool CanPlay() override {
            // The count tells a rule that was not asked apart from one that was asked and said no.
            ++asked;
            return m_answer;
        }
        int asked = 0;

    private:
        bool m_answer;
    };
    auto inner = std::make_shared<Fixed>(true);
    bool allUnlocked = false;
    // The lambda captures the flag by reference, so flipping allUnlocked changes the answer of the
    // same rule object.
    GuestBirdEventEvaluator rule(inner, [&] { return allUnlocked; });
    EXPECT_FALSE(rule.CanPlay());
    // The base rule would have said yes, so zero calls show that the refusal came from the birds
    // and that the inner rule was skipped.
    EXPECT_EQ(inner->asked, 0);
    allUnlocked = true;
    EXPECT_TRUE(rule.CanPlay());
    EXPECT_EQ(inner->asked, 1);
}

TEST(GameplayEventLeaveHandlerTest, AWinCompletesTheTileAndTheRewardTilesBehindIt) {
    // completed is the count before the win and expected the count after it. From 0 on "LRRL" the
    // win takes tile 0, the rewards at 1 and 2 are passed as well, and the level at 3 stops the
    // advance, which gives 3. On "LLR" a win from 0 stops at once at 1, while one from 1 also
    // passes the last reward and ends at 3. "LR" from 2 is already past the end and stays at 2.
    struct Case {
        std::string tiles;
        int32_t completed;
        int32_t expected;
    };
    // The last rows end the board: on a level tile and on reward tiles.
    const std::vector<Case> cases = {
        {"LRRL", 0, 3}, {"LLR", 0, 1}, {"LLR", 1, 3}, {"LRR", 0, 3}, {"LL", 1, 2}, {"L", 0, 1}, {"LR", 2, 2},
    };
    for (const Case& c : cases) {
        auto config = std::make_shared<PlayRulesModels::GameplayCostumeEventConfiguration>();
        config->Tiles = PlayRulesTiles(c.tiles);
        // Built by hand without an id or dates. ProgressToNextLevel is static and is handed the
        // event and its data, so this test needs neither a controller nor a clock.
        GameplayEventRecord event;
        event.Type = EventType::GameplayCostumeEvent;
        event.SetConfiguration(config);
        ReplayableGameplayChallengeEventData data;
        data.CompletedLevels() = c.completed;
        // Changes data in place, so the new count is read from the same object.
        GameplayEventLeaveHandler::ProgressToNextLevel(event, data);
        EXPECT_EQ(data.CompletedLevels(), c.expected) << c.tiles << " from " << c.completed;
    }
}

// Both ways of sending end up in one list, so the tests do not depend on which of them the handler
// uses. Reports of a started event are dropped.
class PlayRulesAnalytics final : public ILiveEventAnalytics {
public:
    void ReportLiveEventStarted(EventType, std::optional<Runtime::DateTime>) override {}
    void TrySendEvent(LiveEventAction action, EventType, Runtime::DateTime startTime) override {
        sent.push_back({action, startTime});
    }
    void SendEvent(LiveEventAction action, const std::string&, const std::string&,
                   Runtime::DateTime startTime) override {
        sent.push_back({action, startTime});
    }
    std::vector<std::pair<LiveEventAction, Runtime::DateTime>> sent;
};

class PlayRulesQuests final : public SeasonPass::IQuestActionProcessor {
public:
    Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                     Runtime::CancellationToken) override {
        // One text per report, made of the action id, the argument and the count, such as
        // "WinHatAdventureLevel 2 x1". A single comparison then checks all three.
        reported.push_back(actionId + " " + argument + " x" + std::to_string(count));
        return Runtime::CompletedTask();
    }
    std::vector<std::string> reported;
};

// A leave handler with all it works with, ready for one run to be left. The default is a costume
// event on "LRRL" with an outcome that is not a victory, so a test that wants a win sets Victory
// itself.
struct PlayRulesLeave {
    explicit PlayRulesLeave(EventType type = EventType::GameplayCostumeEvent, const std::string& tiles = "LRRL") {
        // The same configuration class serves whatever type is passed, because the event is turned
        // into a record over the base configuration below. Only the type then tells a hat
        // adventure from another event.
        auto config = std::make_shared<PlayRulesModels::GameplayTOFEvolutionEventConfiguration>();
        uiCore->completesAnimationAtOnce = true;
        // Gives the fake a loading step that the test completes by hand. This lets a test stop in
        // the middle of a leave and look at the state before anything has changed.
        uiCore->loading.emplace();
        // Ten minutes, which is the cooldown that a loss is expected to start.
        config->PlayCooldownInSeconds = 600;
        config->Tiles = PlayRulesTiles(tiles);
        auto typed = PlayRulesEvent(type, config, world.time->now);
        // The same record goes to the world and to the handler, so the progress a test reads for
        // this event is the progress the handler changes.
        event = std::make_shared<GameplayEventRecord>(typed->ToEvent<PlayRulesModels::GameplayEventConfiguration>());
        world.Serve({event});
        // The run info shares the outcome object, so a test can still set Victory after the
        // fixture has been built.
        runInfo->RunOutcome = outcome;
        handler = std::make_shared<GameplayEventLeaveHandler>(
            world.controller, std::make_shared<GameplayRunQuestHandler>(quests), event,
            std::make_shared<GameplayEventCooldownController>(world.controller, world.time), world.time,
            GameplayEventLeaveHandler::Services{analytics, uiCore, bus});
        // The handler on the bus captures this, so the fixture has to stay where it was built; a
        // copy's bus would still write to the first one's changes.
        bus->RegisterHandler<GameStateChangeEventArgs>(
            [this](const GameStateChangeEventArgs& change) { changes.push_back(change); });
    }

    PlayRulesWorld world;
    std::shared_ptr<GameplayEventRecord> event;
    std::shared_ptr<UI::Testing::FakeUICore> uiCore = std::make_shared<UI::Testing::FakeUICore>();
    std::shared_ptr<PlayRulesAnalytics> analytics = std::make_shared<PlayRulesAnalytics>();
    std::shared_ptr<PlayRulesQuests> quests = std::make_shared<PlayRulesQuests>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<GameStates::DefaultRunOutcome> outcome = std::make_shared<GameStates::DefaultRunOutcome>();
    std::shared_ptr<GameStates::StartEventRunInfo> runInfo = std::make_shared<GameStates::StartEventRunInfo>();
    std::shared_ptr<GameplayEventLeaveHandler> handler;
    std::vector<GameStateChangeEventArgs> changes;
};

// Follows a win through both halves of leaving: what happens before the loading screen is done,
// and what happens only after it.
TEST(GameplayEventLeaveHandlerTest, AWinAdvancesTheBoardClearsTheCooldownAndReturnsToTheStartScreen) {
    PlayRulesLeave leave;
    const Runtime::DateTime started = leave.world.time->now;
    auto progress = leave.world.Progress(*leave.event);
    // A cooldown that runs until minute 5 is planted together with its notification, and the clock
    // then moves only to minute 3. The cooldown is still running when the run is left, so its
    // clearing can be seen.
    progress->PlayCooldown() = started + TimeSpan::FromMinutes(5);
    leave.world.notifications->ScheduleNotification(leave.event->Id(), started + TimeSpan::FromMinutes(5));
    leave.outcome->Victory = true;
    leave.world.time->now = started + TimeSpan::FromMinutes(3);

    // The result is optional, so the test first makes sure that there is a task at all.
    auto left = leave.handler->OnLeaveAsync(leave.runInfo);
    ASSERT_TRUE(left.has_value());
    // Nothing changes behind the loading screen until it covers the screen.
    EXPECT_EQ(leave.uiCore->loadingScreens.size(), 1u);
    EXPECT_EQ(progress->CompletedLevels(), 0);
    EXPECT_TRUE(leave.changes.empty());
    // The end of the run is reported without waiting for the loading screen.
    ASSERT_EQ(leave.analytics->sent.size(), 1u);
    EXPECT_EQ(leave.analytics->sent[0].first, LiveEventAction::End);
    // The reported time is the clock's value when the fixture was built. It is not the event's
    // StartDate, which lies an hour earlier, nor the moment of leaving three minutes later.
    EXPECT_EQ(leave.analytics->sent[0].second, started);

    // Completing the loading step lets the rest of the leave run. The task is expected to be
    // finished right after this call, with no further step to drive it.
    leave.uiCore->loading->SetResult();
    ASSERT_TRUE(left->IsCompleted());
    left->Wait();
    // The board is "LRRL": the win takes the level at 0 and passes the two rewards, so the next
    // tile is the level at 3.
    EXPECT_EQ(progress->CompletedLevels(), 3);
    // MinValue stands for no cooldown, as it lies before any clock value a test uses.
    EXPECT_EQ(progress->PlayCooldown(), Runtime::DateTime::MinValue());
    // The old cooldown's notification is gone; rewards are left to claim, so the badge is on now.
    EXPECT_EQ(leave.world.Notifications(*leave.event), std::vector<Runtime::DateTime>{leave.world.time->now});
    // This is a costume event, and a win in it is not one that the quests are told about.
    EXPECT_TRUE(leave.quests->reported.empty());

    // Exactly one state change is expected, and the checks that follow read its first entry, so an
    // empty list has to end the test here.
    ASSERT_EQ(leave.changes.size(), 1u);
    EXPECT_EQ(leave.changes[0].RequestedState(), ::Code::System::GameState::StartScreen);
    auto info = std::dynamic_pointer_cast<const StartScreen::StartScreenStateInfo>(leave.changes[0].StateInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->EntryAction, StartScreen::StartScreenEntryAction::ReturnFromEventRun);
    EXPECT_TRUE(info->CompletedLevel);
    // Still 0 although the board has moved on to 3, so this field does not carry the new position.
    EXPECT_EQ(info->LevelNumber, 0);
    EXPECT_TRUE(info->SkipCloudSync);
    EXPECT_EQ(info->EventId, leave.event->Id());
    EXPECT_FALSE(info->SkipSessionRefresh);
}

// A loss keeps the board where it is and sets the cooldown anew, whatever the clock said when the
// run began.
TEST(GameplayEventLeaveHandlerTest, ALossRestartsTheCooldownFromTheMomentOfLeaving) {
    PlayRulesLeave leave;
    const Runtime::DateTime started = leave.world.time->now;
    // Plants an earlier notification for the event. The check below expects the new cooldown to be
    // the only entry, so this one has to be gone.
    leave.world.notifications->TriggerNotification(leave.event->Id());
    leave.world.time->now = started + TimeSpan::FromMinutes(7);
    // The loading step is completed before the leave starts, so the whole leave runs within the
    // call and there is no halfway state to look at.
    leave.uiCore->loading->SetResult();

    auto left = leave.handler->OnLeaveAsync(leave.runInfo);
    ASSERT_TRUE(left.has_value() && left->IsCompleted());
    left->Wait();

    auto progress = leave.world.Progress(*leave.event);
    // Seven minutes of play plus 600 seconds puts the cooldown 17 minutes after the start.
    // Counting from the start of the run would give 10 minutes and fail the check.
    const Runtime::DateTime cooldown = started + TimeSpan::FromMinutes(7) + TimeSpan::FromSeconds(600);
    EXPECT_EQ(progress->CompletedLevels(), 0);
    EXPECT_EQ(progress->PlayCooldown(), cooldown);
    // The notification is set for the very moment at which the cooldown ends.
    EXPECT_EQ(leave.world.Notifications(*leave.event), std::vector<Runtime::DateTime>{cooldown});
    ASSERT_EQ(leave.changes.size(), 1u);
    auto info = std::dynamic_pointer_cast<const StartScreen::StartScreenStateInfo>(leave.changes[0].StateInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->CompletedLevel);
}

// Runs the same win on the same board for two kinds of event, so that only the type can explain
// why one is reported and the other is not.
TEST(GameplayEventLeaveHandlerTest, OnlyAHatAdventureWinIsReportedToTheQuestsWithTheLevelsWon) {
    for (EventType type : {EventType::GameplayTOFEvolutionEvent, EventType::GameplayTOFCostumeEvent}) {
        PlayRulesLeave leave(type, "LRLRL");
        // Play stands at tile 2 of "LRLRL", the second level. The win takes it and passes the
        // reward at 3, which brings the count to 4. The first four tiles hold two levels, hence
        // the argument 2 in the report; counting before the advance would give 1.
        leave.world.Progress(*leave.event)->CompletedLevels() = 2;
        leave.outcome->Victory = true;
        leave.uiCore->loading->SetResult();
        leave.handler->OnLeaveAsync(leave.runInfo)->Wait();
        if (type == EventType::GameplayTOFEvolutionEvent)
            EXPECT_EQ(leave.quests->reported, std::vector<std::string>{"WinHatAdventureLevel 2 x1"});
        else EXPECT_TRUE(leave.quests->reported.empty());
    }
    // Uses the default board "LRRL" to test the level count on its own, without leaving a run.
    PlayRulesLeave leave;
    EXPECT_EQ(GameplayRunQuestHandler::GetCompletedHatAdventureLevels(*leave.event, 0), 0);
    // The first three tiles hold one level and two rewards, and rewards are not counted. With all
    // four tiles done the second level comes in as well.
    EXPECT_EQ(GameplayRunQuestHandler::GetCompletedHatAdventureLevels(*leave.event, 3), 1);
    EXPECT_EQ(GameplayRunQuestHandler::GetCompletedHatAdventureLevels(*leave.event, 4), 2);
}

// Both calls are expected to throw from OnLeaveAsync itself. The tests do not wait on a returned
// task, so an error that was only stored in the task would not be noticed.
TEST(GameplayEventLeaveHandlerTest, ARunThatIsNotAnEventRunWithItsOutcomeIsRefused) {
    PlayRulesLeave leave;
    EXPECT_THROW(leave.handler->OnLeaveAsync(std::make_shared<Run::StartRunInfo>()), Runtime::ArgumentException);
    // The run info is of the right type this time, and only its outcome is missing.
    leave.runInfo->RunOutcome = nullptr;
    EXPECT_THROW(leave.handler->OnLeaveAsync(leave.runInfo), Runtime::ArgumentException);
    // A refused run must not send the player to another state either.
    EXPECT_TRUE(leave.changes.empty());
}

// Goes through the badge factory as the badge layer would, with the services registered in the
// service locator instead of being passed in.
TEST(PlayEventAdventureBadgeResolverTest, LitWhileTheNextLevelCanBePlayedAndNeverForTheAnniversary) {
    PlayRulesWorld world;
    auto birds = std::make_shared<PlayRulesBirds>();
    birds->unlocked.insert("Zevad");
    auto birdConfig = std::make_shared<PlayRulesModels::GameplaySingleBirdEventConfiguration>();
    birdConfig->BirdIdentifier = "Zevad";
    birdConfig->Tiles = PlayRulesTiles("L");
    auto single = PlayRulesEvent(EventType::GameplaySingleBirdEvent, birdConfig, world.time->now);
    auto anniversaryConfig = std::make_shared<PlayRulesModels::TenthAnniversaryEventConfiguration>();
    // The board has a level to play, so only the kind of event can keep this badge off.
    anniversaryConfig->Tiles = PlayRulesTiles("L");
    auto anniversary = PlayRulesEvent(EventType::TenthAnniversaryEvent, anniversaryConfig, world.time->now);
    world.Serve({single, anniversary});
    ::ServiceLocator<EventController>::SetService(world.controller);
    ::ServiceLocator<Player::IPlayerUnlockedBirds>::SetService(birds);
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(world.time);

    // The factory's Create does not use its provider, so one that answers null is enough to call
    // it.
    class NoProvider final : public UI::IBadgeResolverFactoryProvider {
    public:
        std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType) override {
            return nullptr;
        }
        std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType, std::any) override {
            return nullptr;
        }
    } provider;
    // std::any gives its value back only for the exact type stored. The parameter converts the
    // typed event pointer to std::shared_ptr<const Event> first, which is the type the factory
    // expects. Each call makes a new resolver, so the three answers do not share an evaluator.
    auto state = [&](std::shared_ptr<const PlayRulesModels::Event> event) {
        NotificationBadge::PlayEventAdventureBadgeResolverFactory factory{std::any(event)};
        return factory.Create(provider)->GetNotificationState().Result();
    };
    // The answers are kept in locals and checked only after the services have been taken out of
    // the locator again. The locator is shared by the whole process, so leaving them registered
    // would carry this test's world over into others.
    const bool singleLit = state(single);
    const bool anniversaryLit = state(anniversary);
    // The same event that was lit is now a minute away from being playable, which has to turn its
    // badge off.
    world.Progress(*single)->PlayCooldown() = world.time->now + TimeSpan::FromMinutes(1);
    const bool singleInCooldown = state(single);

    ::ServiceLocator<EventController>::SetService(nullptr);
    ::ServiceLocator<Player::IPlayerUnlockedBirds>::SetService(nullptr);
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
    EXPECT_TRUE(singleLit);
    EXPECT_FALSE(anniversaryLit);
    EXPECT_FALSE(singleInCooldown);
}

// Does nothing on purpose. It exists because the base presenter's constructor is given a view,
// while the fake presenter below overrides ShowAsync and shows nothing.
class PlayRulesView final : public PlayRulesPsa::UI::Spending::IConfirmationView {
public:
    void SetPriceText(int32_t, bool) override {}
    void SetRewardText(const std::string&) override {}
    void SetRewardQuantityText(int32_t) override {}
    void SetButtonText(const std::string&) override {}
    void CreateIcon(const std::string&) override {}
    Runtime::Task<void> ShowAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> CloseAsync() override { return Runtime::CompletedTask(); }
    void SetBuyButtonClickedHandler(std::function<Runtime::Task<void>()>) override {}
    void SetCloseButtonClickedHandler(std::function<Runtime::Task<void>()>) override {}
    void SetDisposeHandler(std::function<void()>) override {}
};

// Records each question and answers it with a preset value. The presenters refer back to this
// object, so it has to outlive them.
class PlayRulesConfirmations final : public PlayRulesPsa::UI::IConfirmationPresenterFactory {
public:
    class Presenter final : public PlayRulesPsa::UI::Spending::ConfirmationPresenter {
    public:
        explicit Presenter(PlayRulesConfirmations& owner)
            : ConfirmationPresenter(std::make_shared<PlayRulesView>(), nullptr), m_owner(owner) {}
        Runtime::Task<bool> ShowAsync(int32_t price,
                                      std::shared_ptr<PlayRulesPsa::UI::Spending::ConfirmationStrategyBase> strategy,
                                      int32_t amount) override {
            // Price, the strategy's three keys and the amount are joined into one text, so one
            // comparison shows which strategy was used and with which numbers.
            m_owner.asked.push_back(std::to_string(price) + " " + strategy->AssetKey() + " " +
                                    strategy->ButtonTextKey() + " " + strategy->DescriptionTextKey() + " " +
                                    std::to_string(amount));
            return Runtime::FromResult(m_owner.answer);
        }

    private:
        PlayRulesConfirmations& m_owner;
    };
    std::shared_ptr<PlayRulesPsa::UI::Spending::ConfirmationPresenter> Create() override {
        return std::make_shared<Presenter>(*this);
    }
    std::vector<std::string> asked;
    bool answer = false;
};

// The base class is given null for both of its constructor arguments. That is enough here because
// UsePsaConsent is overridden to read the flag.
class PlayRulesConsent final : public PlayRulesPsa::PaymentServiceActFeatureChecker {
public:
    PlayRulesConsent() : PaymentServiceActFeatureChecker(nullptr, nullptr) {}
    bool UsePsaConsent() const override { return consent; }
    bool consent = true;
};

TEST(ConfirmationHandlerTest, TheSpendIsConfirmedOnlyUnderConsentWithAnAffordablePrice) {
    // consent, prices and gems are the inputs and answer is what the player would reply; asked and
    // result are expected. In the rows that are not asked the reply is false, so a true result
    // there cannot have come from the player. The rows with 29 and 30 gems at a price of 30 mark
    // the exact limit: having just enough already leads to the question.
    struct Case {
        bool consent;
        std::vector<int32_t> prices;
        int32_t gems;
        bool answer;
        bool asked;
        bool result;
    };
    const std::vector<Case> cases = {
        {false, {30}, 100, false, false, true},  // no consent in use
        {true, {0}, 100, false, false, true},    // free
        {true, {}, 100, false, false, true},     // empty list: free
        {true, {30}, 29, false, false, true},    // too few gems: the payment opens the shop
        {true, {30}, 30, false, true, false},    // refused
        {true, {30}, 30, true, true, true},      // accepted
    };
    for (const Case& c : cases) {
        auto consent = std::make_shared<PlayRulesConsent>();
        consent->consent = c.consent;
        auto wallet = std::make_shared<Player::Wallet>();
        wallet->Gems = c.gems;
        auto confirmations = std::make_shared<PlayRulesConfirmations>();
        confirmations->answer = c.answer;
        auto config = std::make_shared<PlayRulesModels::GameplayCostumeEventConfiguration>();
        // The skip is switched on in each row, so only the price list, the gems and the consent
        // make the rows differ.
        config->EnableSkipCooldown = true;
        config->SkipCooldownGemPrice = c.prices;
        auto data = std::make_shared<ReplayableGameplayChallengeEventData>();

        // All three services are given, so the locator is not asked. The factory is a temporary
        // and is gone after this line, which works because the handler shares ownership of what it
        // was given.
        auto handler = Spending::ConfirmationHandlerFactory(consent, wallet, confirmations).Create();
        EXPECT_EQ(handler->ShowConfirmationAsync(data, config).Result(), c.result) << c.gems;
        if (c.asked)
            EXPECT_EQ(confirmations->asked,
                      std::vector<std::string>{"30 HatAdventure Button-Play HatAdventure-Play-Confirmation-Message 0"});
        else EXPECT_TRUE(confirmations->asked.empty());
    }
}

// Counts the openings, so a test can tell that the gems covered the price without the shop.
class PlayRulesGemShop final : public Shop::IGemShopFactory {
public:
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType) override {
        ++opened;
        return Runtime::CompletedTask();
    }
    int opened = 0;
};

// Keeps only the event names; their fields are dropped, so the tests do not check amounts here.
class PlayRulesAnalyticsLogger final : public Analytics::IAnalyticsLogger {
public:
    void LogEvent(const std::string& eventName, const Analytics::AnalyticsFields&) override {
        events.push_back(eventName);
    }
    void LogPostInstall(const std::string&) override {}
    std::vector<std::string> events;
};

// Hands out the same document each time, so gems spent through the wallet can be read from the
// document the test holds.
class PlayRulesPlayerData final : public Player::IPlayerDataProvider {
public:
    std::shared_ptr<Player::IPlayerDataLoadState> GetPlayerData() override { return document; }
    std::shared_ptr<::PlayerData> document = std::make_shared<::PlayerData>();
};

// Counts saves instead of writing anything.
class PlayRulesStorage final : public Player::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

// Uses the real wallet, payment and price classes over fake services, so the checks cover the
// chain that the factory puts together and not only its creation.
TEST(SkipCooldownHandlerFactoryTest, TheSkipPaysThePriceOfTheReplayCountFromThePlayersGems) {
    auto playerData = std::make_shared<PlayRulesPlayerData>();
    playerData->document->Wallet = std::make_shared<Player::Wallet>();
    playerData->document->Wallet->Gems = 100;
    auto shop = std::make_shared<PlayRulesGemShop>();
    auto analytics = std::make_shared<PlayRulesAnalyticsLogger>();
    // Each service is filled in, so Create has nothing to fetch from the locator, where this test
    // registers nothing.
    SkipCooldownHandlerFactory::Services services;
    services.PlayerData = playerData;
    services.GemShop = shop;
    services.Analytics = analytics;
    services.EventManager = std::make_shared<GameStates::EventManager>();
    auto storage = std::make_shared<PlayRulesStorage>();
    services.StorageController = storage;
    auto handler = SkipCooldownHandlerFactory(services).Create();

    auto config = std::make_shared<PlayRulesModels::GameplayCostumeEventConfiguration>();
    config->EnableSkipCooldown = true;
    config->SkipCooldownGemPrice = {10, 20, 40};
    config->Tiles = PlayRulesTiles("L");
    auto data = std::make_shared<ReplayableGameplayChallengeEventData>();
    // Seven replays lie beyond the list of three prices, so the last price, 40, applies and 100
    // gems become 60.
    data->ReplayCount() = 7;
    EXPECT_TRUE(handler->Handle(data, config).Result());
    EXPECT_EQ(playerData->document->Wallet->Gems, 60);
    // A paid skip counts as one more replay, which takes the count from 7 to 8.
    EXPECT_EQ(data->ReplayCount(), 8);
    // One payment gives one currency event. The gems were enough, so the shop stays closed, and
    // the player data is saved once.
    EXPECT_EQ(analytics->events, std::vector<std::string>{"currency_change"});
    EXPECT_EQ(shop->opened, 0);
    EXPECT_EQ(storage->saves, 1);

    // Without the player document or the gem shop no skip can be made.
    EXPECT_THROW(SkipCooldownHandlerFactory(SkipCooldownHandlerFactory::Services{}).Create(),
                 Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::Events::GameplayEvent::Testing
