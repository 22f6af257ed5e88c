/*
 * Copies particle templates onto a costume and keeps the mannequin scale table. Each copy passes
 * through two parents: first the top object, where its local position and scale are read, then the
 * costume object, where it stays. The layer is set last, on the finished copy.
 */
#include "costumes/customisation/CostumeParticleSystemHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Costumes {

namespace {

// Sets the object first and then descends depth-first, so grandchildren are covered as well.
void SetLayerRecursively(Engine::Transform& transform, int32_t layer) {
    transform.GameObject()->SetLayer(layer);
    for (int32_t i = 0; i < transform.ChildCount(); ++i) SetLayerRecursively(*transform.GetChild(i), layer);
}

// A position of 4 at scale 2, moved to scale 0.5, becomes 4 / 2 x 0.5 = 1. A zero scale skips the
// division, which would otherwise give infinity or NaN.
float Rescaled(float position, float scale, float newScale) {
    return (scale == 0.0f ? position : position / scale) * newScale;
}

}  // namespace

std::vector<Engine::Ref<Engine::GameObject>> CostumeParticleSystemHelper::AddParticleSystems(
    Engine::GameObject& costumeObject, Engine::GameObject& topObject,
    const std::vector<Engine::GameObject*>& particleSystemTemplates, bool rescale) {
    std::vector<Engine::Ref<Engine::GameObject>> created;
    for (const Engine::GameObject* particleTemplate : particleSystemTemplates) {
        // Skipped templates leave no gap, so the result can be shorter than the input and its
        // indices need not match.
        if (particleTemplate == nullptr) continue;
        Engine::GameObject* copy = Engine::Object::Instantiate(particleTemplate);
        copy->SetName(particleTemplate->Name());
        Engine::Transform* transform = copy->Transform();
        transform->SetParent(topObject.Transform(), false);
        // Both must be read before the reset and second move below overwrite them.
        const Engine::Vector3 p = transform->LocalPosition();
        const Engine::Vector3 s = transform->LocalScale();
        if (rescale) {
            transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
            transform->SetLocalRotation(topObject.Transform()->Rotation());
            transform->SetParent(costumeObject.Transform(), true);
            // Read after the move, because keeping the world scale changes the local one: 1 under
            // an unscaled top object becomes 0.5 under a costume object of scale 2.
            const Engine::Vector3 s2 = transform->LocalScale();
            transform->SetLocalPosition(
                Engine::Vector3(Rescaled(p.x, s.x, s2.x), Rescaled(p.y, s.y, s2.y), Rescaled(p.z, s.z, s2.z)));
        } else {
            transform->SetParent(costumeObject.Transform(), false);
        }
        SetLayerRecursively(*transform, topObject.Layer());
        created.emplace_back(copy);
    }
    return created;
}

std::vector<Engine::Ref<Engine::GameObject>> CostumeParticleSystemHelper::LoadSavedParticleSystems(const std::string&,
                                                                                                   const std::string&) {
    return {};
}

const std::unordered_map<std::string, float>& MannequinConstants::BirdsScale() {
    // Built on the first call and kept, so the returned reference stays valid. Birds outside the
    // table have no entry, so look them up with find.
    static const std::unordered_map<std::string, float> scales{
        {"DarEzid", 2.0f},    {"VudariZizu", 2.0f}, {"ZoruDevu", 3.0f},     {"RadirEvar", 2.0f},
        {"PurpleBird", 1.5f}, {"DazizOvev", 1.5f},  {"BrumbleBird", 1.0f},  {"PinkBird", 2.0f},
        {"GreenBird", 2.0f},  {"OrangeBird", 2.0f}, {"SnortleyBird", 2.0f}, {"LyssaBird", 2.0f},
    };
    return scales;
}

}  // namespace Brask::Tezra::Costumes
