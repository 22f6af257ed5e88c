#pragma once
// The application-lifetime way to the run being played: the current run and
// its room, the level last started and how many times in a row it was
// replayed, and whether the device is driven by touch. One instance, in the
// container and the service locator; Init runs in the early start-up group.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/level/LevelFwd.h"

namespace Brask::Tezra::GameStates {
struct ReplayLevelEventArgs;
struct LeaveRunEventArgs;
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Run {

class IRun;
class IRoom;
struct RunStartedEventArgs;

class RunInfo {
public:
    using Dependencies = std::tuple<std::shared_ptr<GameStates::IEventManager>>;

    explicit RunInfo(std::shared_ptr<GameStates::IEventManager> eventManager);

    // The run of the scene being played, or null; the run sets itself.
    IRun* CurrentRun() const noexcept { return m_currentRun; }
    void SetCurrentRun(IRun* run) noexcept { m_currentRun = run; }
    // The current run's room, or null without a run.
    IRoom* CurrentRoom() const;

    const std::shared_ptr<Saga::LevelDefinition>& LastPlayedLevel() const noexcept {
        return m_lastPlayedLevelDefinition;
    }
    void SetLastPlayedLevel(std::shared_ptr<Saga::LevelDefinition> level) {
        m_lastPlayedLevelDefinition = std::move(level);
    }
    int32_t Replays() const noexcept { return m_replays; }
    void SetReplays(int32_t replays) noexcept { m_replays = replays; }
    bool UsingTouch() const noexcept { return m_usingTouch; }

    // Once: reads the platform and starts listening to replays, run starts
    // and leaving a run. A second call does nothing.
    void Init();
    // Stops listening.
    void Shutdown();

private:
    void OnReplayLevel(const GameStates::ReplayLevelEventArgs& args);
    void OnRunStarted(const RunStartedEventArgs& args);
    void OnLeaveRun(const GameStates::LeaveRunEventArgs& args);

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    IRun* m_currentRun = nullptr;
    bool m_isInitialized = false;
    bool m_usingTouch = false;
    std::shared_ptr<Saga::LevelDefinition> m_lastPlayedLevelDefinition;
    // Empty before the first run and after leaving one.
    std::string m_lastPlayedLevel;
    int32_t m_replays = 0;
};

}  // namespace Brask::Tezra::Run
