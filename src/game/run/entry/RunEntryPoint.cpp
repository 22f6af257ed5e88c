/*
 * Starts saga, event and first-time runs by assembling the strategy objects for each kind and
 * handing them over in one record. Each Play method builds a spell evaluator and a bird list
 * provider, gives both to the popup runner, gives the evaluator to the deck initializer too, and
 * stores the results on the record. The record then goes out as a game state change, or, for a
 * saga run that may reuse its state, straight to the current run state. The rules on whether an
 * event run may pick its flock, and how many birds, are also here.
 */
#include "game/run/entry/RunEntryPoint.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/orchestration/runstates/FtueRunState.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

using ::Code::System::GameState;

namespace {

// A provider without reward birds.
class NoRuleBreakingData final : public Cards::IRuleBreakingDataExtractor {
public:
    // With false as the answer, the overrider returns early and leaves the cards as they are. This
    // lets the default provider always have an overrider, even when no reward extractor was
    // supplied.
    bool TryGetRelevantRuleBreakingData(const Run::StartRunInfo&, Cards::RuleBreakingOverrides& overrides) override {
        overrides.clear();
        return false;
    }
};

}  // namespace

PickYourFlockRunDataProvider::PickYourFlockRunDataProvider(RunningEventBirdCount runningEventBirdCount)
    : m_runningEventBirdCount(std::move(runningEventBirdCount)) {}

const std::vector<Run::EventRunType>& PickYourFlockRunDataProvider::NotAllowedEventRunTypes() {
    // Built once on first use and kept for the life of the program, so returning a reference is
    // fine.
    static const std::vector<Run::EventRunType> types{Run::EventRunType::NewArena};
    return types;
}

bool PickYourFlockRunDataProvider::CanPickFlockBeforeRun(const StartEventRunInfo& info) {
    // Validity and the excluded run types are checked first, so neither a positive amount nor a
    // running event can allow picking for them.
    if (!Run::StartEventRunDataProvider().ContainsValidEventInfo(info)) return false;
    const auto& notAllowed = NotAllowedEventRunTypes();
    if (std::find(notAllowed.begin(), notAllowed.end(), info.EventType) != notAllowed.end()) return false;
    // An amount on the run info settles the matter before the running event is asked.
    // GetSelectableBirdsAmount uses the same order, and the two must stay in step.
    if (info.PickYourFlockAmount > 0) return true;
    return m_runningEventBirdCount && m_runningEventBirdCount(info.EventType).has_value();
}

int32_t PickYourFlockRunDataProvider::GetSelectableBirdsAmount(const StartEventRunInfo& info) {
    // With an amount of 3 on the run info the result is 3, whatever the running event says; with 0
    // on the info and 5 from the running event it is 5; with neither it is 0.
    if (info.PickYourFlockAmount > 0) return info.PickYourFlockAmount;
    const auto count = m_runningEventBirdCount ? m_runningEventBirdCount(info.EventType) : std::nullopt;
    return count.value_or(0);
}

RunEntryPoint::RunEntryPoint(RunEntryPointServices services) : m_services(std::move(services)) {
    // These two are used later without a null check, so they are required here. Other services are
    // optional: some get a default below, and the rest are tested where they are used.
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_services.PreRunPopupRunnerFactory) throw Runtime::ArgumentNullException("preRunPopupRunnerFactory");
    // Both extractors must be filled in before a run is started, because
    // RuleBreakingBirdListOverrider throws on a null one.
    if (!m_services.RewardDataExtractor) m_services.RewardDataExtractor = std::make_shared<NoRuleBreakingData>();
    if (!m_services.EventDataExtractor)
        m_services.EventDataExtractor = std::make_shared<Cards::ShootableRuleBreakingDataExtractor>();
    // The state is looked up at the moment of reuse and not now, since the current state changes
    // between runs.
    if (!m_services.ActiveRunState) m_services.ActiveRunState = []() -> BaseRunState& { return CurrentRunState(); };
}

bool RunEntryPoint::IsExtraBirdChallengeActive(const StartEventRunInfo& startEventRunInfo) {
    return GameStates::IsExtraBirdChallengeActive(startEventRunInfo);
}

std::shared_ptr<IRunBirdListProvider> RunEntryPoint::CreateDefaultBirdListProvider() const {
    // Uses the reward extractor; the event extractor belongs to the second overrider, which only
    // event runs add.
    return std::make_shared<DefaultBirdListProvider>(
        std::make_shared<Cards::RuleBreakingBirdListOverrider>(m_services.RewardDataExtractor));
}

std::shared_ptr<IRunDeckInitializer> RunEntryPoint::CreateRunDeckInitializer(
    std::shared_ptr<const Run::StartRunInfo> startRunInfo, DiscardPileKind discardPile,
    std::shared_ptr<ISpellUseEvaluator> evaluator, CardGameSetupFinalizerKind finalizer) const {
    // Without a deck initializer factory the record simply carries a null initializer.
    if (!m_services.DeckInitializers) return nullptr;
    return m_services.DeckInitializers->Create(std::move(startRunInfo), discardPile, std::move(evaluator), finalizer);
}

std::shared_ptr<IRunBirdListProvider> RunEntryPoint::CreateEventBirdListProvider(
    const StartEventRunInfo& startEventRunInfo, bool canPickFlock) const {
    auto eventOverrider = std::make_shared<Cards::RuleBreakingBirdListOverrider>(m_services.EventDataExtractor);
    // The default provider sits innermost, so its gate level filter and reward overrides run
    // before the event's own overrides.
    std::shared_ptr<IRunBirdListProvider> birdListProvider =
        std::make_shared<EventRunBirdListProvider>(CreateDefaultBirdListProvider(), eventOverrider);
    // The picker goes outermost, so the player is asked first and the inner providers run only if
    // no choice is made. Its Get tests both conditions again when the list is requested.
    if (canPickFlock && !IsExtraBirdChallengeActive(startEventRunInfo)) {
        birdListProvider = std::make_shared<PickYourFlockBirdListProvider>(birdListProvider, m_services.PickYourFlock,
                                                                           m_services.FlockPicker);
    }
    return birdListProvider;
}

void RunEntryPoint::PlaySagaRun(std::shared_ptr<Run::StartRunInfo> startRunInfo, bool reuseRunState) {
    auto evaluator = std::make_shared<DefaultSpellUseEvaluator>();
    auto birdListProvider = CreateDefaultBirdListProvider();
    auto contextFactory = std::make_shared<DefaultSpellSelectPopupInitContextFactory>();
    // The runner and the record share the same evaluator and bird list provider, so the popups,
    // the deck setup and the run state work with one set of rules.
    auto runner =
        m_services.PreRunPopupRunnerFactory->CreatePreRunPopupRunner(evaluator, birdListProvider, contextFactory);
    auto record = std::make_shared<RunStateInfo>(startRunInfo);
    record->SpellUseEvaluator = evaluator;
    record->RunDeckInitializer = CreateRunDeckInitializer(startRunInfo, DiscardPileKind::Default, evaluator,
                                                          CardGameSetupFinalizerKind::GameRun);
    record->PreRunPopupRunner = runner;
    record->BirdListProvider = birdListProvider;
    record->ShouldReuseRunState = reuseRunState;

    // Without a configuration provider, the default value of a freshly built RunConfiguration
    // decides.
    const bool reuseEnabled = m_services.RunConfiguration
                                  ? m_services.RunConfiguration->GetConfiguration().EnableReuseRunState
                                  : Run::RunConfiguration().EnableReuseRunState;
    // Reuse needs both the caller's request and the configuration switch. If either is false, the
    // run starts through a normal state change.
    if (reuseRunState && reuseEnabled) {
        ReuseRunStateForRun(GameState::Run, record);
        return;
    }
    RequestState(GameState::Run, record);
}

void RunEntryPoint::PlayEventRun(std::shared_ptr<StartEventRunInfo> startEventRunInfo) {
    if (!startEventRunInfo) throw Runtime::ArgumentNullException("startEventRunInfo");
    // Decided once, before anything is built, because the answer selects both the discard pile
    // kind and the provider chain.
    const bool canPickFlock =
        m_services.PickYourFlock && m_services.PickYourFlock->CanPickFlockBeforeRun(*startEventRunInfo);
    auto evaluator = std::make_shared<EventRunSpellUseEvaluator>();
    const DiscardPileKind discardPile = canPickFlock ? DiscardPileKind::PickYourFlock : DiscardPileKind::Default;

    auto birdListProvider = CreateEventBirdListProvider(*startEventRunInfo, canPickFlock);
    auto contextFactory = std::make_shared<EventRunSpellSelectPopupInitContextFactory>();
    auto runner =
        m_services.PreRunPopupRunnerFactory->CreatePreRunPopupRunner(evaluator, birdListProvider, contextFactory);
    auto record = std::make_shared<EventRunStateInfo>(startEventRunInfo);
    record->SpellUseEvaluator = evaluator;
    record->RunDeckInitializer =
        CreateRunDeckInitializer(startEventRunInfo, discardPile, evaluator, CardGameSetupFinalizerKind::Empty);
    record->PreRunPopupRunner = runner;
    record->BirdListProvider = birdListProvider;
    RequestState(GameState::EventRun, record);
}

void RunEntryPoint::PlayFtueRun(std::shared_ptr<const Run::StartRunInfo> startRunInfo,
                                Runtime::Task<bool> pendingInitialization) {
    // The runner and the record take a non-const pointer. The cast makes no copy, so they work on
    // the caller's own object.
    auto info = std::const_pointer_cast<Run::StartRunInfo>(std::move(startRunInfo));
    auto evaluator = std::make_shared<DefaultSpellUseEvaluator>();
    auto birdListProvider = CreateDefaultBirdListProvider();
    auto runner = m_services.PreRunPopupRunnerFactory->CreatePreRunPopupRunner(
        evaluator, birdListProvider, std::make_shared<DefaultSpellSelectPopupInitContextFactory>());
    // Without a consent service the standard runner is used directly; with one, it is wrapped so
    // that the consent steps are part of the same Show call.
    std::shared_ptr<IPreRunPopupRunner> ftueRunner = runner;
    if (m_services.Consents)
        ftueRunner = std::make_shared<FtuePreRunPopupRunner>(runner, m_services.Consents, m_services.Views);
    // The pending task is moved into the record and not awaited here, so this method does not wait
    // for the initialization to finish.
    auto record = std::make_shared<FtueRunStateInfo>(info, std::move(pendingInitialization));
    record->SpellUseEvaluator = evaluator;
    record->RunDeckInitializer =
        CreateRunDeckInitializer(info, DiscardPileKind::Default, evaluator, CardGameSetupFinalizerKind::Empty);
    record->PreRunPopupRunner = ftueRunner;
    record->BirdListProvider = birdListProvider;
    RequestState(GameState::FirstTimeFTUE, record);
}

void RunEntryPoint::ReuseRunStateForRun(GameState state, const std::shared_ptr<RunStateInfo>& record) {
    // Fetched before the listeners are told: the source throws when the current state is not a run
    // state, and then no listener hears of a run that cannot start.
    BaseRunState& current = m_services.ActiveRunState();
    // No state change is sent on this path: tell those who would have heard it.
    for (const auto& listener : m_services.StateChangeListeners) listener(state, record);
    // Comes after the listeners, so they have all been told of the new run before the state is set
    // up again with its record.
    current.Initialize(record, true);
}

void RunEntryPoint::RequestState(GameState state, std::shared_ptr<const RunStateInfo> record) {
    // The record is passed on as const, so callers must have set all its fields by this point.
    m_services.EventManager->Send(GameStateChangeEventArgs(state, std::move(record)));
}

}  // namespace Brask::Tezra::GameStates
