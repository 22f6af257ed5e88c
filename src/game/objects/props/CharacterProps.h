#pragma once
// What a launched bird uses of the level objects of subsystem 13 (pigs, hazards and level objects):
// the props that drop off at a contact, the pig marker of a
// headshot and the fire ring of the bird-on-fire booster. Stand-ins until that subsystem brings
// them; each keeps the part of the behaviour the bird and the slingshot rely on.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/objects/visuals/VisualTemplateLoader.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

class Shootable;

enum class CharacterPropEventType : int32_t { Disable = 0 };

struct CharacterPropEventArgs {
    CharacterPropEventType EventType = CharacterPropEventType::Disable;
    int32_t PropType = 0;
};

// A prop worn by a character (a hat feather, a helmet) that drops off at a contact.
class CharacterProp : public KXBehaviour {
public:
    int32_t m_propType = 0;
    // Sends CharacterPropEventArgs (Disable, the prop's type) and deactivates the prop's object.
    virtual void Disable();
};

// A pig as the run's events carry it.
class IPig {
public:
    virtual ~IPig() = default;
};

// A collider on an object with a Pig makes a bird's first contact a headshot.
class Pig : public KXBehaviour, public IPig {};

// The fire-ring explosive attached to a bird.
class FireRingExplosive : public KXBehaviour {
public:
    // Instantiates the template under the bird (not keeping its world pose), with a uniform local
    // scale and local position zero; answers the attached object.
    static Engine::GameObject* AttachToBird(Engine::GameObject* bird, const Engine::GameObject* fireRingTemplate,
                                            float scale);
};

// The bird-on-fire booster's attacher, reached through the service locator (none: no booster).
class IFireBirdBoosterAttacher {
public:
    virtual ~IFireBirdBoosterAttacher() = default;
    // Attaches the fire ring to a bird (never a spell) while the booster is available and the run
    // has not yet fired a non-spell.
    virtual void AttachBirdOnFireBoosterIfEligible(Shootable* shootable,
                                                   const Engine::GameObject* fireRingTemplate) = 0;
    // Destroys the first FireRingExplosive in the shootable's children, if any.
    virtual void Detach(Shootable* shootable) = 0;
};

}  // namespace Brask::Tezra::Run
