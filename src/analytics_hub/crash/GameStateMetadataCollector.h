#pragma once
// The crash metadata: what the game was doing when the crash reporting reports an exception or
// an error-level log message. The collector listens on the bus and keeps the current game state,
// the states and runs entered since launch, the open popups, the current or last run's details,
// the application's pause, focus and quit flags, locale and build information, the session
// count and named data blobs; ToString renders all of it as one pretty-printed JSON document.
//
// It also counts application starts in the device preference "CrashMetadataNumSessions".
//
// The run details that wait a frame (the run's loaded details, the run recording after a shot, a
// room, an ability and the run's end) are read at the next OnFrame, which the application
// events proxy calls every frame. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/ports/analytics/GameStateMetadataCollector.h"
#include "bootstrap/ports/run/RunSeed.h"
#include "player/sections/game/run/RunType.h"

namespace Brask::Tezra::UI {
struct PopupAnimationStartedEventArgs;
}
namespace Brask::Tezra::GameStates {
struct GameStateBeganEventArgs;
struct GameStateEndedEventArgs;
struct LaunchInitializerBeginEventArgs;
struct LaunchInitializerEndEventArgs;
struct RunSetupCompleteEventArgs;
struct RunFinishedEventArgs;
struct GameRoomEventArgs;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Run {
struct RunStartedEventArgs;
struct FireSlingshotEventArgs;
struct ShootableAbilityTriggeredEventArgs;
}  // namespace Brask::Tezra::Run
class GameStateChangeEventArgs;

namespace Brask::Tezra::Analytics {

class GameStateMetadataCollector final : public IGameStateMetadataCollector {
public:
    using Interfaces = std::tuple<IGameStateMetadataCollector>;
    using Dependencies = std::tuple<>;

    static constexpr const char* NumSessionsKey = "CrashMetadataNumSessions";
    static constexpr const char* IgnoreBlobsKey = "CrashMetadataIgnoreBlobs";

    GameStateMetadataCollector();
    ~GameStateMetadataCollector() override;
    GameStateMetadataCollector(const GameStateMetadataCollector&) = delete;
    GameStateMetadataCollector& operator=(const GameStateMetadataCollector&) = delete;

    // Subscribes the handlers, then counts this application start.
    void Init(GameStates::IEventManager& eventManager) override;
    std::string ToString() const override;
    bool IsInRun() const override { return m_inRun; }
    // Null before any state began; -1 between the end of one state and the beginning of the next.
    ::Code::System::GameState CurrentGameState() const override { return m_currentGameState; }
    ApplicationStateData CurrentApplicationState() const override { return m_applicationState; }
    std::vector<std::string> PopupStack() const override { return m_popupStack; }
    std::vector<std::string> EventQueue() const override { return m_eventQueue; }
    void AddBigDataBlob(const std::string& key, const std::string& data) override;
    void SetCrashFilteringConfigId(int32_t id) { m_crashFilteringConfigId = id; }
    int32_t NumSessionsStarted() const { return m_numSessionsStarted; }

    // The application's notifications, from the events proxy.
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit() { m_applicationState.IsQuitting = true; }
    // Runs what waited for the next frame.
    void OnFrame();

    // The handlers, public for the adapters that report without the bus.
    void OnPopup(const std::string& senderName, bool animatingIn);
    void OnGameStateBegan(::Code::System::GameState state);
    void OnGameStateEnded();

private:
    struct Subscription;

    void OnPopupAnimationStarted(const UI::PopupAnimationStartedEventArgs& e);
    void OnGameStateChange(const ::GameStateChangeEventArgs& e);
    void OnGameStateBeganEvent(const GameStates::GameStateBeganEventArgs& e);
    void OnGameStateEndedEvent(const GameStates::GameStateEndedEventArgs& e);
    void OnLaunchInitializerBegin(const GameStates::LaunchInitializerBeginEventArgs& e);
    void OnLaunchInitializerEnd(const GameStates::LaunchInitializerEndEventArgs& e);
    void OnRunLoaded(const Run::RunStartedEventArgs& e);
    void OnRunSetupCompleted(const GameStates::RunSetupCompleteEventArgs& e);
    void OnRunFinished(const GameStates::RunFinishedEventArgs& e);
    void OnFireSlingshot(const Run::FireSlingshotEventArgs& e);
    void OnRoomActivated(const GameStates::GameRoomEventArgs& e);
    void OnAbilityTriggered(const Run::ShootableAbilityTriggeredEventArgs& e);
    template <class T, void (GameStateMetadataCollector::*Handler)(const T&)>
    void Subscribe();

    void CollectRunRecording();
    void CollectRunRecordingNextFrame();
    void NextFrame(std::function<void()> action);
    void RebuildPlayerSessionInfo();
    void Unsubscribe();

    std::vector<std::string> m_popupStack;
    bool m_popupStackError = false;
    bool m_inRun = false;
    bool m_hasLastRunInfo = false;
    Run::RunType m_runType = Run::RunType::Normal;
    int32_t m_totalLevelNumber = 0;
    int32_t m_numRooms = 0;
    // Room key to its terrain and pig list.
    std::optional<std::vector<std::pair<std::string, std::pair<std::string, std::string>>>> m_roomInfo;
    std::optional<std::vector<std::string>> m_slingshotFireList;
    std::optional<std::vector<std::string>> m_spawnedPigs;
    std::optional<std::string> m_runPigList;
    std::string m_runRecording;
    std::string m_levelId;
    std::optional<Run::RunSeed> m_seed;
    std::optional<std::string> m_configHash;
    ::Code::System::GameState m_currentGameState = ::Code::System::GameState::Null;
    std::vector<std::string> m_eventQueue;
    std::string m_localeGamePreferred;
    std::string m_localeGameCurrent;
    std::optional<std::string> m_abGroupName;
    std::optional<std::string> m_playerSessionInfo;
    int32_t m_numSessionsStarted = 0;
    std::string m_revisionNumber;
    std::string m_branch;
    ApplicationStateData m_applicationState;
    int32_t m_crashFilteringConfigId = 0;
    // In the order first stored.
    std::vector<std::pair<std::string, std::string>> m_dataBlobs;

    GameStates::IEventManager* m_events = nullptr;
    std::vector<Subscription> m_subscriptions;
    std::vector<std::function<void()>> m_nextFrame;
};

}  // namespace Brask::Tezra::Analytics
