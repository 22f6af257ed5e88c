#pragma once
// The small components beside a Destructible on a room's blocks and props: block identity, the
// convertible block, the TNT and fireworks boxes, the object linked to a quantum pig, and a few
// helpers used from object templates (polygon points, a destroy notification, a camera follower,
// a block's floating score label). Each listens to its own destructible's callbacks.
//
// A silent death neither explodes TNT nor fires rockets.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Engine {
class Animator;
class GameObject;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Level {
struct BlockData;
}

namespace Brask::Tezra::Run {

class Destructible;
class Explosion;
class RocketEngine;
class QuantumPig;

// The base of items placed in a room.
class RoomItem : public KXBehaviour {
public:
    virtual int32_t ID() const { return 0; }
};

// A building block; the tower builder sets its data.
class Block : public RoomItem {
public:
    int32_t ID() const override { return m_id; }

    int32_t m_id = 0;
    std::shared_ptr<const Level::BlockData> BlockData;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_id", s.m_id);
    }
};

// A block that a material switcher may turn into another material.
class ConvertibleBlock : public Engine::Behaviour {
public:
    // Which template shape of the new material to use; below 0: not convertible.
    int32_t BlockShapeId() const noexcept { return m_blockShapeId; }
    // The object's destructible, looked up on first use.
    Tezra::Run::Destructible* Destructible();

    int32_t m_blockShapeId = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_blockShapeId", s.m_blockShapeId);
    }

private:
    Engine::Ref<Tezra::Run::Destructible> m_destructible;
    bool m_lookedUp = false;
};

// A TNT box: explodes when it dies (unless silenced); a reset re-arms it.
class TNTBlock : public Engine::Behaviour {
public:
    virtual void OnDie(bool silently);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnReset();

    Engine::Ref<Explosion> m_explosion;
    Engine::Ref<Tezra::Run::Destructible> m_destructible;
    int32_t m_diedToken = 0;
    int32_t m_resetToken = 0;
};

// A fireworks box: fires its rockets, 0.08 s apart, when it dies (unless silenced).
class FireworksBlock : public Engine::Behaviour {
public:
    static constexpr float kRocketInterval = 0.08f;

    virtual void OnDie(bool silently);

    std::vector<Engine::Ref<RocketEngine>> m_rockets;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rockets", s.m_rockets);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Tezra::Run::Destructible> m_destructible;
    int32_t m_diedToken = 0;
};

// The link effect shown on both ends of a quantum link.
class QuantumPigEffect : public Engine::Behaviour {
public:
    Engine::Animator* Animator() const noexcept { return m_animator.Get(); }

    Engine::Ref<Engine::Animator> m_animator;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animator", s.m_animator);
    }
};

// An object whose life is linked to a quantum pig: when either end dies, the other dies 1 s later.
class QuantumPigLinkedObject : public Engine::Behaviour {
public:
    static constexpr float kFollowDelay = 1.0f;
    static constexpr const char* kPulseTrigger = "StartPulsing";

    QuantumPigLinkedObject();

    // Called by the quantum pig when it chooses this object: shows a copy of the effect template.
    void SetAsLinkedWithQuantumPig(QuantumPig* pig, const QuantumPigEffect* effectTemplate);
    // Called by the quantum pig when it dies.
    void OnPigDestroy();

    QuantumPig* LinkedPig() const noexcept { return m_linkedPig.Get(); }
    QuantumPigEffect* InstanceEffect() const noexcept { return m_instanceEffect.Get(); }

protected:
    void Awake() override;

private:
    void OnDie(bool silently);
    void DieFromLink();

    Engine::Ref<Tezra::Run::Destructible> m_destructible;
    Engine::Ref<QuantumPig> m_linkedPig;
    Engine::Ref<QuantumPigEffect> m_instanceEffect;
    int32_t m_diedToken = 0;
};

// The outline of the object's polygon collider.
class PolygonColliderSettings : public Engine::Behaviour {
public:
    std::vector<Engine::Vector2> m_positions;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_positions", s.m_positions);
    }

protected:
    void Start() override;
};

// Tells subscribers that its object was destroyed.
class DestroyNotify : public Engine::Behaviour {
public:
    Runtime::EventSource<DestroyNotify*>& Destroyed() { return m_destroyed; }

protected:
    void OnDestroy() override;

private:
    Runtime::Event<DestroyNotify*> m_destroyed;
};

// Keeps its object at a fixed offset from the main camera (taken on the first frame with one).
class CameraSmoothFollow : public KXBehaviour {
public:
    Engine::Ref<Engine::Transform> m_cameraTarget;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cameraTarget", s.m_cameraTarget);
        v("m_offsetX", s.m_offsetX);
        v("m_offsetY", s.m_offsetY);
    }

protected:
    void Update() override;
};

// A block's floating score label; it lives 1.5 seconds.
class BlockScore : public Engine::Behaviour {
public:
    static constexpr float kLifeTime = 1.5f;

    void SetScoreText(int32_t score);

    Engine::Ref<Engine::TextMesh> m_scoreText;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scoreText", s.m_scoreText);
    }

protected:
    void Start() override;
};

}  // namespace Brask::Tezra::Run
