#pragma once
// What a launched bird uses of the level objects of subsystem 13 (pigs, hazards and level objects):
// the costume visual loader on the bird, the props that drop off at a contact, the pig marker of a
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
#include "runtime/Enum.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

class Shootable;

// Loads a bird's skinned visual and its costume objects.
class VisualPrefabLoader : public KXBehaviour {
public:
    // Whether the skinned mesh renderer of the spawned visual is enabled.
    virtual bool GetVisualPrefabIsShow() const { return m_isShown; }
    void SetVisualPrefabIsShow(bool shown) noexcept { m_isShown = shown; }
    // With destroy, destroys the spawned costume objects; then forgets them all.
    virtual void UnloadCustomizations(bool destroy);
    void AddCustomization(Engine::GameObject* costumeObject);
    int32_t CustomizationCount() const noexcept { return static_cast<int32_t>(m_customizations.size()); }

    // A pig's damage state names its worn parts and hidden bones through a loader of its own.
    std::vector<Engine::Ref<Engine::GameObject>> m_customizationTemplates;
    std::vector<std::string> m_hiddenBones;
    // Copies of the parts `names` lists, under this loader's object and among its customizations.
    virtual std::vector<Engine::GameObject*> LoadCustomizations(const VisualPrefabLoader& names);
    void SetHiddenBones(std::vector<std::string> bones) { m_hiddenBonesInForce = std::move(bones); }
    const std::vector<std::string>& HiddenBones() const noexcept { return m_hiddenBonesInForce; }

private:
    bool m_isShown = true;
    std::vector<Engine::Ref<Engine::GameObject>> m_customizations;
    std::vector<std::string> m_hiddenBonesInForce;
};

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

class IRoom;

// A collider on an object with a Pig makes a bird's first contact a headshot.
class Pig : public KXBehaviour, public IPig {
public:
    // What the room construction reads and calls of a pig.
    enum class PigType : int32_t { Default = 0, Golden = 1, Boss = 2 };
    virtual void Init(IRoom* room) { m_room = room; }
    virtual PigType GetPigType() const { return m_pigType; }
    bool IsBossPig() const { return GetPigType() == PigType::Boss; }
    // It has a destructible that is not dying.
    bool IsPigAlive() const;
    // Dies through its destructible (scored).
    virtual void KillPig(float damageOnKillingBlow, bool deathFromFalling);

    PigType m_pigType = PigType::Default;
    // PigSize flags: Small 1, Medium 2, Large 4, Boss 8.
    int32_t m_pigSize = 1;
    IRoom* m_room = nullptr;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pigType", s.m_pigType);
        v("m_pigSize", s.m_pigSize);
    }
};
TEZRA_ENUM(Pig::PigType, Default, Golden, Boss)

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
