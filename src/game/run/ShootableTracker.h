#pragma once
// ShootableTracker: a trigger area that lists the launched birds inside it (only fired ones when
// m_ignoreNonFired is set). A bird is listed once per collider of it that enters: its own, or each
// soft-body part it owns; its own collider leaving removes all its entries, a part leaving one.
// Aiming pigs, hazards and triggers read the first tracked bird that still exists.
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
    // The entries, destroyed birds included until the next clean-up.
    int32_t Count() const;

    bool m_ignoreNonFired = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_ignoreNonFired", s.m_ignoreNonFired);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    void DropMissing();

    std::vector<Engine::Ref<Shootable>> m_shootables;
};

}  // namespace Brask::Tezra::Run
