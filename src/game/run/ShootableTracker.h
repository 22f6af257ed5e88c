#pragma once
// ShootableTracker: a trigger area that lists the shootables inside it (only fired ones when
// m_onlyFired is set), each once. The run's level objects fill it in further; the triggers read
// the first tracked shootable that still exists.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class Shootable;

class ShootableTracker : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    // Drops the entries whose shootable no longer exists; the first remaining one, or null.
    Shootable* GetFirstShootable();
    int32_t Count();

    bool m_onlyFired = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_onlyFired", s.m_onlyFired);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    void DropMissing();

    std::vector<Engine::Ref<Shootable>> m_shootables;
};

}  // namespace Brask::Tezra::Run
