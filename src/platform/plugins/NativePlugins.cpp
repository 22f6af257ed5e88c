/*
 * Calls static Java methods over the engine's Android bridge and turns their variant answers into
 * C++ types. The launch address calls share CallActivity, while the wipe opens its plugin class
 * itself. Scoped owners hold the handles, so they are released on return and on a throw alike.
 */
#include "platform/plugins/NativePlugins.h"

#include <memory>
#include <variant>

#include "bootstrap/ports/engine/AndroidBridge.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Platform::Plugins {

namespace {

// Releases one Java handle when it leaves scope.
class HeldHandle {
public:
    HeldHandle(Engine::IAndroidBridge& bridge, Engine::JavaObjectHandle handle) : m_bridge(bridge), m_handle(handle) {}
    ~HeldHandle() {
        // Zero stands for no handle and is not released.
        if (m_handle != 0) m_bridge.ReleaseObject(m_handle);
    }
    // A copy would release the same handle a second time.
    HeldHandle(const HeldHandle&) = delete;
    HeldHandle& operator=(const HeldHandle&) = delete;
    Engine::JavaObjectHandle Get() const { return m_handle; }

private:
    Engine::IAndroidBridge& m_bridge;
    Engine::JavaObjectHandle m_handle;
};

std::shared_ptr<Engine::IAndroidBridge> Bridge() {
    auto bridge = Engine::AndroidBridge::Current();
    if (!bridge) throw Runtime::NotSupportedException("There is no Android bridge to call native plugins.");
    return bridge;
}

// Calls a static method of the current activity's class; the activity handle is
// released before the player class.
Engine::JavaValue CallActivity(const char* method) {
    // Declared first and so destroyed last: the handles keep only a reference to the bridge and
    // need it in their destructors.
    auto bridge = Bridge();
    HeldHandle player(*bridge, bridge->OpenPlayerClass());
    HeldHandle activity(*bridge, bridge->CurrentActivity(player.Get()));
    return bridge->CallStatic(activity.Get(), method, {});
}

}  // namespace

bool DataResetPlugin::WipeData() {
    auto bridge = Bridge();
    HeldHandle plugin(*bridge, bridge->OpenClass(JavaClass));
    auto result = bridge->CallStatic(plugin.Get(), "wipeData", {});
    // Tests the type, not the value, so an answer of false is returned and does not throw.
    if (const auto* wiped = std::get_if<bool>(&result)) return *wiped;
    throw Runtime::InvalidCastException("wipeData answered no boolean.");
}

std::optional<std::string> LaunchURL::URL() {
    auto result = CallActivity("GetLaunchURL");
    if (const auto* url = std::get_if<std::string>(&result)) return *url;
    // No answer differs from an empty address, which the line above returns as a string.
    if (std::holds_alternative<std::monostate>(result)) return std::nullopt;
    throw Runtime::InvalidCastException("GetLaunchURL answered no string.");
}

void LaunchURL::Clear() { CallActivity("ClearLaunchURL"); }

}  // namespace Brask::Tezra::Platform::Plugins
