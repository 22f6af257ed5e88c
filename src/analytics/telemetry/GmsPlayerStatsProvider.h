#pragma once
// The platform games service's estimates for the signed-in player (the probabilities to stop
// playing, to spend and to be a high spender, and the expected spend over the next 28 days),
// asked of a native plugin on Android. The plugin is started with the provider's scene-object
// name and answers by calling the object's methods by name ("OnLog", "OnError", "OnResult"),
// each with one text; a result is relayed as a GmsPlayerStatsEventArgs on the bus and as four
// profile fields of the backend session. Off Android there is no plugin and Request starts
// nothing.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "analytics/telemetry/TelemetryEvents.h"
#include "bootstrap/ports/engine/AndroidBridge.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Analytics {

class GmsPlayerStatsProvider final : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "AndroidPlayerStats";
    static constexpr const char* PluginClass = "com.brask.kxplayerstats.KXPlayerStats";

    // Sets one profile field of the backend session.
    using ProfileFieldSetter = std::function<void(const std::string& name, float value)>;

    GmsPlayerStatsProvider();

    // On first use creates the "AndroidPlayerStats" object with the provider, kept across scene
    // changes, and starts it; afterwards the same provider.
    static GmsPlayerStatsProvider* Instance();
    // Asks the plugin for the statistics; nothing happens without the plugin.
    static void Request();

    // Reads the current activity and opens the plugin class, when there is an Android bridge.
    void Init();
    void OnDestroy() override;

    // Where the results go; unset ones are the service locator's (the bus, the backend hub).
    void SetOutputs(std::shared_ptr<GameStates::IEventManager> events, ProfileFieldSetter setProfileField);
    bool PluginOpen() const { return m_pluginClass != 0; }

    // The plugin's callbacks.
    void OnLog(std::string message);
    void OnError(std::string message);
    void OnResult(std::string message);

private:
    void StartPlugin();

    std::shared_ptr<Engine::IAndroidBridge> m_bridge;
    Engine::JavaObjectHandle m_activity = 0;
    Engine::JavaObjectHandle m_pluginClass = 0;
    std::shared_ptr<GameStates::IEventManager> m_events;
    ProfileFieldSetter m_setProfileField;
};

}  // namespace Brask::Tezra::Analytics
