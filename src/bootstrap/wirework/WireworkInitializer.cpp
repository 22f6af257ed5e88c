/*
 * Picks the settings for the root container scope and has them build its object. Load reads the
 * settings resource or, when there is none, falls back to settings made around the default
 * template, then asks them for the root scope. The object built is kept in one reference shared by
 * all settings values.
 */
#include "bootstrap/wirework/WireworkInitializer.h"

#include "bootstrap/wirework/LifetimeScopeComponent.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Bootstrap::Wirework {

TEZRA_JSON_RECORD_IMPL(WireworkSettings)

namespace {

// The root scope made last; reads empty once it is destroyed.
Engine::Ref<LifetimeScopeComponent>& RootInstance() {
    static Engine::Ref<LifetimeScopeComponent> instance;
    return instance;
}

}  // namespace

LifetimeScopeComponent* WireworkSettings::GetOrCreateRootLifetimeScopeInstance() const {
    // The living instance is returned before the path is looked at, so settings naming another
    // template do not replace it.
    if (RootInstance()) return RootInstance().Get();
    if (RootLifetimeScope.empty()) return nullptr;
    Engine::GameObject* root = Engine::Templates::Instantiate(RootLifetimeScope);
    if (root == nullptr) return nullptr;
    auto* scope = root->GetComponent<LifetimeScopeComponent>();
    if (scope == nullptr) return nullptr;
    Engine::Object::DontDestroyOnLoad(root);
    RootInstance() = Engine::Ref<LifetimeScopeComponent>(scope);
    return scope;
}

void WireworkInitializer::Load() {
    WireworkSettings settings;
    // A settings resource that exists wins even when its path is empty; the default template is
    // then not tried.
    if (auto text = Engine::Resources::LoadText(SettingsPath)) {
        settings = Runtime::Json::Deserialize<WireworkSettings>(*text);
    } else if (!TryCreateWireworkSettings(settings)) {
        return;
    }
    settings.GetOrCreateRootLifetimeScopeInstance();
}

bool WireworkInitializer::TryCreateWireworkSettings(WireworkSettings& settings) {
    settings = WireworkSettings{};
    if (!Engine::Resources::Exists(ScopePath)) return false;
    settings.RootLifetimeScope = ScopePath;
    return true;
}

}  // namespace Brask::Tezra::Bootstrap::Wirework
