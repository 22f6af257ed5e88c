/*
 * Passes application notifications and frames on to the crash metadata collector and times the
 * launch. The launch begin event starts the watch, and either the end event or a timeout seen in
 * Update stops it; both ways end with the breadcrumbs cleaned up and disabled.
 * m_checkStartupTimeout is true only between those points.
 */
#include "analytics_hub/crash/CrashMetadataApplicationEventsProxy.h"

#include <string>
#include <utility>

#include "analytics/telemetry/KXBreadcrumbs.h"
#include "analytics_hub/crash/GameStateMetadataCollector.h"
#include "bootstrap/gamestates/LaunchInitializerEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Analytics {

void CrashMetadataApplicationEventsProxy::Init(std::shared_ptr<GameStates::IEventManager> eventManager,
                                               std::shared_ptr<GameStateMetadataCollector> collector) {
    m_eventManager = std::move(eventManager);
    m_collector = std::move(collector);
    Subscribe();
}

void CrashMetadataApplicationEventsProxy::Start() {
    Engine::Object::DontDestroyOnLoad(GameObject());
    // Init may have brought no event manager, or may not have run yet. Subscribe then did nothing,
    // and this is the second chance to register.
    if (!m_eventManager) m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    Subscribe();
}

void CrashMetadataApplicationEventsProxy::Subscribe() {
    // Both Init and Start come through here, and the flag keeps the handlers from being registered
    // twice.
    if (m_subscribed || !m_eventManager) return;
    m_subscribed = true;
    m_beginKey = m_eventManager->RegisterHandler<GameStates::LaunchInitializerBeginEventArgs>(
        std::function<void(const GameStates::LaunchInitializerBeginEventArgs&)>(
            [this](const GameStates::LaunchInitializerBeginEventArgs& e) { OnLaunchBegan(e); }));
    m_endKey = m_eventManager->RegisterHandler<GameStates::LaunchInitializerEndEventArgs>(
        std::function<void(const GameStates::LaunchInitializerEndEventArgs&)>(
            [this](const GameStates::LaunchInitializerEndEventArgs& e) { OnLaunchEnded(e); }));
}

void CrashMetadataApplicationEventsProxy::OnDestroy() {
    if (!m_eventManager) return;
    // The handlers capture this, so any still registered must go before the component does. A key
    // of 0 means the handler was not registered or has already removed itself.
    if (m_beginKey) m_eventManager->RemoveHandler<GameStates::LaunchInitializerBeginEventArgs>(m_beginKey);
    if (m_endKey) m_eventManager->RemoveHandler<GameStates::LaunchInitializerEndEventArgs>(m_endKey);
    m_beginKey = m_endKey = 0;
}

void CrashMetadataApplicationEventsProxy::OnLaunchBegan(const GameStates::LaunchInitializerBeginEventArgs&) {
    m_startTimestamp = Engine::Time::UnscaledTime();
    m_checkStartupTimeout = true;
    // Removed after the bus has run this handler: the bus copies its handlers before a send.
    m_eventManager->RemoveHandler<GameStates::LaunchInitializerBeginEventArgs>(m_beginKey);
    m_beginKey = 0;
}

void CrashMetadataApplicationEventsProxy::OnLaunchEnded(const GameStates::LaunchInitializerEndEventArgs&) {
    // After a timeout the flag is already false and Update has cleaned up the breadcrumbs, so only
    // the handler is left to remove.
    if (m_checkStartupTimeout) {
        m_checkStartupTimeout = false;
        KXBreadcrumbs::CleanupAndDisable();
    }
    m_eventManager->RemoveHandler<GameStates::LaunchInitializerEndEventArgs>(m_endKey);
    m_endKey = 0;
}

void CrashMetadataApplicationEventsProxy::Update() {
    if (m_collector) m_collector->OnFrame();
    // The limit itself is still in time: a launch that began at 5.0 is reported in the first frame
    // later than 125.0.
    if (!m_checkStartupTimeout || Engine::Time::UnscaledTime() - m_startTimestamp <= m_startupTimeout) return;
    m_checkStartupTimeout = false;
    // Hash and text are fetched before CleanupAndDisable ends the breadcrumbs below.
    const std::string hash = KXBreadcrumbs::GetHash();
    const std::string breadcrumbs = KXBreadcrumbs::GetCombinedLogString();
    // A pause during the launch suppresses only the error. The watch still ends and the
    // breadcrumbs are still disabled.
    if (!m_didPauseDuringStartupSequence) {
        Engine::Debug::LogError("User stuck in startup for more than " +
                                std::to_string(static_cast<int32_t>(m_startupTimeout)) + " seconds. " + hash +
                                " Breadcrumbs: \n" + breadcrumbs);
    }
    KXBreadcrumbs::CleanupAndDisable();
}

void CrashMetadataApplicationEventsProxy::OnApplicationPause(bool paused) {
    // Pauses outside the watched launch are not remembered, as they say nothing about its
    // duration.
    if (m_checkStartupTimeout && paused) m_didPauseDuringStartupSequence = true;
    if (m_collector) m_collector->OnApplicationPause(paused);
}

void CrashMetadataApplicationEventsProxy::OnApplicationFocus(bool focused) {
    if (m_collector) m_collector->OnApplicationFocus(focused);
}

void CrashMetadataApplicationEventsProxy::OnApplicationQuit() {
    if (m_collector) m_collector->OnApplicationQuit();
}

}  // namespace Brask::Tezra::Analytics
