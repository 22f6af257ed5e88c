/*
 * Plays one level in steps driven by AfterFrame. The first landing creates a LevelPlayer for level
 * zero or for the wanted level; when level zero is finished, its player is dropped before the
 * other is made, so the two never exist together. A failed check stores its reason in m_refusal,
 * and AfterFrame answers Refused from then on. Services are looked up at each use, because they
 * may not exist yet early in the launch.
 */
#include "client/LaunchPlay.h"

#include <utility>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "saga/levels/SagaLevelIndex.h"

namespace Brask::Tezra::Play {

namespace {

// A missing machine or state counts as "not in that state", so LandingNow can be polled during
// start-up.
bool InState(Code::System::GameState state) {
    auto machine = ServiceLocator<GameStates::IGameStateMachine>::Service();
    return machine && machine->HasCurrentState() && machine->CurrentState() == state;
}

// The first tutorial level's run, once it runs.
bool LevelZeroRuns() {
    if (!InState(Code::System::GameState::FirstTimeFTUE)) return false;
    auto runInfo = ServiceLocator<Run::RunInfo>::Service();
    Run::IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    // A tutorial step may hold the run paused from its start.
    return run != nullptr && run->RunState() != Run::RunState::Loading;
}

// The highest level the player has unlocked.
int32_t LastUnlockedLevel() {
    auto player = ServiceLocator<Player::IPlayerDocumentProvider>::Service();
    auto progress = player ? player->GetProgress() : nullptr;
    // Without a document the answer is 0, so level 1 and above count as locked.
    return progress ? progress->LastLevelUnlocked() : 0;
}

// Throws instead of returning null, because LevelPlayer's constructor registers its handlers on
// the bus without checking it.
std::shared_ptr<GameStates::IEventManager> EventBus() {
    auto events = ServiceLocator<GameStates::IEventManager>::Service();
    if (!events) throw Runtime::InvalidOperationException("There is no event bus to play on.");
    return events;
}

}  // namespace

Landing LandingNow() {
    if (LevelZeroRuns()) return Landing::LevelZero;
    if (InState(Code::System::GameState::Menu)) return Landing::SagaMap;
    return Landing::None;
}

LaunchPlay::LaunchPlay(Engine::ScriptedInput& input, int32_t totalLevelNumber, std::vector<Shot> shots,
                       LevelPlayer::Print print)
    : m_input(input), m_levelNumber(totalLevelNumber), m_shots(std::move(shots)), m_print(std::move(print)) {}

LaunchPlay::~LaunchPlay() = default;

const std::optional<PlayResult>& LaunchPlay::Result() const noexcept {
    // Static, because the method returns a reference that must outlive the call. Level zero's
    // result is not given here, only printed.
    static const std::optional<PlayResult> none;
    return m_level ? m_level->Result() : none;
}

std::string LaunchPlay::Waiting() const {
    if (m_level) return m_level->Waiting();
    if (m_levelZero) return "level 0: " + m_levelZero->Waiting();
    return "the launch to land";
}

// Always returns false, so a check can store its reason and fail in one return statement.
bool LaunchPlay::Refuse(std::string reason) {
    m_refusal = std::move(reason);
    return false;
}

bool LaunchPlay::SagaHasLevel() {
    auto levels = ServiceLocator<Saga::SagaLevelIndex>::Service();
    if (levels && levels->Find(m_levelNumber)) return true;
    return Refuse("the saga has no level " + std::to_string(m_levelNumber) + " (it holds " +
                  std::to_string(levels ? levels->Count() : 0) + ")");
}

// With 12 as the last unlocked level, 12 passes and 13 is refused.
bool LaunchPlay::LevelUnlocked() {
    const int32_t last = LastUnlockedLevel();
    if (m_levelNumber <= last) return true;
    return Refuse("level " + std::to_string(m_levelNumber) + " is locked; the last unlocked level is " +
                  std::to_string(last));
}

// The level's player, after printing the stars the stored document holds for it.
void LaunchPlay::StartLevel() {
    auto levels = ServiceLocator<Saga::SagaLevelIndex>::Service();
    auto found = levels ? levels->Find(m_levelNumber) : std::nullopt;
    if (!found)
        throw Runtime::InvalidOperationException("The saga has no level " + std::to_string(m_levelNumber) + ".");
    auto player = ServiceLocator<Player::IPlayerDocumentProvider>::Service();
    auto progress = player ? player->GetProgress() : nullptr;
    // Looked up by the level's identifier, not its number; a level without a stored score prints 0
    // stars.
    auto score = progress ? progress->GetLevelScoreByID(found->Data.LevelProxy->LevelIdentifier()) : nullptr;
    m_print("tezra: level " + std::to_string(m_levelNumber) + ", best stars " +
            std::to_string(score ? score->Stars : 0));
    // The plan is copied, so level zero and this level each fire it from the first shot.
    m_level = std::make_unique<LevelPlayer>(EventBus(), m_input, m_levelNumber, m_shots, m_print);
}

LaunchPlay::Outcome LaunchPlay::AfterFrame(Landing landing) {
    if (!m_refusal.empty()) return Outcome::Refused;
    if (!m_started && landing != Landing::None) {
        // Set before the checks, so the landing is acted on once and later values of the argument
        // are ignored.
        m_started = true;
        if (landing == Landing::LevelZero) {
            // Level zero with the level's plan, then through the run-complete screen to the map.
            if (!SagaHasLevel()) return Outcome::Refused;
            m_levelZero = std::make_unique<LevelPlayer>(EventBus(), m_input, 0, m_shots, m_print);
            m_levelZero->StartInRun();
        } else {
            // The unlock check is made at once here. A level-zero landing puts it off until that
            // play is finished, when the player's progress is read afresh.
            if (!SagaHasLevel() || !LevelUnlocked()) return Outcome::Refused;
            StartLevel();
            m_level->StartOnMap();
        }
    }
    if (m_levelZero) {
        m_levelZero->AfterFrame();
        // The result is there some frames before the player finishes, since the way back to the
        // map follows; the flag keeps the line from being printed again in between.
        if (m_levelZero->Result() && !m_levelZeroEndPrinted) {
            m_levelZeroEndPrinted = true;
            const PlayResult& result = *m_levelZero->Result();
            m_print(std::string("tezra: level 0 ended ") + (result.Completed ? "RunCompleted" : "RunFailed") +
                    ", score " + std::to_string(result.Score) + ", stars " + std::to_string(result.Stars));
        }
        if (m_levelZero->Finished()) {
            // On the map now, its avatar's place printed: on to the level's pod.
            m_levelZero.reset();
            if (!LevelUnlocked()) return Outcome::Refused;
            StartLevel();
            m_level->StartAtPod();
        }
    }
    if (m_level) {
        // Also reached in the call that created the player, so its first step needs no extra
        // frame.
        m_level->AfterFrame();
        // The player is kept after finishing, so Result stays readable and later calls answer
        // Finished again.
        if (m_level->Finished()) return Outcome::Finished;
    }
    return Outcome::Playing;
}

}  // namespace Brask::Tezra::Play
