#pragma once
// What the UI uses of the level objects' character loaders: the loader that
// builds a character's whole visual and the loader that hangs costume parts on
// a visual. The level objects' components implement these and are registered
// under "VisualVariantLoader" and "VisualTemplateLoader", so the UI finds them
// on the objects that templates build.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Visuals {

class VisualVariantLoader : public KXBehaviour {
public:
    // Read by the flock screens: whether to dress the variant.
    bool LoadCostume = true;

    // Builds the template of that asset name under the loader as its visual
    // (the earlier one is destroyed); null, keeping the earlier one, when
    // there is no such template.
    virtual Engine::GameObject* LoadVisualVariantNamed(const std::string& templateName) = 0;
    // The configured default, else the card identifier's visual template.
    virtual Engine::GameObject* LoadDefaultVisualVariant() = 0;
    // The card identifier's "_DefaultVisuals", else its "_VisualWrapper";
    // InvalidOperationException with a default variant set or no identifier.
    virtual Engine::GameObject* LoadAdvisorVisualVariant() = 0;
    // Sets the identifier and rescales the loader from its starting scale.
    virtual void LoadRuntimeAnimatorController(const std::string& identifier, Engine::Vector3 scale) = 0;
    virtual const std::string& CurrentCardIdentifier() const = 0;
    // The visual shown now, or null.
    virtual Engine::GameObject* VisualInstance() const = 0;
};

class VisualTemplateLoader : public KXBehaviour {
public:
    // Whether the bones that parts cover stay hidden.
    bool HideBonesForCustomizations = true;

    // One object per part, under its joint when found, else the loader; the
    // parts this call spawned.
    virtual std::vector<Engine::GameObject*> LoadCustomizations(
        const std::vector<Costumes::BirdCustomization>& customizations) = 0;
    // With destroy, the spawned parts are destroyed; they are forgotten either way.
    virtual void UnloadCustomizations(bool destroyCustomizations) = 0;
};

}  // namespace Brask::Tezra::Visuals
