/*
 * Leads the player through the popups before a run, one after another, and stores the chosen birds
 * and spells in the current run state. The factory builds the handlers in their fixed order and
 * the runner awaits them in that order. Handlers with nothing to show complete at once, so the
 * sequence needs no conditions of its own. For the first run, FtuePreRunPopupRunner puts the
 * consent steps in front of the same runner and may start a configuration reload afterwards.
 */
#include "game/run/entry/PreRunPopups.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/orchestration/states/FiniteStateMachine.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/entry/RunBirdLists.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::GameStates {

namespace {
// An exception_ptr can only be read by throwing it again. It must not be null, and anything not
// derived from std::exception gives the fixed text.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

BaseRunState& CurrentRunState() {
    const auto machine = ::ServiceLocator<GameStateMachine>::Service();
    // A missing machine, no current state and a state of another kind all end in null here and so
    // in the same exception.
    auto* state = machine ? dynamic_cast<BaseRunState*>(machine->CurrentStateImpl()) : nullptr;
    if (state == nullptr) throw Runtime::InvalidOperationException("The current game state is not a run state.");
    return *state;
}

PreRunPopupRunner::PreRunPopupRunner(std::vector<std::shared_ptr<IPreRunPopupHandler>> popups)
    : m_popups(std::move(popups)) {}

Runtime::Task<void> PreRunPopupRunner::Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    // Strictly one at a time: the next popup waits until the previous task is done. An exception
    // from one handler skips the rest and reaches whoever awaits this task. The runner must
    // outlive the task, as the loop reads its member after each wait.
    for (const auto& popup : m_popups) co_await popup->Show(startRunInfo);
}

Runtime::Task<void> NewThingsPopupHandler::Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    // Needs a non-null start info; the view receives only the level number.
    return m_views->ShowNewThingsAsync(startRunInfo->TotalLevelNumber);
}

Runtime::Task<void> GameplayModifiersPopupHandler::Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    return m_views->ShowGameplayModifiersAsync(std::move(startRunInfo));
}

BirdCardsSelectionHandler::BirdCardsSelectionHandler(std::shared_ptr<IRunBirdListProvider> birdListProvider,
                                                     RunStateSource runState)
    : m_birdListProvider(std::move(birdListProvider)), m_runState(std::move(runState)) {}

Runtime::Task<void> BirdCardsSelectionHandler::Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    auto cards = co_await m_birdListProvider->Get(startRunInfo);
    // The run state is asked for after the list has arrived, so the cards go to the state that is
    // current at that moment.
    m_runState().BirdInitializationList = std::move(cards);
}

SpellCardsSelectionHandler::SpellCardsSelectionHandler(
    std::shared_ptr<ISpellUseEvaluator> evaluator, std::shared_ptr<ISpellSelectPopupInitContextFactory> contextFactory,
    std::shared_ptr<IPreRunPopupViews> views, std::function<Run::RunConfiguration()> runConfiguration,
    RunStateSource runState)
    : m_evaluator(std::move(evaluator)),
      m_contextFactory(std::move(contextFactory)),
      m_views(std::move(views)),
      m_runConfiguration(std::move(runConfiguration)),
      m_runState(std::move(runState)) {}

Runtime::Task<void> SpellCardsSelectionHandler::Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    BaseRunState& state = m_runState();
    // Assigned in every case, also when no selection was offered, so spells from an earlier choice
    // do not carry over.
    state.SpellSelection = co_await GetSpellSelection(std::move(startRunInfo));
}

// An empty selection has three causes: the evaluator rules spells out for this run, the
// configuration moves the selection into the level, or the popup returns without a choice. Only
// the last one shows anything to the player.
Runtime::Task<Run::SpellSelection> SpellCardsSelectionHandler::GetSpellSelection(
    std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    if (!m_evaluator->CanUseSpells(*startRunInfo)) co_return Run::SpellSelection{};
    if (m_runConfiguration().EnableInLevelSpellSelection) co_return Run::SpellSelection{};
    auto chosen = co_await m_views->ChooseSpellsAsync(m_contextFactory->Create(*startRunInfo));
    co_return chosen ? std::move(*chosen) : Run::SpellSelection{};
}

BrandedSpellInfoPopupHandler::BrandedSpellInfoPopupHandler(std::shared_ptr<IPreRunPopupViews> views,
                                                           MetaDataKeySource hasMetaData)
    : m_views(std::move(views)), m_hasMetaData(std::move(hasMetaData)) {
    if (!m_hasMetaData) {
        // The default source looks at the metadata of the current run. With no run info or no run
        // the key counts as absent and the popup is left out. The lookup happens when the handler
        // is shown, not when it is built.
        m_hasMetaData = [](const std::string& key) {
            const auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
            Run::IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
            return run != nullptr && run->MetaData().contains(key);
        };
    }
}

Runtime::Task<void> BrandedSpellInfoPopupHandler::Show(std::shared_ptr<Run::StartRunInfo>) {
    // Depends on the key alone; the start info is not used.
    if (!m_hasMetaData(BrandedSpellWasGivenKey)) return Runtime::CompletedTask();
    return m_views->ShowPopupAndWaitForClose(PreRunPopup::BrandedSpellInfo);
}

Runtime::Task<void> ExtraBirdChallengePopupHandler::Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    // The cast gives null for a run that is not an event run, which ends the step without a popup.
    const auto* eventInfo = dynamic_cast<const StartEventRunInfo*>(startRunInfo.get());
    if (eventInfo == nullptr || !IsExtraBirdChallengeActive(*eventInfo)) return Runtime::CompletedTask();
    return m_views->ShowPopupAndWaitForClose(PreRunPopup::GuestBirdChallenge);
}

PreRunPopupRunnerFactory::PreRunPopupRunnerFactory(
    std::shared_ptr<IPreRunPopupViews> views,
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Run::RunConfiguration>> runConfiguration,
    RunStateSource runState)
    : m_views(std::move(views)), m_runConfiguration(std::move(runConfiguration)), m_runState(std::move(runState)) {
    if (!m_views) throw Runtime::ArgumentNullException("views");
    // The lookup is put off until a handler needs the state, so a factory can be built before a
    // run state exists; the exception from CurrentRunState would then come during the popups. The
    // written return type matters: without it the lambda would return a copy, not the live state.
    if (!m_runState) m_runState = []() -> BaseRunState& { return CurrentRunState(); };
}

std::shared_ptr<PreRunPopupRunner> PreRunPopupRunnerFactory::CreatePreRunPopupRunner(
    std::shared_ptr<ISpellUseEvaluator> evaluator, std::shared_ptr<IRunBirdListProvider> birdListProvider,
    std::shared_ptr<ISpellSelectPopupInitContextFactory> contextFactory) {
    return std::make_shared<PreRunPopupRunner>(
        CreatePreRunPopups(std::move(evaluator), std::move(birdListProvider), std::move(contextFactory)));
}

// The order of this list is the order on screen: new things, modifiers, birds, spells, then the
// two information popups. The birds are therefore already stored in the run state when the spell
// step begins.
std::vector<std::shared_ptr<IPreRunPopupHandler>> PreRunPopupRunnerFactory::CreatePreRunPopups(
    std::shared_ptr<ISpellUseEvaluator> evaluator, std::shared_ptr<IRunBirdListProvider> birdListProvider,
    std::shared_ptr<ISpellSelectPopupInitContextFactory> contextFactory) {
    auto configuration = m_runConfiguration;
    // Captures the provider itself and not the factory, so the handlers may outlive the factory.
    // The configuration is read when the spell step runs, and without a provider the default
    // values apply.
    auto runConfiguration = [configuration] {
        return configuration ? configuration->GetConfiguration() : Run::RunConfiguration{};
    };
    return {
        std::make_shared<NewThingsPopupHandler>(m_views),
        std::make_shared<GameplayModifiersPopupHandler>(m_views),
        std::make_shared<BirdCardsSelectionHandler>(std::move(birdListProvider), m_runState),
        std::make_shared<SpellCardsSelectionHandler>(std::move(evaluator), std::move(contextFactory), m_views,
                                                     runConfiguration, m_runState),
        std::make_shared<BrandedSpellInfoPopupHandler>(m_views),
        std::make_shared<ExtraBirdChallengePopupHandler>(m_views),
    };
}

FtuePreRunPopupRunner::FtuePreRunPopupRunner(std::shared_ptr<PreRunPopupRunner> runner,
                                             std::shared_ptr<IFirstRunConsents> consents,
                                             std::shared_ptr<IPreRunPopupViews> views)
    : m_runner(std::move(runner)), m_consents(std::move(consents)), m_views(std::move(views)) {
    // The views may be null, unlike these two; the terms popup is then left out.
    if (!m_runner) throw Runtime::ArgumentNullException("runner");
    if (!m_consents) throw Runtime::ArgumentNullException("consents");
}

// Consents come first, so none of the other popups appears before they are settled. The reload is
// started only after the last popup.
Runtime::Task<void> FtuePreRunPopupRunner::Show(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    co_await ShowConsentPopups();
    co_await m_runner->Show(startRunInfo);
    if (m_consents->ReloadConfigAfterConsents()) {
        auto fetch = m_consents->FetchAndOverrideAppConfigDataAsync(true, "after_consents");
        // Not awaited, so the run does not wait for the fetch. The continuation is the only place
        // where a failure shows up, and it logs it without stopping the run.
        Runtime::Forget(fetch.ContinueWith([](Runtime::Task<void> done) {
            if (done.IsFaulted())
                Engine::Debug::LogError("Refetching the master configuration after the consents failed: " +
                                        Describe(done.Exception()));
        }));
    }
}

// The steps wait for each other, and an exception in one leaves out all that follow, the PostCheck
// status included.
Runtime::Task<void> FtuePreRunPopupRunner::ShowConsentPopups() {
    if (m_consents->IsUserConsentRequired("tos") && m_views) {
        co_await m_views->ShowPopupAndWaitForClose(PreRunPopup::TermsOfService);
    }
    m_consents->SendPlayerAgeStatus(IFirstRunConsents::PlayerAgeStatus::PreCheck);
    if (m_consents->ShouldLaunchPlayerAgePopup()) {
        co_await m_consents->LaunchPlayerAgePopupAsync(true);
    }
    // Sent whether or not the age popup was launched, so a pass that gets this far reports both
    // statuses.
    m_consents->SendPlayerAgeStatus(IFirstRunConsents::PlayerAgeStatus::PostCheck);
    if (m_consents->UseAtt()) {
        co_await m_consents->LaunchAppTrackingAsync();
    }
    const bool useTcf = co_await m_consents->UseTcfConsentAsync(false);
    // Exactly one of the two calls is made. With FirstRunConsents and no TCF service, for example,
    // useTcf is false and the personalised-ads step runs, which completes at once if that popup is
    // missing too.
    Runtime::Task<void> consent =
        useTcf ? m_consents->TryObtainTcfConsentAsync() : m_consents->ShowPersonalisedAdsPopupWhenEligibleAsync();
    co_await consent;
}

}  // namespace Brask::Tezra::GameStates
