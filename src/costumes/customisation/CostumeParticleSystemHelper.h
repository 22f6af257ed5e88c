#pragma once
// Attaches a costume's particle systems to a bird's costume object, and the placement tables of
// hats on mannequins.
//
// Main thread only.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Costumes {

class CostumeParticleSystemHelper {
public:
    // One copy of every template, in order, named as the template, under `costumeObject` and in
    // the layer of `topObject` (with all its children). The copy is first put under `topObject`
    // with its local placement; with `rescale` its scale is reset, it takes the top object's world
    // rotation and moves under the costume object keeping its world placement, and its position
    // becomes p / s x s2 per axis (p and s its local position and scale under the top object, s2
    // its scale under the costume object; an axis of scale 0 counts as 1). Null templates are
    // skipped.
    static std::vector<Engine::Ref<Engine::GameObject>> AddParticleSystems(
        Engine::GameObject& costumeObject, Engine::GameObject& topObject,
        const std::vector<Engine::GameObject*>& particleSystemTemplates, bool rescale);
    // No particle systems are stored for costumes: always empty.
    static std::vector<Engine::Ref<Engine::GameObject>> LoadSavedParticleSystems(const std::string& costumeId,
                                                                                 const std::string& birdId);
};

class MannequinConstants {
public:
    // Bird id to the scale of that bird on a mannequin.
    static const std::unordered_map<std::string, float>& BirdsScale();
};

// The level pickup's mannequin loader: a marker with no data of its own.
class GUILevelPickupMannequinLoader : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V&, Self&) {}
};

}  // namespace Brask::Tezra::Costumes
