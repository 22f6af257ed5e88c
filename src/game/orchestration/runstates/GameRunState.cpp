#include "game/orchestration/runstates/GameRunState.h"

#include <utility>

#include "game/birds/RunConfig.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/runs/EventCardDealers.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/states/StateScreens.h"
#include "game/run/IRoom.h"
#include "game/run/RunProgress.h"
#include "player/ports/game/PlayerGameEvents.h"

namespace Brask::Tezra::GameStates {

namespace {

void SetHasPlayedALevel() {
    if (Game* game = Game::Instance()) game->SetHasPlayedALevelThisSession(true);
}

void Deactivate(Engine::GameObject* object) {
    if (object != nullptr) object->SetActive(false);
}

}  // namespace

GameRunState::GameRunState(std::shared_ptr<IEventManager> eventManager, std::shared_ptr<RunStateServices> services,
                           std::shared_ptr<LevelRunServices> levelServices,
                           std::shared_ptr<IRunStateTutorialPresenter> tutorialPresenter)
    : BaseRunState(GameStateKey::Run, std::move(eventManager), std::move(services)),
      m_levelServices(levelServices ? std::move(levelServices) : std::make_shared<LevelRunServices>()),
      m_tutorialPresenter(std::move(tutorialPresenter)) {
    SetLevelToLoad("Run");
}

std::string GameRunState::LevelId() const {
    const auto& info = CurrentRunInfo();
    return info && info->LevelDefinition ? info->LevelDefinition->ID : std::string();
}

void GameRunState::Initialize(std::shared_ptr<const RunStateInfo> runStateInfo, bool shouldResetState) {
    BaseRunState::Initialize(std::move(runStateInfo), shouldResetState);
    if (!shouldResetState && m_tutorialPresenter) m_tutorialPresenter->InitInGameTutorialHighlight();
    const std::string levelId = LevelId();
    m_oldScore = 0;
    if (m_levelServices->PreviousScores) m_levelServices->PreviousScores->TryGetPreviousScore(levelId, m_oldScore);
    auto progress = m_levelServices->Progress;
    m_oldStarCount = progress ? progress->PreviousStars(levelId) : 0;
    m_isLevelChainTest = Services()->RunConfiguration.AllowLevelChains;
    if (Services()->TweakData.UseWaitOnFail) {
        SendReplenishLife();
        if (progress && !progress->HasCompletedLevel(levelId)) progress->SetLastFailedToNow();
    }
}

void GameRunState::SendReplenishLife() {
    const auto& info = CurrentRunInfo();
    const bool daily = info && info->LevelDefinition && info->LevelDefinition->m_runType == Run::RunType::Daily;
    Events()->Send(Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs{
        daily ? Player::Ports::Game::EnergyType::DailyChallenge : Player::Ports::Game::EnergyType::Default});
}

void GameRunState::End(State<GameStateKey>* nextState) {
    BaseRunState::End(nextState);
    if (m_levelServices->Progress) m_levelServices->Progress->SaveToLocalStorage();
    if (m_tutorialPresenter) m_tutorialPresenter->DisposeInGameTutorialHighlight();
    m_runCompletedPopup.reset();
    m_runFailedPopup.reset();
}

void GameRunState::EndRun(RunFinishedEventType type) {
    SetHasPlayedALevel();
    if (type == RunFinishedEventType::RunFailed) HandleFail();
    if (type == RunFinishedEventType::RunCompleted) HandleWin();
}

void GameRunState::HandleWin() {
    auto progress = m_levelServices->Progress;
    if (Services()->TweakData.UseWaitOnFail && progress && !progress->HasCompletedLevel(LevelId())) {
        progress->ResetLastFailed();
    }
    if (progress) progress->NotifyWinningStreakRunCompleted();
    auto* run = CurrentRun();
    if (run == nullptr) return;
    Metadata& metadata = run->MetaData();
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
    Services()->Screens->ShowBrandedSpellPayOff([this](bool bannerClicked) {
        auto* current = CurrentRun();
        if (current == nullptr) return;
        if (bannerClicked) current->MetaData()["brandedSpellBannerClicked"] = true;
        PayOff(&current->MetaData());
    });
}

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
    m_runCompletedPopup->BackToMap.Add([this] { BackToMap(); });
    auto progress = m_levelServices->Progress;
    m_runCompletedPopup->RetryLevel.Add([this, progress] {
        auto screen = m_runCompletedPopup;
        if (progress)
            progress->RetryLevel([screen] {
                if (screen) screen->BackAfterTween();
            });
    });
    if (!m_isLevelChainTest) {
        m_runCompletedPopup->NextLevel.Add([this] { BackToMap(); });
        m_runCompletedPopup->HideBackToMapButton();
    } else if (progress && CurrentRunInfo() && !progress->NextLevelLeadsToTheMap(*CurrentRunInfo())) {
        m_runCompletedPopup->NextLevel.Add([this, progress] {
            auto screen = m_runCompletedPopup;
            progress->StartNextLevel([screen] {
                if (screen) screen->BackAfterTween();
            });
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
            LeaveRun(cover, [this] { ExitToStartScreen(StartScreen::StartScreenEntryAction::ReturnFromLevel, true); }));
        return;
    }
    const auto& info = CurrentRunInfo();
    const bool boss = info && info->LevelDefinition && info->LevelDefinition->m_runType == Run::RunType::Boss;
    const int32_t completions = m_levelServices->Progress ? m_levelServices->Progress->TimesCompleted(LevelId()) : 0;
    const bool bossMove = (boss && completions == 1) || (info && info->TotalLevelNumber == 1);
    const auto action = bossMove ? ChapterScreenEntryAction::MoveBossThenMovePlayerToNextPoint
                                 : ChapterScreenEntryAction::MovePlayerToNextPoint;
    StartRoutine(LeaveRun(cover, [this, action] { ExitToMenu(action, true); }));
}

Engine::Routine GameRunState::LeaveRun(std::function<void()> cover, std::function<void()> exit) {
    Events()->Send(LeaveRunEventArgs{});
    if (ShouldShowLoadingOnStateExit()) co_yield ShowLoadingScreen();
    co_yield nullptr;  // the interstitial check shows nothing
    if (cover) cover();
    if (exit) exit();
}

void GameRunState::HandleFail() {
    const auto& info = CurrentRunInfo();
    auto* run = CurrentRun();
    const auto& tweak = Services()->TweakData;
    const bool gateBlocks = info && info->LevelDefinition && info->LevelDefinition->IsGateLevel() &&
                            tweak.GateLevelsEnabled && !tweak.CanBuyBirdsInGateLevels;
    Run::IRunStateRoom* room = CurrentRoomOfState();
    const bool lastRoomDone =
        run && run->IsAtLastRoom() && room && room->Room() && room->Room()->RoomState() == Run::RoomState::Completed;
    if (gateBlocks || lastRoomDone) {
        ShowFailedScreen(false);
        return;
    }
    if (!m_tutorialPresenter || m_tutorialPresenter->CanShowPopup()) {
        OfferMoreBirds();
        return;
    }
    auto presenter = m_tutorialPresenter;
    presenter->TutorialFinishedAction() = [this, presenter] {
        OfferMoreBirds();
        presenter->TutorialFinishedAction() = nullptr;
    };
}

void GameRunState::OfferMoreBirds() {
    const auto& tweak = Services()->TweakData;
    if (tweak.HideOutOfBirdsPopup && Services()->Refills && Services()->Refills->ShouldGetFreeCardRefill()) {
        HandleOnMoreCardsBoughtOutOfBirds(0, 0, false, tweak.ChanceToGetSpellFromExtraCard, {},
                                          OutOfBirdsCurrencyType::Free);
        return;
    }
    if (auto pause = PauseScreen()) {
        std::weak_ptr<Run::IPauseMenuScreen> waited = pause;
        pause->Exited.Add([this, waited] {
            if (PauseScreen() == waited.lock()) SetPauseScreen(nullptr);
            OfferMoreBirds();
        });
        return;
    }
    ShowFailedScreen(false);
}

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
        if (progress && run && progress->UseFlockPowerLossScreen(run->RunType())) {
            context.UseFlockPowerPresenter = true;
            context.RecommendedFlockPower = progress->RecommendedFlockPower(total);
        }
        m_runFailedPopup = screens->ShowRunFailed(context);
    }
    DisableGameWorld();
    if (!m_runFailedPopup) return;
    m_runFailedPopup->OnClose.Add([this] { LeaveFailed(); });
    m_runFailedPopup->ReplayLevel.Add([this, progress] {
        auto screen = m_runFailedPopup;
        if (progress)
            progress->RetryLevel([screen] {
                if (screen) screen->BackAfterTween();
            });
    });
    m_runFailedPopup->SetFTUEState(
        Services()->GameDirector ? Services()->GameDirector->GetValue("fail_backToMenuButtonEnabled") : true);
}

void GameRunState::LeaveFailed() {
    auto screen = m_runFailedPopup;
    auto cover = [screen] {
        if (screen) screen->BackAfterTween();
    };
    if (Services()->TweakData.ShouldPlaySagaLevelsFromStartScreen) {
        if (m_levelServices->Progress) m_levelServices->Progress->ReportHomeAccessed();
        StartRoutine(LeaveRun(cover, [this] { ExitToStartScreen(StartScreen::StartScreenEntryAction::None, false); }));
        return;
    }
    StartRoutine(LeaveRun(cover, [this] { ExitToMenu(ChapterScreenEntryAction::None, false); }));
}

void GameRunState::PauseMenuLeaveRun() {
    auto* run = CurrentRun();
    const bool unused = run && run->RunProgress() && run->RunProgress()->NumberOfBirdsUsed == 0 &&
                        run->RunProgress()->NumberOfSpellsUsed == 0;
    ShowFailedScreen(unused);
    BaseRunState::PauseMenuLeaveRun();
}

RewardList GameRunState::GetRewardsToLose() {
    const auto& info = CurrentRunInfo();
    if (!m_levelServices->Progress || !info) return {};
    return m_levelServices->Progress->RewardsToLose(info->TotalLevelNumber);
}

}  // namespace Brask::Tezra::GameStates
