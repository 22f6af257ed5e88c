/*
 * Steers bodies along a polygon outline and publishes slide contacts. The outline stays empty
 * until the room event fills it with world-space vertices; a contact then runs through
 * ReadContact, GetDirection and Redirect, and the body's new velocity is set before the events go
 * out. Awake registers the room handler and OnDestroy removes it. Contact events carry pointers to
 * a buffer that the next contact overwrites, so a handler must copy what it wants to keep.
 */
#include "game/run/slides/Slides.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/orchestration/events/GameEvents.h"

namespace Brask::Tezra::Run {

namespace {

template <class T>
void SlidesSend(const T& event) {
    // Without a registered bus the event is dropped, so callers need no check of their own.
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

Shootable* BirdOf(const Engine::Collision2D& collision) {
    Engine::Collider2D* collider = collision.collider.Get();
    return collider != nullptr ? collider->GetComponent<Shootable>() : nullptr;
}

}  // namespace

void SlimeSlide::Awake() {
    m_collider = GetComponent<Engine::PolygonCollider2D>();
    // Held as a member so that OnDestroy removes the handler from the same manager that registered
    // it.
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_eventManager) {
        // The handler captures this, so it must not outlive the slide.
        m_roomKey = m_eventManager->RegisterHandler<GameStates::GameRoomEventArgs>(
            [this](const GameStates::GameRoomEventArgs& args) { OnRoomEvent(args); });
    }
}

void SlimeSlide::Start() { SlidesSend(StartSlimeSlideEventArgs(GameObject())); }

void SlimeSlide::OnDestroy() {
    if (m_eventManager) m_eventManager->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
    SlidesSend(StopSlimeSlideEventArgs{GameObject()});
}

void SlimeSlide::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType != GameStates::GameRoomEventType::RoomFundamentalsLoaded) return;
    Engine::PolygonCollider2D* polygon = m_collider.Get();
    if (polygon == nullptr) return;
    // Cleared first, so a repeated room event rebuilds the outline instead of appending to it.
    m_colliderVertices.clear();
    for (Engine::Vector2 point : polygon->Points()) {
        Engine::Vector3 world = Transform()->TransformPoint({point.x, point.y, 0.0f});
        m_colliderVertices.emplace_back(world.x, world.y);
    }
}

Engine::Vector2 SlimeSlide::GetDirection(Engine::Vector2 point) const {
    const size_t count = m_colliderVertices.size();
    float best = kFarthestEdge;
    Engine::Vector2 edge;
    bool found = false;
    for (size_t i = 0; i < count; ++i) {
        // Edge 0 closes the outline from the last vertex: with 4 vertices, (0 + 4 - 1) % 4 = 3.
        // Adding count first keeps the unsigned index from dropping below zero.
        const Engine::Vector2 previous = m_colliderVertices[(i + count - 1) % count];
        const Engine::Vector2 current = m_colliderVertices[i];
        const Engine::Vector2 segment = current - previous;
        const float length = segment.Magnitude();
        // Equal neighbouring vertices give an edge without length; it counts as a point, which
        // avoids a division by zero.
        const Engine::Vector2 unit = length < kEpsilon ? Engine::Vector2::Zero() : segment / length;
        float along = Engine::Vector2::Dot(point - previous, unit);
        // Keeps the closest point on the edge: from (0,0) to (4,0), the point (6,1) gives 6,
        // clamped to 4, and a squared distance of 5.
        along = std::clamp(along, 0.0f, length);
        const Engine::Vector2 closest = previous + unit * along;
        const float distance = (point - closest).SqrMagnitude();
        // Distances are squared, so the limit of 9999 is about 100 units. On a tie the earlier
        // edge stays.
        if (distance < best) {
            best = distance;
            edge = segment;
            found = true;
        }
    }
    if (!found) return Engine::Vector2::Zero();
    if (m_goLeft) edge = edge * -1.0f;
    const float length = edge.Magnitude();
    return length > kEpsilon ? edge / length : Engine::Vector2::Zero();
}

// With limits 5 and 20, a speed of 2 becomes 5 and one of 30 becomes 20. A zero direction or a
// resting body ends with zero velocity, since there is nothing to scale up.
void SlimeSlide::Redirect(Engine::Rigidbody2D& body, Engine::Vector2 point) const {
    Engine::Vector2 velocity = GetDirection(point) * body.Velocity().Magnitude();
    const float speed = velocity.Magnitude();
    if (speed < m_minVelocity) {
        velocity = speed > kEpsilon ? velocity / speed * m_minVelocity : Engine::Vector2::Zero();
    } else if (speed > m_maxVelocity) {
        velocity = velocity / speed * m_maxVelocity;
    }
    body.SetVelocity(velocity);
}

bool SlimeSlide::ReadContact(const Engine::Collision2D& collision) {
    if (collision.ContactCount() == 0) return false;
    m_contactPoints[0] = collision.contacts[0];
    return true;
}

void SlimeSlide::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Shootable* bird = BirdOf(collision);
    // Told before the contact points are read, so the bird learns of the slide even when there are
    // none.
    if (bird != nullptr) bird->CollidedWithSlide();
    if (!ReadContact(collision)) return;
    if (Engine::Rigidbody2D* body = collision.rigidbody.Get()) Redirect(*body, m_contactPoints[0].point);
    SlidesSend(SlimeSlideEnteredEventArgs{m_contactPoints[0]});
    SlidesSend(SlimeSlideEventArgs{bird, this, &m_contactPoints, &collision});
}

void SlimeSlide::OnCollisionStay2D(const Engine::Collision2D& collision) {
    if (!ReadContact(collision)) return;
    if (Engine::Rigidbody2D* body = collision.rigidbody.Get()) Redirect(*body, m_contactPoints[0].point);
    if (Shootable* bird = BirdOf(collision)) SlidesSend(SlimeSlideEventArgs{bird, this, &m_contactPoints, &collision});
}

void SnowSlide::Start() { SlidesSend(StartSnowSlideEventArgs{GameObject()}); }

void SnowSlide::OnDestroy() { SlidesSend(StopSnowSlideEventArgs{GameObject()}); }

void SnowSlide::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (Shootable* bird = BirdOf(collision)) bird->CollidedWithSlide();
    if (collision.ContactCount() == 0) return;
    m_contactPoints[0] = collision.contacts[0];
    SlidesSend(SnowSlideEventArgs{&collision, &m_contactPoints});
}

}  // namespace Brask::Tezra::Run
