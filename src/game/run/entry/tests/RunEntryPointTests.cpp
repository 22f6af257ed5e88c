/*
 * Tests the step from "play this level" to a requested game state. The entry point puts together a
 * record with the spell evaluator, bird list, popup runner and deck initializer, and then either
 * raises a state change on the event bus or, when a run state may be reused, notifies listeners
 * and initializes the active state directly. The fixture captures both routes, so a test can tell
 * which one was taken and inspect the record. The registration tests build a real container
 * instead and follow the record further, into its birds and popups, to prove that the pieces were
 * wired together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "backend/compliance/Consent.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/tests/RuleBreakingFakes.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/orchestration/runstates/FtueRunState.h"
#include "game/run/entry/RunEntryPoint.h"
#include "game/run/entry/RunEntryRegistration.h"
#include "game/screens/hud/HUDActionComponents.h"
#include "game/screens/in_run/ReplaceCardWithSpellPopup.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::GameStates {
namespace {

using ::Code::System::GameState;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Views that complete at once and record nothing; they are there so that the popup runner factory
// has something to hold.
struct NoViews final : IPreRunPopupViews {
    Runtime::Task<void> ShowNewThingsAsync(int32_t) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> ShowGameplayModifiersAsync(std::shared_ptr<Run::StartRunInfo>) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<std::optional<Run::SpellSelection>> ChooseSpellsAsync(SpellSelectPopupInitContext) override {
        return Runtime::FromResult(std::optional<Run::SpellSelection>());
    }
    Runtime::Task<void> ShowPopupAndWaitForClose(PreRunPopup) override { return Runtime::CompletedTask(); }
};

// Records the pair of kinds asked for each run. Returning null is enough, because the tests read
// only the recorded choices.
struct RecordingDeckInitializers final : IRunDeckInitializerFactory {
    std::vector<std::pair<DiscardPileKind, CardGameSetupFinalizerKind>> made;
    std::shared_ptr<IRunDeckInitializer> Create(std::shared_ptr<const Run::StartRunInfo>, DiscardPileKind discardPile,
                                                std::shared_ptr<ISpellUseEvaluator>,
                                                CardGameSetupFinalizerKind finalizer) override {
        made.emplace_back(discardPile, finalizer);
        return nullptr;
    }
};

struct RunEntryPointTestsFakeFlockData final : IPickYourFlockRunDataProvider {
    bool canPick = true;
    bool CanPickFlockBeforeRun(const StartEventRunInfo&) override { return canPick; }
    int32_t GetSelectableBirdsAmount(const StartEventRunInfo&) override { return 2; }
};

// Plays the active run state for the reuse route. It logs whether a reset was asked for and keeps
// the record, replacing the base class's Initialize with that.
class ReusableRunState final : public BaseRunState {
public:
    explicit ReusableRunState(std::vector<std::string>* log)
        : BaseRunState(GameStateKey::Run, std::make_shared<EventManager>(), std::make_shared<RunStateServices>()),
          m_log(log) {}
    const char* StateTypeName() const override { return "ReusableRunState"; }
    void Initialize(std::shared_ptr<const RunStateInfo> info, bool shouldResetState) override {
        // Shares its log with the state change listeners, so their order relative to this call can
        // be checked in one comparison.
        m_log->push_back(std::string("initialize ") + (shouldResetState ? "reset" : "fresh"));
        initializedWith = std::move(info);
    }
    std::shared_ptr<const RunStateInfo> initializedWith;

private:
    // Not owned; the log must outlive the state.
    std::vector<std::string>* m_log;
};

// Collects the two possible outcomes separately: requests holds state changes raised on the bus,
// while log holds what the listeners and the reused state did. A run that takes one route leaves
// the other list empty.
class RunEntryPointTest : public ::testing::Test {
protected:
    RunEntryPointTest() {
        // The members are already constructed when this body runs, so the handler can be
        // registered on bus and write to requests.
        bus->RegisterHandler<GameStateChangeEventArgs>(
            [this](const GameStateChangeEventArgs& e) { requests.push_back(e); });
    }

    // Services are copied from the members at this moment, so a test must set members such as
    // consents before it calls this.
    RunEntryPoint MakeEntryPoint() {
        RunEntryPointServices services;
        services.EventManager = bus;
        services.RunConfiguration = runConfiguration;
        services.PreRunPopupRunnerFactory = std::make_shared<PreRunPopupRunnerFactory>(
            std::make_shared<NoViews>(), runConfiguration, [this]() -> BaseRunState& { return state; });
        services.PickYourFlock = flockData;
        services.DeckInitializers = deckInitializers;
        services.Consents = consents;
        // The callback returns the fixture's own state, so a reused run arrives at the object
        // whose log is being watched.
        services.ActiveRunState = [this]() -> BaseRunState& { return state; };
        // The four names are listed in the order in which they must be notified. Each listener
        // writes its name and the target state, for example "analytics Run".
        for (const char* name : {"tutorial director", "ftue funnel", "player data", "analytics"}) {
            services.StateChangeListeners.push_back(
                [this, name](GameState target, const std::shared_ptr<const RunStateInfo>& record) {
                    log.push_back(std::string(name) + " " + ToString(target));
                    // A listener has to receive the record, not just the target state.
                    EXPECT_NE(record, nullptr);
                });
        }
        return RunEntryPoint(std::move(services));
    }

    static std::shared_ptr<StartEventRunInfo> EventInfo(Run::EventRunType type) {
        auto info = std::make_shared<StartEventRunInfo>();
        info->EventId = "event-1";
        info->EventType = type;
        return info;
    }

    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::shared_ptr<FakeConfigurationDataProvider<Run::RunConfiguration>> runConfiguration =
        std::make_shared<FakeConfigurationDataProvider<Run::RunConfiguration>>();
    std::shared_ptr<RunEntryPointTestsFakeFlockData> flockData = std::make_shared<RunEntryPointTestsFakeFlockData>();
    std::shared_ptr<RecordingDeckInitializers> deckInitializers = std::make_shared<RecordingDeckInitializers>();
    // Null unless a test fills it; the tutorial test does so before building the entry point.
    std::shared_ptr<IFirstRunConsents> consents;
    std::vector<GameStateChangeEventArgs> requests;
    std::vector<std::string> log;
    // Declared after log, whose address it takes, and therefore destroyed before it.
    ReusableRunState state{&log};
};

// The caller asks for reuse, but the configuration forbids it, so the run has to go through an
// ordinary state request.
TEST_F(RunEntryPointTest, SagaReuseAskedWhileReuseIsSwitchedOffStillRequestsTheRunState) {
    runConfiguration->value.EnableReuseRunState = false;
    MakeEntryPoint().PlaySagaRun(std::make_shared<Run::StartRunInfo>(), true);

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestedState(), GameState::Run);
    const auto* record = dynamic_cast<const RunStateInfo*>(requests[0].StateInfo().get());
    ASSERT_NE(record, nullptr);
    // The record carries the caller's wish unchanged even though it was not granted; the
    // configuration decides the route and does not rewrite the flag.
    EXPECT_TRUE(record->ShouldReuseRunState);
    EXPECT_NE(dynamic_cast<DefaultSpellUseEvaluator*>(record->SpellUseEvaluator.get()), nullptr);
    EXPECT_NE(dynamic_cast<DefaultBirdListProvider*>(record->BirdListProvider.get()), nullptr);
    EXPECT_NE(dynamic_cast<PreRunPopupRunner*>(record->PreRunPopupRunner.get()), nullptr);
    EXPECT_EQ(deckInitializers->made, (std::vector<std::pair<DiscardPileKind, CardGameSetupFinalizerKind>>{
                                          {DiscardPileKind::Default, CardGameSetupFinalizerKind::GameRun}}));
    // An empty log means that no listener was notified directly and the active state was not
    // initialized.
    EXPECT_TRUE(log.empty());
}

// The reuse switch is not set here, so the test relies on its default allowing reuse. Nothing is
// raised on the bus in this case, which is why the entry point has to call the listeners itself.
TEST_F(RunEntryPointTest, SagaReuseNotifiesTheFourServicesInOrderThenReinitializesTheActiveState) {
    auto info = std::make_shared<Run::StartRunInfo>();
    MakeEntryPoint().PlaySagaRun(info, true);

    EXPECT_TRUE(requests.empty());
    // The state comes last, so the listeners have been told about the new run before it is reset.
    // "reset" shows that shouldResetState was passed as true.
    EXPECT_EQ(log, (std::vector<std::string>{"tutorial director Run", "ftue funnel Run", "player data Run",
                                             "analytics Run", "initialize reset"}));
    ASSERT_NE(state.initializedWith, nullptr);
    // Same pointer as the one passed in: the start information reaches the state without being
    // copied.
    EXPECT_EQ(state.initializedWith->StartRunInfo, info);
}

// Plays three event runs with one info object: pick allowed, pick allowed with the challenge
// active, and pick not allowed. Comparing them shows that the bird list and the discard pile
// follow different conditions.
TEST_F(RunEntryPointTest, ExtraBirdChallengeNeverGetsThePickerButKeepsThePickYourFlockDiscardPile) {
    auto info = EventInfo(Run::EventRunType::Gameplay);
    auto entryPoint = MakeEntryPoint();
    entryPoint.PlayEventRun(info);
    // The info object is shared with the first request. The provider type in that record was
    // settled when PlayEventRun ran, so this change does not affect it.
    info->ActiveModifierEvents = {GameServer::Common::Models::Events::EventType::ExtraBirdChallenge};
    entryPoint.PlayEventRun(info);
    flockData->canPick = false;
    entryPoint.PlayEventRun(info);

    ASSERT_EQ(requests.size(), 3u);
    std::vector<bool> picker;
    for (const auto& request : requests) {
        EXPECT_EQ(request.RequestedState(), GameState::EventRun);
        const auto* record = dynamic_cast<const EventRunStateInfo*>(request.StateInfo().get());
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->ShouldReuseRunState);
        EXPECT_NE(dynamic_cast<EventRunSpellUseEvaluator*>(record->SpellUseEvaluator.get()), nullptr);
        picker.push_back(dynamic_cast<PickYourFlockBirdListProvider*>(record->BirdListProvider.get()) != nullptr);
    }
    // Only the first run gets the picking provider: the second is stopped by the challenge, the
    // third by canPick.
    EXPECT_EQ(picker, (std::vector<bool>{true, false, false}));
    using Made = std::pair<DiscardPileKind, CardGameSetupFinalizerKind>;
    // The discard pile looks at canPick alone, so the challenge run keeps the PickYourFlock pile
    // even though its birds are not picked. All three use the Empty finalizer, unlike the saga
    // run's GameRun.
    EXPECT_EQ(deckInitializers->made,
              (std::vector<Made>{{DiscardPileKind::PickYourFlock, CardGameSetupFinalizerKind::Empty},
                                 {DiscardPileKind::PickYourFlock, CardGameSetupFinalizerKind::Empty},
                                 {DiscardPileKind::Default, CardGameSetupFinalizerKind::Empty}}));
}

// Tests the real data provider in place of the fake one. The arena run is refused although both
// possible sources, a running event with 4 birds and a start amount of 5, would allow a pick.
TEST_F(RunEntryPointTest, NewArenaNeverPicksAFlock) {
    std::optional<int32_t> runningEventBirds = 4;
    // Captured by reference, so resetting runningEventBirds later plays the end of the event for
    // the same provider.
    PickYourFlockRunDataProvider provider([&](Run::EventRunType) { return runningEventBirds; });
    auto arena = EventInfo(Run::EventRunType::NewArena);
    arena->PickYourFlockAmount = 5;
    EXPECT_FALSE(provider.CanPickFlockBeforeRun(*arena));

    auto gameplay = EventInfo(Run::EventRunType::Gameplay);
    EXPECT_TRUE(provider.CanPickFlockBeforeRun(*gameplay));
    // The start information sets no amount, so the running event's 4 is used.
    EXPECT_EQ(provider.GetSelectableBirdsAmount(*gameplay), 4);
    gameplay->PickYourFlockAmount = 3;
    // Both sources are set now, and the 3 from the start information wins over the event's 4.
    EXPECT_EQ(provider.GetSelectableBirdsAmount(*gameplay), 3);
    // An amount of 0 counts as not set. With the event gone as well, no source is left and the
    // pick is not offered.
    gameplay->PickYourFlockAmount = 0;
    runningEventBirds.reset();
    EXPECT_FALSE(provider.CanPickFlockBeforeRun(*gameplay));
    // The start information alone offers the pick when no pick-your-flock event runs.
    gameplay->PickYourFlockAmount = 3;
    EXPECT_TRUE(provider.CanPickFlockBeforeRun(*gameplay));
    EXPECT_EQ(provider.GetSelectableBirdsAmount(*gameplay), 3);
}

// The consent path with nothing to ask: each question is answered with false and each step is
// already complete.
struct NoConsents final : IFirstRunConsents {
    bool IsUserConsentRequired(const std::string&) override { return false; }
    void SendPlayerAgeStatus(PlayerAgeStatus) override {}
    bool ShouldLaunchPlayerAgePopup() override { return false; }
    Runtime::Task<void> LaunchPlayerAgePopupAsync(bool) override { return Runtime::CompletedTask(); }
    bool UseAtt() override { return false; }
    Runtime::Task<void> LaunchAppTrackingAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<bool> UseTcfConsentAsync(bool) override { return Runtime::FromResult(false); }
    Runtime::Task<void> TryObtainTcfConsentAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> ShowPersonalisedAdsPopupWhenEligibleAsync() override { return Runtime::CompletedTask(); }
    bool ReloadConfigAfterConsents() override { return false; }
    Runtime::Task<void> FetchAndOverrideAppConfigDataAsync(bool, const std::string&) override {
        return Runtime::CompletedTask();
    }
};

// The tutorial route differs from the saga route in its target state, its record type and its
// popup runner; the spell evaluator and bird list are the same default types.
TEST_F(RunEntryPointTest, TutorialRunEntersTheFirstTimeStateWithTheConsentRunner) {
    consents = std::make_shared<NoConsents>();
    // The second argument is a task the caller may still be waiting for. Here it is already
    // finished.
    MakeEntryPoint().PlayFtueRun(std::make_shared<Run::StartRunInfo>(), Runtime::FromResult(true));

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestedState(), GameState::FirstTimeFTUE);
    const auto* record = dynamic_cast<const FtueRunStateInfo*>(requests[0].StateInfo().get());
    ASSERT_NE(record, nullptr);
    EXPECT_NE(dynamic_cast<FtuePreRunPopupRunner*>(record->PreRunPopupRunner.get()), nullptr);
    EXPECT_NE(dynamic_cast<DefaultSpellUseEvaluator*>(record->SpellUseEvaluator.get()), nullptr);
    EXPECT_NE(dynamic_cast<DefaultBirdListProvider*>(record->BirdListProvider.get()), nullptr);
    // The completed task passed in is visible through the record, so the first-time state can wait
    // for that initialization.
    EXPECT_TRUE(record->PendingInitialization.IsCompleted());
}

// The smallest deck that still gives an override something to replace.
struct OneBirdDeck final : Run::IRunDeckProvider {
    std::optional<std::vector<std::shared_ptr<Cards::Card>>> Get() override {
        return std::vector<std::shared_ptr<Cards::Card>>{Cardgame::Testing::MakeCard("DarEzid")};
    }
};

// Keeps the bird data in memory, starting from an empty object, so the inventory can work without
// real storage.
struct BirdSection final : Commons::Persistence::IPersistentDataProvider<Cards::RuleBreakingBirdsPersistentData> {
    std::shared_ptr<Cards::RuleBreakingBirdsPersistentData> Value() const override { return value; }
    std::shared_ptr<Cards::RuleBreakingBirdsPersistentData> value =
        std::make_shared<Cards::RuleBreakingBirdsPersistentData>();
};

// Follows a reward from the inventory to the bird that is launched. The test supplies only the bus
// and the reward extractor, and the registered services have to connect that extractor to the bird
// list provider.
TEST(RunEntryRegistrationTest, TheContainersEntryPointFliesThePlayersRuleBreakingRewardBirds) {
    namespace RuleBreaking = Cards::RuleBreaking;
    auto bus = std::make_shared<EventManager>();
    // Time comes from a fake clock set to a fixed moment, so the result does not depend on when
    // the test is run.
    auto inventory = std::make_shared<RuleBreaking::RuleBreakingBirdInventoryHandler>(
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 1, 1, 12, 0, 0, Runtime::DateTimeKind::Utc)),
        std::make_shared<BirdSection>());
    // The bird id has to equal the one in OneBirdDeck, as the override is matched by id.
    inventory->Add("DarEzid", "Shootables/DarEzid_RuleBreaking", 24);
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(bus).As<IEventManager>();
    builder.RegisterInstance(std::make_shared<RuleBreaking::RuleBreakingRewardDataExtractor>(inventory)).AsSelf();
    RegisterRunEntryServices(builder);
    auto container = builder.Build();
    std::vector<std::shared_ptr<const RunStateInfo>> records;
    bus->RegisterHandler<GameStateChangeEventArgs>([&](const GameStateChangeEventArgs& e) {
        // The cast gives null for an event with a different kind of state info, so the null check
        // on the record below also covers its type.
        records.push_back(std::dynamic_pointer_cast<const RunStateInfo>(e.StateInfo()));
    });

    auto info = std::make_shared<Run::StartRunInfo>();
    info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
    info->RunDeckProvider = std::make_shared<OneBirdDeck>();
    container->Resolve<RunEntryPoint>()->PlaySagaRun(info, false);

    ASSERT_EQ(records.size(), 1u);
    ASSERT_NE(records[0], nullptr);
    // The record holds a provider and not a finished list; the override is applied when Get is
    // called.
    auto birds = records[0]->BirdListProvider->Get(info);
    ASSERT_TRUE(birds.IsCompleted());
    ASSERT_EQ(birds.Result().size(), 1u);
    EXPECT_TRUE(birds.Result()[0]->HasRuleBreaking());
    // The path given to the inventory arrives on the card, which proves the reward itself was used
    // and not merely some override.
    EXPECT_EQ(birds.Result()[0]->ShootableTemplatePath(), "Shootables/DarEzid_RuleBreaking");
}

// Logs each view call by name in one list, so that popups from the consent runner and from the
// standard runner can be compared in sequence.
struct RecordingViews final : IPreRunPopupViews {
    std::vector<std::string> shown;
    Runtime::Task<void> ShowNewThingsAsync(int32_t) override {
        shown.push_back("new things");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowGameplayModifiersAsync(std::shared_ptr<Run::StartRunInfo>) override {
        shown.push_back("modifiers");
        return Runtime::CompletedTask();
    }
    Runtime::Task<std::optional<Run::SpellSelection>> ChooseSpellsAsync(SpellSelectPopupInitContext) override {
        shown.push_back("spells");
        return Runtime::FromResult(std::optional<Run::SpellSelection>());
    }
    Runtime::Task<void> ShowPopupAndWaitForClose(PreRunPopup popup) override {
        // Told apart by enumerator, which keeps the expectation readable and free of numeric
        // values.
        shown.push_back(popup == PreRunPopup::TermsOfService ? "terms" : "other");
        return Runtime::CompletedTask();
    }
};

// A consent controller that requires the terms and nothing else. Its other members give neutral
// answers so that the flow can move on.
struct TermsRequired final : Backend::Compliance::IConsentController {
    bool IsInitialized() const override { return true; }
    void Initialize(bool, bool, std::function<void()>, std::function<void()>) override {}
    void AcceptConsent(const std::string&, std::function<void()>, std::function<void()>) override {}
    std::optional<::Vantor::Consent> TryGetConsent(const std::string&) override { return std::nullopt; }
    bool IsUserConsentRequired(const std::string& id) override { return id == "tos"; }
    Runtime::Task<bool> UpdateAnswerAsync(std::string, ::Vantor::ConsentsAnswer) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<::Vantor::ConsentsAnswer> GetConsentAnswerAsync(std::string) override {
        return Runtime::FromResult(::Vantor::ConsentsAnswer::Yes);
    }
    Runtime::Task<bool> RefreshConsentsAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<bool> InitializeAsync(bool, bool) override { return Runtime::FromResult(true); }
};

// Checks that the consent runner and the standard runner end up with the same views object. If
// either one had its own, its entries would be missing from the single list.
TEST(RunEntryRegistrationTest, TheFirstRunsConsentPopupsAndTheStandardPopupsShareTheContainersViews) {
    auto bus = std::make_shared<EventManager>();
    auto views = std::make_shared<RecordingViews>();
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(bus).As<IEventManager>();
    builder.RegisterInstance(std::make_shared<TermsRequired>()).As<Backend::Compliance::IConsentController>();
    RegisterRunEntryServices(builder);
    // Registered after the standard services, so that this instance is the one resolved in place
    // of the views they register.
    builder.RegisterInstance(views).As<IPreRunPopupViews>();
    auto container = builder.Build();
    std::shared_ptr<const RunStateInfo> record;
    bus->RegisterHandler<GameStateChangeEventArgs>([&](const GameStateChangeEventArgs& e) {
        record = std::dynamic_pointer_cast<const RunStateInfo>(e.StateInfo());
    });

    auto info = std::make_shared<Run::StartRunInfo>();
    info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
    info->RunDeckProvider = std::make_shared<OneBirdDeck>();
    // Goes through the container's entry point and not a hand-built one, because the wiring is
    // what is being tested.
    container->Resolve<RunEntryPoint>()->PlayFtueRun(info, Runtime::FromResult(true));
    ASSERT_TRUE(record);
    ASSERT_NE(dynamic_cast<FtuePreRunPopupRunner*>(record->PreRunPopupRunner.get()), nullptr);
    auto shown = record->PreRunPopupRunner->Show(info);
    // The bird list has no run state to land on here, which ends the popups after the modifiers.
    ASSERT_TRUE(shown.IsFaulted());
    EXPECT_TRUE(shown.Exception());
    // "terms" comes from the consent step, and the other two from the first two standard handlers.
    // The third handler, the bird selection, faults, so the spell popup behind it is not reached.
    EXPECT_EQ(views->shown, (std::vector<std::string>{"terms", "new things", "modifiers"}));
}

// Builds the container from the registration alone, with no bus or views added, so both services
// must be resolvable without help from the test.
TEST(RunEntryRegistrationTest, TheHandAndTheActionButtonsFindTheirPopupsInTheContainer) {
    Runtime::DI::ContainerBuilder builder;
    RegisterRunEntryServices(builder);
    auto container = builder.Build();
    std::shared_ptr<Run::IReplaceCardWithSpellPopupLauncher> launcher;
    std::shared_ptr<RunScreens::IActionPopups> popups;
    // A failed lookup leaves the pointer null, and casting null gives null again. The two checks
    // below therefore catch a missing registration as well as one of the wrong type.
    container->TryResolve(launcher);
    container->TryResolve(popups);
    EXPECT_NE(std::dynamic_pointer_cast<RunScreens::ReplaceCardWithSpellPopupLauncher>(launcher), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<RunScreens::PopupStackActionPopups>(popups), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
