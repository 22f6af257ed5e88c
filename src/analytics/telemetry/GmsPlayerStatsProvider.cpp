/*
 * Keeps one scene object that talks to the Java plugin: Request makes sure the object exists, Init
 * opens the plugin class through the bridge, and StartPlugin hands the plugin the object's name.
 * The answer arrives later as text in OnResult, which parses it, sends it on the bus and then
 * writes four profile fields. A plugin class handle of 0 means no plugin, and the calls to Java
 * are skipped then. Bridge and parsing exceptions end in the debug log.
 */
#include "analytics/telemetry/GmsPlayerStatsProvider.h"

#include "analytics/telemetry/GmsPlayerStats.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "backend/session/TEZRACloud.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Analytics {

namespace {

constexpr const char* LogTag = "[GmsPlayerStatsProvider]: ";

// The one provider. OnDestroy empties the reference, so the next Instance call builds a new
// object.
Engine::Ref<GmsPlayerStatsProvider>& Slot() {
    static Engine::Ref<GmsPlayerStatsProvider> s_instance;
    return s_instance;
}

}  // namespace

// The plugin calls back by method name, so these strings must match the names it uses.
GmsPlayerStatsProvider::GmsPlayerStatsProvider() {
    RegisterInvokable("OnLog", &GmsPlayerStatsProvider::OnLog);
    RegisterInvokable("OnError", &GmsPlayerStatsProvider::OnError);
    RegisterInvokable("OnResult", &GmsPlayerStatsProvider::OnResult);
}

GmsPlayerStatsProvider* GmsPlayerStatsProvider::Instance() {
    if (auto* existing = Slot().Get()) return existing;
    auto* object = Engine::GameObject::Create(ObjectName);
    auto* provider = object->AddComponent<GmsPlayerStatsProvider>();
    Engine::Object::DontDestroyOnLoad(object);
    Slot() = Engine::Ref<GmsPlayerStatsProvider>(provider);
    provider->Init();
    return provider;
}

void GmsPlayerStatsProvider::Request() {
    Engine::Debug::Log(std::string(LogTag) + "Requesting player stats.");
    // Instance runs Init on first use, so the plugin class has been tried before Start is called.
    // Each further Request calls Start again on the same provider.
    Instance()->StartPlugin();
}

void GmsPlayerStatsProvider::Init() {
    Engine::Debug::Log(std::string(LogTag) + "Starting.");
    m_bridge = Engine::AndroidBridge::Current();
    if (!m_bridge) return;
    try {
        const auto player = m_bridge->OpenPlayerClass();
        m_activity = m_bridge->CurrentActivity(player);
        // The player class is needed just to read the activity; the activity itself is kept, as
        // both Start and Stop take it.
        m_bridge->ReleaseObject(player);
        m_pluginClass = m_bridge->OpenClass(PluginClass);
    } catch (const std::exception& error) {
        m_pluginClass = 0;
        Engine::Debug::LogError(std::string(LogTag) + "Error: " + error.what());
    }
}

void GmsPlayerStatsProvider::StartPlugin() {
    if (!m_bridge || m_pluginClass == 0) return;
    Engine::Debug::Log(std::string(LogTag) + "Calling method Start on Android IntentService.");
    try {
        m_bridge->CallStatic(
            m_pluginClass, "Start",
            {Engine::JavaValue(std::string(ObjectName)), Engine::JavaValue(Engine::JavaObject{m_activity})});
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(LogTag) + "Error: " + error.what());
    }
}

void GmsPlayerStatsProvider::OnDestroy() {
    // Only the provider held in the slot may clear it.
    if (Slot().Get() == this) Slot() = Engine::Ref<GmsPlayerStatsProvider>();
    if (!m_bridge || m_pluginClass == 0) return;
    try {
        // Stop needs both handles, so they are released after it.
        m_bridge->CallStatic(m_pluginClass, "Stop", {Engine::JavaValue(Engine::JavaObject{m_activity})});
        m_bridge->ReleaseObject(m_pluginClass);
        if (m_activity != 0) m_bridge->ReleaseObject(m_activity);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(LogTag) + "Error: " + error.what());
    }
    // Zero makes a second call return early instead of releasing the handles twice.
    m_pluginClass = 0;
}

void GmsPlayerStatsProvider::SetOutputs(std::shared_ptr<GameStates::IEventManager> events,
                                        ProfileFieldSetter setProfileField) {
    m_events = std::move(events);
    m_setProfileField = std::move(setProfileField);
}

void GmsPlayerStatsProvider::OnLog(std::string message) { Engine::Debug::Log(std::string(LogTag) + message); }

void GmsPlayerStatsProvider::OnError(std::string message) {
    Engine::Debug::LogError(std::string(LogTag) + "Error: " + message);
}

void GmsPlayerStatsProvider::OnResult(std::string message) {
    Engine::Debug::Log(std::string(LogTag) + "Result " + message);
    try {
        // Parsing comes before any output, so a malformed answer reaches neither the bus nor the
        // profile.
        const GmsPlayerStats stats = ParseGmsPlayerStats(message);
        auto events = m_events ? m_events : ::ServiceLocator<GameStates::IEventManager>::Service();
        if (events) events->Send(GmsPlayerStatsEventArgs{stats});
        // The fallback setter goes into a local copy, so m_setProfileField stays unset and the
        // service is looked up afresh for each result.
        ProfileFieldSetter set = m_setProfileField;
        if (!set) {
            auto cloud = ::ServiceLocator<Commons::Vantor::TEZRACloud>::Service();
            set = [cloud](const std::string& name, float value) {
                if (cloud) cloud->SetProfileField(name, Runtime::Json::JsonValue(nlohmann::ordered_json(value)));
            };
        }
        set("gpgs_churn_probability", stats.ChurnProbability);
        set("gpgs_highspend_probability", stats.HighSpenderProbability);
        set("gpgs_spend_probability", stats.SpendProbability);
        set("gpgs_spendnext28days", stats.TotalSpendNext28Days);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(LogTag) + "Error: " + error.what());
    }
}

}  // namespace Brask::Tezra::Analytics
