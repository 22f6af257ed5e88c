/*
 * These tests pin how a slide redirects a body that touches it, and which events the slides send.
 * The collision callbacks are called directly with hand-built collisions, so each result depends
 * on the contact point and the body's velocity and not on a physics step. The fixture puts the
 * triangle at a known world position, and the tests compare directions, speeds and recorded event
 * counts with values worked out from that triangle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/orchestration/events/GameEvents.h"
#include "game/run/slides/Slides.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::Vector2;

class SlimeSlideTest : public DestructibleTest {
protected:
    // A right triangle slope from (0, 10) down to (10, 0), its corner at the origin.
    SlimeSlide* MakeSlide(bool goLeft) {
        Engine::GameObject* object = Engine::GameObject::Create("Slime");
        // The object stays inactive until its collider, speed limits, direction and position are
        // set, so that activation finds the final values and not the defaults.
        object->SetActive(false);
        object->AddComponent<Engine::PolygonCollider2D>()->SetPoints({{0.0f, 0.0f}, {0.0f, 10.0f}, {10.0f, 0.0f}});
        auto* slide = object->AddComponent<SlimeSlide>();
        slide->m_minVelocity = 2.0f;
        slide->m_maxVelocity = 8.0f;
        slide->m_goLeft = goLeft;
        object->Transform()->SetPosition({0.0f, -100.0f, 0.0f});
        object->SetActive(true);
        // Sent after the move and the activation, so a slide that reacts to the loaded room sees
        // its final place.
        bus->Send(
            GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomFundamentalsLoaded, &room, run.Info));
        return slide;
    }

    // Without a point the contact list stays empty, which is the case the slide has to ignore.
    Engine::Collision2D Touch(Engine::Rigidbody2D* body, Vector2 point, bool withPoint = true) {
        Engine::Collision2D collision;
        collision.collider = body->GetComponent<Engine::Collider2D>();
        collision.rigidbody = body;
        collision.gameObject = body->GameObject();
        if (withPoint) {
            Engine::ContactPoint2D contact;
            contact.point = point;
            collision.contacts.push_back(contact);
        }
        return collision;
    }

    Engine::Rigidbody2D* Body(Vector2 velocity) {
        Engine::GameObject* object = Engine::GameObject::Create("Body");
        // Far from the slope, which spans y -100 to -90, so that the body meets it only through
        // the collision passed in.
        object->Transform()->SetPosition({50.0f, 50.0f, 0.0f});
        object->AddComponent<Engine::CircleCollider2D>();
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetVelocity(velocity);
        return body;
    }
};

TEST_F(SlimeSlideTest, ABodyIsSentAlongTheNearestEdgeAtASpeedWithinTheLimits) {
    SlimeSlide* slide = MakeSlide(false);
    ASSERT_EQ(slide->ColliderVertices().size(), 3u);
    // Vertices are in world space: the local (0, 10) moved by (0, -100) gives (0, -90).
    EXPECT_EQ(slide->ColliderVertices()[1], Vector2(0.0f, -90.0f));
    // The midpoint of the slope between (0, -90) and (10, -100), so the slope is the nearest edge.
    const Vector2 onSlope(5.0f, -95.0f);
    const Vector2 down = Vector2(1.0f, -1.0f) / Vector2(1.0f, -1.0f).Magnitude();
    struct Case {
        Vector2 velocity;
        float speed;
    };
    // At rest stays at rest; slow is raised to the minimum; fast is capped; in between keeps its speed.
    for (const Case& c :
         {Case{{0.0f, 0.0f}, 0.0f}, Case{{0.5f, 0.0f}, 2.0f}, Case{{0.0f, -20.0f}, 8.0f}, Case{{-3.0f, 4.0f}, 5.0f}}) {
        // A new body for each case, since the callback overwrites the velocity. For (-3, 4) the
        // speed 5 lies within 2 to 8 and is kept, while the heading is replaced: about (3.54,
        // -3.54).
        Engine::Rigidbody2D* body = Body(c.velocity);
        slide->OnCollisionEnter2D(Touch(body, onSlope));
        const Vector2 v = body->Velocity();
        EXPECT_NEAR(v.x, down.x * c.speed, 1e-4f) << c.velocity.x << "," << c.velocity.y;
        EXPECT_NEAR(v.y, down.y * c.speed, 1e-4f);
    }
}

TEST_F(SlimeSlideTest, GoingLeftReversesEveryEdge) {
    SlimeSlide* right = MakeSlide(false);
    SlimeSlide* left = MakeSlide(true);
    // One point on each edge: the slope, the vertical side and the bottom.
    for (Vector2 point : {Vector2(5.0f, -95.0f), Vector2(0.0f, -95.0f), Vector2(5.0f, -100.0f)}) {
        const Vector2 a = right->GetDirection(point);
        const Vector2 b = left->GetDirection(point);
        // The unit length matters here, because two zero vectors would also pass the negation
        // checks below.
        EXPECT_NEAR(a.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(a.x, -b.x, 1e-6f);
        EXPECT_NEAR(a.y, -b.y, 1e-6f);
    }
    EXPECT_EQ(right->GetDirection({500.0f, 500.0f}), Vector2::Zero());  // no edge near enough
}

TEST_F(SlimeSlideTest, AContactWithoutPointsChangesNothingAndSendsNothing) {
    SlimeSlide* slide = MakeSlide(false);
    auto entered = Record<SlimeSlideEnteredEventArgs>();
    auto sliding = Record<SlimeSlideEventArgs>();
    // The speed 0.5 is below the minimum of 2, so a contact that was handled would show as a
    // changed velocity.
    Engine::Rigidbody2D* body = Body({0.5f, 0.0f});
    slide->OnCollisionEnter2D(Touch(body, {}, false));
    slide->OnCollisionStay2D(Touch(body, {}, false));
    EXPECT_EQ(body->Velocity(), Vector2(0.5f, 0.0f));
    EXPECT_TRUE(entered->empty());
    EXPECT_TRUE(sliding->empty());
    slide->OnCollisionEnter2D(Touch(body, {5.0f, -95.0f}));
    EXPECT_EQ(entered->size(), 1u);
    // Asserted and not just expected, because front() on an empty vector is undefined.
    ASSERT_EQ(sliding->size(), 1u);
    EXPECT_EQ(sliding->front().Shootable, nullptr);
    slide->OnCollisionStay2D(Touch(body, {5.0f, -95.0f}));
    EXPECT_EQ(sliding->size(), 1u);  // staying is reported for birds only
}

TEST_F(SlimeSlideTest, SlidesAnnounceTheirStartAndEnd) {
    // Recording begins before the slides exist, so that no start event can be missed.
    auto slimeStarts = Record<StartSlimeSlideEventArgs>();
    auto slimeStops = Record<StopSlimeSlideEventArgs>();
    auto snowStarts = Record<StartSnowSlideEventArgs>();
    auto snowStops = Record<StopSnowSlideEventArgs>();
    SlimeSlide* slime = MakeSlide(false);
    auto* snow = Engine::GameObject::Create("Snow")->AddComponent<SnowSlide>();
    Frames(1);
    EXPECT_EQ(slimeStarts->size(), 1u);
    EXPECT_EQ(snowStarts->size(), 1u);
    Engine::Object::Destroy(slime->GameObject());
    Engine::Object::Destroy(snow->GameObject());
    // The stop events are counted only after a frame has run, which gives the destruction time to
    // take effect.
    Frames(1);
    EXPECT_EQ(slimeStops->size(), 1u);
    EXPECT_EQ(snowStops->size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
