#pragma once
// What the UI uses of the level objects' character loaders: the loader that
// builds a character's visual by card identifier and the loader that puts
// costume attachments on a visual. Stand-ins until the pigs, hazards and level
// objects subsystem (13) brings them: they build templates from the resources
// and keep what they built.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Visuals {

class VisualVariantLoader : public KXBehaviour {
public:
    // Builds the template under the loader as its visual (the earlier one is
    // destroyed); null when the template is missing.
    Engine::GameObject* LoadVisualVariant(const std::string& templatePath);
    // The configured default, else the card identifier's "_DefaultVisuals".
    Engine::GameObject* LoadDefaultVisualVariant();
    // The card identifier's "_DefaultVisuals", else its "_VisualWrapper";
    // InvalidOperationException with a default variant set or no identifier.
    Engine::GameObject* LoadAdvisorVisualVariant();
    // Sets the identifier and rescales the loader from its starting scale.
    void LoadRuntimeAnimatorController(const std::string& identifier, Engine::Vector3 scale);

    const std::string& CardIdentifier() const noexcept { return m_cardIdentifier; }
    void SetCardIdentifier(std::string identifier) { m_cardIdentifier = std::move(identifier); }
    bool LoadCostume() const noexcept { return m_loadCostume; }
    Engine::GameObject* CurrentVisual() const { return m_visual.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardIdentifier", s.m_cardIdentifier);
        v("m_defaultVariant", s.m_defaultVariant);
        v("LoadCostume", s.m_loadCostume);
    }

protected:
    void Awake() override;

private:
    std::string m_cardIdentifier;
    std::string m_defaultVariant;
    bool m_loadCostume = true;
    Engine::Ref<Engine::GameObject> m_visual;
    Engine::Vector3 m_startScale{1.0f, 1.0f, 1.0f};
};

class VisualTemplateLoader : public KXBehaviour {
public:
    // One object per attachment, under its joint when found, else the loader.
    std::vector<Engine::GameObject*> LoadCustomizations(const std::vector<Costumes::BirdCustomization>& customizations);
    void UnloadCustomizations(bool destroyCustomizations = true);
    std::vector<Engine::GameObject*> Loaded() const;

    // Whether the joints that attachments replace are hidden.
    bool HideBonesForCustomizations = false;

private:
    std::vector<Engine::Ref<Engine::GameObject>> m_loaded;
};

}  // namespace Brask::Tezra::Visuals
