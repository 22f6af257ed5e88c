/*
 * Checks the small services that answer questions about the run being played: its kind, level,
 * state, event and deck. Most of them reach the run through CurrentRunProvider, which finds
 * RunInfo in the ServiceLocator and takes the current run from it. The locator is shared by the
 * whole process, so the fixture sets it before each test and clears it afterwards. The context
 * resolver, the event data provider and the deck provider are given their input directly and need
 * no fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/level/LevelDefinitions.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "game/deck/tests/FakeRun.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/RunInfo.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/tests/RunSetupTestSupport.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Run {
namespace {

using Code::System::GameState;
using GameStates::EventRunType;
using GameStates::StartEventRunInfo;
namespace CurrentRunServicesTestsEvents = GameServer::Common::Models::Events;

// Builds the description of an event run. RunLogic is set only when an event configuration is
// given, so a call without one yields an event run whose gameplay event is unknown. The level is
// marked as an event level, which keeps it clear of the tutorial check in
// StartEventRunDataProvider.
std::shared_ptr<StartEventRunInfo> CurrentRunServicesTestsEventInfo(
    EventRunType type,
    std::shared_ptr<const CurrentRunServicesTestsEvents::GameplayEventConfiguration> event = nullptr) {
    auto info = std::make_shared<StartEventRunInfo>();
    info->EventType = type;
    info->LevelDefinition = std::make_shared<Saga::LevelDefinition>();
    info->LevelDefinition->m_runType = RunType::Event;
    if (event) info->RunLogic = std::make_shared<GameStates::GameplayEventRunLogic>(nullptr, std::move(event));
    return info;
}

// Lets a test choose the state by writing the field, with no transitions or events. MoveTo takes
// on whatever target it is given and returns it.
struct FixedStateMachine final : GameStates::IGameStateMachine {
    GameState state = GameState::Menu;
    GameState MoveTo(GameState target, const GameStateChangeEventArgs*) override { return state = target; }
    bool HasCurrentState() const noexcept override { return true; }
    GameState CurrentState() const override { return state; }
};

class CurrentRunServicesTests : public ::testing::Test {
protected:
    void SetUp() override {
        runInfo = std::make_shared<RunInfo>(std::make_shared<GameStates::EventManager>());
        ServiceLocator<RunInfo>::SetService(runInfo);
    }
    // Without this the next test in the process would find the RunInfo of this one.
    void TearDown() override { ServiceLocator<RunInfo>::SetService(nullptr); }

    std::shared_ptr<RunInfo> runInfo;
    Testing::FakeRun run;
    CurrentRunProvider provider;
};

// Covers both ways of having no run: a RunInfo without a current run, and then no RunInfo at all.
// Both give null, false or an empty string. The level index is a plain number with no value to
// spare for "none", so asking for it throws instead.
TEST_F(CurrentRunServicesTests, WithoutRunInfoOrRunTheProviderAnswersNothing) {
    EXPECT_EQ(provider.GetCurrentRun(), nullptr);
    EXPECT_FALSE(provider.IsSagaRun());
    EXPECT_FALSE(provider.IsTutorialRun());
    EXPECT_EQ(provider.GetCurrentRunState(), "");
    EXPECT_THROW(provider.GetCurrentLevelIndex(), Runtime::InvalidOperationException);

    ServiceLocator<RunInfo>::SetService(nullptr);
    EXPECT_EQ(provider.GetCurrentRun(), nullptr);
    EXPECT_EQ(provider.GetCurrentRunState(), "");
}

TEST_F(CurrentRunServicesTests, TheCurrentRunAnswersItsKindLevelAndState) {
    // A boss run counts as a saga run although its type is not Normal.
    run.Type = RunType::Boss;
    run.Info->TotalLevelNumber = 42;
    run.Info->LevelDefinition = std::make_shared<Saga::LevelDefinition>();
    run.Info->LevelDefinition->ID = "level-42";
    runInfo->SetCurrentRun(&run);

    EXPECT_EQ(provider.GetCurrentRun(), &run);
    EXPECT_TRUE(provider.IsSagaRun());
    EXPECT_FALSE(provider.IsTutorialRun());
    EXPECT_EQ(provider.GetCurrentRunState(), "Loading");
    EXPECT_EQ(provider.GetCurrentLevelIndex(), 42);
    EXPECT_EQ(provider.GetCurrentLevelId(), "level-42");
    // A current run is not enough for the room index: in this set-up the call still throws, so
    // callers cannot rely on it merely because GetCurrentRun is not null.
    EXPECT_THROW(provider.CurrentRoomIndex(), Runtime::InvalidOperationException);

    // The type changes on a run that is already current, so the provider must read it from the run
    // on each call and not keep an earlier answer.
    run.Type = RunType::SpellTutorial;
    EXPECT_FALSE(provider.IsSagaRun());
    EXPECT_TRUE(provider.IsTutorialRun());
}

TEST(CurrentRunProviderNames, RunTypeNamesCompareExactly) {
    struct Case {
        const char* name;
        bool saga;
        bool sagaOrTutorial;
    };
    // Matching is by whole name and case: "normal" and "Boss " with its trailing space are refused
    // like any unknown name. The two tutorial names pass only the wider check, and Event passes
    // neither.
    const Case cases[] = {{"Normal", true, true},     {"Boss", true, true},      {"HuntLevel", true, true},
                          {"ScoreLevel", true, true}, {"Tutorial", false, true}, {"SpellTutorial", false, true},
                          {"normal", false, false},   {"Event", false, false},   {"Arena", false, false},
                          {"Boss ", false, false},    {"", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CurrentRunProvider::IsSagaRun(c.name), c.saga) << c.name;
        EXPECT_EQ(CurrentRunProvider::IsSagaOrTutorialRun(c.name), c.sagaOrTutorial) << c.name;
    }
}

// Arena depends on the event type alone, while GoldenPigChallenge also looks at the kind of
// configuration inside the run logic. That is why the golden pig and the single bird runs share
// the Gameplay type but get different answers.
TEST(RunContextResolverTests, ContextsFollowTheRunTypeEventTypeAndGameplayEvent) {
    Testing::FakeRun saga;
    Testing::FakeRun arena;
    arena.Type = RunType::Event;
    arena.Info = CurrentRunServicesTestsEventInfo(EventRunType::NewArena);
    Testing::FakeRun goldenPig;
    goldenPig.Type = RunType::Event;
    goldenPig.Info = CurrentRunServicesTestsEventInfo(
        EventRunType::Gameplay, std::make_shared<CurrentRunServicesTestsEvents::GameplayGoldenPigEventConfiguration>());
    Testing::FakeRun otherGameplay;
    otherGameplay.Type = RunType::Event;
    otherGameplay.Info = CurrentRunServicesTestsEventInfo(
        EventRunType::Gameplay,
        std::make_shared<CurrentRunServicesTestsEvents::GameplaySingleBirdEventConfiguration>());

    EXPECT_FALSE(RunContextResolver::IsInContext(RunContext::Arena, &saga));
    EXPECT_FALSE(RunContextResolver::IsInContext(RunContext::GoldenPigChallenge, &saga));
    EXPECT_TRUE(RunContextResolver::IsInContext(RunContext::Arena, &arena));
    EXPECT_FALSE(RunContextResolver::IsInContext(RunContext::GoldenPigChallenge, &arena));
    EXPECT_TRUE(RunContextResolver::IsInContext(RunContext::GoldenPigChallenge, &goldenPig));
    EXPECT_FALSE(RunContextResolver::IsInContext(RunContext::Arena, &goldenPig));
    EXPECT_FALSE(RunContextResolver::IsInContext(RunContext::GoldenPigChallenge, &otherGameplay));
    for (const auto* run : {&saga, &arena, &goldenPig}) {
        // Default is a known context, so it does not throw, yet no run is ever reported as being
        // in it.
        EXPECT_FALSE(RunContextResolver::IsInContext(RunContext::Default, run));
    }
    // The missing run is dealt with before the context is looked at, so even an unknown context
    // gives false here. With a run present, the same value 7 must throw and be named in the
    // message.
    EXPECT_FALSE(RunContextResolver::IsInContext(static_cast<RunContext>(7), nullptr));
    try {
        RunContextResolver::IsInContext(static_cast<RunContext>(7), &saga);
        FAIL() << "an unknown context must be refused";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "context");
        EXPECT_NE(std::string(error.Message()).find('7'), std::string::npos);
    }
}

TEST_F(CurrentRunServicesTests, TheEventCheckerAnswersOnlyInTheEventRunState) {
    auto machine = std::make_shared<FixedStateMachine>();
    // The checker gets its own provider, not the fixture's. Both see the same run because each
    // looks up RunInfo in the locator.
    CurrentEventRunChecker checker(machine, std::make_shared<CurrentRunProvider>());
    run.Type = RunType::Event;
    run.Info = CurrentRunServicesTestsEventInfo(EventRunType::Gameplay);
    runInfo->SetCurrentRun(&run);

    machine->state = GameState::Run;
    // The current run is an event run of the right type, but the machine is in Run and not
    // EventRun, so the state alone makes the answer false.
    EXPECT_FALSE(checker.IsCurrentlyPlayingEvent(EventRunType::Gameplay));
    machine->state = GameState::EventRun;
    EXPECT_TRUE(checker.IsCurrentlyPlayingEvent(EventRunType::Gameplay));
    EXPECT_FALSE(checker.IsCurrentlyPlayingEvent(EventRunType::NewArena));
    // A plain description in the EventRun state must give false and not a cast error, and so must
    // a missing run below.
    run.Info = std::make_shared<StartRunInfo>();
    EXPECT_FALSE(checker.IsCurrentlyPlayingEvent(EventRunType::Gameplay));
    runInfo->SetCurrentRun(nullptr);
    EXPECT_FALSE(checker.IsCurrentlyPlayingEvent(EventRunType::Gameplay));
}

// A description is valid when it is a StartEventRunInfo and its level is not a tutorial.
// GetEventInfo hands back the same object by reference, not a copy, and throws for a plain
// description, so callers should ask ContainsValidEventInfo first.
TEST(StartEventRunDataProviderTests, OnlyEventDescriptionsOffTutorialLevelsAreValid) {
    StartEventRunDataProvider provider;
    auto event = CurrentRunServicesTestsEventInfo(EventRunType::Gameplay);
    EXPECT_TRUE(provider.ContainsValidEventInfo(*event));
    EXPECT_EQ(&provider.GetEventInfo(*event), event.get());
    event->LevelDefinition->m_runType = RunType::Tutorial;
    EXPECT_FALSE(provider.ContainsValidEventInfo(*event));
    StartRunInfo plain;
    EXPECT_FALSE(provider.ContainsValidEventInfo(plain));
    EXPECT_THROW(provider.GetEventInfo(plain), Runtime::InvalidCastException);
}

// The list is compared with its order, so a new run state has to be added here at the place its
// enum value gives it.
TEST(RunStateProviderTests, RunStatesAreTheMarkedStatesInValueOrder) {
    EXPECT_EQ(RunStateProvider::RunStates(),
              (std::vector<GameState>{GameState::Run, GameState::FTUETraining, GameState::StrippedRun,
                                      GameState::BrandedRun, GameState::DailyRun, GameState::FirstTimeFTUE,
                                      GameState::EventRun, GameState::CustomRun}));
}

TEST(AllBirdsRunDeckProviderTests, ItDealsEveryOwnedBirdAndRefusesAMissingRepository) {
    try {
        // The missing repository is refused in the constructor, so the error comes up where the
        // provider is made and not later, when a deck is dealt.
        AllBirdsRunDeckProvider provider(nullptr);
        FAIL() << "a missing repository must be refused";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "gameCardRepository");
    }

    auto cards = std::make_shared<Testing::MemoryCardRepository>();
    auto red = cards->Add("DarEzid");
    auto guest = cards->Add("PinkBird", Cardgame::Testing::Kind::Guest);
    cards->Add("Chili", Cardgame::Testing::Kind::Spell);
    auto yellow = cards->Add("VudariZizu");
    AllBirdsRunDeckProvider provider(cards);
    auto deck = provider.Get();
    ASSERT_TRUE(deck.has_value());
    // The guest was added before yellow but comes after it: ordinary birds are dealt first in the
    // order they were added, then guests. The spell is left out.
    EXPECT_EQ(*deck, (std::vector<std::shared_ptr<Cards::Card>>{red, yellow, guest}));

    // The base repository used as it is cannot list its cards. Get must report that by throwing,
    // since an empty deck would look like a player without birds.
    AllBirdsRunDeckProvider unlisted(std::make_shared<Player::IGameCardRepository>());
    EXPECT_THROW(unlisted.Get(), Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::Run
