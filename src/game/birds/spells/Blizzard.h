#pragma once
// The blizzard spell: once its countdown after the launch has run out it announces itself, shows
// its effect and hides; m_triggerDelay seconds later the room's convertible blocks turn to ice
// through the material switcher on the spell's object, one gust pushes every block of the room
// with the same force whatever its mass, and the shootable dies.
//
// Main thread only.

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/scene/Ref.h"
#include "game/birds/spells/ShootableSpell.h"

namespace Brask::Tezra::Run {

class MaterialSwitcher;

// The blizzard triggered (the scene object: the spell's).
class BlizzardActivatedEventArgs : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

class Blizzard : public ShootableSpell {
public:
    void TriggerSpell() override;
    bool HasSpawnedEffects() const noexcept { return m_hasSpawnedEffects; }

    float m_triggerDelay = 0.0f;
    float m_gustUp = 0.0f;
    float m_gustRight = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        SpellFields(v, s);
        v("m_triggerDelay", s.m_triggerDelay);
        v("m_gustUp", s.m_gustUp);
        v("m_gustRight", s.m_gustRight);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void Freeze();
    void Gust() const;

    bool m_active = false;
    bool m_hasSpawnedEffects = false;
    bool m_hasFrozen = false;
    Engine::Ref<MaterialSwitcher> m_materialSwitcher;
};

}  // namespace Brask::Tezra::Run
