/*
 * Follows the run through three bus events and keeps the last level and its replay count up to
 * date. A replay event raises the count, a run start keeps or clears it depending on the level,
 * and leaving the run clears both the count and the level id.
 */
#include "game/run/RunInfo.h"

#include <utility>

#include "bootstrap/ports/saga/LevelResources.h"
#include "engine/Application.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/run/IRun.h"
#include "game/run/RunEvents.h"

namespace Brask::Tezra::Run {

RunInfo::RunInfo(std::shared_ptr<GameStates::IEventManager> eventManager) : m_eventManager(std::move(eventManager)) {}

IRoom* RunInfo::CurrentRoom() const { return m_currentRun != nullptr ? m_currentRun->CurrentRoom() : nullptr; }

void RunInfo::Init() {
    if (m_isInitialized) return;
    using Engine::RuntimePlatform;
    switch (Engine::Application::Platform()) {
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::LinuxPlayer:
            m_usingTouch = false;
            break;
        // Any platform not listed above, a new one included, counts as touch.
        default:
            m_usingTouch = true;
            break;
    }
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&RunInfo::OnReplayLevel>(this));
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&RunInfo::OnRunStarted>(this));
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&RunInfo::OnLeaveRun>(this));
    m_isInitialized = true;
}

void RunInfo::Shutdown() {
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&RunInfo::OnReplayLevel>(this));
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&RunInfo::OnRunStarted>(this));
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&RunInfo::OnLeaveRun>(this));
}

void RunInfo::OnReplayLevel(const GameStates::ReplayLevelEventArgs&) { ++m_replays; }

void RunInfo::OnRunStarted(const RunStartedEventArgs& args) {
    // A start without a level leaves the previous level and count as they were.
    if (!args.RunInfo || !args.RunInfo->LevelDefinition) return;
    const auto& level = args.RunInfo->LevelDefinition;
    // Two replays of level A give 2, and starting A again keeps it; starting B gives 0. An empty
    // id means there is no level to compare with, so the count stays.
    if (!m_lastPlayedLevel.empty() && m_lastPlayedLevel != level->ID) m_replays = 0;
    m_lastPlayedLevelDefinition = level;
    m_lastPlayedLevel = level->ID;
}

void RunInfo::OnLeaveRun(const GameStates::LeaveRunEventArgs&) {
    // Only the id is cleared; LastPlayedLevel still returns the definition after the run is left.
    m_lastPlayedLevel.clear();
    m_replays = 0;
}

}  // namespace Brask::Tezra::Run
