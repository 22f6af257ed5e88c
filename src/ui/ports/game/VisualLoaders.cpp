/*
 * Builds a character's visual and its costume parts from templates and remembers them through
 * references, so objects destroyed elsewhere read as null. The variant loader holds one visual and
 * replaces it on each load; the template loader collects parts over several calls until they are
 * unloaded. Both attach what they build below their own transform.
 */
#include "ui/ports/game/VisualLoaders.h"

#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Visuals {

namespace {

Engine::GameObject* BuildIfPresent(const std::string& path, Engine::Transform* parent) {
    if (path.empty() || !Engine::Resources::Exists(path)) return nullptr;
    return Engine::Templates::Instantiate(path, parent);
}

}  // namespace

// Later scaling multiplies this value, so Awake must run before LoadRuntimeAnimatorController.
void VisualVariantLoader::Awake() { m_startScale = Transform()->LocalScale(); }

Engine::GameObject* VisualVariantLoader::LoadVisualVariant(const std::string& templatePath) {
    // The old visual goes before the path is checked, so an empty or missing template leaves the
    // loader with no visual.
    if (Engine::GameObject* old = m_visual.Get()) Engine::Object::Destroy(old);
    Engine::GameObject* created = BuildIfPresent(templatePath, Transform());
    m_visual = created;
    return created;
}

Engine::GameObject* VisualVariantLoader::LoadDefaultVisualVariant() {
    if (!m_defaultVariant.empty()) return LoadVisualVariant(m_defaultVariant);
    // Returns without touching the visual shown now, unlike a load that fails.
    if (m_cardIdentifier.empty()) return nullptr;
    return LoadVisualVariant(m_cardIdentifier + "_DefaultVisuals");
}

Engine::GameObject* VisualVariantLoader::LoadAdvisorVisualVariant() {
    if (!m_defaultVariant.empty() || m_cardIdentifier.empty())
        throw Runtime::InvalidOperationException("The advisor visual needs a card identifier and no default variant.");
    std::string path = m_cardIdentifier + "_DefaultVisuals";
    if (!Engine::Resources::Exists(path)) path = m_cardIdentifier + "_VisualWrapper";
    return LoadVisualVariant(path);
}

void VisualVariantLoader::LoadRuntimeAnimatorController(const std::string& identifier, Engine::Vector3 scale) {
    m_cardIdentifier = identifier;
    // Scales from the stored start, so repeated calls do not compound: a start of 2 with scale 1.5
    // gives 3 each time. The visual is not rebuilt; the new identifier counts from the next load.
    Transform()->SetLocalScale(
        Engine::Vector3(m_startScale.x * scale.x, m_startScale.y * scale.y, m_startScale.z * scale.z));
}

// Parts without a template are skipped, so the result can be shorter than the input and its
// indexes need not match. Earlier parts stay, since m_loaded only grows here.
std::vector<Engine::GameObject*> VisualTemplateLoader::LoadCustomizations(
    const std::vector<Costumes::BirdCustomization>& customizations) {
    std::vector<Engine::GameObject*> created;
    for (const Costumes::BirdCustomization& customization : customizations) {
        Engine::Transform* parent = Transform();
        if (!customization.JointName.empty()) {
            if (Engine::Transform* joint = Transform()->Find(customization.JointName)) parent = joint;
        }
        if (Engine::GameObject* object = BuildIfPresent(customization.TemplatePath, parent)) {
            created.push_back(object);
            m_loaded.emplace_back(object);
        }
    }
    return created;
}

// Without destruction the parts stay in the scene, but this loader can no longer find or remove
// them.
void VisualTemplateLoader::UnloadCustomizations(bool destroyCustomizations) {
    if (destroyCustomizations) {
        for (auto& loaded : m_loaded) {
            if (Engine::GameObject* object = loaded.Get()) Engine::Object::Destroy(object);
        }
    }
    m_loaded.clear();
}

std::vector<Engine::GameObject*> VisualTemplateLoader::Loaded() const {
    std::vector<Engine::GameObject*> alive;
    for (const auto& loaded : m_loaded) {
        if (Engine::GameObject* object = loaded.Get()) alive.push_back(object);
    }
    return alive;
}

}  // namespace Brask::Tezra::Visuals
