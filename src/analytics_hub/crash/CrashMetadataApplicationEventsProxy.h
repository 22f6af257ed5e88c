#pragma once
// Forwards the application's pause, focus and quit notifications and every frame to the crash
// metadata collector, and watches the launch: a launch still running 120 seconds (unscaled) after
// it began is logged as an error that carries the breadcrumbs, unless the application went to the
// background meanwhile. The watch runs once per application life.
//
// Main thread only.

#include <memory>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::GameStates {
struct LaunchInitializerBeginEventArgs;
struct LaunchInitializerEndEventArgs;
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Analytics {

class GameStateMetadataCollector;

class CrashMetadataApplicationEventsProxy final : public Engine::Behaviour {
public:
    static constexpr float StartupTimeoutSeconds = 120.0f;

    // Keeps the bus and the collector (both must outlive the component); without an event manager
    // the service locator's is taken at Start.
    void Init(std::shared_ptr<GameStates::IEventManager> eventManager,
              std::shared_ptr<GameStateMetadataCollector> collector);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    bool CheckingStartupTimeout() const { return m_checkStartupTimeout; }

private:
    void OnLaunchBegan(const GameStates::LaunchInitializerBeginEventArgs&);
    void OnLaunchEnded(const GameStates::LaunchInitializerEndEventArgs&);
    void Subscribe();

    float m_startupTimeout = StartupTimeoutSeconds;
    bool m_checkStartupTimeout = false;
    float m_startTimestamp = 0.0f;
    bool m_didPauseDuringStartupSequence = false;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<GameStateMetadataCollector> m_collector;
    GameStates::EventHandlerKey m_beginKey = 0;
    GameStates::EventHandlerKey m_endKey = 0;
    bool m_subscribed = false;
};

}  // namespace Brask::Tezra::Analytics
