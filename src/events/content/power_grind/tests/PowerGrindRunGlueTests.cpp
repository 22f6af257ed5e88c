// The tower-climb run glue over an entered event run: the run logic's ends, the end-of-run sequence,
// the failure and exit handlers, and the out-of-birds offer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "events/content/power_grind/PowerGrindRun.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/tests/TowerClimbTestSupport.h"
#include "game/orchestration/runs/EventRunSetupHUDs.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "game/tests/RunStateTestSupport.h"
#include "rewards/conversion/RewardConversion.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::PowerGrind {
namespace {

namespace PowerGrindRunGlueTestsModels = GameServer::Common::Models;
using GameStates::RunFinishedEventType;
using Tezra::PowerGrind::Testing::kTowerClimbTestGems;

// Keeps the won runs and otherwise does nothing. Its null progression and empty reward list also
// stand for a climb with nothing at stake, which the last test relies on.
class GlueTestsProgression final : public IPowerGrindProgressionController {
public:
    std::vector<std::vector<PowerGrindRunGlueTestsModels::Rewards::RewardQuantity>> won;
    void OnRunStarted() override {}
    void OnRunLost() override {}
    bool HasCompletedSelectedBirdChapter() override { return false; }
    // Each call adds one entry, so the size of the outer list tells a win recorded once from one
    // recorded twice. The picked rewards come back unchanged, with no multiplier applied.
    std::vector<PowerGrindRunGlueTestsModels::Rewards::RewardQuantity> OnRunWon(
        const std::vector<PowerGrindRunGlueTestsModels::Rewards::RewardQuantity>& picked) override {
        won.push_back(picked);
        return picked;
    }
    void SelectBird(const std::string&) override {}
    std::shared_ptr<Events::PowerGrindEventData> GetCurrentProgression() override { return nullptr; }
    void FinishProgression() override {}
    std::vector<Events::PersistentRewardQuantity> GetRewards() override { return {}; }
    std::optional<PowerGrindRunGlueTestsModels::Events::BirdChapter> GetSelectedBirdChapter() override {
        return std::nullopt;
    }
    bool HasFullCompletion() override { return false; }
    void CaptureForceExit() override {}
    bool HasFullChapterCompletion(const std::string&) override { return false; }
    void IncrementLevelAttempts() override {}
    int32_t GetCurrentLevelAttempts() override { return 1; }
};

// Tests write the list directly. It is returned by reference, so pickups set after the glue was
// made are still seen by a later read.
class GlueTestsPickups final : public Run::IRunPickupHandler {
public:
    std::vector<Run::CollectablePickupInfo> collected;
    void SpawnPickups(Engine::GameObject&) override {}
    const std::vector<Run::CollectablePickupInfo>& CollectedPickups() const override { return collected; }
};

// Factory and screen in one object, so a single log shows the order in which the screen is
// created, shown and opened.
class GlueTestsScreen final : public IPowerGrindRunResultScreen, public IPowerGrindRunResultScreenFactory {
public:
    // Has to be set before a screen is asked for, as it is used without a check; the fixture's
    // constructor does so.
    GameStates::Testing::Log* log = nullptr;
    // Makes the factory throw before it notes anything, so neither the contexts nor the log show a
    // screen.
    bool fail = false;
    std::vector<PowerGrindViewContext> contexts;
    std::shared_ptr<IPowerGrindRunResultScreen> CreateResultScreen(PowerGrindViewContext context,
                                                                   std::shared_ptr<const PowerGrindRunEvent>) override {
        if (fail) throw Runtime::InvalidOperationException("no screen today");
        contexts.push_back(std::move(context));
        log->push_back("screen created");
        // Aliases an empty owner, which gives a non-null pointer that owns nothing. The fixture's
        // own pointer keeps this object alive; a second owner made from `this` would delete it
        // twice.
        return std::shared_ptr<IPowerGrindRunResultScreen>(std::shared_ptr<void>(), this);
    }
    Runtime::Task<void> ShowAsync() override {
        log->push_back("screen shown");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> PlayInitializationSequence() override {
        log->push_back("screen opening");
        return Runtime::CompletedTask();
    }
};

// The offer stays open until the test sets a result on the answer, so a test can look at the state
// while the popup is still up. There is one completion source, so one offer can be answered per
// fixture.
class GlueTestsOffer final : public GameStates::IOutOfBirdsOffer {
public:
    std::vector<GameStates::OutOfBirdsOfferContext> contexts;
    Runtime::TaskCompletionSource<GameStates::OutOfBirdsResult> answer;
    Runtime::Task<GameStates::OutOfBirdsResult> ShowAsync(GameStates::OutOfBirdsOfferContext context) override {
        contexts.push_back(std::move(context));
        return answer.Task();
    }
};

// Sums the amounts of each reward type.
class GlueTestsMerger final : public Rewards::IRewardMerger {
public:
    using IRewardMerger::Merge;
    // Keeps the order in which the types first appear. Amounts 3, 2 and 1 of one type go 3, then
    // 5, then 6 in a single entry.
    Rewards::RewardSequence Merge(Rewards::RewardSequence rewards) override {
        Rewards::RewardList merged;
        for (const Rewards::RewardPtr& reward : rewards()) {
            auto same = std::find_if(merged.begin(), merged.end(), [&](const Rewards::RewardPtr& m) {
                return m->RewardType() == reward->RewardType();
            });
            if (same == merged.end()) {
                // The incoming pointer itself is stored. A later match replaces the list's pointer
                // with a new reward instead of changing the amount in place, so the caller's
                // rewards keep theirs.
                merged.push_back(reward);
            } else {
                *same = std::make_shared<Rewards::BaseReward>(reward->RewardType(),
                                                              (*same)->Amount() + reward->Amount(), "", "", "");
            }
        }
        // The lambda owns the merged list and starts a new generator at each call, so the sequence
        // can be walked more than once.
        return [merged] { return Elements(merged); };
    }

private:
    // The list is taken by value so that the generator's frame has its own copy and does not
    // depend on the lambda that started it.
    static Runtime::Generator<Rewards::RewardPtr> Elements(Rewards::RewardList list) {
        for (const auto& reward : list) co_yield reward;
    }
};

// Joins the glue to doubles that write into one shared log. Tests check the order of steps by
// comparing positions in that log, and the recorded lists for how often something happened.
class PowerGrindRunGlueTest : public GameStates::Testing::RunStateFixture {
protected:
    // The fixture's HUD is a plain one, which the event's set-up logs.
    TestSupport::ExpectLoggedErrors plainHud{"offers no event set-up"};
    PowerGrindRunGlueTest() {
        screen->log = &log;
        bus->RegisterHandler<GameStates::LeaveRunEventArgs>(
            [this](const GameStates::LeaveRunEventArgs&) { log.push_back("left run"); });
        runServices.EventManager = bus;
        runServices.Events = events.controller;
        runServices.ServerTime = events.time;
        runServices.Screens = screen;
        runServices.OutOfBirdsOffer = offer;
        runServices.RewardMerger = std::make_shared<GlueTestsMerger>();
        runServices.RewardMultiplier = std::make_shared<PowerGrindRewardMultiplier>(mapper);
        // Read at each call, so a test may change the configuration after Enter and still have it
        // take effect.
        runServices.Configuration = [this] { return configuration; };
        runServices.UnloadUnusedAssets = [this] {
            log.push_back("assets unloaded");
            // Completes at once; the log entry marks where the unload comes among the other steps.
            return Runtime::CompletedTask();
        };
        runServices.SetPlayerInfoRunFailed = [this] { log.push_back("info bar failed"); };
        runServices.CleanUpDirector = [this] { log.push_back("director cleaned"); };
        // Looks the state up when called, since it does not exist yet here and each Enter puts a
        // new one in its place.
        runServices.CurrentRunState = [this] { return state.get(); };
        runServices.ReleaseStaticBatching = [this] { log.push_back("batches released"); };
        runServices.DisposeGameplayModifiers = [this] { log.push_back("modifiers disposed"); };
        runServices.CardsRefillForFree = [] { return false; };
        runServices.HideFreeCardExitButton = [] { return true; };
        runServices.Localize = [](const std::string& key) { return "text of " + key; };
        runServices.DefaultExtraCardController = [] { return nullptr; };
        runServices.CreateRewardsAtStakeView = [](const Rewards::RewardList&) { return nullptr; };
        runServices.OfferProviders = std::make_shared<RunScreens::OutOfBirdsOfferProviders>();
    }

    // A climb of the given end, grace period 2 hours, in the controller's list.
    std::shared_ptr<const PowerGrindRunGlueTestsModels::Events::Event> AddEvent(Runtime::TimeSpan endFromNow) {
        auto event =
            Events::Testing::MakeEvent(events.time->now - Runtime::TimeSpan::FromDays(1), events.time->now + endFromNow,
                                       PowerGrindRunGlueTestsModels::Events::EventType::PowerGrind);
        // The grace period lies before the end date, not after it: an event that ends in 1 hour is
        // within its last 2 hours, while one that ended an hour ago is over. It has to be set
        // before the event is stored as const below.
        event.GracePeriod = Runtime::TimeSpan::FromHours(2);
        event.Data = "{}";
        auto added = std::make_shared<const PowerGrindRunGlueTestsModels::Events::Event>(std::move(event));
        events.source->active.push_back(added);
        // Lets the controller take in the changed source list before the run is entered with the
        // event's id.
        events.Update();
        return added;
    }

    // Enters a climb's run of the event id with the glue of the factory.
    void Enter(const std::string& eventId) {
        PowerGrindRunGlueFactory factory(runServices);
        // Overwrites the controller, mapper and pickup handler in the shared glue, so a test that
        // wants another controller there has to set it after Enter or use the glue before.
        glue.ProgressionController = progression;
        glue.RewardMapper = mapper;
        glue.RunPickupHandler = pickups;
        auto info = std::make_shared<GameStates::StartEventRunInfo>();
        info->EventType = GameStates::EventRunType::PowerGrind;
        info->EventId = eventId;
        logic = factory.CreateRunLogic(glue);
        info->RunLogic = logic;
        changeHandler = factory.CreateGameRunChangeHandler(glue);
        info->GameRunChangeHandler = changeHandler;
        info->RunLeaveHandler = factory.CreateRunLeaveHandler(glue);
        info->RunSetupHUD = std::make_shared<GameStates::DefaultRunSetupHUD>();
        MakeInfo(3, info);
        state = std::make_shared<GameStates::EventRunState>(bus, services,
                                                            std::make_shared<GameStates::EventRunServices>());
        state->Initialize(std::make_shared<GameStates::EventRunStateInfo>(info), false);
        Step(40);
        logic->Init(*state);
        // What was recorded while entering is dropped, so the tests can assert exact counts, such
        // as one finished event or no state request, for the end of the run alone. The doubles'
        // own lists are not cleared here.
        finished.clear();
        log.clear();
        requests.clear();
    }

    Events::Testing::ContentEvents events;
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = Tezra::PowerGrind::Testing::MakeTowerClimbTestMapper();
    std::shared_ptr<GlueTestsProgression> progression = std::make_shared<GlueTestsProgression>();
    std::shared_ptr<GlueTestsPickups> pickups = std::make_shared<GlueTestsPickups>();
    std::shared_ptr<GlueTestsScreen> screen = std::make_shared<GlueTestsScreen>();
    std::shared_ptr<GlueTestsOffer> offer = std::make_shared<GlueTestsOffer>();
    Events::TowerClimb::PowerGrindConfiguration configuration;
    // The tests may replace single callbacks after Enter; a handler made afterwards from these
    // services is then given the replacements.
    PowerGrindRunServices runServices;
    PowerGrindRunGlueServices glue;
    std::shared_ptr<GameStates::IRunLogic> logic;
    std::shared_ptr<GameStates::IGameRunChangeEventHandler> changeHandler;
    std::shared_ptr<GameStates::EventRunState> state;
};

TEST_F(PowerGrindRunGlueTest, ACleanUpEndDoesNothing) {
    auto event = AddEvent(Runtime::TimeSpan::FromDays(1));
    Enter(event->Id().ToString());
    // The run logic and the change handler each have to ignore a clean-up. No finished event is
    // sent by the first, so the second is called directly further down.
    logic->EndRun(RunFinishedEventType::CleanUpRun);
    Step(3);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(progression->won.empty());
    EXPECT_TRUE(offer->contexts.empty());
    changeHandler->OnGameRunChange(*state, GameStates::RunFinishedEventArgs(RunFinishedEventType::CleanUpRun));
    Step(3);
    EXPECT_TRUE(screen->contexts.empty());
    EXPECT_TRUE(requests.empty());
}

// While the event runs (grace period too) the screen records the win; once it has ended the run
// logic records it, with the pickups in collection order, and the player goes to the start screen.
TEST_F(PowerGrindRunGlueTest, ACompletedRunRecordsTheWinOnceWhereverItIsRecorded) {
    struct Case {
        const char* name;
        Runtime::TimeSpan endFromNow;
        // True when the win is left to the result screen, false when the run logic has to record
        // it because the event is over.
        bool screenRecords;
    };
    // Against the 2 hour grace period, an end 24 hours away is before it, an end 1 hour away is
    // inside it, and an end 1 hour ago is past the event altogether.
    for (const Case& c : {Case{"running", Runtime::TimeSpan::FromDays(1), true},
                          Case{"in grace", Runtime::TimeSpan::FromHours(1), true},
                          Case{"ended", -Runtime::TimeSpan::FromHours(1), false}}) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by the three passes, so the previous pass's event has to go before
        // the next is added.
        events.source->active.clear();
        auto event = AddEvent(c.endFromNow);
        // Two pickups with different reward ids, so that the check further down can tell their
        // order as well as their number.
        pickups->collected = {{"a", {{kTowerClimbTestGems, 1}}},
                              {"b", {{Tezra::PowerGrind::Testing::kTowerClimbTestFeathers, 4}}}};
        // Enter does not empty these lists; without this, entries from an earlier pass would be
        // counted again.
        progression->won.clear();
        screen->contexts.clear();
        Enter(event->Id().ToString());
        logic->EndRun(RunFinishedEventType::RunCompleted);
        Step(5);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].EventType, RunFinishedEventType::RunCompleted);
        EXPECT_FALSE(finished[0].LifeWasDeducted);
        EXPECT_TRUE(finished[0].RunMetaData.empty());
        if (c.screenRecords) {
            // The screen is told of the win and given the pickups, so a record made here as well
            // would count the same win twice.
            EXPECT_TRUE(progression->won.empty());
            ASSERT_EQ(screen->contexts.size(), 1u);
            EXPECT_TRUE(screen->contexts[0].IsInRun);
            EXPECT_TRUE(screen->contexts[0].HasWonRun);
            EXPECT_EQ(screen->contexts[0].RunPickupRewards.size(), 2u);
            EXPECT_TRUE(requests.empty());
            EXPECT_LT(Position("screen shown"), Position("screen opening"));
        } else {
            ASSERT_EQ(progression->won.size(), 1u);
            ASSERT_EQ(progression->won[0].size(), 2u);
            EXPECT_EQ(progression->won[0][0].Id, kTowerClimbTestGems);
            EXPECT_EQ(progression->won[0][1].Id, Tezra::PowerGrind::Testing::kTowerClimbTestFeathers);
            EXPECT_TRUE(screen->contexts.empty());
            // With no screen to show, exactly one request must take the player out of the finished
            // run.
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].RequestedState(), ::Code::System::GameState::StartScreen);
            EXPECT_TRUE(Logged("left run"));
        }
    }
}

TEST_F(PowerGrindRunGlueTest, AFailingEndOfRunSequenceLeavesForTheStartScreenWithALog) {
    auto event = AddEvent(Runtime::TimeSpan::FromDays(1));
    Enter(event->Id().ToString());
    // Set after the run was entered, so the failure first shows up when the end-of-run sequence
    // asks for its screen.
    screen->fail = true;
    {
        TestSupport::ExpectLoggedErrors expected("end-of-run sequence failed");
        // Called directly because a failed run sent through the run logic would first open the
        // out-of-birds offer and wait for its answer.
        changeHandler->OnGameRunChange(*state, GameStates::RunFinishedEventArgs(RunFinishedEventType::RunFailed));
        Step(5);
    }
    EXPECT_TRUE(Logged("left run"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestedState(), ::Code::System::GameState::StartScreen);
}

TEST_F(PowerGrindRunGlueTest, TheExitHandlerTearsTheRunDownInOrder) {
    auto event = AddEvent(Runtime::TimeSpan::FromDays(1));
    Enter(event->Id().ToString());
    // Starts out as true so that the false read after the call proves the handler changed it.
    run->allowedToPause = true;
    Engine::GameObject* world = Engine::GameObject::Create("run world");
    run->runObject = world;
    // Puts the world in the hidden state it has behind the result screen, which makes the final
    // check that it is active meaningful.
    state->DisableGameWorld();
    loading->showing = false;
    // The callback notes whether the loading screen is up at the moment it runs. With the flag
    // lowered just above, that text can only come from the handler having raised the screen first.
    runServices.ReleaseStaticBatching = [this] {
        log.push_back(loading->showing ? "batches released behind the loading screen" : "batches released");
    };
    // Likewise notes whether the world was visible at that moment; the modifiers are to go while
    // it is still hidden.
    runServices.DisposeGameplayModifiers = [this, world] {
        log.push_back(world->ActiveSelf() ? "modifiers disposed in view" : "modifiers disposed");
    };
    // Made after the callbacks were replaced, so that it is given the new ones.
    PowerGrindRunExitHandler exit(runServices);
    Runtime::Task<void> left = exit.PrepareExitAsync();
    // This much happens inside the call itself, before a frame passes: the player can no longer
    // pause while the tear-down is under way.
    EXPECT_FALSE(run->allowedToPause);
    EXPECT_TRUE(Logged("pause button hidden"));
    EXPECT_FALSE(Logged("left run"));  // a frame first
    Step(10);
    ASSERT_TRUE(left.IsCompletedSuccessfully());
    EXPECT_LT(Position("pause button hidden"), Position("left run"));
    EXPECT_LT(Position("left run"), Position("batches released"));
    EXPECT_TRUE(Logged("batches released behind the loading screen"));
    EXPECT_LT(Position("batches released"), Position("modifiers disposed"));
    // The world comes back on last.
    EXPECT_TRUE(Logged("modifiers disposed"));
    EXPECT_TRUE(world->ActiveSelf());
    // Tearing down and asking for the start screen are separate calls, and the two together must
    // raise a single request.
    exit.ExitToStartScreen();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestedState(), ::Code::System::GameState::StartScreen);
}

// Notes the contacts its object's collider reports.
class GlueTestsContacts final : public Engine::Behaviour, public Engine::ICollisionHandler2D {
public:
    // Counts both the first touch and a lasting one, so a contact in a hidden frame shows up
    // whichever way it is reported.
    int32_t contacts = 0;
    void OnCollisionEnter2D(const Engine::Collision2D&) override { ++contacts; }
    void OnCollisionStay2D(const Engine::Collision2D&) override { ++contacts; }
};

// Behind the screen the run's world neither simulates nor reports contacts; leaving the run brings it
// back, and the ball then lands.
TEST_F(PowerGrindRunGlueTest, TheHiddenRunReportsNoContact) {
    auto event = AddEvent(Runtime::TimeSpan::FromDays(1));
    Enter(event->Id().ToString());
    Engine::GameObject* world = Engine::GameObject::Create("run world");
    Engine::GameObject* floor = Engine::GameObject::Create("floor");
    // Floor and ball both hang under the world object, so hiding that one object takes their
    // colliders and the body out of play together.
    floor->Transform()->SetParent(world->Transform(), false);
    floor->Transform()->SetPosition(Engine::Vector3(0.0f, -1.0f, 0.0f));
    // A height of 2 centred on y = -1 puts the floor's top at 0. The ball, centred at 2 with
    // radius 0.5, has its lowest point at 1.5, so it starts clear of the floor and has to fall
    // before it can touch.
    floor->AddComponent<Engine::BoxCollider2D>()->SetSize(Engine::Vector2(40.0f, 2.0f));
    Engine::GameObject* ball = Engine::GameObject::Create("ball");
    ball->Transform()->SetParent(world->Transform(), false);
    ball->Transform()->SetPosition(Engine::Vector3(0.0f, 2.0f, 0.0f));
    ball->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    ball->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* contacts = ball->AddComponent<GlueTestsContacts>();
    run->runObject = world;
    Step(1);  // the world was in play before the run ended
    ASSERT_EQ(contacts->contacts, 0);

    logic->EndRun(RunFinishedEventType::RunCompleted);
    // Checked without a step in between: the screen is made within EndRun itself, before the world
    // could simulate another frame.
    ASSERT_EQ(screen->contexts.size(), 1u);
    // The same number of frames is enough for the ball to land once the world is back, so a count
    // of zero here is not just a matter of too short a wait.
    Step(20);
    EXPECT_EQ(contacts->contacts, 0);
    EXPECT_FALSE(world->ActiveSelf());

    PowerGrindRunExitHandler exit(runServices);
    Runtime::Task<void> left = exit.PrepareExitAsync();
    Step(20);
    ASSERT_TRUE(left.IsCompletedSuccessfully());
    EXPECT_GT(contacts->contacts, 0);
}

TEST_F(PowerGrindRunGlueTest, AClosedOfferFailsTheRunWithALifeAfterTheUnload) {
    auto event = AddEvent(Runtime::TimeSpan::FromDays(1));
    Enter(event->Id().ToString());
    logic->EndRun(RunFinishedEventType::RunFailed);
    ASSERT_EQ(offer->contexts.size(), 1u);
    // The finished list holds what was sent but not when; this handler puts the sending into the
    // log so that it can be placed among the other steps.
    bus->RegisterHandler<GameStates::RunFinishedEventArgs>(
        [this](const GameStates::RunFinishedEventArgs&) { log.push_back("run failed sent"); });
    GameStates::OutOfBirdsResult closed;
    closed.Type = GameStates::OutOfBirdsResultType::OutOfBirdsPopupClosed;
    offer->answer.SetResult(closed);
    Step(3);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].EventType, RunFinishedEventType::RunFailed);
    EXPECT_TRUE(finished[0].LifeWasDeducted);
    // The failure goes out only after the unload and the info bar's change, and the director is
    // cleaned up after it was sent. The three comparisons together fix that order.
    EXPECT_LT(Position("assets unloaded"), Position("info bar failed"));
    EXPECT_LT(Position("info bar failed"), Position("run failed sent"));
    EXPECT_LT(Position("run failed sent"), Position("director cleaned"));
}

TEST_F(PowerGrindRunGlueTest, AnUnknownOfferAnswerEndsTheRunAsAClose) {
    auto event = AddEvent(Runtime::TimeSpan::FromDays(1));
    Enter(event->Id().ToString());
    logic->EndRun(RunFinishedEventType::RunFailed);
    {
        TestSupport::ExpectLoggedErrors expected("without a purchase or a close");
        // A default result is neither a purchase nor a close. It must still end the run and cost a
        // life, or the player would be left in a run with no birds and no popup.
        offer->answer.SetResult(GameStates::OutOfBirdsResult{});
        Step(3);
    }
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].LifeWasDeducted);
}

TEST_F(PowerGrindRunGlueTest, APurchaseContinuesWithTheClimbsSpellChance) {
    auto event = AddEvent(Runtime::TimeSpan::FromDays(1));
    Enter(event->Id().ToString());
    configuration.ChanceToGetSpellFromExtraCard = 0.25f;
    state->DisableGameWorld();
    logic->EndRun(RunFinishedEventType::RunFailed);
    // The 2 comes back below as the number of cards redrawn, at the 0.25 set in the climb's
    // configuration.
    GameStates::OutOfBirdsResult bought{GameStates::OutOfBirdsResultType::MoreBirdsPurchased, 10, 2, true, {}, 1};
    offer->answer.SetResult(bought);
    Step(3);
    // A purchase carries the run on, so no finished event may be sent.
    EXPECT_TRUE(finished.empty());
    // The dealer redraws the bought cards at the climb's spell chance.
    EXPECT_TRUE(Logged("redraw 2 at 0.25"));
    const GameStates::OutOfBirdsOfferContext& context = offer->contexts.at(0);
    EXPECT_FALSE(context.ShowVideoAd);
    EXPECT_TRUE(context.AllowUseOfFreeBirdTokens);
    // The cast proves that the offer got the climb's own controller and not the default one, which
    // is null in this fixture.
    EXPECT_NE(std::dynamic_pointer_cast<PowerGrindExtraCardController>(context.CardsRefillExtraRewardController),
              nullptr);
}

TEST_F(PowerGrindRunGlueTest, WithThePauseScreenOpenTheOfferWaitsUntilItHasExited) {
    auto event = AddEvent(Runtime::TimeSpan::FromDays(1));
    Enter(event->Id().ToString());
    auto pause = std::make_shared<GameStates::Testing::FakePause>();
    pause->log = &log;
    state->SetPauseScreen(pause);
    logic->EndRun(RunFinishedEventType::RunFailed);
    Step(2);
    // The offer must not open on top of the pause screen, however many frames pass.
    EXPECT_TRUE(offer->contexts.empty());
    pause->Exited.Invoke();
    EXPECT_EQ(state->PauseScreen(), nullptr);
    EXPECT_EQ(offer->contexts.size(), 1u);
    // A second exit signal must not open a second offer, so the wait on the pause screen has to
    // end with the first.
    pause->Exited.Invoke();
    EXPECT_EQ(offer->contexts.size(), 1u);
    // Closing the offer ends the run, so nothing is left waiting on it.
    GameStates::OutOfBirdsResult closed;
    closed.Type = GameStates::OutOfBirdsResultType::OutOfBirdsPopupClosed;
    offer->answer.SetResult(closed);
    Step(3);
    EXPECT_EQ(finished.size(), 1u);
}

// The stash's 3 gems, the current floor's 2 and a pickup's 1 show as 6; with nothing at stake the
// offer has no block and no footer.
TEST_F(PowerGrindRunGlueTest, TheRewardsAtStakeMergeStashFloorAndPickups) {
    auto climb =
        Tezra::PowerGrind::Testing::MakeTowerClimbTestEvent({Tezra::PowerGrind::Testing::MakeTowerClimbTestChapter(
            "red", {Tezra::PowerGrind::Testing::TowerClimbTestFloor{1.0f, {{kTowerClimbTestGems, 2}}}})});
    // The test and the controller share this object, so gems pushed into the stash here are seen
    // by the controller.
    auto data = std::make_shared<Events::PowerGrindEventData>();
    auto multiplier = std::make_shared<PowerGrindRewardMultiplier>(mapper);
    auto real = std::make_shared<PowerGrindProgressionController>(climb, data, events.time, multiplier);
    // Called for its effect, with the result dropped. The next line dereferences the stash, so it
    // has to exist by then.
    real->GetCurrentProgression();
    data->StashedRewards->push_back({kTowerClimbTestGems.Value(), 3});
    pickups->collected = {{"a", {{kTowerClimbTestGems, 1}}}};
    glue.ProgressionController = real;
    glue.RewardMapper = mapper;
    glue.RunPickupHandler = pickups;
    // Only the offer's contents are built from this handler, and no offer is answered through it,
    // so it gets no failure handler. It is made before Enter puts the plain progression back into
    // the glue.
    PowerGrindOutOfBirdsPopupHandler handler(nullptr, glue, runServices);
    Rewards::RewardList atStake = handler.GetRewardsToLose();
    // One entry and not three, because the rewards from all three sources have the same type and
    // go through the merger.
    ASSERT_EQ(atStake.size(), 1u);
    EXPECT_EQ(atStake[0]->Amount(), 6);

    auto event = AddEvent(Runtime::TimeSpan::FromDays(1));
    Enter(event->Id().ToString());
    auto withStake = handler.CreateInitContext(*state);
    EXPECT_EQ(withStake.BottomMessage, "text of PowerGrind-OOB-Popup-Footer");
    EXPECT_NE(withStake.CustomContentProvider, nullptr);

    // Both sources have to be emptied: the pickups here, and the stash and floor by going back to
    // the progression that reports no rewards.
    pickups->collected.clear();
    glue.ProgressionController = progression;
    PowerGrindOutOfBirdsPopupHandler nothing(nullptr, glue, runServices);
    auto empty = nothing.CreateInitContext(*state);
    EXPECT_TRUE(empty.RewardsToLose.empty());
    EXPECT_EQ(empty.BottomMessage, "");
    EXPECT_EQ(empty.CustomContentProvider, nullptr);
    // The confirmation's subtitle does not depend on the stake, unlike the footer and the content
    // block.
    EXPECT_EQ(empty.ConfirmPopupSubtitle, "text of PowerGrind-OOB-Popup-Confirmation-SubHeader");
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind
