/*
 * Runs an ordinary level and decides what follows its end. EndRun splits into HandleWin, which
 * pays off and shows the completed screen, and HandleFail, which offers more birds or shows the
 * failed screen. The buttons of those screens start routines that either leave for the map or
 * start screen, or begin another run through RetryLevel or LoadNextLevel. Each routine takes a
 * cover callback that closes the result screen, called only after any loading screen has been put
 * up. Initialize must run before play, as it stores the score and stars that the completed screen
 * compares with. The level services are optional one by one, so most steps test for theirs and do
 * without it.
 */
#include "game/orchestration/runstates/GameRunState.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/birds/RunConfig.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/runs/EventCardDealers.h"
#include "game/orchestration/runs/InterstitialRules.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/states/StateScreens.h"
#include "game/ports/saga/ChapterEvents.h"
#include "game/ports/saga/RewardedAdGacha.h"
#include "game/run/IRoom.h"
#include "game/run/RunProgress.h"
#include "game/deck/refill/CardsRefillExtraRewardController.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::GameStates {

namespace {

void GameRunStateSetHasPlayedALevel() {
    if (Game* game = Game::Instance()) game->SetHasPlayedALevelThisSession(true);
}

void Deactivate(Engine::GameObject* object) {
    if (object != nullptr) object->SetActive(false);
}

}  // namespace

// A null service bundle is replaced by an empty one, so the methods test its members and not
// m_levelServices itself.
GameRunState::GameRunState(std::shared_ptr<IEventManager> eventManager, std::shared_ptr<RunStateServices> services,
                           std::shared_ptr<LevelRunServices> levelServices,
                           std::shared_ptr<IRunStateTutorialPresenter> tutorialPresenter)
    : BaseRunState(GameStateKey::Run, std::move(eventManager), std::move(services)),
      m_levelServices(levelServices ? std::move(levelServices) : std::make_shared<LevelRunServices>()),
      m_tutorialPresenter(std::move(tutorialPresenter)) {
    SetLevelToLoad("Run");
}

// Gives an empty string when there is no run info or no level definition, and the callers pass
// that on to their lookups unchanged.
std::string GameRunState::LevelId() const {
    const auto& info = CurrentRunInfo();
    return info && info->LevelDefinition ? info->LevelDefinition->ID : std::string();
}

void GameRunState::Initialize(std::shared_ptr<const RunStateInfo> runStateInfo, bool shouldResetState) {
    BaseRunState::Initialize(std::move(runStateInfo), shouldResetState);
    if (!shouldResetState && m_tutorialPresenter) m_tutorialPresenter->InitInGameTutorialHighlight();
    const std::string levelId = LevelId();
    // Zeroed first because the lookup is skipped when there is no score source; a value left from
    // an earlier level would otherwise reach the completed screen.
    m_oldScore = 0;
    if (m_levelServices->PreviousScores) m_levelServices->PreviousScores->TryGetPreviousScore(levelId, m_oldScore);
    auto progress = m_levelServices->Progress;
    m_oldStarCount = progress ? progress->PreviousStars(levelId) : 0;
    m_isLevelChainTest = Services()->RunConfiguration.AllowLevelChains;
    // In this mode an attempt at an uncompleted level counts as failed from the moment it starts:
    // the life goes back and the failure time is stamped now. HandleWin clears the stamp, so a run
    // that is simply abandoned keeps it.
    if (Services()->TweakData.UseWaitOnFail) {
        SendReplenishLife();
        if (progress && !progress->HasCompletedLevel(levelId)) progress->SetLastFailedToNow();
    }
}

// Daily levels draw on their own energy, so the life has to go back to the same kind. Without run
// info the default kind is used.
void GameRunState::SendReplenishLife() {
    const auto& info = CurrentRunInfo();
    const bool daily = info && info->LevelDefinition && info->LevelDefinition->m_runType == Run::RunType::Daily;
    Events()->Send(Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs{
        daily ? Player::Ports::Game::EnergyType::DailyChallenge : Player::Ports::Game::EnergyType::Default});
}

// Dropping the popups here does not disturb a leave routine under way, since the cover callbacks
// hold their own reference to the screen.
void GameRunState::End(State<GameStateKey>* nextState) {
    BaseRunState::End(nextState);
    if (m_levelServices->Progress) m_levelServices->Progress->SaveToLocalStorage();
    if (m_tutorialPresenter) m_tutorialPresenter->DisposeInGameTutorialHighlight();
    m_runCompletedPopup.reset();
    m_runFailedPopup.reset();
}

// Types other than failed and completed only set the session flag.
void GameRunState::EndRun(RunFinishedEventType type) {
    GameRunStateSetHasPlayedALevel();
    if (type == RunFinishedEventType::RunFailed) HandleFail();
    if (type == RunFinishedEventType::RunCompleted) HandleWin();
}

void GameRunState::HandleWin() {
    auto progress = m_levelServices->Progress;
    // Must come before PayOff reports the completion. The test matches the one in Initialize that
    // set the failure time, and once the level counted as completed the stamp would stay.
    if (Services()->TweakData.UseWaitOnFail && progress && !progress->HasCompletedLevel(LevelId())) {
        progress->ResetLastFailed();
    }
    if (progress) progress->NotifyWinningStreakRunCompleted();
    auto* run = CurrentRun();
    if (run == nullptr) return;
    Metadata& metadata = run->MetaData();
    // The presence of the key decides, not its value. Without it the finished event carries empty
    // metadata; with it the event carries the run's metadata, including the banner entries.
    if (metadata.find("brandedSpellWasGiven") == metadata.end()) {
        PayOff(nullptr);
        return;
    }
    metadata["brandedSpellBannerShown"] = true;
    PreventPause();
    if (!Services()->Screens) {
        PayOff(&metadata);
        return;
    }
    // The payoff waits until the popup reports back. The run is looked up again at that point,
    // because it may have been left while the popup was open; then nothing is paid off.
    ShowBrandedSpellPayoffPopup([this] {
        if (auto* current = CurrentRun()) PayOff(&current->MetaData());
    });
}

// Needs Screens to be set, which HandleWin checks beforehand. A click on the banner is written to
// the metadata before the callback runs, so the event sent by PayOff includes it.
void GameRunState::ShowBrandedSpellPayoffPopup(std::function<void()> onPopupClosed) {
    Services()->Screens->ShowBrandedSpellPayOff([this, onPopupClosed](bool bannerClicked) {
        auto* current = CurrentRun();
        if (current == nullptr) return;
        if (bannerClicked) current->MetaData()["brandedSpellBannerClicked"] = true;
        if (onPopupClosed) onPopupClosed();
    });
}

// The finished event goes out before the screen is built. Without a run it reports 0 stars, null
// progress and whatever metadata was passed.
void GameRunState::PayOff(const Metadata* metadata) {
    auto* run = CurrentRun();
    Events()->Send(RunFinishedEventArgs(RunFinishedEventType::RunCompleted, CurrentRunInfo(), CurrentRunConfig(), false,
                                        run && run->RunProgress() ? run->RunProgress()->Stars : 0,
                                        run ? run->RunProgress() : nullptr, metadata ? *metadata : Metadata(), 0.0f));
    ShowRunCompletedScreen();
    DisableGameWorld();
}

void GameRunState::ShowRunCompletedScreen() {
    auto screens = Services()->Screens;
    if (screens) screens->SetPlayerInfoState(Run::PlayerInfoState::RunComplete);
    if (auto* run = CurrentRun()) run->ResetTimeScaleManipulations();
    if (Hud()) Deactivate(Hud()->HudObject());
    if (!screens) return;
    Run::IRunCompletedScreen::InitContext context;
    context.OldScore = m_oldScore;
    context.OldStarCount = m_oldStarCount;
    context.CanGoNext = true;
    m_runCompletedPopup = screens->ShowRunCompleted(context);
    if (!m_runCompletedPopup) return;
    // The handlers capture only this and read the popup when pressed. Capturing the shared pointer
    // would make the popup own itself through its own handlers.
    m_runCompletedPopup->BackToMap.Add([this] { BackToMap(); });
    auto progress = m_levelServices->Progress;
    m_runCompletedPopup->RetryLevel.Add([this] {
        auto screen = m_runCompletedPopup;
        StartRoutine(RetryLevelRoutine([screen] {
            if (screen) screen->BackAfterTween();
        }));
    });
    // NextLevel has three cases. Outside level chains it returns to the map, and the separate map
    // button is hidden as redundant. In a chain it loads the next level directly if that level
    // does not lead to the map. Otherwise it returns to the map and the map button stays visible.
    if (!m_isLevelChainTest) {
        m_runCompletedPopup->NextLevel.Add([this] { BackToMap(); });
        m_runCompletedPopup->HideBackToMapButton();
    } else if (progress && CurrentRunInfo() && !progress->NextLevelLeadsToTheMap(*CurrentRunInfo())) {
        m_runCompletedPopup->NextLevel.Add([this] {
            auto screen = m_runCompletedPopup;
            StartRoutine(LoadNextLevelRoutine([screen] {
                if (screen) screen->BackAfterTween();
            }));
        });
    } else {
        m_runCompletedPopup->NextLevel.Add([this] { BackToMap(); });
    }
}

void GameRunState::BackToMap() {
    auto screen = m_runCompletedPopup;
    auto cover = [screen] {
        if (screen) screen->BackAfterTween();
    };
    if (Services()->TweakData.ShouldPlaySagaLevelsFromStartScreen) {
        StartRoutine(
            LeaveRunAndGoToStartScreenState(StartScreen::StartScreenEntryAction::ReturnFromLevel, true, cover));
        return;
    }
    // The boss moves after the first completion of a boss level: a count of 1 gives the boss move,
    // a count of 2 only the player's move. The level with total number 1 gets the boss move
    // whatever its type or count. On the start-screen path above none of this is worked out.
    const auto& info = CurrentRunInfo();
    const bool boss = info && info->LevelDefinition && info->LevelDefinition->m_runType == Run::RunType::Boss;
    const int32_t completions = m_levelServices->Progress ? m_levelServices->Progress->TimesCompleted(LevelId()) : 0;
    const bool bossMove = (boss && completions == 1) || (info && info->TotalLevelNumber == 1);
    const auto action = bossMove ? ChapterScreenEntryAction::MoveBossThenMovePlayerToNextPoint
                                 : ChapterScreenEntryAction::MovePlayerToNextPoint;
    StartRoutine(LeaveRunAndGoToMenuState(action, true, cover));
}

// The state change comes only after the nested routine has finished, so the loading screen and the
// cover callback are done by then. The callback is taken by value because the routine outlives the
// call that started it.
Engine::Routine GameRunState::LeaveRunAndGoToMenuState(ChapterScreenEntryAction entryState, bool completedLevel,
                                                       std::function<void()> cover) {
    Engine::Routine leave = ShowLoadingScreenAndInterstitials(std::move(cover));
    co_yield std::move(leave);
    ExitToMenu(entryState, completedLevel);
}

Engine::Routine GameRunState::LeaveRunAndGoToStartScreenState(StartScreen::StartScreenEntryAction entryAction,
                                                              bool completedLevel, std::function<void()> cover) {
    Engine::Routine leave = ShowLoadingScreenAndInterstitials(std::move(cover));
    co_yield std::move(leave);
    ExitToStartScreen(entryAction, completedLevel);
}

// The leave event goes first, while the run is still in place. The result screen is closed last,
// so that it is not taken away before the loading screen is up. When no loading screen is wanted
// on exit, the remaining steps keep their order.
Engine::Routine GameRunState::ShowLoadingScreenAndInterstitials(std::function<void()> cover) {
    Events()->Send(LeaveRunEventArgs{});
    if (ShouldShowLoadingOnStateExit()) {
        Engine::Routine loading = ShowLoadingScreen();
        co_yield std::move(loading);
    }
    Engine::Routine interstitials = ShowInterstitialsIfAvailable();
    co_yield std::move(interstitials);
    if (cover) cover();
}

Engine::Routine GameRunState::ShowInterstitialsIfAvailable() {
    auto* run = CurrentRun();
    const auto& info = CurrentRunInfo();
    if (run == nullptr || !info) co_return;
    // The facts point into the run's metadata, so they may be used only while the run exists; here
    // they are consumed before the method ends. LevelCompleted is looked up for tutorial runs
    // alone and is false for every other type.
    InterstitialRunFacts facts;
    facts.RunType = run->RunType();
    facts.MetaData = &run->MetaData();
    facts.TimesAdsWasWatched = run->RunProgress() ? run->RunProgress()->TimesAdsWasWatched : 0;
    facts.TotalLevelNumber = info->TotalLevelNumber;
    auto progress = m_levelServices->Progress;
    facts.LevelCompleted =
        facts.RunType == Run::RunType::Tutorial && progress && progress->HasCompletedLevel(LevelId());
    // Started and not waited for, so the leave sequence continues at once.
    if (ShouldStartInterstitial(facts, Services()->TweakData)) StartRoutine(ShowInterstitial());
}

Engine::Routine GameRunState::ShowInterstitial() { co_yield nullptr; }

void GameRunState::GiveRewardOnAdWatched(bool success) {
    auto gacha = ::ServiceLocator<Saga::IRewardedAdGacha>::Service();
    if (success && gacha) gacha->SetGachaRewardInstantiation();
}

void GameRunState::SetInterstitialAdToBeingShown(bool value) {
    if (auto gacha = ::ServiceLocator<Saga::IRewardedAdGacha>::Service()) gacha->SetAdBeingShown(value);
}

// Shared start of retry and next level. The loading screen is shown only if none is up already,
// and the streak is cached before the caller starts the new run.
Engine::Routine GameRunState::CoverForNewRun(std::function<void()> cover) {
    auto screens = IStateScreens::Screens();
    if (ShouldShowLoadingOnStateEnter() && screens && !screens->IsLoadingScreenShowing()) {
        Engine::Routine loading = ShowLoadingScreen();
        co_yield std::move(loading);
    }
    if (cover) cover();
    if (m_levelServices->Progress) m_levelServices->Progress->CacheStreak();
}

Engine::Routine GameRunState::RetryLevelRoutine(std::function<void()> cover) {
    Engine::Routine covering = CoverForNewRun(std::move(cover));
    co_yield std::move(covering);
    // RetryLevel throws when something it needs is absent. The exception is caught here and passed
    // to the load-failure handling, because no caller waits on this routine to receive it.
    try {
        RetryLevel();
    } catch (...) {
        HandleLoadFailure("RetryLevelRoutine", std::current_exception());
    }
}

void GameRunState::RetryLevel() {
    const std::string levelId = LevelId();
    auto progress = m_levelServices->Progress;
    auto score = progress ? progress->LevelScore(levelId) : nullptr;
    // Every earlier attempt counts, won or lost: 2 completions and 3 failures give 5. The number
    // goes into the seed choice together with the level. A level without a score gives 0.
    const int32_t retryCount = score ? score->TimesCompleted + score->TimesFailed : 0;
    if (Services()->StartPerformanceMeasure) Services()->StartPerformanceMeasure("Run");
    auto current = CurrentRunInfo();
    if (!current) throw Runtime::InvalidOperationException("There is no run to retry.");
    std::vector<Run::RunSeed> seeds;
    if (m_levelServices->Seeds) seeds.push_back(m_levelServices->Seeds->GetRandomSeed(levelId, retryCount));
    // The retry uses a clone, so the info of the finished run is not altered. With no seed source
    // the list stays empty. The clone becomes the current info before the replay event is sent, so
    // a handler that asks this state sees the new run.
    auto replay = current->CreateCloneWithNewSeed(std::move(seeds));
    SetCurrentRunInfo(replay);
    Events()->Send(ReplayLevelEventArgs{replay});
    PlaySagaRun(std::move(replay));
}

Engine::Routine GameRunState::LoadNextLevelRoutine(std::function<void()> cover) {
    Engine::Routine covering = CoverForNewRun(std::move(cover));
    co_yield std::move(covering);
    try {
        LoadNextLevel();
    } catch (...) {
        HandleLoadFailure("LoadNextLevelRoutine", std::current_exception());
    }
}

// Throws if progress, the level or the run manager is missing; LoadNextLevelRoutine catches it. A
// player at level 11 goes on to total number 12, which is then looked up as the pair of values
// that the run info is built from.
void GameRunState::LoadNextLevel() {
    auto progress = m_levelServices->Progress;
    if (!progress) throw Runtime::InvalidOperationException("There is no player progress to go on from.");
    const int32_t totalLevelNumber = progress->LevelPlayerIsAt() + 1;
    progress->SetLevelPlayerIsAt(totalLevelNumber);
    if (Services()->StartPerformanceMeasure) Services()->StartPerformanceMeasure("Run");
    auto level = progress->LevelOfTotalNumber(totalLevelNumber);
    if (!level) {
        throw Runtime::InvalidOperationException(
            Runtime::Format("There is no level {0} to go on to.", totalLevelNumber));
    }
    if (!m_levelServices->StartRunInfoForLevel)
        throw Runtime::InvalidOperationException("There is no level run manager.");
    auto next = m_levelServices->StartRunInfoForLevel(level->first, level->second, 0, false);
    SetCurrentRunInfo(next);
    Events()->Send(Saga::StartLevelFromChapterEventArgs{});
    PlaySagaRun(std::move(next));
}

// Common last step of retry and next level. It throws when no entry point is bound, and both
// calling routines turn that into a load failure.
void GameRunState::PlaySagaRun(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    if (!m_levelServices->PlaySagaRun) throw Runtime::InvalidOperationException("There is no run entry point.");
    m_levelServices->PlaySagaRun(std::move(startRunInfo), true);
}

void GameRunState::HandleFail() {
    const auto& info = CurrentRunInfo();
    auto* run = CurrentRun();
    const auto& tweak = Services()->TweakData;
    // No offer is made in two cases. One is a gate level while gates are enabled and buying birds
    // in them is not. The other is a last room that is already completed, where more birds would
    // have nothing left to do.
    const bool gateBlocks = info && info->LevelDefinition && info->LevelDefinition->IsGateLevel() &&
                            tweak.GateLevelsEnabled && !tweak.CanBuyBirdsInGateLevels;
    Run::IRunStateRoom* room = CurrentRoomOfState();
    const bool lastRoomDone =
        run && run->IsAtLastRoom() && room && room->Room() && room->Room()->RoomState() == Run::RoomState::Completed;
    if (gateBlocks || lastRoomDone) {
        ShowFailedScreen(false);
        return;
    }
    // While the tutorial forbids popups the offer is postponed until the tutorial reports that it
    // has finished. Without a presenter it is made at once.
    if (!m_tutorialPresenter || m_tutorialPresenter->CanShowPopup()) {
        OfferMoreBirds();
        return;
    }
    // The action clears itself before it offers (clearing destroys the closure, so nothing of it
    // is used after); the state owns the presenter, so a plain pointer to it does not dangle.
    IRunStateTutorialPresenter* presenter = m_tutorialPresenter.get();
    presenter->SetTutorialFinishedAction([this, presenter] {
        GameRunState* state = this;
        presenter->SetTutorialFinishedAction(nullptr);
        state->OfferMoreBirds();
    });
}

// The order of the checks matters: a free refill with the popup hidden is granted without any
// screen, an open pause menu delays the offer, and only then is a popup needed. After a delay the
// method starts again from the top, so all the conditions are checked anew.
void GameRunState::OfferMoreBirds() {
    const auto& tweak = Services()->TweakData;
    if (tweak.HideOutOfBirdsPopup && Services()->Refills && Services()->Refills->ShouldGetFreeCardRefill()) {
        HandleOnMoreCardsBoughtOutOfBirds(0, 0, false, tweak.ChanceToGetSpellFromExtraCard, {},
                                          OutOfBirdsCurrencyType::Free);
        return;
    }
    if (auto pause = PauseScreen()) {
        // A weak pointer, because the handler is stored in the pause screen and a shared one would
        // keep that screen alive. The state's own reference is cleared only if it still names the
        // screen that was waited for, or has already gone together with it; a newer pause screen
        // stays and is waited for in turn.
        std::weak_ptr<Run::IPauseMenuScreen> waited = pause;
        pause->Exited.Add([this, waited] {
            if (PauseScreen() == waited.lock()) SetPauseScreen(nullptr);
            OfferMoreBirds();
        });
        return;
    }
    // Without a popup bound the run fails at once.
    if (!m_levelServices->OutOfBirdsPopup) {
        ShowFailedScreen(false);
        return;
    }
    // Nobody awaits this task, so it has to settle the run itself: it applies a purchase or shows
    // the failed screen.
    Runtime::Forget(CreateOutOfBirdsPopupAsync());
}

Runtime::Task<void> GameRunState::CreateOutOfBirdsPopupAsync() {
    // The local reference keeps the popup alive across the await, even if the services change
    // meanwhile.
    auto popup = m_levelServices->OutOfBirdsPopup;
    if (!popup) {
        Engine::Debug::LogError(
            "[GameRunState.CreateOutOfBirdsPopupAsync()] There is no out-of-birds popup; the run is failed.");
        ShowFailedScreen(false);
        co_return;
    }
    OutOfBirdsOfferContext context;
    context.CardsRefillForFree = Services()->Refills && Services()->Refills->ShouldGetFreeCardRefill();
    auto* run = CurrentRun();
    context.HasWatchedVideoAdThisRun = run && run->RunProgress() && run->RunProgress()->TimesAdsWasWatched > 0;
    context.HideFreeCardExitButton = Services()->TweakData.OutOfBirdsFreeHideBackButton;
    context.ShowVideoAd = true;
    context.RewardsToLose = GetRewardsToLose();
    // Providers registered with the locator replace the default ones. The continue cost is built
    // on the card amount provider, so the amount has to be created first. A null select-birds
    // provider is a valid answer and turns that option off.
    auto providers = ::ServiceLocator<RunScreens::IOutOfBirdsOfferProviders>::Service();
    if (!providers) providers = std::make_shared<RunScreens::OutOfBirdsOfferProviders>();
    context.CardAmountProvider = providers->CreateCardAmountProvider();
    context.ContinueCostProvider = providers->CreateContinueCostProvider(context.CardAmountProvider);
    context.SelectBirdsContinueCostProvider = providers->CreateSelectBirdsContinueCostProvider();
    context.HasSelectBirdsOption = context.SelectBirdsContinueCostProvider != nullptr;
    context.BirdIdProvider = providers->CreateEmptyBirdIdProvider();
    context.AllowUseOfFreeBirdTokens = true;
    // The extra reward is optional. Its controller is created only when game data is registered
    // and loaded and contains the configuration section; otherwise the popup is shown without it.
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        Player::ConfigurationDataProvider<Cards::CardsRefillExtraRewardConfiguration> section(gameData);
        if (gameData->GameMasterData() && section.Section()) {
            context.CardsRefillExtraRewardController =
                std::make_shared<CardRefill::CardsRefillExtraRewardController>(section);
        }
    }
    const OutOfBirdsResult result = co_await popup->ShowAsync(context);
    // The answer belongs to the run that asked; a run left meanwhile has been ended already.
    if (run == nullptr || CurrentRun() != run) {
        Engine::Debug::LogWarning(
            "[GameRunState.CreateOutOfBirdsPopupAsync()] The out-of-birds popup answered after its run was left.");
        co_return;
    }
    // A purchase continues the same run with the cards bought, so no finished event is sent. The
    // other answers end in ShowFailedScreen without returning the life.
    switch (result.Type) {
        case OutOfBirdsResultType::MoreBirdsPurchased:
            HandleOnMoreCardsBoughtOutOfBirds(result.Cost, result.CardsPurchased, result.AdditionalChili,
                                              Services()->TweakData.ChanceToGetSpellFromExtraCard, result.CustomCards,
                                              static_cast<OutOfBirdsCurrencyType>(result.CurrencyType));
            break;
        case OutOfBirdsResultType::OutOfBirdsPopupClosed:
            ShowFailedScreen(false);
            break;
        default:
            // An answer the popup should not give: end the run as a close would rather than leave it hanging.
            Engine::Debug::LogError(Runtime::Format(
                "[GameRunState.CreateOutOfBirdsPopupAsync()] The out-of-birds popup ended without a purchase or a "
                "close ({0}); the run is failed.",
                static_cast<int32_t>(result.Type)));
            ShowFailedScreen(false);
            break;
    }
}

// Ends the run as failed. giveLifeBack means that the attempt is not to cost anything, and the
// finished event carries its negation. It also decides, together with UseWaitOnFail, what happens
// to the life and the failure time.
void GameRunState::ShowFailedScreen(bool giveLifeBack) {
    auto screens = Services()->Screens;
    auto* run = CurrentRun();
    const auto& info = CurrentRunInfo();
    const auto& tweak = Services()->TweakData;
    if (screens) screens->SetPlayerInfoState(Run::PlayerInfoState::RunFailed);
    Events()->Send(RunFinishedEventArgs(RunFinishedEventType::RunFailed, info, CurrentRunConfig(), !giveLifeBack,
                                        run && run->RunProgress() ? run->RunProgress()->Stars : 0,
                                        run ? run->RunProgress() : nullptr, run ? run->MetaData() : Metadata(), 0.0f));
    if (run) run->ResetTimeScaleManipulations();
    auto progress = m_levelServices->Progress;
    // Without waiting, giveLifeBack returns a life, and its absence means that one is lost and the
    // life bar is shown. With UseWaitOnFail no life is returned here and the bar stays hidden;
    // instead a failure that counts is stamped with the current time, but only on a level never
    // completed.
    if (tweak.UseWaitOnFail && !giveLifeBack && progress && !progress->HasCompletedLevel(LevelId())) {
        progress->SetLastFailedToNow();
    }
    if (!tweak.UseWaitOnFail && giveLifeBack) SendReplenishLife();
    if (Hud()) Deactivate(Hud()->HudObject());
    if (Services()->GameDirector) Services()->GameDirector->Cleanup();
    const bool lifeLost = !giveLifeBack && !tweak.UseWaitOnFail;
    const int32_t total = info ? info->TotalLevelNumber : 0;
    if (screens) {
        Run::IRunFailedScreen::InitContext context;
        context.ShowLifeBar = lifeLost;
        context.ShowReplayButton = progress ? progress->ShouldAllowReplay(total) : true;
        // The recommended power is filled in only when progress asks for that variant of the
        // screen for this run type.
        if (progress && run && progress->UseFlockPowerLossScreen(run->RunType())) {
            context.UseFlockPowerPresenter = true;
            context.RecommendedFlockPower = progress->RecommendedFlockPower(total);
        }
        m_runFailedPopup = screens->ShowRunFailed(context);
    }
    DisableGameWorld();
    // Without a screen there are no buttons to wire, and nothing further is started from here. The
    // failed event has been sent and the world disabled by then.
    if (!m_runFailedPopup) return;
    m_runFailedPopup->OnClose.Add([this] { LeaveFailed(); });
    m_runFailedPopup->ReplayLevel.Add([this] {
        auto screen = m_runFailedPopup;
        StartRoutine(RetryLevelRoutine([screen] {
            if (screen) screen->BackAfterTween();
        }));
    });
    m_runFailedPopup->SetFTUEState(
        Services()->GameDirector ? Services()->GameDirector->GetValue("fail_backToMenuButtonEnabled") : true);
}

// Counterpart of BackToMap after a failure: the entry action is None and the level is passed as
// not completed, so no move on the map is requested. On the start-screen path the visit home is
// reported as well.
void GameRunState::LeaveFailed() {
    auto screen = m_runFailedPopup;
    auto cover = [screen] {
        if (screen) screen->BackAfterTween();
    };
    if (Services()->TweakData.ShouldPlaySagaLevelsFromStartScreen) {
        StartRoutine(LeaveRunAndGoToStartScreenState(StartScreen::StartScreenEntryAction::None, false, cover));
        if (m_levelServices->Progress) m_levelServices->Progress->ReportHomeAccessed();
        return;
    }
    StartRoutine(LeaveRunAndGoToMenuState(ChapterScreenEntryAction::None, false, cover));
}

// Leaving before anything was used returns the life: 0 birds and 0 spells give true, a single bird
// or spell gives false. Without progress to read, the attempt counts as used. The failed event and
// screen come before the base class handles the leave.
void GameRunState::PauseMenuLeaveRun() {
    auto* run = CurrentRun();
    const bool unused = run && run->RunProgress() && run->RunProgress()->NumberOfBirdsUsed == 0 &&
                        run->RunProgress()->NumberOfSpellsUsed == 0;
    ShowFailedScreen(unused);
    BaseRunState::PauseMenuLeaveRun();
}

// Empty without progress or run info. The out-of-birds offer uses this list to show what is at
// stake.
RewardList GameRunState::GetRewardsToLose() {
    const auto& info = CurrentRunInfo();
    if (!m_levelServices->Progress || !info) return {};
    return m_levelServices->Progress->RewardsToLose(info->TotalLevelNumber);
}

}  // namespace Brask::Tezra::GameStates
