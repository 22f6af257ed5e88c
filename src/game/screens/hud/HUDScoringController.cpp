/*
 * Builds and drives the scoring part of the HUD for one run: it clones a fitting score panel,
 * picks a room progress display and forwards bird-back progress and high scores. Init comes first,
 * since it stores the run whose room count SetHudScoringState reads. That method in turn sets the
 * arena flag, which decides where progress events go and which meter End stops. The panel is held
 * both as an interface pointer and as an engine reference, and calls from events or from outside
 * test both. End releases what was set up and also runs from the destructor.
 */
#include "game/screens/hud/HUDScoringController.h"

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Object.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/orchestration/getbirdback/GetBirdBackEvents.h"
#include "game/orchestration/modifiers/RunModifiers.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/competitive/BracketTournamentAvatar.h"
#include "game/ports/events/BootcampRoomRewardHud.h"
#include "game/run/IRun.h"
#include "game/screens/hud/HUDAnimator.h"
#include "player/config/FeatureConfigurationRecords.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"

namespace Brask::Tezra::RunScreens {

using Run::RunType;

namespace {

// Tests each component with dynamic_cast, so Interface need not be an engine component type
// itself. Returns the first match, or null when the object is null or carries none.
template <class Interface>
Interface* ComponentOn(Engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    for (Engine::Component* component : object->GetComponents<Engine::Component>()) {
        if (auto* found = dynamic_cast<Interface*>(component)) return found;
    }
    return nullptr;
}

}  // namespace

HUDScoringController::HUDScoringController() = default;

// Covers an owner that did not call End itself; after an earlier End this call does nothing.
HUDScoringController::~HUDScoringController() { End(); }

bool HUDScoringController::ShouldDisableDestructometer(RunType runType, int32_t totalLevelNumber,
                                                       int32_t enableDestructometerFromSagaLevel) {
    // Only the listed run types depend on the level: with a setting of 20, level 19 disables the
    // meter and level 20 keeps it. Any other type, such as Arena, keeps it at every level.
    switch (runType) {
        case RunType::Normal:
        case RunType::Boss:
        case RunType::ScoreLevel:
        case RunType::HuntLevel:
        case RunType::Tutorial:
        case RunType::SpellTutorial:
            return totalLevelNumber < enableDestructometerFromSagaLevel;
        default:
            return false;
    }
}

// The order of the tests is the order of precedence: the configuration's new saga panel wins over
// the score level panel, that one over the arena event panel, and the default comes last. With no
// run the type counts as Normal. The result is null when the chosen slot is empty, which Init
// handles.
Engine::GameObject* HUDScoringController::ChooseScorePanelTemplate() const {
    const RunType runType = m_currentRun != nullptr ? m_currentRun->RunType() : RunType::Normal;
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto master = gameData ? gameData->GameMasterData() : nullptr;
    if (master && master->ScoreVisualsConfiguration &&
        Player::ScoreVisualsConfigurationExtensions::ShouldUseNewSagaScorePanel(*master->ScoreVisualsConfiguration,
                                                                                static_cast<int32_t>(runType))) {
        return m_configuration.m_newSagaScorePanelTemplate.Get();
    }
    if (runType == RunType::ScoreLevel) return m_configuration.m_scoreLevelPanelTemplate.Get();
    // The cast yields null when the run was not started from an event, and the choice then falls
    // to the default panel.
    auto eventInfo = m_currentRun != nullptr
                         ? std::dynamic_pointer_cast<GameStates::StartEventRunInfo>(m_currentRun->StartRunInfo())
                         : nullptr;
    if (eventInfo && eventInfo->EventType == GameStates::EventRunType::NewArena) {
        return m_configuration.m_arenaScorePanelTemplate.Get();
    }
    return m_configuration.m_defaultScorePanelTemplate.Get();
}

void HUDScoringController::Init(HUDAnimator& hudAnimator, Run::IRun* currentRun) {
    // The run is borrowed, not owned. SetHudScoringState reads it again later, so it must still be
    // alive then.
    m_currentRun = currentRun;
    m_ended = false;
    // 1.
    m_subscriptions.Add<Run::GetBirdBackProgressEventArgs>([this](const Run::GetBirdBackProgressEventArgs& args) {
        // The flag is read when the event arrives, not when the handler is added, so
        // SetHudScoringState may follow Init. Progress that arrives before a panel exists is
        // dropped outside the arena.
        if (m_isArena) {
            if (auto* meter = m_configuration.m_arenaPlayerBirdBackMeter.Get())
                meter->UpdateProgress(args.FractionComplete, args.RunStarting);
        } else if (m_scorePanel != nullptr && m_scorePanelObject.Get() != nullptr) {
            m_scorePanel->UpdateGetBirdBackProgress(args.FractionComplete, args.RunStarting);
        }
    });
    m_subscriptions.Add<GameStates::DisableDestructoMeterEvent>([this](const GameStates::DisableDestructoMeterEvent&) {
        // The interface pointer alone cannot tell that the engine has destroyed the panel object;
        // the reference next to it can.
        if (m_scorePanel != nullptr && m_scorePanelObject.Get() != nullptr) m_scorePanel->DisableDestructometer();
    });
    // 2.
    Engine::GameObject* panelTemplate = ChooseScorePanelTemplate();
    // A run whose own panel the template does not carry shows the default one.
    if (panelTemplate == nullptr) panelTemplate = m_configuration.m_defaultScorePanelTemplate.Get();
    // Reached only when the default template is absent too. The subscriptions stay in place, so an
    // arena meter still gets its progress.
    if (panelTemplate == nullptr) {
        Engine::Debug::LogError("[HUDScoringController] The HUD has no score panel template for this run.");
        return;
    }
    Engine::GameObject* panel = Engine::Object::Instantiate(panelTemplate, m_configuration.m_scorePanelRoot.Get());
    // A template kept switched off in the HUD's template: the copy is the live panel.
    panel->SetActive(true);
    m_scorePanelObject = panel;
    // The panel type varies with the template, so the live panel is found by its interface, and
    // the first component that offers it is used.
    for (Engine::Component* component : panel->GetComponents<Engine::Component>()) {
        if (auto* scorePanel = dynamic_cast<Run::IScorePanel*>(component)) {
            m_scorePanel = scorePanel;
            break;
        }
    }
    if (m_scorePanel == nullptr) {
        Engine::Debug::LogError("[HUDScoringController] The score panel template carries no score panel.");
        return;
    }
    // The meter stays enabled unless both the run and the tweak data are there to decide
    // otherwise.
    bool disable = false;
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto tweak = gameData ? gameData->TweakData() : nullptr;
    if (m_currentRun != nullptr && tweak) {
        const Birds::BirdBackConfigHelper config(*m_currentRun, *tweak);
        // A run without start info counts as level 0, which is below any positive threshold.
        const int32_t totalLevel = m_currentRun->StartRunInfo() ? m_currentRun->StartRunInfo()->TotalLevelNumber : 0;
        disable = ShouldDisableDestructometer(m_currentRun->RunType(), totalLevel,
                                              config.Config().EnableDestructometerFromSagaLevel);
    }
    // The two returns above skip this step and the one after it, so the animator receives an
    // anchor only from an initialised panel.
    m_scorePanel->Initialize(m_configuration.m_getBirdBackCard.Get(), m_configuration.m_destructionParticleParent.Get(),
                             disable);
    // 3.
    hudAnimator.SetScorePanelAnchor(m_scorePanel->AnimatedAnchor());
}

void HUDScoringController::SetHudScoringState(RunType runType) {
    m_isArena = runType == RunType::Arena;
    m_isScoreLevel = runType == RunType::ScoreLevel;
    m_isHuntLevel = runType == RunType::HuntLevel;
    // Arena, score level and hunt level runs show neither the room grid nor the progression bar.
    const bool wanted = !m_isArena && !m_isScoreLevel && !m_isHuntLevel;
    GUIRoomSlotPanel* grid = m_configuration.m_roomSlotPanel.Get();
    // Without a run the count is 0, which selects the grid.
    const int32_t rooms = m_currentRun != nullptr ? m_currentRun->NumRooms() : 0;
    // The grid has a fixed capacity, and a run with more rooms gets the progression bar in its
    // place. A run with exactly the maximum still uses the grid.
    if (wanted && rooms > MAX_ROOMS_SUPPORTED_BY_GRID_PROGRESS_BAR) {
        // Built on first need and kept, so a repeated call does not set up a second controller on
        // the same view. The factory's result is tested before use, as it may be null.
        if (!m_roomProgressionBarController) {
            m_roomProgressionBarController =
                m_progressionBarControllerFactory.Create(m_configuration.m_roomProgressionBarView.Get());
            if (m_roomProgressionBarController) m_roomProgressionBarController->Initialize();
        }
        if (grid != nullptr) grid->GameObject()->SetActive(false);
    } else if (grid != nullptr) {
        grid->GameObject()->SetActive(wanted);
    }
    if (m_isHuntLevel) {
        if (auto* hunt = m_configuration.m_huntLevelPanel.Get()) hunt->GameObject()->SetActive(true);
    }
}

// Ignored when there is no live panel, both before Init and after End; the value is not kept for
// later.
void HUDScoringController::ShowHighScore(int32_t highscore) {
    if (m_scorePanel != nullptr && m_scorePanelObject.Get() != nullptr) m_scorePanel->ShowHighScore(highscore);
}

void HUDScoringController::ForceSetRoomProgressVisibility(bool keepProgressBarActive) {
    if (auto* grid = m_configuration.m_roomSlotPanel.Get()) grid->Deactivate(keepProgressBarActive);
    if (keepProgressBarActive && m_roomProgressionBarController) {
        m_roomProgressionBarController->Dispose();
        m_roomProgressionBarController.reset();
    }
}

void HUDScoringController::InitializeAQBRoomRewardHud(int32_t roomsCleared, const std::vector<int32_t>* roomRewards,
                                                      bool coinRushActive) {
    Engine::GameObject* object = m_configuration.m_AQBRoomRewardHud.Get();
    // The object is switched on even if the display turns out to be missing; in that case only the
    // warning follows.
    if (object != nullptr) object->SetActive(true);
    auto* display = ComponentOn<Events::IGUIBootcampRoomRewardHud>(object);
    if (display == nullptr) {
        Engine::Debug::LogWarning(
            "[HUDScoringController] The HUD carries no room reward display; the rewards are not shown.");
        return;
    }
    // A null reward list is passed on as an empty one, so the display does not have to deal with a
    // pointer.
    display->Init(roomsCleared, roomRewards != nullptr ? *roomRewards : std::vector<int32_t>{}, coinRushActive);
}

void HUDScoringController::DisplayBracketTournamentHud(
    std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> player, int32_t score) {
    Engine::GameObject* object = m_configuration.m_bracketTournamentOpponentHud.Get();
    if (object != nullptr) object->SetActive(true);
    auto* avatar = ComponentOn<Competitive::IBracketTournamentAvatar>(object);
    if (avatar == nullptr) {
        Engine::Debug::LogWarning(
            "[HUDScoringController] The HUD carries no bracket opponent avatar; the opponent is not shown.");
        return;
    }
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    // The score goes over as finished text, in the locale's number format or as plain digits
    // without that service. The player pointer is moved into the call and must not be used after
    // it.
    avatar->SetPlayer(std::move(player), locale ? locale->ConvertNumberToString(score) : std::to_string(score));
}

void HUDScoringController::End() {
    // Makes a second call harmless, which matters because the destructor calls End again.
    if (m_ended) return;
    m_ended = true;
    // The handlers go first, so that no event can reach the panel while it is being disposed.
    m_subscriptions.Clear();
    if (m_isArena) {
        if (auto* meter = m_configuration.m_arenaPlayerBirdBackMeter.Get()) meter->End();
    }
    // Dispose is called only while the panel object still exists, but the pointer is cleared in
    // either case, so later calls such as ShowHighScore do nothing.
    if (m_scorePanel != nullptr && m_scorePanelObject.Get() != nullptr) m_scorePanel->Dispose();
    m_scorePanel = nullptr;
    // The controller exists only if a run had too many rooms for the grid. It is disposed before
    // its owner lets go of it.
    if (m_roomProgressionBarController) {
        m_roomProgressionBarController->Dispose();
        m_roomProgressionBarController.reset();
    }
}

}  // namespace Brask::Tezra::RunScreens
