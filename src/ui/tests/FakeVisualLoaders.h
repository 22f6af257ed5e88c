#pragma once
// Character loaders for the UI tests: they build templates from the resources
// by path and keep what they built. Registered under the level objects'
// component names by RegisterFakeVisualLoaders, or for a while by ScopedFakeVisualLoaders. Header only: other modules'
// tests take them with the UI's test popups.

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ScopedComponentName.h"
#include "engine/content/Templates.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "engine/scene/Ref.h"
#include "ui/ports/game/VisualLoaders.h"

namespace Brask::Tezra::UI::Tests {

class FakeVisualVariantLoader : public Visuals::VisualVariantLoader {
public:
    // Returns null and keeps the current visual when no template has this name.
    Engine::GameObject* LoadVisualVariantNamed(const std::string& templateName) override;
    Engine::GameObject* LoadDefaultVisualVariant() override;
    Engine::GameObject* LoadAdvisorVisualVariant() override;
    void LoadRuntimeAnimatorController(const std::string& identifier, Engine::Vector3 scale) override;
    const std::string& CurrentCardIdentifier() const override { return m_cardIdentifier; }
    Engine::GameObject* VisualInstance() const override { return m_visual.Get(); }

    // Stores the identifier only; no visual is built or replaced until one of the load methods is
    // called.
    void SetCardIdentifier(std::string identifier) { m_cardIdentifier = std::move(identifier); }

    // Hands each field to the visitor under its scene name, by reference, so one function can
    // serve for reading and for writing. LoadCostume is not declared here but inherited.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardIdentifier", s.m_cardIdentifier);
        v("m_defaultVariant", s.m_defaultVariant);
        v("LoadCostume", s.LoadCostume);
    }

protected:
    void Awake() override;

private:
    std::string m_cardIdentifier;
    std::string m_defaultVariant;
    Engine::Ref<Engine::GameObject> m_visual;
    // Stays at ones until Awake has read the real scale, so a controller load before Awake would
    // scale from 1.
    Engine::Vector3 m_startScale{1.0f, 1.0f, 1.0f};
};

class FakeVisualTemplateLoader : public Visuals::VisualTemplateLoader {
public:
    // Starts with the bones shown, so tests see who hides them.
    FakeVisualTemplateLoader() { HideBonesForCustomizations = false; }
    std::vector<Engine::GameObject*> LoadCustomizations(
        const std::vector<Costumes::BirdCustomization>& customizations) override;
    void UnloadCustomizations(bool destroyCustomizations) override;

private:
    // Grows with each LoadCustomizations call and is emptied only by UnloadCustomizations.
    std::vector<Engine::Ref<Engine::GameObject>> m_loaded;
};

inline Engine::GameObject* BuildFakeVisualIfPresent(const std::string& path, Engine::Transform* parent) {
    // The existence check keeps an unknown path away from Instantiate.
    if (path.empty() || !Engine::Resources::Exists(path)) return nullptr;
    return Engine::Templates::Instantiate(path, parent);
}

inline void FakeVisualVariantLoader::Awake() { m_startScale = Transform()->LocalScale(); }

inline Engine::GameObject* FakeVisualVariantLoader::LoadVisualVariantNamed(const std::string& templateName) {
    Engine::GameObject* created = BuildFakeVisualIfPresent(templateName, Transform());
    // The new visual is built before the old one is destroyed, so a failed load leaves the card
    // with what it had.
    if (created == nullptr) return nullptr;
    if (Engine::GameObject* old = m_visual.Get()) Engine::Object::Destroy(old);
    m_visual = created;
    return created;
}

inline Engine::GameObject* FakeVisualVariantLoader::LoadDefaultVisualVariant() {
    // An explicit default variant wins over the card identifier. Without one, an identifier "Red"
    // asks for "Red_DefaultVisuals", and with neither set there is nothing to load.
    if (!m_defaultVariant.empty()) return LoadVisualVariantNamed(m_defaultVariant);
    if (m_cardIdentifier.empty()) return nullptr;
    return LoadVisualVariantNamed(m_cardIdentifier + "_DefaultVisuals");
}

inline Engine::GameObject* FakeVisualVariantLoader::LoadAdvisorVisualVariant() {
    if (!m_defaultVariant.empty() || m_cardIdentifier.empty())
        throw Runtime::InvalidOperationException("The advisor visual needs a card identifier and no default variant.");
    std::string path = m_cardIdentifier + "_DefaultVisuals";
    // Falls back to the wrapper template without checking that it exists; if both are absent,
    // LoadVisualVariantNamed returns null.
    if (!Engine::Resources::Exists(path)) path = m_cardIdentifier + "_VisualWrapper";
    return LoadVisualVariantNamed(path);
}

inline void FakeVisualVariantLoader::LoadRuntimeAnimatorController(const std::string& identifier,
                                                                   Engine::Vector3 scale) {
    // Only the identifier and the scale change here: no controller is loaded and the current
    // visual stays.
    m_cardIdentifier = identifier;
    // Scales from the size seen in Awake, not the current one, so repeated calls do not compound:
    // a start of (2, 2, 2) with a scale of (0.5, 1, 1) gives (1, 2, 2) however often it is called.
    Transform()->SetLocalScale(
        Engine::Vector3(m_startScale.x * scale.x, m_startScale.y * scale.y, m_startScale.z * scale.z));
}

inline std::vector<Engine::GameObject*> FakeVisualTemplateLoader::LoadCustomizations(
    const std::vector<Costumes::BirdCustomization>& customizations) {
    std::vector<Engine::GameObject*> created;
    for (const Costumes::BirdCustomization& customization : customizations) {
        Engine::Transform* parent = Transform();
        // A joint that is not found falls back to the loader's own transform, so the customization
        // is still built.
        if (!customization.JointName.empty()) {
            if (Engine::Transform* joint = Transform()->Find(customization.JointName)) parent = joint;
        }
        // Customizations without a template are skipped, so the result can be shorter than the
        // input and its indexes need not match.
        if (Engine::GameObject* object = BuildFakeVisualIfPresent(customization.TemplatePath, parent)) {
            created.push_back(object);
            m_loaded.emplace_back(object);
        }
    }
    return created;
}

inline void FakeVisualTemplateLoader::UnloadCustomizations(bool destroyCustomizations) {
    // With false the objects stay in the scene but are forgotten, so a later call with true no
    // longer reaches them.
    if (destroyCustomizations) {
        for (auto& loaded : m_loaded) {
            if (Engine::GameObject* object = loaded.Get()) Engine::Object::Destroy(object);
        }
    }
    m_loaded.clear();
}

// The fakes under the loaders' names for as long as it lives, for a program that has the real
// loaders too; the names go back to what they had afterwards.
class ScopedFakeVisualLoaders {
    Engine::ScopedComponentName m_variant =
        Engine::ScopedComponentName::Lend<FakeVisualVariantLoader>("VisualVariantLoader");
    Engine::ScopedComponentName m_template =
        Engine::ScopedComponentName::Lend<FakeVisualTemplateLoader>("VisualTemplateLoader");
};

// For good: for a program that never registers the real loaders.
inline void RegisterFakeVisualLoaders() {
    Engine::ComponentRegistry::Register<FakeVisualVariantLoader>("VisualVariantLoader");
    Engine::ComponentRegistry::Register<FakeVisualTemplateLoader>("VisualTemplateLoader");
}

}  // namespace Brask::Tezra::UI::Tests
