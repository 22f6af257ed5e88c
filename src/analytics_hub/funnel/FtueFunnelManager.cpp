/*
 * Turns bus events into numbered funnel steps and reports a step only when its number is above the
 * last one stored in the player preferences. Init subscribes the handlers and caches the ids of
 * the levels the funnel watches. Game state changes then set the current level or the bird
 * tutorial flag, room events set the room index, and the slingshot, ability and run handlers read
 * that state to choose a step. Every step goes through TrackFunnelStepIfValid, which checks the
 * switch and the stored progress; rejections check the switch only.
 */
#include "analytics_hub/funnel/FtueFunnelManager.h"

#include <exception>
#include <utility>

#include "analytics_hub/hub/Analytics.h"
#include "backend/compliance/Consent.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/run/RunServices.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "flock/birds/BirdUnlockEvents.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/run/IRoom.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/saga/ILevelResources.h"

namespace Brask::Tezra::Analytics {

namespace {

using Social::FtueFunnelStep;
using GameState = ::Code::System::GameState;

// The lambda owns a share of the controller and counts anew on each call. A null controller counts
// as 0, so the checks for exactly two birds don't pass.
FtueFunnelManager::CoreBirdCount CoreBirdsOf(std::shared_ptr<Player::PlayerDataController> controller) {
    return [controller = std::move(controller)]() -> size_t {
        return controller ? controller->GetCoreBirdsCollection().size() : 0;
    };
}

// An empty id stands for "no level": the callers and handlers test for it before comparing.
std::string LevelIdOf(const Run::StartRunInfo* info) {
    return info && info->LevelDefinition ? info->LevelDefinition->ID : std::string();
}

}  // namespace

// Passes no level catalogue, so CacheLevelInformation asks the service locator for one when it
// needs it.
FtueFunnelManager::FtueFunnelManager(std::shared_ptr<Hub::Analytics> analytics,
                                     std::shared_ptr<Player::IGameDataProvider> gameData,
                                     std::shared_ptr<Player::PlayerDataController> playerDataController,
                                     std::shared_ptr<GameStates::IEventManager> eventManager)
    : FtueFunnelManager(std::move(analytics), std::move(gameData), CoreBirdsOf(std::move(playerDataController)),
                        std::move(eventManager), nullptr) {}

// Nothing is subscribed here; events arrive only after Init. Each dependency may be null or empty
// and is tested before use.
FtueFunnelManager::FtueFunnelManager(std::shared_ptr<Hub::Analytics> analytics,
                                     std::shared_ptr<Player::IGameDataProvider> gameData, CoreBirdCount coreBirds,
                                     std::shared_ptr<GameStates::IEventManager> eventManager,
                                     std::shared_ptr<Saga::ILevelResources> levels)
    : m_analytics(std::move(analytics)),
      m_gameData(std::move(gameData)),
      m_coreBirds(std::move(coreBirds)),
      m_eventManager(std::move(eventManager)),
      m_levels(std::move(levels)) {}

// The registered handlers hold a raw pointer to this object, so they have to be removed before it
// dies.
FtueFunnelManager::~FtueFunnelManager() { Shutdown(); }

template <class T, void (FtueFunnelManager::*Handler)(const T&)>
void FtueFunnelManager::Subscribe() {
    // The removal closure keeps its own share of the event manager, so the manager still exists
    // when Shutdown calls RemoveHandler with the key.
    auto events = m_eventManager;
    const auto key =
        events->RegisterHandler<T>(std::function<void(const T&)>([this](const T& e) { (this->*Handler)(e); }));
    m_unsubscribers.push_back([events, key] { events->RemoveHandler<T>(key); });
}

void FtueFunnelManager::Init() {
    // A second Init doesn't register the handlers twice, while the level caching and the first
    // step below run again and do nothing where the work is already done.
    if (m_eventManager && m_unsubscribers.empty()) {
        Subscribe<Backend::Compliance::OnPlayerConsentEventArgs, &FtueFunnelManager::OnPlayerConsent>();
        Subscribe<::GameStateChangeEventArgs, &FtueFunnelManager::OnGameStateChanged>();
        Subscribe<Run::ShootableFiredEventArgs, &FtueFunnelManager::OnShootableFired>();
        Subscribe<Run::ActivateSlingshotEventArgs, &FtueFunnelManager::OnActivateSlingshot>();
        Subscribe<GameStates::GameRoomEventArgs, &FtueFunnelManager::OnGameRoomEvent>();
        Subscribe<Run::ShootableAbilityTriggeredEventArgs, &FtueFunnelManager::OnShootableAbilityTriggered>();
        Subscribe<GameStates::RunFinishedEventArgs, &FtueFunnelManager::OnGameRunFinished>();
        Subscribe<Player::Ports::Game::LevelPickupEventArgs, &FtueFunnelManager::OnLevelPickupCollected>();
        Subscribe<Cards::BirdUnlockedEventArgs, &FtueFunnelManager::OnBirdUnlocked>();
    }
    CacheLevelInformation();
    TrackFunnelStepIfValid(FtueFunnelStep::FunnelInitialized);
}

void FtueFunnelManager::Shutdown() {
    // The list is moved out before any closure runs, so a nested or repeated Shutdown finds it
    // empty, and a later Init may subscribe again.
    auto unsubscribers = std::move(m_unsubscribers);
    m_unsubscribers.clear();
    for (const auto& unsubscribe : unsubscribers) unsubscribe();
}

// Until the tweak data is available, the default of a freshly constructed configuration decides.
bool FtueFunnelManager::FunnelEnabledByTuning() const {
    auto tweak = m_gameData && m_gameData->IsInitialized() ? m_gameData->TweakData() : nullptr;
    return tweak ? tweak->EnableFtueFunnel : Configuration::TweakDataConfiguration().EnableFtueFunnel;
}

// Before the game data is ready the funnel counts as active, so early steps such as initialisation
// or consent are not dropped while the tuning is still unknown.
bool FtueFunnelManager::IsFunnelActive() const {
    if (!m_gameData || !m_gameData->IsInitialized()) return true;
    return FunnelEnabledByTuning();
}

// With nothing stored this reads 0, so only steps numbered 1 or higher can be reported.
int32_t FtueFunnelManager::GetLastCompletedTutorialStep() const {
    return Engine::PlayerPrefs::GetInt(FTUE_PREF_KEY, 0);
}

void FtueFunnelManager::PersistFunnelStepCompletion(FtueFunnelStep step) {
    Engine::PlayerPrefs::SetInt(FTUE_PREF_KEY, static_cast<int32_t>(step));
    Engine::PlayerPrefs::Save();
}

// Progress is one number, not a set of steps. With 5 stored, step 3 is ignored; step 7 is logged
// and stored, and step 6 can then no longer be reported. The numeric order of the enum therefore
// has to follow the order in which players reach the steps.
void FtueFunnelManager::TrackFunnelStepIfValid(FtueFunnelStep step) {
    if (!IsFunnelActive()) return;
    if (GetLastCompletedTutorialStep() >= static_cast<int32_t>(step)) return;
    if (m_analytics) m_analytics->LogFtueFunnelStep(static_cast<int32_t>(step), true);
    PersistFunnelStepCompletion(step);
}

void FtueFunnelManager::TrackFunnelRejectEvent(Social::FtueFunnelRejectType reject) {
    if (!IsFunnelActive()) return;
    if (m_analytics) m_analytics->LogFtueFunnelRejection(reject);
}

void FtueFunnelManager::CacheLevelInformation() {
    if (!m_gameData || !m_gameData->IsInitialized() || !FunnelEnabledByTuning()) return;
    if (m_level0Id.empty()) {
        if (auto resources = m_gameData->LevelResources(); resources && resources->m_levelZero) {
            if (auto level = resources->m_levelZero->LoadDefinition()) m_level0Id = level->ID;
        }
    }
    // The id of level 1 marks the whole chapter as read: levels 2 and 5 are filled in the same
    // pass and not looked up again once it is set.
    if (!m_level1Id.empty()) return;
    auto levels = m_levels ? m_levels : ::ServiceLocator<Saga::ILevelResources>::Service();
    if (!levels) return;
    const auto chapter = levels->GetLevels(0).Levels;
    // List positions count from 0, so level 5 is entry 4. A chapter of three levels sets the first
    // two ids and leaves m_level5Id empty.
    if (chapter.size() > 0) m_level1Id = chapter[0].ID;
    if (chapter.size() > 1) m_level2Id = chapter[1].ID;
    if (chapter.size() > 4) m_level5Id = chapter[4].ID;
}

void FtueFunnelManager::EnsureLevelInformation() {
    // The catalogue may hand the levels over after Init (level zero comes with the launch's
    // tutorial): what Init could not cache is read when a run first needs it.
    if (m_level0Id.empty() || m_level1Id.empty()) CacheLevelInformation();
}

void FtueFunnelManager::NotifyGameStateChange(GameState requestedState,
                                              const std::shared_ptr<const ::StateInfo>& stateInfo) {
    switch (requestedState) {
        case GameState::Run:
        case GameState::FirstTimeFTUE: {
            EnsureLevelInformation();
            // A missing or different state info casts to null, which empties the current level,
            // and no start is reported.
            const auto* run = dynamic_cast<const GameStates::RunStateInfo*>(stateInfo.get());
            m_currentLevelId = LevelIdOf(run ? run->StartRunInfo.get() : nullptr);
            TrackLevelStartedIfValid();
            return;
        }
        case GameState::EventRun: {
            const auto* run = dynamic_cast<const GameStates::EventRunStateInfo*>(stateInfo.get());
            const auto& start = run ? run->StartEventRunInfo() : nullptr;
            // Only a tutorial begun with exactly two core birds counts. The flag is set even if
            // the started step was reported before, so the ability and finish steps can still
            // follow.
            if (start && start->EventType == Run::EventRunType::Tutorial && m_coreBirds && m_coreBirds() == 2) {
                TrackFunnelStepIfValid(FtueFunnelStep::SecondBirdTutorialStarted);
                m_isInBirdTutorial = true;
            }
            return;
        }
        default:
            try {
                ResetLevelData();
            } catch (const std::exception&) {
                // Forgetting the level cannot fail in a way the state change should hear of.
            }
    }
}

void FtueFunnelManager::ResetLevelData() {
    m_currentLevelId.clear();
    // -1 matches neither room 0 nor room 1, so slingshot events report nothing until a room is
    // activated.
    m_currentRoomIndex = -1;
    m_isInBirdTutorial = false;
}

void FtueFunnelManager::TrackLevelStartedIfValid() {
    // Ids not yet cached are empty too; without this test an unknown level would equal an empty
    // m_level0Id and be reported as level 0.
    if (m_currentLevelId.empty()) return;
    if (m_currentLevelId == m_level0Id) return TrackFunnelStepIfValid(FtueFunnelStep::Level0Started);
    if (m_currentLevelId == m_level1Id) return TrackFunnelStepIfValid(FtueFunnelStep::Level1Started);
    if (m_currentLevelId == m_level2Id) return TrackFunnelStepIfValid(FtueFunnelStep::Level2Started);
    if (m_currentLevelId == m_level5Id) return TrackFunnelStepIfValid(FtueFunnelStep::Level5Started);
}

// Takes the id from the finished run instead of m_currentLevelId, so the result doesn't depend on
// whether a state change has already cleared the current level.
void FtueFunnelManager::TrackLevelFinishedIfValid(const std::string& levelId) {
    if (levelId.empty()) return;
    if (levelId == m_level0Id) return TrackFunnelStepIfValid(FtueFunnelStep::Level0Finished);
    if (levelId == m_level1Id) return TrackFunnelStepIfValid(FtueFunnelStep::Level1Finished);
    if (levelId == m_level2Id) return TrackFunnelStepIfValid(FtueFunnelStep::Level2Finished);
    if (levelId == m_level5Id) return TrackFunnelStepIfValid(FtueFunnelStep::Level5Finished);
}

void FtueFunnelManager::OnPlayerConsent(const Backend::Compliance::OnPlayerConsentEventArgs&) {
    TrackFunnelStepIfValid(FtueFunnelStep::GdprPopupAccept);
}

void FtueFunnelManager::OnGameStateChanged(const ::GameStateChangeEventArgs& e) {
    NotifyGameStateChange(e.RequestedState(), e.StateInfo());
}

void FtueFunnelManager::OnGameRoomEvent(const GameStates::GameRoomEventArgs& e) {
    // Activations without a current level are ignored, which keeps the index at -1 after a reset.
    if (e.EventType != GameStates::GameRoomEventType::RoomActivated || m_currentLevelId.empty() || !e.Room) return;
    m_currentRoomIndex = e.Room->RoomIndex();
}

void FtueFunnelManager::OnActivateSlingshot(const Run::ActivateSlingshotEventArgs&) {
    if (!OnLevel0()) return;
    // Room indexes start at 0, so index 1 is the second room. Later shots in the same room are
    // stopped by the stored step.
    if (m_currentRoomIndex == 0) TrackFunnelStepIfValid(FtueFunnelStep::SlingshotActivated1stRoom);
    if (m_currentRoomIndex == 1) TrackFunnelStepIfValid(FtueFunnelStep::SlingshotActivated2ndRoom);
}

void FtueFunnelManager::OnShootableFired(const Run::ShootableFiredEventArgs&) {
    if (!OnLevel0()) return;
    if (m_currentRoomIndex == 0) TrackFunnelStepIfValid(FtueFunnelStep::SlingshotFired1stRoom);
    if (m_currentRoomIndex == 1) TrackFunnelStepIfValid(FtueFunnelStep::SlingshotFired2ndRoom);
}

void FtueFunnelManager::OnShootableAbilityTriggered(const Run::ShootableAbilityTriggeredEventArgs&) {
    // The second room of level 0 takes precedence; elsewhere the ability counts only during the
    // bird tutorial.
    if (OnLevel0() && m_currentRoomIndex == 1) TrackFunnelStepIfValid(FtueFunnelStep::RedAbilityUsed);
    else if (m_isInBirdTutorial) TrackFunnelStepIfValid(FtueFunnelStep::SecondBirdTutorialAbilityUsed);
}

void FtueFunnelManager::OnGameRunFinished(const GameStates::RunFinishedEventArgs& e) {
    if (!e.RunInfo || !e.RunInfo->LevelDefinition) return;
    EnsureLevelInformation();
    // The flag must still be set when this event arrives: a change to a state handled by the
    // default case clears it first. The early return keeps a tutorial run from also being matched
    // against the level ids.
    if (m_isInBirdTutorial) {
        TrackFunnelStepIfValid(FtueFunnelStep::SecondBirdTutorialFinished);
        m_isInBirdTutorial = false;
        return;
    }
    TrackLevelFinishedIfValid(e.RunInfo->LevelDefinition->ID);
}

void FtueFunnelManager::OnLevelPickupCollected(const Player::Ports::Game::LevelPickupEventArgs& e) {
    EnsureLevelInformation();
    // The empty test keeps a pickup without a level id from matching a level 1 that isn't cached
    // yet.
    if (!m_level1Id.empty() && e.LevelID == m_level1Id) TrackFunnelStepIfValid(FtueFunnelStep::Got1stBirdKey);
}

void FtueFunnelManager::OnBirdUnlocked(const Cards::BirdUnlockedEventArgs&) {
    // The count is read as the event arrives, so the second bird must already be in the collection
    // for the step to be reported.
    if (m_coreBirds && m_coreBirds() == 2) TrackFunnelStepIfValid(FtueFunnelStep::Used1stBirdKey);
}

}  // namespace Brask::Tezra::Analytics
