#pragma once
// Thin bindings to native code of the Android app: the data wipe, and the launch
// address the app's activity keeps. Each call opens and releases its own Java
// handles (also when the call fails); a bridge or native error reaches the
// caller unchanged. Off Android (no bridge) a call throws.
//
// Main thread only.

#include <optional>
#include <string>

namespace Brask::Tezra::Platform::Plugins {

class DataResetPlugin {
public:
    static constexpr const char* JavaClass = "com.brask.quon.DataWipePlugin";

    DataResetPlugin() = delete;
    // The static wipeData() of the plugin class; what it answered.
    static bool WipeData();
};

class LaunchURL {
public:
    LaunchURL() = delete;
    // The current activity's GetLaunchURL(); none when the native side answers none.
    static std::optional<std::string> URL();
    // The current activity's ClearLaunchURL().
    static void Clear();
};

}  // namespace Brask::Tezra::Platform::Plugins
