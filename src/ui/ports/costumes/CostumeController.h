#pragma once
// What the UI uses of the costumes subsystem: the costume controller that
// says which hat a bird wears and which attachments show it, the costume
// particle marker and the change event. Stand-ins until the costumes
// subsystem brings them; the controller is reached through the service
// locator and may be absent (no costumes are then loaded).
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Costumes {

// One attachment: the template built under the named joint (or the loader).
struct BirdCustomization {
    std::string TemplatePath;
    std::string JointName;
};

struct CustomizationInfo {
    std::vector<BirdCustomization> customizations;
};

// The costume controller's answers about worn hats (the UI's narrow view of it;
// the reward model's view is Costumes::ICostumeController).
class IEquippedCostumeProvider {
public:
    virtual ~IEquippedCostumeProvider() = default;
    virtual CostumePartId GetEquippedPartForBird(const std::string& birdId) = 0;
    virtual CustomizationInfo LoadPlayerOwnedCustomizationsFor(const CostumePartId& part) = 0;
};

// On a costume's particle effect: whether it draws behind the bird.
class CostumeParticleSystem : public Engine::Behaviour {
public:
    bool renderBehind = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("renderBehind", s.renderBehind);
    }
};

// A bird's equipped part changed: the part now worn, CostumePartId::Empty() after an unequip.
struct CostumeChangedEventArgs {
    CostumePartId PartId;
};

}  // namespace Brask::Tezra::Costumes
