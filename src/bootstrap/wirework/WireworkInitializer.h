#pragma once
// Creates the application's root lifetime scope once, when the application
// starts (the host calls Load; nothing in the game does).
//
// The settings resource "Wirework/WireworkSettings" names the object template
// of the root scope; without it, the template "Wirework/GameLifetimeScope" is
// used when it exists. Without either, nothing is created and nothing is
// logged: the application then runs without a container.
//
// Main thread only, with an EngineLoop.

#include <optional>
#include <string>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Bootstrap::Wirework {

class LifetimeScopeComponent;

// The container's settings: which template is the root lifetime scope.
struct WireworkSettings {
    // A template path under the resource root; empty: no root scope.
    std::string RootLifetimeScope;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RootLifetimeScope", s.RootLifetimeScope);
    }

    // The living root scope, built from the template when there is none. The
    // object survives scene loads. Null without a template path, or when the
    // template's root has no lifetime scope component.
    LifetimeScopeComponent* GetOrCreateRootLifetimeScopeInstance() const;
};
TEZRA_JSON_RECORD(WireworkSettings);

class WireworkInitializer final {
public:
    static constexpr const char* SettingsPath = "Wirework/WireworkSettings";
    static constexpr const char* ScopePath = "Wirework/GameLifetimeScope";

    static void Load();
    // Settings made in memory around the scope template, when it exists.
    static bool TryCreateWireworkSettings(WireworkSettings& settings);
};

}  // namespace Brask::Tezra::Bootstrap::Wirework
