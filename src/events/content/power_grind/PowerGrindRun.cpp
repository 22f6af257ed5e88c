/*
 * Handles the end of a tower-climb run. PowerGrindRunLogic takes the outcome: a win is reported on
 * the event bus, a loss first goes through the out-of-birds offer, which either continues the run
 * or passes it to the failure handler. The change handler reacts to the finished report by showing
 * the result screen, or leaves for the start screen when the event is gone or the sequence fails.
 * The handlers share the glue services of the run and a set of services that each of them
 * completes for itself, and they take the run state by reference, so it must outlive their tasks.
 */
#include "events/content/power_grind/PowerGrindRun.h"

#include <exception>
#include <optional>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "events/content/power_grind/PowerGrindOutOfBirdsContentView.h"
#include "events/core/analytics/PowerGrindAnalyticsContext.h"
#include "events/core/analytics/PowerGrindAnalyticsLogger.h"
#include "events/core/analytics/PowerGrindRunAnalyticsContext.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventExtensions.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/rewards/RewardsProvider.h"
#include "game/birds/modifiers/GameplayModifiers.h"
#include "game/level/RunPickups.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/orchestration/states/FiniteStateMachine.h"
#include "game/run/RunProgress.h"
#include "game/run/RunStateContracts.h"
#include "game/run/rendering/StaticBatching.h"
#include "game/screens/RunScreenContracts.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IUICore.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::PowerGrind {

namespace {

namespace Models = GameServer::Common::Models;
using GameStates::RunFinishedEventType;

// An exception_ptr can be read only by throwing it again. A null pointer, or something thrown that
// is not a std::exception, ends as "unknown error".
std::string PowerGrindRunDescribe(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

Runtime::Task<void> PowerGrindRunUnloadUnusedAssets() {
    co_await ::RoutineHelper::RunRoutineAsTask(
        std::make_shared<Engine::Routine>(Engine::Resources::UnloadUnusedAssets()));
}

// Null when the registered machine is of another class or the current state is not an event run,
// so callers must check the result.
GameStates::EventRunState* PowerGrindRunCurrentState() {
    auto machine = std::dynamic_pointer_cast<GameStates::GameStateMachine>(
        ::ServiceLocator<GameStates::IGameStateMachine>::Service());
    return machine ? dynamic_cast<GameStates::EventRunState*>(machine->CurrentStateImpl()) : nullptr;
}

// The first running climb (grace period included) whose id is the run's event id.
std::shared_ptr<const PowerGrindRunEvent> PowerGrindRunFindRunningEvent(Events::EventController* events,
                                                                        const GameStates::EventRunState& state) {
    const auto& info = state.StartEventRunInfo();
    // Without a controller or run info there is no match, which callers treat like an event that
    // has ended.
    if (events == nullptr || !info) return nullptr;
    for (const auto& event : events->GetRunningEvents<Models::Events::PowerGrindEventConfiguration>())
        if (event && event->Id().ToString() == info->EventId) return event;
    return nullptr;
}

// A missing bus is logged and not thrown, so the callers still carry out the steps after the
// report, such as cleaning up the director.
void PowerGrindRunSend(const PowerGrindRunServices& services, const GameStates::RunFinishedEventArgs& args) {
    if (!services.EventManager) {
        Engine::Debug::LogError("[PowerGrindRun] There is no event bus; the run's end is not reported.");
        return;
    }
    services.EventManager->Send(args);
}

}  // namespace

// Fills only what the caller left empty, so a test or an owner can replace single services. The
// plain service pointers are looked up once, here; the default functions look up theirs on each
// call and so follow services that are registered later.
PowerGrindRunServices PowerGrindRunServices::Complete(PowerGrindRunServices s) {
    if (!s.EventManager) s.EventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.Events) s.Events = ::ServiceLocator<Events::EventController>::Service();
    if (!s.ServerTime) s.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!s.Screens) s.Screens = ::ServiceLocator<IPowerGrindRunResultScreenFactory>::Service();
    if (!s.OutOfBirdsOffer) s.OutOfBirdsOffer = ::ServiceLocator<GameStates::IOutOfBirdsOffer>::Service();
    if (!s.OfferProviders) s.OfferProviders = ::ServiceLocator<RunScreens::IOutOfBirdsOfferProviders>::Service();
    // Reached when the locator has no providers either. OfferProviders is therefore never null
    // after this, and CreateInitContext relies on that when it dereferences the pointer.
    if (!s.OfferProviders) s.OfferProviders = std::make_shared<RunScreens::OutOfBirdsOfferProviders>();
    if (!s.RewardMerger) s.RewardMerger = ::ServiceLocator<Rewards::IRewardMerger>::Service();
    if (!s.RewardMultiplier) s.RewardMultiplier = ::ServiceLocator<PowerGrindRewardMultiplier>::Service();
    if (!s.Configuration) {
        // Read on each call, so master data that arrives later is used. Until then a
        // default-constructed configuration answers.
        s.Configuration = [] {
            auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
            auto master = gameData ? gameData->GameMasterData() : nullptr;
            return master && master->PowerGrindConfiguration ? *master->PowerGrindConfiguration
                                                             : Events::TowerClimb::PowerGrindConfiguration();
        };
    }
    if (!s.UnloadUnusedAssets) s.UnloadUnusedAssets = PowerGrindRunUnloadUnusedAssets;
    if (!s.SetPlayerInfoRunFailed) {
        // Does nothing while there is no UI core or no player info, so the failure handler can
        // call it without a check.
        s.SetPlayerInfoRunFailed = [] {
            auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
            if (Profile::IGUIPlayerInfo* info = uiCore ? uiCore->PlayerInfo() : nullptr)
                info->SetInState(Profile::GUIPlayerInfoState::RunFailed);
        };
    }
    if (!s.CleanUpDirector) {
        s.CleanUpDirector = [] {
            if (auto director = ::ServiceLocator<GameStates::Director>::Service()) director->Cleanup();
        };
    }
    if (!s.CurrentRunState) s.CurrentRunState = PowerGrindRunCurrentState;
    if (!s.ReleaseStaticBatching) {
        s.ReleaseStaticBatching = [] {
            if (auto trigger = ::ServiceLocator<Run::IStaticBatchingTrigger>::Service()) trigger->Release();
        };
    }
    if (!s.DisposeGameplayModifiers) {
        s.DisposeGameplayModifiers = [] {
            if (auto scheduler = ::ServiceLocator<GameplayModifiers::Commands::ICommandsScheduler>::Service())
                scheduler->Dispose();
        };
    }
    if (!s.CardsRefillForFree) {
        // Without a player the refill is not free.
        s.CardsRefillForFree = [] {
            auto player = ::ServiceLocator<Player::PlayerDataController>::Service();
            return player && player->ShouldGetFreeCardRefill();
        };
    }
    if (!s.HideFreeCardExitButton) {
        s.HideFreeCardExitButton = [] {
            auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
            auto tweak = gameData ? gameData->TweakData() : nullptr;
            // Without tweak data, the default value of the same field decides.
            return tweak ? tweak->OutOfBirdsFreeHideBackButton
                         : Configuration::TweakDataConfiguration().OutOfBirdsFreeHideBackButton;
        };
    }
    if (!s.Localize) {
        s.Localize = [](const std::string& key) {
            auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
            // Without localization, the key itself is shown in place of its text.
            return localization ? localization->Get(key) : key;
        };
    }
    if (!s.DefaultExtraCardController) {
        s.DefaultExtraCardController = []() -> std::shared_ptr<CardRefill::ICardsRefillExtraRewardController> {
            auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
            if (!gameData) return nullptr;
            Player::ConfigurationDataProvider<Cards::CardsRefillExtraRewardConfiguration> section(gameData);
            // Null when there is no master data or it lacks this section.
            // PowerGrindExtraCardController accepts a null default and then reports no extra
            // chili.
            if (!gameData->GameMasterData() || !section.Section()) return nullptr;
            return std::make_shared<CardRefill::CardsRefillExtraRewardController>(section);
        };
    }
    return s;
}

// ---- extra card

PowerGrindExtraCardController::PowerGrindExtraCardController(
    std::shared_ptr<CardRefill::ICardsRefillExtraRewardController> defaultController,
    std::function<Events::TowerClimb::PowerGrindConfiguration()> configuration)
    : m_defaultController(std::move(defaultController)), m_configuration(std::move(configuration)) {}

bool PowerGrindExtraCardController::IsAdditionalChiliActivated(int32_t timesExtraBirdWasBought,
                                                               const Run::IRun& run) const {
    const Events::TowerClimb::PowerGrindConfiguration configuration =
        m_configuration ? m_configuration() : Events::TowerClimb::PowerGrindConfiguration();
    // The climb's own switch comes first: when it is off, the default controller is not asked at
    // all. When it is on, that controller decides from the number of purchases and the run.
    if (!configuration.IncludeAdditionalChilies) return false;
    return m_defaultController && m_defaultController->IsAdditionalChiliActivated(timesExtraBirdWasBought, run);
}

// ---- rewards at stake

PowerGrindOutOfBirdsContentProvider::PowerGrindOutOfBirdsContentProvider(
    std::vector<std::shared_ptr<Rewards::IReward>> rewards, ViewMaker makeView)
    : m_rewards(std::move(rewards)), m_makeView(std::move(makeView)) {}

Engine::GameObject* PowerGrindOutOfBirdsContentProvider::GetContent() {
    // A maker that was passed in replaces the template view completely, and its result is returned
    // as it is, null included.
    if (m_makeView) return m_makeView(m_rewards);
    return CreatePowerGrindOutOfBirdsContent(m_rewards);
}

// ---- failure

PowerGrindRunFailureHandler::PowerGrindRunFailureHandler(std::shared_ptr<const PowerGrindRunEvent> event,
                                                         PowerGrindRunServices services)
    : m_event(std::move(event)), m_services(PowerGrindRunServices::Complete(std::move(services))) {}

// The order matters: unused assets are unloaded before the failure is reported, and the director
// is cleaned up only after the report has been sent. The state is held by reference across the
// wait, so it must still exist when the unloading ends.
Runtime::Task<void> PowerGrindRunFailureHandler::OnRunFailed(GameStates::EventRunState& state) {
    co_await m_services.UnloadUnusedAssets();
    m_services.SetPlayerInfoRunFailed();
    Run::IRunStateRun* run = state.GetRun();
    // A run that is already gone gives empty metadata and no progress; the failure is reported all
    // the same.
    GameStates::Metadata metadata = run != nullptr ? run->MetaData() : GameStates::Metadata{};
    PowerGrindRunSend(m_services, GameStates::RunFinishedEventArgs(
                                      RunFinishedEventType::RunFailed, state.StartRunInfo(), state.RunConfig(), true, 0,
                                      run != nullptr ? run->RunProgress() : nullptr, std::move(metadata), 0.0f));
    // The run is asked for again after the send, because listeners of the report may have changed
    // it; the pointer from before the send is not reused.
    if (Run::IRunStateRun* current = state.GetRun()) current->ResetTimeScaleManipulations();
    m_services.CleanUpDirector();
}

// ---- out of birds

PowerGrindOutOfBirdsPopupHandler::PowerGrindOutOfBirdsPopupHandler(
    std::shared_ptr<PowerGrindRunFailureHandler> failureHandler, PowerGrindRunGlueServices glue,
    PowerGrindRunServices services)
    : m_failureHandler(std::move(failureHandler)),
      m_glue(std::move(glue)),
      m_services(PowerGrindRunServices::Complete(std::move(services))) {}

Runtime::Task<void> PowerGrindOutOfBirdsPopupHandler::ShowOutOfBirdsPopupAsync(GameStates::EventRunState& state) {
    // Keeps the handler alive in the coroutine while the offer is open. It requires the handler to
    // be owned by a shared_ptr, as it is when the factory creates it.
    auto self = shared_from_this();
    if (const auto& pause = state.PauseScreen()) {
        // Opens once the pause screen has gone; the subscription is dropped after its one call.
        auto connection = std::make_shared<Run::ScreenAction::Token>();
        // A plain pointer that does not keep the state alive: the state has to outlive the pause
        // screen for the later call to be valid.
        GameStates::EventRunState* statePointer = &state;
        // The callback is stored in the pause screen's own event. A strong pointer in it would
        // make the screen own itself and never be freed.
        std::weak_ptr<Run::IPauseMenuScreen> weakPause = pause;
        *connection = pause->Exited.Add([self, statePointer, connection, weakPause] {
            if (auto exited = weakPause.lock()) exited->Exited.Remove(*connection);
            // Clearing the pause screen is what lets the next call pass the branch above and reach
            // the offer; otherwise it would subscribe again and wait for a screen that has already
            // gone.
            statePointer->SetPauseScreen(nullptr);
            Runtime::Forget(self->ShowOutOfBirdsPopupAsync(*statePointer));
        });
        // The task ends here, before the offer has been shown. A caller that awaits it learns only
        // that the offer was put off, and a later error does not travel through this task.
        co_return;
    }
    if (!m_services.OutOfBirdsOffer)
        throw Runtime::InvalidOperationException("There is no out-of-birds offer to show.");
    Runtime::Task<GameStates::OutOfBirdsResult> shown = m_services.OutOfBirdsOffer->ShowAsync(CreateInitContext(state));
    const GameStates::OutOfBirdsResult result = co_await shown;
    switch (result.Type) {
        case GameStates::OutOfBirdsResultType::MoreBirdsPurchased: {
            // Without a configuration function, the chance of a spell is 0.
            const float spellChance =
                m_services.Configuration ? m_services.Configuration().ChanceToGetSpellFromExtraCard : 0.0f;
            // The purchase continues the run, so no finished report is sent on this path. The
            // currency is converted by its number, which means that both currency enums must keep
            // the same values.
            state.HandleOnMoreCardsBoughtOutOfBirds(
                result.Cost, result.CardsPurchased, result.AdditionalChili, spellChance, result.CustomCards,
                static_cast<GameStates::OutOfBirdsCurrencyType>(result.CurrencyType));
            break;
        }
        case GameStates::OutOfBirdsResultType::OutOfBirdsPopupClosed:
            // Started and not awaited, so the offer's task can complete while the failure handling
            // is still unloading assets.
            Runtime::Forget(m_failureHandler->OnRunFailed(state));
            break;
        default:
            // An answer the offer should not give: the run ends as a close would rather than hang.
            Engine::Debug::LogError(
                "[PowerGrindOutOfBirdsPopupHandler] The offer ended without a purchase or a close (" +
                std::to_string(static_cast<int>(result.Type)) + "); the run ends as failed.");
            Runtime::Forget(m_failureHandler->OnRunFailed(state));
            break;
    }
}

GameStates::OutOfBirdsOfferContext PowerGrindOutOfBirdsPopupHandler::CreateInitContext(
    GameStates::EventRunState& state) {
    GameStates::OutOfBirdsOfferContext context;
    context.CardsRefillForFree = m_services.CardsRefillForFree();
    Run::IRunStateRun* run = state.GetRun();
    // A missing run or missing progress counts as no ad watched.
    context.HasWatchedVideoAdThisRun =
        run != nullptr && run->RunProgress() && run->RunProgress()->TimesAdsWasWatched > 0;
    context.ShowVideoAd = false;
    context.HideFreeCardExitButton = m_services.HideFreeCardExitButton();
    context.RewardsToLose = GetRewardsToLose();
    // The footer appears only when there is something to lose; the same test further down decides
    // whether the reward block is added.
    context.BottomMessage = context.RewardsToLose.empty() ? std::string() : m_services.Localize(FOOTER_KEY);
    context.ConfirmPopupSubtitle = m_services.Localize(CONFIRMATION_SUBHEADER_KEY);
    RunScreens::IOutOfBirdsOfferProviders& providers = *m_services.OfferProviders;
    // The cost provider gets a card amount provider of its own; the context receives a second one
    // below.
    context.ContinueCostProvider = providers.CreateContinueCostProvider(providers.CreateCardAmountProvider());
    context.SelectBirdsContinueCostProvider = providers.CreateSelectBirdsContinueCostProvider();
    // The option follows from the provider: when none is created, selecting birds is not offered.
    context.HasSelectBirdsOption = context.SelectBirdsContinueCostProvider != nullptr;
    context.CardAmountProvider = providers.CreateCardAmountProvider();
    context.BirdIdProvider = providers.CreateEmptyBirdIdProvider();
    context.AllowUseOfFreeBirdTokens = true;
    // Without rewards the provider stays unset, so the offer does not get an empty block.
    if (!context.RewardsToLose.empty()) {
        context.CustomContentProvider = std::make_shared<PowerGrindOutOfBirdsContentProvider>(
            context.RewardsToLose, m_services.CreateRewardsAtStakeView);
    }
    // The default controller may be null here. The wrapper is created anyway and then answers that
    // no extra chili is active.
    context.CardsRefillExtraRewardController = std::make_shared<PowerGrindExtraCardController>(
        m_services.DefaultExtraCardController(), m_services.Configuration);
    return context;
}

std::vector<std::shared_ptr<Rewards::IReward>> PowerGrindOutOfBirdsPopupHandler::ConvertRewards(
    const std::vector<Models::Rewards::RewardQuantity>& rewardQuantities) {
    std::vector<std::shared_ptr<Rewards::IReward>> rewards;
    // Keeps the order and gives one entry per quantity; equal rewards are combined later, in
    // GetRewardsToLose.
    for (const Models::Rewards::RewardQuantity& quantity : rewardQuantities)
        rewards.push_back(m_glue.RewardMapper->Map(quantity, Models::Rewards::RewardSource::PowerGrind));
    return rewards;
}

// Collects in a fixed order what a lost run would cost: the rewards stored in the progression,
// those of the current floor, and those picked up during this run. The parts are merged at the
// end, so the same reward from two sources need not appear twice.
std::vector<std::shared_ptr<Rewards::IReward>> PowerGrindOutOfBirdsPopupHandler::GetRewardsToLose() {
    Rewards::RewardList all;
    std::shared_ptr<Events::PowerGrindEventData> data = m_glue.ProgressionController->GetCurrentProgression();
    std::vector<Models::Rewards::RewardQuantity> stash;
    for (const Events::PersistentRewardQuantity& entry : m_glue.ProgressionController->GetRewards())
        stash.push_back(PersistentRewardQuantityExtensions::ToRewardQuantity(entry));
    for (auto& reward : ConvertRewards(stash)) all.push_back(std::move(reward));

    if (m_services.RewardMultiplier) {
        PowerGrindFloorRewardsProvider floors(m_glue.ProgressionController, m_services.RewardMultiplier,
                                              m_glue.RewardMapper);
        const std::vector<Rewards::RewardList> perFloor = floors.GetAllRewardsAndMultiplyAll();
        // The selected bird's level is used directly as the index of the floor. Without
        // progression data it is 0, the first floor.
        const int32_t level = data ? PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data).Level : 0;
        // With five floors, level 4 reads the last entry, while level 5 or a negative level adds
        // nothing and does not read outside the list.
        if (level >= 0 && static_cast<size_t>(level) < perFloor.size())
            for (const auto& reward : perFloor[static_cast<size_t>(level)]) all.push_back(reward);
    } else {
        Engine::Debug::LogError(
            "[PowerGrindOutOfBirdsPopupHandler] There is no reward multiplier; the floor's rewards are not shown at "
            "stake.");
    }

    if (m_glue.RunPickupHandler)
        for (auto& reward : ConvertRewards(Run::GetCollectedRewards(*m_glue.RunPickupHandler)))
            all.push_back(std::move(reward));

    // Without a merger the plain list is returned, in which the same reward may appear several
    // times.
    if (!m_services.RewardMerger) return all;
    return Rewards::ToList(m_services.RewardMerger->Merge(std::move(all)));
}

// ---- run logic

PowerGrindRunLogic::PowerGrindRunLogic(std::shared_ptr<PowerGrindOutOfBirdsPopupHandler> outOfBirdsPopupHandler,
                                       PowerGrindRunGlueServices glue, PowerGrindRunServices services)
    : m_outOfBirdsPopupHandler(std::move(outOfBirdsPopupHandler)),
      m_glue(std::move(glue)),
      m_services(PowerGrindRunServices::Complete(std::move(services))) {}

// Accepts the end of the run only after the state has been set. Outcomes other than completed and
// failed are ignored, and errors on both paths are logged here and do not reach the caller.
void PowerGrindRunLogic::EndRun(RunFinishedEventType gameRunState) {
    if (m_state == nullptr) {
        Engine::Debug::LogError("[PowerGrindRunLogic] The run ended before it was set up.");
        return;
    }
    if (gameRunState == RunFinishedEventType::RunCompleted) {
        try {
            OnRunCompleted(*m_state);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[PowerGrindRunLogic] The completed run could not be handled: ") +
                                    error.what());
        }
    } else if (gameRunState == RunFinishedEventType::RunFailed) {
        // The call returns at the offer's first wait, so EndRun does not block until the player
        // has answered.
        Runtime::Task<void> offer = m_outOfBirdsPopupHandler->ShowOutOfBirdsPopupAsync(*m_state);
        // The handler stays alive until the offer has ended.
        auto handler = m_outOfBirdsPopupHandler;
        // Runs when the offer's task ends. The captured pointer is what keeps the handler alive
        // until then, and the only other work is to log a fault.
        Runtime::Forget(offer.ContinueWith([handler](Runtime::Task<void> done) {
            if (!done.IsFaulted()) return;
            Engine::Debug::LogError("[PowerGrindRunLogic] The out-of-birds offer failed: " +
                                    PowerGrindRunDescribe(done.Exception()));
        }));
    }
}

void PowerGrindRunLogic::OnRunCompleted(GameStates::EventRunState& state) {
    // The screen after the run records the win while the event runs (grace period included); only
    // a run whose event has gone records it here, so that it is recorded once.
    if (!PowerGrindRunFindRunningEvent(m_services.Events.get(), state)) {
        std::vector<Models::Rewards::RewardQuantity> picked;
        if (m_glue.RunPickupHandler) picked = Run::GetCollectedRewards(*m_glue.RunPickupHandler);
        // The win has to be recorded first, since the two completion checks below read the
        // progression that it changes.
        m_glue.ProgressionController->OnRunWon(picked);
        if (m_glue.AnalyticsLogger) {
            if (m_glue.ProgressionController->HasCompletedSelectedBirdChapter())
                m_glue.AnalyticsLogger->LogChapterCompleted();
            // Checked separately from the chapter, so a win that finishes the last chapter can log
            // both completions.
            if (m_glue.ProgressionController->HasFullCompletion()) m_glue.AnalyticsLogger->LogEventCompleted();
        }
    } else {
        state.HideHud();
    }
    Run::IRunStateRun* run = state.GetRun();
    // Sent on both paths and after the recording, so a listener that reads the progression for a
    // run whose event has gone already finds the win in it.
    PowerGrindRunSend(m_services, GameStates::RunFinishedEventArgs(RunFinishedEventType::RunCompleted,
                                                                   state.StartRunInfo(), state.RunConfig(), false, 0,
                                                                   run != nullptr ? run->RunProgress() : nullptr,
                                                                   GameStates::Metadata{}, 0.0f));
}

// ---- exit

PowerGrindRunExitHandler::PowerGrindRunExitHandler(PowerGrindRunServices services)
    : m_services(PowerGrindRunServices::Complete(std::move(services))) {}

// The optional always holds a task here. The run info passed in is not needed, because Leave asks
// for the current run state itself.
std::optional<Runtime::Task<void>> PowerGrindRunExitHandler::OnLeaveAsync(std::shared_ptr<Run::StartRunInfo>) {
    return Leave();
}

Runtime::Task<void> PowerGrindRunExitHandler::PrepareExitAsync() { co_await Leave(); }

// Only asks for the change of state. The clean-up belongs to Leave, which runs through
// OnLeaveAsync or PrepareExitAsync.
void PowerGrindRunExitHandler::ExitToStartScreen() {
    if (!m_services.EventManager) {
        Engine::Debug::LogError("[PowerGrindRunExitHandler] There is no event bus; the start screen is not asked for.");
        return;
    }
    m_services.EventManager->Send(GameStateChangeEventArgs(::Code::System::GameState::StartScreen, nullptr));
}

// Pausing is shut off first, so that no pause screen opens while the run is being left. The leave
// event goes out before the loading screen, and batching and modifiers are released only once the
// loading screen's routine has finished.
Runtime::Task<void> PowerGrindRunExitHandler::Leave() {
    GameStates::EventRunState* state = m_services.CurrentRunState();
    if (state == nullptr)
        throw Runtime::InvalidOperationException("A tower-climb run is left while no event run is current.");
    if (Run::IRunStateRun* run = state->GetRun()) run->SetAllowedToPauseAccordingToRunState(false);
    if (const auto& hud = state->HUD()) hud->HidePauseButton();
    // Waits for a routine with a single empty yield, which puts the leave event after the pause
    // changes and not in the same step. The lambda captures nothing, so its coroutine does not
    // depend on the temporary lambda object.
    co_await ::RoutineHelper::RunRoutineAsTask(
        std::make_shared<Engine::Routine>([]() -> Engine::Routine { co_yield nullptr; }()));
    // Without an event bus this report is skipped and the rest of the leaving still happens.
    if (m_services.EventManager) m_services.EventManager->Send(GameStates::LeaveRunEventArgs{});
    co_await ::RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(state->ShowLoadingScreen()));
    m_services.ReleaseStaticBatching();
    m_services.DisposeGameplayModifiers();
    // The end-of-run sequence may have disabled the game world behind the result screen; this
    // turns it on again before the state is left.
    state->ReactivateGameWorld();
}

// ---- run change

PowerGrindGameRunChangeEventHandler::PowerGrindGameRunChangeEventHandler(PowerGrindRunGlueServices glue,
                                                                         PowerGrindRunServices services)
    : m_glue(std::move(glue)), m_services(PowerGrindRunServices::Complete(std::move(services))) {}

void PowerGrindGameRunChangeEventHandler::OnGameRunChange(GameStates::EventRunState& state,
                                                          const GameStates::RunFinishedEventArgs& eventArgs) {
    // Other reports pass through here as well, and only a finished run may hide the HUD and start
    // the sequence.
    if (eventArgs.EventType != RunFinishedEventType::RunCompleted &&
        eventArgs.EventType != RunFinishedEventType::RunFailed)
        return;
    state.HideHud();
    GameStates::EventRunState* statePointer = &state;
    // Neither this pointer nor the state pointer owns its object; both have to stay valid until
    // the continuation has run.
    PowerGrindGameRunChangeEventHandler* self = this;
    // A copy of the shared pointer, captured below, so the run info lives until the continuation
    // is done even if the state lets go of it.
    auto keep = state.StartEventRunInfo();
    Runtime::Task<void> sequence = LaunchEndOfRunPopupSequence(state, eventArgs.EventType);
    // A failed sequence would leave the player on a hidden run without a HUD: it goes back to the
    // start screen instead.
    Runtime::Forget(sequence.ContinueWith([self, statePointer, keep](Runtime::Task<void> done) {
        // A sequence that ended normally needs nothing more here. That includes the case of a
        // missing event, where it has already left for the start screen itself.
        if (!done.IsFaulted()) return;
        Engine::Debug::LogError("[PowerGrindGameRunChangeEventHandler] The end-of-run sequence failed: " +
                                PowerGrindRunDescribe(done.Exception()) + "; the run is left for the start screen.");
        Runtime::Forget(self->LeaveToStartScreen(*statePointer));
    }));
}

// Leaves the run and then asks for the start screen. The second step does not depend on the first,
// so a leave handler that fails cannot keep the player in the finished run.
Runtime::Task<void> PowerGrindGameRunChangeEventHandler::LeaveToStartScreen(GameStates::EventRunState& state) {
    auto keep = state.StartEventRunInfo();
    std::exception_ptr failure;
    try {
        if (keep && keep->RunLeaveHandler) {
            // The handler may return no task at all, in which case there is nothing to wait for.
            if (auto leaving = keep->RunLeaveHandler->OnLeaveAsync(state.StartRunInfo())) co_await *leaving;
        }
    } catch (...) {
        // Kept for the log entry after the block; the exception goes no further.
        failure = std::current_exception();
    }
    if (failure)
        Engine::Debug::LogError("[PowerGrindGameRunChangeEventHandler] Leaving the run failed: " +
                                PowerGrindRunDescribe(failure));
    if (m_services.EventManager)
        m_services.EventManager->Send(GameStateChangeEventArgs(::Code::System::GameState::StartScreen, nullptr));
    else
        Engine::Debug::LogError(
            "[PowerGrindGameRunChangeEventHandler] There is no event bus; the start screen is not asked for.");
    // Clears the context of the event, which ends with the return to the start screen. The context
    // of the single run is a different type, cleared after the result screen's opening sequence.
    if (auto analytics = ::ServiceLocator<::Brask::Tezra::Analytics::IAnalyticsContextService>::Service())
        analytics->ClearContext<Analytics::PowerGrindAnalyticsContext>();
}

Runtime::Task<void> PowerGrindGameRunChangeEventHandler::LaunchEndOfRunPopupSequence(GameStates::EventRunState& state,
                                                                                     RunFinishedEventType type) {
    auto keep = state.StartEventRunInfo();
    // Not awaited, so the result screen does not have to wait for the unloading.
    Runtime::Forget(m_services.UnloadUnusedAssets());
    std::shared_ptr<const PowerGrindRunEvent> event = PowerGrindRunFindRunningEvent(m_services.Events.get(), state);
    // No result screen can be made without the event, so the player goes directly to the start
    // screen.
    if (!event) {
        co_await LeaveToStartScreen(state);
        co_return;
    }
    PowerGrindViewContext context;
    context.IsInRun = true;
    context.HasWonRun = type == RunFinishedEventType::RunCompleted;
    // Passed to the screen because, while the event is running, OnRunCompleted leaves the
    // recording of the win to it.
    if (m_glue.RunPickupHandler) context.RunPickupRewards = Run::GetCollectedRewards(*m_glue.RunPickupHandler);
    // This exception and the next fault the task, and the continuation in OnGameRunChange answers
    // that by leaving for the start screen.
    if (!m_services.Screens) throw Runtime::InvalidOperationException("There is no tower-climb screen factory.");
    std::shared_ptr<IPowerGrindRunResultScreen> screen =
        m_services.Screens->CreateResultScreen(std::move(context), event);
    if (!screen) throw Runtime::InvalidOperationException("The tower-climb screen could not be created.");
    co_await screen->ShowAsync();
    // Only after ShowAsync has finished, so the world does not vanish before the screen is there
    // to cover it.
    state.DisableGameWorld();
    co_await screen->PlayInitializationSequence();
    // A second pass, now that the game world is disabled and its assets may have fallen out of
    // use.
    Runtime::Forget(m_services.UnloadUnusedAssets());
    if (m_glue.AnalyticsContextService)
        m_glue.AnalyticsContextService->ClearContext<Analytics::PowerGrindRunAnalyticsContext>();
}

// ---- factory

PowerGrindRunGlueFactory::PowerGrindRunGlueFactory(PowerGrindRunServices services) : m_services(std::move(services)) {}

// Builds the chain from its end: the failure handler goes into the offer, and the offer into the
// run logic. The factory keeps its services as they were given and each handler completes its own
// copy when it is created, so services registered after the factory was made are still found.
std::shared_ptr<GameStates::IRunLogic> PowerGrindRunGlueFactory::CreateRunLogic(
    const PowerGrindRunGlueServices& services) {
    auto failure = std::make_shared<PowerGrindRunFailureHandler>(services.Event, m_services);
    auto offer = std::make_shared<PowerGrindOutOfBirdsPopupHandler>(failure, services, m_services);
    return std::make_shared<PowerGrindRunLogic>(std::move(offer), services, m_services);
}

std::shared_ptr<GameStates::IGameRunChangeEventHandler> PowerGrindRunGlueFactory::CreateGameRunChangeHandler(
    const PowerGrindRunGlueServices& services) {
    return std::make_shared<PowerGrindGameRunChangeEventHandler>(services, m_services);
}

// The glue services are not used: the exit handler looks up the current run state at the moment
// the run is left.
std::shared_ptr<GameStates::IRunLeaveHandler> PowerGrindRunGlueFactory::CreateRunLeaveHandler(
    const PowerGrindRunGlueServices&) {
    return std::make_shared<PowerGrindRunExitHandler>(m_services);
}

}  // namespace Brask::Tezra::PowerGrind
