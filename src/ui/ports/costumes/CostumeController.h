#pragma once
// What the UI uses of the costumes subsystem: the costume controller that
// says which hat a bird wears and which attachments show it, the costume
// particle marker and the change event. The costumes subsystem implements
// the provider; it is reached through the service locator and may be absent
// (no costumes are then loaded).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Engine {
class Material;
class Texture2D;
}  // namespace Engine

namespace Brask::Tezra::Costumes {

// One attachment: the template built under the named joint (or the loader), and the hat
// sprite it shows.
struct BirdCustomization {
    std::string TemplatePath;
    std::string JointName;
    // The hat set of the part.
    // (Initialised so that brace lists of the first two members stay complete.)
    std::string CostumeId{};
    std::shared_ptr<Engine::Texture2D> SpriteTexture{};
    std::shared_ptr<Engine::Material> SpriteMaterialOverride{};
    int32_t SortingOrder = 0;
    std::vector<std::string> BonesToHide{};
};

struct CustomizationInfo {
    std::vector<BirdCustomization> customizations;
    // The set id of the bird's best owned hat, when it was asked for.
    std::string bestCostumeId{};
};

// The costume controller's answers about worn hats (the UI's narrow view of it;
// the reward model's view is Costumes::ICostumeController).
class IEquippedCostumeProvider {
public:
    virtual ~IEquippedCostumeProvider() = default;
    virtual CostumePartId GetEquippedPartForBird(const std::string& birdId) = 0;
    virtual CustomizationInfo LoadPlayerOwnedCustomizationsFor(const CostumePartId& part) = 0;
};

// On a costume's particle effect: whether it draws behind the bird, and which costume and
// particle system it is.
class CostumeParticleSystem : public Engine::Behaviour {
public:
    bool renderBehind = false;
    std::string costumeId;
    std::string partSysName;
    std::shared_ptr<Engine::Material> sharedMaterial;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("renderBehind", s.renderBehind);
        v("costumeId", s.costumeId);
        v("partSysName", s.partSysName);
    }
};

// A bird's equipped part changed: the part now worn, CostumePartId::Empty() after an unequip.
// Sent on the event bus.
struct CostumeChangedEventArgs {
    CostumePartId costumePartId;
};

}  // namespace Brask::Tezra::Costumes
