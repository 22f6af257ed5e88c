/*
 * Fetches a prototype by path or from text and answers the wanted component on its root. The three
 * public loaders differ only in the component type and in the callback that gets the prototype;
 * RootComponent holds the shared handling of empty paths, exceptions and absent components.
 */
#include "game/birds/effects/VisualEffectTemplates.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "game/birds/effects/VisualEffect.h"
#include "game/birds/effects/VisualEffectSelections.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Gameplay::VFX {

namespace {

// The root's T of the prototype `build` answers, or none with the failure logged.
template <class T, class Build>
T* RootComponent(const std::string& path, const std::string& what, const char* kind, Build build) {
    // Leaves before build runs, so an unset path costs no load and logs no error.
    if (path.empty()) return nullptr;
    Engine::GameObject* prototype = nullptr;
    try {
        prototype = build();
    } catch (const std::exception& error) {
        // Only exceptions derived from std::exception are turned into a log entry and null; others
        // pass through to the caller.
        Engine::Debug::LogError("The " + what + " \"" + path + "\" could not be loaded: " + Runtime::MessageOf(error));
        return nullptr;
    }
    // A null prototype takes the same route as a root without the component, so both log the
    // second message.
    T* component = prototype != nullptr ? prototype->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        Engine::Debug::LogError("The " + what + " \"" + path + "\" has no " + kind + " on its root.");
    }
    return component;
}

}  // namespace

VisualEffect* LoadVisualEffectTemplate(const std::string& path, const std::string& what) {
    return RootComponent<VisualEffect>(path, what, "VisualEffect", [&] { return Engine::Templates::Prototype(path); });
}

VisualEffectPackage* LoadVisualEffectPackageTemplate(const std::string& path, const std::string& what) {
    return RootComponent<VisualEffectPackage>(path, what, "VisualEffectPackage",
                                              [&] { return Engine::Templates::Prototype(path); });
}

VisualEffectPackage* VisualEffectPackageTemplateFromText(std::string_view text, const std::string& path,
                                                         const std::string& what) {
    // Capturing by reference is fine because RootComponent calls the lambda before it returns;
    // here path also labels the text in the error messages.
    return RootComponent<VisualEffectPackage>(path, what, "VisualEffectPackage",
                                              [&] { return Engine::Templates::PrototypeText(text, path); });
}

}  // namespace Brask::Tezra::Gameplay::VFX
