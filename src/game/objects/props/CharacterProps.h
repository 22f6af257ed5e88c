#pragma once
// What a launched bird uses of the level objects: the props that drop off at a contact, the pig
// of a headshot (game/objects/pigs/Pig.h) and the fire ring of the bird-on-fire booster. The fire
// ring is a stand-in until its owner brings it; it keeps the part of the behaviour the bird and the
// slingshot rely on.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/pigs/Pig.h"
#include "runtime/Enum.h"
#include "game/objects/visuals/VisualTemplateLoader.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

class Shootable;

enum class CharacterPropType : int32_t { None = 0, Helmet = 1, Umbrella = 2, Crown = 3, ChefHat = 4 };
TEZRA_ENUM(CharacterPropType, None, Helmet, Umbrella, Crown, ChefHat)

enum class CharacterPropEventType : int32_t { Enable = 0, Disable = 1, HitByShootable = 2 };
TEZRA_ENUM(CharacterPropEventType, Enable, Disable, HitByShootable)

class CharacterProp;

struct CharacterPropEventArgs {
    Tezra::Run::CharacterProp* CharacterProp = nullptr;
    CharacterPropEventType Type = CharacterPropEventType::Disable;
    CharacterPropType PropType = CharacterPropType::None;
    // The bird that hit the prop, or null.
    Tezra::Run::Shootable* Shootable = nullptr;
};

// A prop worn by a character (a pig's helmet, umbrella, crown or chef hat) that hits knock off.
// While its object is active, a bird's contact sends HitByShootable and knocks it off when
// m_destroyOnShootableCollision is set; any other contact knocks it off when
// m_destroyOnAnyCollision is set.
class CharacterProp : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    // Knocks the prop off: sends CharacterPropEventArgs (Disable, no bird) while the prop is still
    // in place, then deactivates its object.
    virtual void Disable();
    // Played where the prop was when it is knocked off; may be empty.
    VisualEffect* DisableEffect() const noexcept { return m_disableEffect.Get(); }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

    Engine::Ref<VisualEffect> m_disableEffect;
    bool m_destroyOnShootableCollision = false;
    bool m_destroyOnAnyCollision = false;
    CharacterPropType m_propType = CharacterPropType::None;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_disableEffect", s.m_disableEffect);
        v("m_destroyOnShootableCollision", s.m_destroyOnShootableCollision);
        v("m_destroyOnAnyCollision", s.m_destroyOnAnyCollision);
        v("m_propType", s.m_propType);
    }
};

// A burning bird started or stopped burning.
struct FireBirdAudioEventArgs {
    Tezra::Run::Shootable* Shootable = nullptr;
    bool IsOnFire = false;
};

// The fire explosive a burning bird carries: a burning effect while it flies, one explosion at its
// first impact with something that is not a bird, then a smoking effect. A copy clears the
// children it was copied with, so a copy from a burning bird carries none of that bird's effects.
class FireRingExplosive : public KXBehaviour {
public:
    // Instantiates the template under the bird (not keeping its world pose), with a uniform local
    // scale and local position zero; answers the attached object.
    static Engine::GameObject* AttachToBird(Engine::GameObject* bird, const Engine::GameObject* fireRingTemplate,
                                            float scale);

    Engine::Ref<Tezra::Run::Explosion> m_explosion;
    Engine::Ref<Engine::GameObject> m_burningBirdEffect;
    Engine::Ref<Engine::GameObject> m_smokingBirdEffect;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_explosion", s.m_explosion);
        v("m_burningBirdEffect", s.m_burningBirdEffect);
        v("m_smokingBirdEffect", s.m_smokingBirdEffect);
    }

    Engine::GameObject* CurrentEffect() const { return m_currentEffect.Get(); }
    const Engine::GameObject* Original() const { return m_original.Get(); }
    Tezra::Run::Shootable* OwnShootable() const { return m_shootable.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FadeOutCurrentEffect();
    void RemoveHandlers();

    Engine::Ref<Engine::GameObject> m_currentEffect;
    Engine::Ref<const Engine::GameObject> m_original;
    Engine::Ref<Tezra::Run::Shootable> m_shootable;
    std::vector<std::function<void()>> m_removals;
    std::function<void()> m_removeImpact;
};

}  // namespace Brask::Tezra::Run
