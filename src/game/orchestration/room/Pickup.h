#pragma once
// A collectable in a room: it hovers 0.3 units about its start position while flying and is
// collected once by the first solid (non-trigger) collider that enters its trigger: it sends
// GiftPackCollectedEventArgs, calls OnCollected, spawns its trigger effect and destroys itself.
//
// Main thread only.

#include <functional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class Pickup : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    static constexpr float kHoverHeight = 0.3f;
    static constexpr float kHoverSpeed = 2.0f;

    bool IsFlying() const noexcept { return m_isFlying; }
    void SetIsFlying(bool flying) noexcept { m_isFlying = flying; }

    bool IsCollected = false;
    std::function<void(Pickup*)> OnCollected;
    Engine::Ref<Engine::GameObject> m_triggerEffectTemplate;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_triggerEffectTemplate", s.m_triggerEffectTemplate);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool m_isFlying = true;
    Engine::Vector3 m_originalPosition;
};

}  // namespace Brask::Tezra::Run
