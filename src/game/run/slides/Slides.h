#pragma once
// Slides: terrain pieces that bodies slide along. A slime slide takes over the velocity of every
// body touching it and sends it along the slide's nearest edge, in a fixed direction, at a speed
// kept between m_minVelocity and m_maxVelocity; a snow slide only reports its contacts (its
// sliding comes from the piece's physics material). Both tell a launched bird that touches them
// that it entered a slide, and announce themselves and their contacts on the event bus.
//
// The slime slide takes its outline in world space when the room's fundamentals are loaded; it
// does not move afterwards. A contact without contact points changes nothing and sends nothing.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace Engine {
class PolygonCollider2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Run {

class Shootable;
class SlimeSlide;

struct StartSlimeSlideEventArgs : GameStates::GameBaseEventArgs {
    using GameBaseEventArgs::GameBaseEventArgs;
};
struct StopSlimeSlideEventArgs {
    Engine::GameObject* SceneObject = nullptr;
};
struct SlimeSlideEnteredEventArgs {
    Engine::ContactPoint2D ContactPoint;
};
// A body started touching (the shootable may be none) and, for launched birds, every physics step
// while touching.
struct SlimeSlideEventArgs {
    Tezra::Run::Shootable* Shootable = nullptr;
    Tezra::Run::SlimeSlide* SlimeSlide = nullptr;
    const std::vector<Engine::ContactPoint2D>* ContactPoints = nullptr;
    const Engine::Collision2D* Collision = nullptr;
};
struct StartSnowSlideEventArgs {
    Engine::GameObject* SceneObject = nullptr;
};
struct StopSnowSlideEventArgs {
    Engine::GameObject* SceneObject = nullptr;
};
struct SnowSlideEventArgs {
    const Engine::Collision2D* Collision = nullptr;
    const std::vector<Engine::ContactPoint2D>* ContactPoints = nullptr;
};

class SlimeSlide : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kFarthestEdge = 9999.0f;

    float m_minVelocity = 0.0f;
    float m_maxVelocity = 0.0f;
    bool m_goLeft = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_minVelocity", s.m_minVelocity);
        v("m_maxVelocity", s.m_maxVelocity);
        v("m_goLeft", s.m_goLeft);
    }

    // The unit direction along the edge nearest to `point`; zero when no edge is near enough.
    Engine::Vector2 GetDirection(Engine::Vector2 point) const;
    // The body's velocity sent along the slide at `point`, its speed kept within the limits.
    void Redirect(Engine::Rigidbody2D& body, Engine::Vector2 point) const;
    const std::vector<Engine::Vector2>& ColliderVertices() const noexcept { return m_colliderVertices; }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnCollisionStay2D(const Engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    // Fills the one-point buffer; false without contact points.
    bool ReadContact(const Engine::Collision2D& collision);

    Engine::Ref<Engine::PolygonCollider2D> m_collider;
    std::vector<Engine::Vector2> m_colliderVertices;
    std::vector<Engine::ContactPoint2D> m_contactPoints = std::vector<Engine::ContactPoint2D>(1);
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_roomKey{};
};

class SnowSlide : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Engine::ContactPoint2D> m_contactPoints = std::vector<Engine::ContactPoint2D>(1);
};

}  // namespace Brask::Tezra::Run
