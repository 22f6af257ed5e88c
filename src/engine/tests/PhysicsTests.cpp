/*
 * Exercises the 2D physics through game objects: stepping, triggers, collisions, filters, queries,
 * joints, mass, materials and the splitting of outlines. The fixture builds bodies, boxes, balls
 * and a floor, and advances them by whole frames of the loop. ContactLog is attached to an object
 * to record the calls it receives, and tests compare that record with a run of stays folded into
 * one entry. Some tests go beneath the components to the solver's own bodies, to see whether a
 * shape was kept or made anew.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Outline.h"
#include "engine/physics/detail/Simulation.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/LayerMask.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Engine;
using EngineTests::EngineTest;
using ::testing::ElementsAre;

// Records the contact calls it gets, as "enter", "stay", "exit" (collisions)
// or "trigger-enter", ... (triggers), and keeps every collision value.
class ContactLog : public Behaviour, public ICollisionHandler2D {
public:
    // One entry per contact call, in the order of arrival. Joint breaks go into a list of their
    // own and do not appear here.
    std::vector<std::string> events;
    // Whole values and not pointers, so a test can read a collision long after the call. Trigger
    // calls add nothing here, so the indices match those of the events as long as the object sees
    // no triggers.
    std::vector<Collision2D> collisions;
    // Held through Ref, because a handler may destroy the collider while the log lives on.
    std::vector<Ref<Collider2D>> others;
    std::vector<std::string> brokenJoints;
    // Runs after an event is recorded.
    std::function<void(ContactLog&, const std::string&)> onEvent;

    void OnCollisionEnter2D(const Collision2D& collision) override { Note("enter", collision); }
    void OnCollisionStay2D(const Collision2D& collision) override { Note("stay", collision); }
    void OnCollisionExit2D(const Collision2D& collision) override { Note("exit", collision); }
    void OnTriggerEnter2D(Collider2D& other) override { Note("trigger-enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("trigger-stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit", other); }
    // The name is stored and not the joint, since a broken joint is removed from its object.
    void OnJointBreak2D(Joint2D& joint) override { brokenJoints.push_back(joint.Name()); }

    // The events with each run of stays folded into one "stay*".
    std::vector<std::string> Folded() const {
        // How many stays a contact gets depends on speed and step count, so tests compare the
        // folded form: enter, stay, stay, exit becomes enter, stay*, exit.
        std::vector<std::string> folded;
        for (const std::string& event : events) {
            bool stay = event.find("stay") != std::string::npos;
            std::string name = stay ? event + "*" : event;
            // Merging is limited to stays that follow one another. Two enters in a row remain two
            // entries, so a doubled enter still fails a test.
            if (stay && !folded.empty() && folded.back() == name) continue;
            folded.push_back(name);
        }
        return folded;
    }
    int32_t Count(const std::string& name) const {
        // The name must match in full: asking for "enter" does not count "trigger-enter".
        return static_cast<int32_t>(std::count(events.begin(), events.end(), name));
    }

private:
    void Note(const std::string& name, const Collision2D& collision) {
        // Stored before the event is noted, so that onEvent already finds the collision in the
        // list.
        collisions.push_back(collision);
        Note(name);
    }
    void Note(const std::string& name, Collider2D& other) {
        others.emplace_back(&other);
        Note(name);
    }
    void Note(const std::string& name) {
        events.push_back(name);
        // Runs last, when the log is up to date, because handlers look at it or change the world.
        if (onEvent) onEvent(*this, name);
    }
};

// Reads the body's velocity before each physics step.
class VelocityProbe : public Behaviour {
public:
    // One entry per physics step, so a test can count back from the end to the step it wants.
    std::vector<Vector2> before;

protected:
    // Runs ahead of the solver within a step, so the entry for a step with an impact still holds
    // the speed of the approach.
    void FixedUpdate() override { before.push_back(GetComponent<Rigidbody2D>()->Velocity()); }
};

// Builders for the usual objects and helpers that step the loop. A frame of kFrame holds one
// physics step of 0.02 seconds, so a count of steps is also a measure of time: 50 steps make one
// second.
class PhysicsTest : public EngineTest {
protected:
    GameObject* Body(const std::string& name, Vector2 position, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject* object = Make(name);
        // Placed before the Rigidbody2D is added, so the body comes into being at this position
        // and is not moved there afterwards.
        object->Transform()->SetPosition(Vector3(position.x, position.y, 0.0f));
        object->AddComponent<Rigidbody2D>()->SetBodyType(type);
        return object;
    }
    GameObject* Box(const std::string& name, Vector2 position, Vector2 size, bool withBody) {
        GameObject* object = withBody ? Body(name, position) : Make(name);
        // Places the box when it has no body; with one, Body has already put it at the same
        // position.
        object->Transform()->SetPosition(Vector3(position.x, position.y, 0.0f));
        // The size goes into the collider and the scale of the transform stays 1, so the numbers
        // given are world units.
        object->AddComponent<BoxCollider2D>()->SetSize(size);
        return object;
    }
    GameObject* Ball(const std::string& name, Vector2 position, float radius) {
        GameObject* object = Body(name, position);
        object->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return object;
    }
    // A wide static floor whose top is at y = 0.
    GameObject* Floor() { return Box("floor", Vector2(0.0f, -1.0f), Vector2(40.0f, 2.0f), false); }
    void Steps(int32_t count) { loop.RunFrames(count, kFrame); }
    // Steps until `done` holds (at most `limit` steps); answers the steps run.
    int32_t StepUntil(const std::function<bool()>& done, int32_t limit = 500) {
        // The condition is tested before each step, so 0 means that it held from the start. An
        // answer equal to the limit means that it was not seen in time, and callers assert on
        // that.
        for (int32_t i = 0; i < limit; ++i) {
            if (done()) return i;
            loop.Step(kFrame);
        }
        return limit;
    }
};

// Stepping and the speed cap ------------------------------------------------

TEST_F(PhysicsTest, AFallingBodyFollowsSemiImplicitEulerExactly) {
    GameObject* ball = Ball("ball", Vector2(0.0f, 100.0f), 0.5f);
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetAngularDrag(0.0f);
    // The loop below has this number written in, so another gravity should fail here with a clear
    // cause.
    ASSERT_EQ(Physics2D::Gravity(), Vector2(0.0f, -9.81f));
    float v = 0.0f;
    float y = 100.0f;
    for (int i = 0; i < 50; ++i) {
        loop.Step(kFrame);
        // Velocity first, then position with the new velocity. After one step v is -0.1962 and y
        // is 100 - 0.003924. The same float operations in the same order are needed, because the
        // comparison below is exact.
        v = v + -9.81f * 0.02f;
        y = y + v * 0.02f;
        // Compared for equality at each step: one differently rounded operation in the engine
        // would show here and name the step.
        ASSERT_EQ(body->Velocity().y, v) << "step " << i;
        ASSERT_EQ(ball->Transform()->Position().y, y) << "step " << i;
        ASSERT_EQ(body->Position().y, y) << "step " << i;
    }
}

// A step of the physics alone moves bodies as a frame's physics pass does, delivers contacts, and
// runs no frame.
TEST_F(PhysicsTest, SimulateStepsThePhysicsAloneAsAFrameWould) {
    // The ball's lowest point is 0.1 above the floor, so the first step is free fall and the
    // landing follows a few steps later.
    GameObject* ball = Ball("ball", Vector2(0.0f, 0.6f), 0.5f);
    auto* log = ball->AddComponent<ContactLog>();
    Floor();
    auto* body = ball->GetComponent<Rigidbody2D>();
    // Taken before the first call; the count must be the same at the end, as Simulate is not a
    // frame.
    const int32_t frames = Time::FrameCount();
    Physics2D::Simulate(0.02f);
    EXPECT_FLOAT_EQ(body->Velocity().y, -9.81f * 0.02f);
    EXPECT_FLOAT_EQ(ball->Transform()->Position().y, 0.6f - 9.81f * 0.02f * 0.02f);
    // Free fall covers n(n + 1) / 2 * 0.003924 after n steps, which passes 0.1 at the seventh, so
    // 20 further steps are plenty.
    for (int i = 0; i < 20 && log->events.empty(); ++i) Physics2D::Simulate(0.02f);
    EXPECT_THAT(log->events, ::testing::Contains("enter"));
    EXPECT_EQ(Time::FrameCount(), frames);
    // Zero, negative, infinite and NaN times are refused, since none of them is a step forward in
    // time.
    for (float bad : {0.0f, -0.02f, std::numeric_limits<float>::infinity(), std::nanf("")})
        EXPECT_THROW(Physics2D::Simulate(bad), Runtime::ArgumentOutOfRangeException) << bad;
    // A contact handler runs while a step is in progress, and starting another step from inside it
    // must raise.
    log->onEvent = [](ContactLog&, const std::string&) {
        EXPECT_THROW(Physics2D::Simulate(0.02f), Runtime::InvalidOperationException);
    };
    log->events.clear();
    Physics2D::Simulate(0.02f);
    // Without this, the check inside the handler would pass simply by never running.
    EXPECT_FALSE(log->events.empty());
}

TEST_F(PhysicsTest, TheSpeedCapIsTwoHundredUnitsPerSecond) {
    struct Case {
        float speed;
        float perStep;
    };
    // A step takes 0.02 seconds, so 112.5 gives 2.25 units and 199 gives 3.98. A speed of 250
    // would give 5 but is held at 200 * 0.02 = 4.
    for (Case c : {Case{112.5f, 2.25f}, Case{199.0f, 3.98f}, Case{250.0f, 4.0f}}) {
        // Without gravity the sideways speed is the whole speed, so the cap is measured on that
        // alone.
        Physics2D::SetGravity(Vector2::Zero());
        GameObject* ball = Ball("ball", Vector2(0.0f, 0.0f), 0.5f);
        auto* body = ball->GetComponent<Rigidbody2D>();
        body->SetVelocity(Vector2(c.speed, 0.0f));
        float x0 = ball->Transform()->Position().x;
        loop.Step(kFrame);
        EXPECT_NEAR(ball->Transform()->Position().x - x0, c.perStep, 1e-4f) << c.speed;
        // The next ball starts at the same spot and would collide with this one.
        Object::DestroyImmediate(ball);
    }
}

TEST_F(PhysicsTest, CodeThatMovesTheTransformMovesTheBody) {
    Physics2D::SetGravity(Vector2::Zero());
    GameObject* ball = Ball("ball", Vector2(0.0f, 0.0f), 0.5f);
    // Lets the solver take up the body at the origin first, so that the move below is a change to
    // an existing body.
    loop.Step(kFrame);
    ball->Transform()->SetPosition(Vector3(5.0f, 3.0f, 7.0f));
    ball->Transform()->SetEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    loop.Step(kFrame);
    auto* body = ball->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(body->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body->Rotation(), 90.0f, 1e-3f);
    // The physics works in x and y; the depth given to the transform must survive the step that
    // writes the pose back.
    EXPECT_EQ(ball->Transform()->Position().z, 7.0f);
}

// The step reads a pose from the whole line of parents, not only the object's own transform: a
// change anywhere above a body or collider reaches the solver at the next step, also after steps
// in which nothing moved.
TEST_F(PhysicsTest, AChangeAboveABodyOrColliderReachesTheSolver) {
    struct Rig {
        GameObject* top;     // the root of the line
        GameObject* middle;  // below top
        GameObject* body;    // a kinematic body below middle, with a 1x1 box
        GameObject* part;    // a 1x1 box below body, offset by (2, 0)
        GameObject* fixed;   // a 1x1 box without a body below middle, at (0, -5) from it
    };
    struct Case {
        const char* name;
        std::function<void(Rig&)> change;
        // Where body, part and fixed are then expected, and the box sizes of body and fixed.
        Vector2 body, part, fixed;
        float bodySize, fixedSize;
    };
    // Each expected place follows from the rig. A quarter turn of middle takes part from (2, 0) to
    // (0, 2) and fixed from (0, -5) to (5, 0). Doubling top doubles both offsets and the box
    // sizes.
    const Case cases[] = {
        {"top moved", [](Rig& r) { r.top->Transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f)); }, Vector2(10.0f, 0.0f),
         Vector2(12.0f, 0.0f), Vector2(10.0f, -5.0f), 1.0f, 1.0f},
        {"middle turned", [](Rig& r) { r.middle->Transform()->SetEulerAngles(Vector3(0.0f, 0.0f, 90.0f)); },
         Vector2(0.0f, 0.0f), Vector2(0.0f, 2.0f), Vector2(5.0f, 0.0f), 1.0f, 1.0f},
        {"top scaled", [](Rig& r) { r.top->Transform()->SetLocalScale(Vector3(2.0f, 2.0f, 1.0f)); },
         Vector2(0.0f, 0.0f), Vector2(4.0f, 0.0f), Vector2(0.0f, -10.0f), 2.0f, 2.0f},
        {"part moved on its body", [](Rig& r) { r.part->Transform()->SetLocalPosition(Vector3(0.0f, 3.0f, 0.0f)); },
         Vector2(0.0f, 0.0f), Vector2(0.0f, 3.0f), Vector2(0.0f, -5.0f), 1.0f, 1.0f},
        {"middle placed by position and rotation at once",
         [](Rig& r) {
             // Position and rotation go in through one call, and that call has to announce the
             // change just as the single setters do.
             r.middle->Transform()->SetLocalPositionAndRotation(Vector3(3.0f, 0.0f, 0.0f), Quaternion::Identity());
         },
         Vector2(3.0f, 0.0f), Vector2(5.0f, 0.0f), Vector2(3.0f, -5.0f), 1.0f, 1.0f},
        {"middle put under a moved parent",
         [](Rig& r) {
             GameObject* other = GameObject::Create("other");
             other->Transform()->SetPosition(Vector3(0.0f, 7.0f, 0.0f));
             // Passing false keeps the local pose, so middle jumps to (0, 7) and takes the rest
             // along: part to (2, 7), fixed to (0, 2).
             r.middle->Transform()->SetParent(other->Transform(), false);
         },
         Vector2(0.0f, 7.0f), Vector2(2.0f, 7.0f), Vector2(0.0f, 2.0f), 1.0f, 1.0f},
    };
    Physics2D::SetGravity(Vector2::Zero());
    for (const Case& c : cases) {
        Rig rig{Make("top"), Make("middle"), Make("body"), Make("part"), Make("fixed")};
        rig.middle->Transform()->SetParent(rig.top->Transform(), false);
        rig.body->Transform()->SetParent(rig.middle->Transform(), false);
        // A kinematic body is not pushed about by contacts or gravity, so any change of place must
        // come from the transforms.
        rig.body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        rig.body->AddComponent<BoxCollider2D>()->SetSize(Vector2(1.0f, 1.0f));
        rig.part->Transform()->SetParent(rig.body->Transform(), false);
        rig.part->Transform()->SetLocalPosition(Vector3(2.0f, 0.0f, 0.0f));
        rig.part->AddComponent<BoxCollider2D>()->SetSize(Vector2(1.0f, 1.0f));
        rig.fixed->Transform()->SetParent(rig.middle->Transform(), false);
        rig.fixed->Transform()->SetLocalPosition(Vector3(0.0f, -5.0f, 0.0f));
        rig.fixed->AddComponent<BoxCollider2D>()->SetSize(Vector2(1.0f, 1.0f));
        // Some steps without movement come first, so that the change meets a physics at rest and
        // not one still taking up new objects.
        Steps(3);
        c.change(rig);
        Steps(1);
        // Read from the collider, because the transforms would show the new pose even if the
        // physics had missed the change.
        auto centre = [](GameObject* object) { return Vector2(object->GetComponent<Collider2D>()->Bounds().Center()); };
        auto size = [](GameObject* object) { return object->GetComponent<Collider2D>()->Bounds().Size().x; };
        Vector2 body = rig.body->GetComponent<Rigidbody2D>()->Position();
        EXPECT_NEAR(body.x, c.body.x, 1e-4f) << c.name;
        EXPECT_NEAR(body.y, c.body.y, 1e-4f) << c.name;
        EXPECT_NEAR(centre(rig.part).x, c.part.x, 1e-4f) << c.name;
        EXPECT_NEAR(centre(rig.part).y, c.part.y, 1e-4f) << c.name;
        EXPECT_NEAR(centre(rig.fixed).x, c.fixed.x, 1e-4f) << c.name;
        EXPECT_NEAR(centre(rig.fixed).y, c.fixed.y, 1e-4f) << c.name;
        EXPECT_NEAR(size(rig.body), c.bodySize, 1e-4f) << c.name;
        EXPECT_NEAR(size(rig.fixed), c.fixedSize, 1e-4f) << c.name;
        // In the last case middle hangs below another object, so its root is no longer top and top
        // must be destroyed separately. Otherwise one call takes the whole tree.
        GameObject* root = rig.middle->Transform()->Root()->GameObject();
        if (root != rig.top) Object::DestroyImmediate(rig.top);
        Object::DestroyImmediate(root);
    }
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    // Compares bytes. The == of vectors forgives small differences and treats 0 and -0 as equal,
    // which would hide the very deviations looked for here. It suits types without padding, such
    // as structs of floats.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The step works out poses below a kept frame of the parent; they are the transform's own, to the
// bit, also once something above has changed.
TEST_F(PhysicsTest, AKeptParentFrameAgreesWithTheTransformToTheBit) {
    // One level of a hierarchy, with values local to its parent.
    struct Link {
        Vector3 position, euler, scale;
    };
    // No parent at all, a single plain one, and three levels with uneven and mirrored scales and a
    // tilt out of the plane, where the order of the float operations matters most.
    const std::vector<std::vector<Link>> lines = {
        {},
        {{Vector3(3.0f, -2.0f, 1.0f), Vector3(0.0f, 0.0f, 33.0f), Vector3(1.0f, 1.0f, 1.0f)}},
        {{Vector3(0.3f, 7.1f, 0.0f), Vector3(0.0f, 0.0f, -71.0f), Vector3(1.5f, 0.5f, 1.0f)},
         {Vector3(-1.7f, 0.2f, 2.0f), Vector3(10.0f, 20.0f, 125.0f), Vector3(-2.0f, 1.0f, 0.75f)},
         {Vector3(0.01f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.1f), Vector3(1.0f, 3.0f, 1.0f)}},
    };
    const Link leaves[] = {{Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f)},
                           {Vector3(1.25f, -3.5f, 4.0f), Vector3(0.0f, 0.0f, 17.3f), Vector3(0.5f, 2.0f, 1.0f)},
                           {Vector3(-9.0f, 0.7f, 0.0f), Vector3(0.0f, 0.0f, 181.0f), Vector3(-1.0f, 1.0f, 1.0f)}};
    // Uses local values, so a pose can be given again without regard to what has changed above.
    auto place = [](Transform* transform, const Link& link) {
        transform->SetLocalPosition(link.position);
        transform->SetLocalEulerAngles(link.euler);
        transform->SetLocalScale(link.scale);
    };
    for (size_t line = 0; line < lines.size(); ++line) {
        for (const Link& pose : leaves) {
            GameObject* top = nullptr;
            Transform* parent = nullptr;
            for (const Link& link : lines[line]) {
                GameObject* object = Make("link");
                if (parent != nullptr) object->Transform()->SetParent(parent, false);
                place(object->Transform(), link);
                parent = object->Transform();
                // The first link is the root of the line; changing it later reaches everything
                // below.
                if (top == nullptr) top = object;
            }
            // Leaf and twin share parent and pose. The leaf is written through the kept frame and
            // the twin through the ordinary transform setters, which makes the twin the reference.
            Transform* leaf = Make("leaf")->Transform();
            Transform* twin = Make("twin")->Transform();
            if (parent != nullptr) {
                leaf->SetParent(parent, false);
                twin->SetParent(parent, false);
            }
            Detail::ParentFrame frame;
            // The same frame object serves both rounds. Between them an ancestor changes, so a
            // frame that kept stale values would fail in the second.
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE("line " + std::to_string(line) + ", leaf angle " + std::to_string(pose.euler.z) +
                             ", round " + std::to_string(round));
                // The round before moved both, so each round starts by putting them back to the
                // same local pose.
                place(leaf, pose);
                place(twin, pose);
                // Brings the frame up to date with the leaf's parent, so it has to come before the
                // reads and writes that go through the frame.
                frame.Follow(*leaf);
                EXPECT_TRUE(SameBits(frame.Position(*leaf), leaf->Position()));
                EXPECT_TRUE(SameBits(frame.Rotation(*leaf), leaf->Rotation()));
                // A root has nothing above it, so its own local scale is the reference; below a
                // parent it is the scale derived from the whole line.
                Vector3 scale = leaf->Parent() == nullptr ? leaf->LocalScale() : leaf->LossyScale();
                EXPECT_TRUE(SameBits(frame.Scale(*leaf), scale));
                Vector3 target(pose.position.y + 2.5f, -pose.position.x, 6.0f);
                Quaternion turn = Quaternion::Euler(Vector3(0.0f, 0.0f, pose.euler.z * 0.5f - 40.0f));
                twin->SetPosition(target);
                twin->SetRotation(turn);
                frame.SetPosition(*leaf, target);
                frame.SetRotation(*leaf, turn);
                // The world target was turned into local values along two paths. Comparing the
                // stored local values checks the conversion itself, without the trip back to world
                // space.
                EXPECT_TRUE(SameBits(leaf->LocalPosition(), twin->LocalPosition()));
                EXPECT_TRUE(SameBits(leaf->LocalRotation(), twin->LocalRotation()));
                // Something above changes: the kept frame must follow it.
                if (top != nullptr) {
                    // An uneven scale together with a shift changes each part of the derived pose
                    // that the next round reads. The line without links has nothing above to
                    // change and just repeats.
                    top->Transform()->SetLocalScale(Vector3(1.25f, 0.8f, 1.0f));
                    top->Transform()->SetLocalPosition(top->Transform()->LocalPosition() + Vector3(0.5f, 0.0f, 0.0f));
                }
            }
            // A twin with a parent goes with the leaf's tree; a root twin is destroyed on its own.
            const bool twinIsRoot = twin->Parent() == nullptr;
            // Root takes the whole line with it; for a leaf without a parent that is the leaf
            // itself.
            Object::DestroyImmediate(leaf->Root()->GameObject());
            if (twinIsRoot) Object::DestroyImmediate(twin->GameObject());
        }
    }
}

// A body below a body the solver moves goes along with it, step after step.
TEST_F(PhysicsTest, ABodyBelowAMovingBodyGoesAlong) {
    GameObject* carrier = Ball("carrier", Vector2(0.0f, 50.0f), 0.5f);
    GameObject* rider = Make("rider");
    rider->Transform()->SetParent(carrier->Transform(), false);
    rider->Transform()->SetLocalPosition(Vector3(3.0f, 0.0f, 0.0f));
    // Kinematic, so it does not fall by itself: any movement must come from the carrier.
    rider->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    rider->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    for (int i = 0; i < 20; ++i) {
        loop.Step(kFrame);
        // The rider's body is where its transform stood at the step, one step behind the carrier.
        Vector2 expected =
            Vector2(rider->Transform()->Position()) - carrier->GetComponent<Rigidbody2D>()->Velocity() * 0.02f;
        // The step reads the rider's pose first and moves the carrier afterwards, and the rider's
        // transform then follows its parent. The body therefore lags by the carrier's last move,
        // its velocity times 0.02.
        Vector2 at = rider->GetComponent<Rigidbody2D>()->Position();
        ASSERT_NEAR(at.x, expected.x, 1e-3f) << "step " << i;
        ASSERT_NEAR(at.y, expected.y, 1e-3f) << "step " << i;
    }
    // After 20 steps the carrier has fallen about 0.82 and the rider's body, one step behind,
    // about 0.75, so it is near 49.25. This rules out a rider that never moved.
    EXPECT_LT(rider->GetComponent<Rigidbody2D>()->Position().y, 49.5f);
}

// Triggers ------------------------------------------------------------------

TEST_F(PhysicsTest, ABodyFallingThroughATriggerGetsOneEnterStaysAndOneExit) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> shape;
    };
    std::vector<Case> cases = {
        {"circle", [](GameObject* o) { o->AddComponent<CircleCollider2D>()->SetRadius(0.5f); }},
        // An L: two convex pieces, still one collider.
        {"L polygon",
         [](GameObject* o) {
             // Counter-clockwise outline with an inward corner at (-0.5, -0.5), which a single
             // convex shape cannot hold.
             o->AddComponent<PolygonCollider2D>()->SetPoints(
                 {{-1, -1}, {1, -1}, {1, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}});
         }},
    };
    for (const Case& c : cases) {
        // The zone covers y from -1 to 1. The faller starts at 3 with 10 units a second downwards,
        // so within 60 steps it has passed right through.
        GameObject* zone = Box("zone", Vector2(0.0f, 0.0f), Vector2(4.0f, 2.0f), false);
        zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        GameObject* faller = Body("faller", Vector2(0.0f, 3.0f));
        c.shape(faller);
        auto* fallerLog = faller->AddComponent<ContactLog>();
        faller->GetComponent<Rigidbody2D>()->SetVelocity(Vector2(0.0f, -10.0f));
        Steps(60);
        // Both sides must hear the same story. If the pieces of the L were reported one by one, a
        // second enter or exit would stand in the folded list.
        EXPECT_THAT(zoneLog->Folded(), ElementsAre("trigger-enter", "trigger-stay*", "trigger-exit")) << c.name;
        EXPECT_THAT(fallerLog->Folded(), ElementsAre("trigger-enter", "trigger-stay*", "trigger-exit")) << c.name;
        // The way through takes many steps at this speed, so a single stay would mean that later
        // ones were lost.
        EXPECT_GT(zoneLog->Count("trigger-stay"), 2) << c.name;
        ASSERT_FALSE(zoneLog->others.empty());
        EXPECT_EQ(zoneLog->others.front().Get(), faller->GetComponent<Collider2D>()) << c.name;
        Object::DestroyImmediate(zone);
        Object::DestroyImmediate(faller);
    }
}

// A pair whose bodies both sleep hears no stays (nor anything else) until one of them wakes; then
// the stays go on, with no second enter.
TEST_F(PhysicsTest, StaysPauseWhileBothBodiesOfAPairSleep) {
    struct Case {
        const char* name;
        // Makes the rig and answers the resting box whose log is read.
        std::function<GameObject*()> make;
        const char* stay;
    };
    // Three kinds of pair: with a body and no body, with two bodies that can both sleep, and with
    // a trigger that has no body.
    const Case cases[] = {
        {"box on the static floor", [this] { return Box("box", Vector2(0.0f, 0.5f), Vector2(1.0f, 1.0f), true); },
         "stay"},
        {"box on a box",
         [this] {
             // The lower box fills y from 0 to 1, so the upper one with its centre at 1.5 starts
             // exactly on top of it and the stack soon comes to rest.
             Box("lower", Vector2(0.0f, 0.5f), Vector2(1.0f, 1.0f), true);
             return Box("upper", Vector2(0.0f, 1.5f), Vector2(1.0f, 1.0f), true);
         },
         "stay"},
        {"box in a static trigger",
         [this] {
             // A trigger does not hold the box up; the box rests on the floor inside the zone.
             Box("zone", Vector2(0.0f, 1.0f), Vector2(4.0f, 2.0f), false)
                 ->GetComponent<BoxCollider2D>()
                 ->SetIsTrigger(true);
             return Box("box", Vector2(0.0f, 0.5f), Vector2(1.0f, 1.0f), true);
         },
         "trigger-stay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* floor = Floor();
        GameObject* box = c.make();
        // Added before the first step, so that the enter is part of the record.
        auto* log = box->AddComponent<ContactLog>();
        auto* body = box->GetComponent<Rigidbody2D>();
        // Reaching the limit would mean that the box never fell asleep, and the rest of the test
        // would prove nothing.
        ASSERT_LT(StepUntil([&] { return body->IsSleeping(); }), 500);
        const std::vector<std::string> asleep = log->events;
        EXPECT_GT(log->Count(c.stay), 0);
        Steps(20);
        EXPECT_TRUE(body->IsSleeping());
        // The whole lists are compared, so any event during the 20 steps of sleep fails, not just
        // a stay.
        EXPECT_EQ(log->events, asleep);
        body->WakeUp();
        Steps(1);
        // One step after waking brings exactly one more stay: none are made up for the time
        // asleep.
        EXPECT_EQ(log->Count(c.stay), std::count(asleep.begin(), asleep.end(), c.stay) + 1);
        // Enters of both kinds are added up, so that the same check serves the solid cases and the
        // trigger case.
        EXPECT_EQ(log->Count("enter") + log->Count("trigger-enter"),
                  std::count(asleep.begin(), asleep.end(), "enter") +
                      std::count(asleep.begin(), asleep.end(), "trigger-enter"));
        for (GameObject* object : {floor, box}) Object::DestroyImmediate(object);
        // Objects that some cases make besides the box. They are found by name, as the case hands
        // back just the box, and must go before the next case builds its own.
        for (const char* name : {"lower", "zone"}) {
            if (GameObject* left = GameObject::Find(name)) Object::DestroyImmediate(left);
        }
    }
}

TEST_F(PhysicsTest, HandlersMayChangeTheWorldInsideAnEnter) {
    struct Case {
        const char* name;
        std::function<void(GameObject* faller, GameObject* zone)> act;
    };
    // Each action runs while the physics is still handing out contacts. They cover taking away
    // either side, at once or at the end of the frame, changing the type of the body, moving it,
    // and adding new objects.
    std::vector<Case> cases = {
        {"destroy now", [](GameObject* faller, GameObject*) { Object::DestroyImmediate(faller); }},
        {"destroy at frame end", [](GameObject* faller, GameObject*) { Object::Destroy(faller); }},
        {"destroy the trigger", [](GameObject*, GameObject* zone) { Object::DestroyImmediate(zone); }},
        {"retype", [](GameObject* faller,
                      GameObject*) { faller->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic); }},
        {"move",
         [](GameObject* faller, GameObject*) { faller->Transform()->SetPosition(Vector3(50.0f, 50.0f, 0.0f)); }},
        {"add a joint and a body",
         [](GameObject* faller, GameObject*) {
             GameObject* other = GameObject::Create("other");
             other->AddComponent<Rigidbody2D>();
             other->AddComponent<CircleCollider2D>();
             // The new body and the joint to it are added in the middle of the handing out, so
             // lists the step is walking may grow.
             faller->AddComponent<HingeJoint2D>()->SetConnectedBody(other->GetComponent<Rigidbody2D>());
         }},
    };
    for (const Case& c : cases) {
        GameObject* zone = Box("zone", Vector2(0.0f, 0.0f), Vector2(4.0f, 2.0f), false);
        zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        GameObject* faller = Ball("faller", Vector2(0.0f, 2.0f), 0.5f);
        // Handles and not raw pointers, because some cases destroy one of the two and the checks
        // afterwards have to ask which is left.
        Ref<GameObject> fallerRef(faller);
        Ref<GameObject> zoneRef(zone);
        faller->GetComponent<Rigidbody2D>()->SetVelocity(Vector2(0.0f, -10.0f));
        bool acted = false;
        zoneLog->onEvent = [&](ContactLog&, const std::string& event) {
            // Acts on the first enter alone. Some actions may lead to further events, and the
            // action must not be repeated then.
            if (event != "trigger-enter" || acted) return;
            acted = true;
            c.act(faller, zone);
        };
        // The log goes away with the zone in the case that destroys the trigger, so it too is
        // reached through a handle.
        Ref<ContactLog> zoneLogRef(zoneLog);
        Steps(40);
        // Without this, a case whose enter never came would pass unnoticed.
        EXPECT_TRUE(acted) << c.name;
        // Holds for the cases that destroy the faller while the zone lives on, whether at once or
        // at the end of the frame.
        if (zoneLogRef && fallerRef == nullptr) {
            EXPECT_EQ(zoneLogRef->Count("trigger-enter"), 1) << c.name;
            // A destroyed collider's others hear the end while it still exists.
            EXPECT_EQ(zoneLogRef->Count("trigger-exit"), 1) << c.name;
        }
        // The move takes effect before the next step, so the pair is apart by then: an exit
        // follows the enter with no stay between them.
        if (zoneLogRef && fallerRef && std::string(c.name) == "move") {
            EXPECT_THAT(zoneLogRef->Folded(), ElementsAre("trigger-enter", "trigger-exit")) << c.name;
        }
        Object::DestroyImmediate(zoneRef.Get());
        Object::DestroyImmediate(fallerRef.Get());
        // Searches by name until none is left, since the handler created the object without
        // handing it back.
        for (GameObject* other = GameObject::Find("other"); other != nullptr; other = GameObject::Find("other")) {
            Object::DestroyImmediate(other);
        }
    }
}

// Collisions ----------------------------------------------------------------

TEST_F(PhysicsTest, ABallOnABoxReportsTheImpactBeforeTheStepResolvedIt) {
    Floor();
    GameObject* ball = Ball("ball", Vector2(0.0f, 5.0f), 0.5f);
    auto* probe = ball->AddComponent<VelocityProbe>();
    auto* log = ball->AddComponent<ContactLog>();
    // Stops after the step that brought the first contact, which fixes the position of that step
    // in the probe's list.
    StepUntil([&] { return !log->events.empty(); });
    ASSERT_EQ(log->events.front(), "enter");
    // A copy, read after 30 more steps to show that it does not depend on the solver's live
    // contact.
    Collision2D enter = log->collisions.front();
    Steps(30);
    // Readable long after the call.
    ASSERT_GT(enter.ContactCount(), 0);
    EXPECT_NEAR(enter.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_NEAR(enter.GetContact(0).normal.x, 0.0f, 1e-5f);
    // The normal points from the other collider, the floor, towards the ball that got the call.
    EXPECT_NEAR(enter.GetContact(0).normal.y, 1.0f, 1e-5f);
    // The approach speed before the impact was resolved: that before the step,
    // or (when the contact began in the step's sweep for tunnelling) that
    // after its gravity.
    float speedBefore = probe->before[probe->before.size() - 31].Magnitude();
    // At most one step of gravity, 0.1962, separates the two possible readings, hence a range and
    // not one value.
    EXPECT_GE(enter.relativeVelocity.Magnitude(), speedBefore - 1e-3f);
    EXPECT_LE(enter.relativeVelocity.Magnitude(), speedBefore + 9.81f * 0.02f + 1e-3f);
    // Falling 4.5 units gives about 9.4 units a second. A speed near zero would mean that the
    // reading was taken after the impact was resolved.
    EXPECT_GT(speedBefore, 9.0f);
    // Relative velocity is that of the other side minus one's own: 0 - (-9.4) is positive.
    EXPECT_GT(enter.relativeVelocity.y, 0.0f);  // the floor comes up at the ball
    // From the receiver's point of view, collider and rigidbody name the other side, and the
    // fields starting with "other" name the receiver's own. The floor has no body, so rigidbody is
    // null.
    EXPECT_EQ(enter.collider->GameObject()->Name(), "floor");
    EXPECT_EQ(enter.otherCollider.Get(), ball->GetComponent<Collider2D>());
    EXPECT_EQ(enter.otherRigidbody.Get(), ball->GetComponent<Rigidbody2D>());
    EXPECT_EQ(enter.rigidbody.Get(), nullptr);
    // The count itself is the first index past the end.
    EXPECT_THROW((void)enter.GetContact(enter.ContactCount()), Runtime::ArgumentOutOfRangeException);
    EXPECT_THAT(log->Folded(), ElementsAre("enter", "stay*"));
    EXPECT_NEAR(ball->Transform()->Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, AChildColliderReportsToTheChildAndToTheBody) {
    Floor();
    // The parent has the body but no collider; the circle on the child is the body's shape.
    GameObject* body = Body("body", Vector2(0.0f, 3.0f));
    auto* bodyLog = body->AddComponent<ContactLog>();
    GameObject* child = Make("child");
    child->Transform()->SetParent(body->Transform(), false);
    child->Transform()->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    child->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* childLog = child->AddComponent<ContactLog>();
    Steps(60);
    // The collider finds its body by looking up the line of parents.
    EXPECT_EQ(child->GetComponent<Collider2D>()->AttachedRigidbody(), body->GetComponent<Rigidbody2D>());
    // Each of the two logs gets one enter. The child hears as owner of the collider and the parent
    // as owner of the body.
    EXPECT_THAT(childLog->Folded(), ElementsAre("enter", "stay*"));
    EXPECT_THAT(bodyLog->Folded(), ElementsAre("enter", "stay*"));
    EXPECT_NEAR(child->Transform()->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(child->GetComponent<Collider2D>()->Bounds().Center().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, DisabledHandlersHearNothing) {
    Floor();
    GameObject* ball = Ball("ball", Vector2(0.0f, 1.0f), 0.5f);
    auto* log = ball->AddComponent<ContactLog>();
    // Disabled before the first step, so that not even the enter can slip through. The ball still
    // lands; just the calls are withheld.
    log->SetEnabled(false);
    Steps(30);
    EXPECT_TRUE(log->events.empty());
}

// Filtering -----------------------------------------------------------------

TEST_F(PhysicsTest, LayersSetApartPassThrough) {
    GameObject* floor = Floor();
    floor->SetLayer(9);
    GameObject* ball = Ball("ball", Vector2(0.0f, 1.0f), 0.5f);
    ball->SetLayer(8);
    Physics2D::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped: the setting belongs to the pair and not to an order.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Steps(50);
    // One second of free fall covers about 5 units, from 1 to about -4, far below where the floor
    // would have held the ball.
    EXPECT_LT(ball->Transform()->Position().y, -2.0f);
}

TEST_F(PhysicsTest, ALayerChangeRefilters) {
    // The pair of layers is set apart beforehand, but the ball still lies on another layer, so at
    // first it lands as usual.
    Physics2D::IgnoreLayerCollision(8, 9);
    GameObject* floor = Floor();
    floor->SetLayer(9);
    GameObject* ball = Ball("ball", Vector2(0.0f, 0.6f), 0.5f);
    auto* log = ball->AddComponent<ContactLog>();
    Steps(20);
    ASSERT_THAT(log->Folded(), ElementsAre("enter", "stay*"));
    // Changed while the two touch: the existing contact has to be judged again, which ends it with
    // one exit, and the ball sinks through.
    ball->SetLayer(8);
    Steps(20);
    EXPECT_THAT(log->Folded(), ElementsAre("enter", "stay*", "exit"));
    EXPECT_LT(ball->Transform()->Position().y, 0.0f);
}

TEST_F(PhysicsTest, IgnoreCollisionEndsContactAndReactivationForgetsIt) {
    GameObject* floor = Floor();
    GameObject* ball = Ball("ball", Vector2(0.0f, 0.6f), 0.5f);
    auto* log = ball->AddComponent<ContactLog>();
    Steps(20);
    ASSERT_THAT(log->Folded(), ElementsAre("enter", "stay*"));
    auto* floorCollider = floor->GetComponent<Collider2D>();
    auto* ballCollider = ball->GetComponent<Collider2D>();
    Physics2D::IgnoreCollision(ballCollider, floorCollider);
    // Set with the ball first and asked with the floor first: the order of the pair does not
    // matter.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(floorCollider, ballCollider));
    // One step is enough for the touching pair to part and report its exit.
    loop.Step(kFrame);
    EXPECT_THAT(log->Folded(), ElementsAre("enter", "stay*", "exit"));
    // Deactivating either side forgets the ignore.
    floor->SetActive(false);
    floor->SetActive(true);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(floorCollider, ballCollider));
    // The ball has begun to sink into the floor, so it is put back above it before the contact can
    // start afresh.
    ball->Transform()->SetPosition(Vector3(0.0f, 0.6f, 0.0f));
    // Otherwise the ball would keep the speed that it gained while falling.
    ball->GetComponent<Rigidbody2D>()->SetVelocity(Vector2::Zero());
    Steps(20);
    EXPECT_TRUE(ballCollider->IsTouching(*floorCollider));
    EXPECT_EQ(log->events.back(), "stay");
    // One enter from before the ignore and one from after it was forgotten.
    EXPECT_EQ(log->Count("enter"), 2);
}

TEST_F(PhysicsTest, DisablingOrDeactivatingAColliderGivesOneExit) {
    for (bool deactivate : {false, true}) {
        GameObject* floor = Floor();
        GameObject* ball = Ball("ball", Vector2(0.0f, 0.6f), 0.5f);
        // The log sits on the floor, the side that stays active and can still hear the exit.
        auto* log = floor->AddComponent<ContactLog>();
        Steps(10);
        if (deactivate) {
            ball->SetActive(false);
        } else {
            ball->GetComponent<Collider2D>()->SetEnabled(false);
        }
        Steps(10);
        // The list must end with a single exit: switching off and the steps after it may not both
        // report the end.
        EXPECT_THAT(log->Folded(), ElementsAre("enter", "stay*", "exit")) << deactivate;
        Object::DestroyImmediate(floor);
        Object::DestroyImmediate(ball);
    }
}

// Queries -------------------------------------------------------------------

TEST_F(PhysicsTest, RaysAnswerTheNearestHitOnTheMaskedLayers) {
    // Along the ray from the origin to the right, the trigger covers x from 1 to 2, near 2.5 to
    // 3.5, hidden 4 to 5 and far 5.5 to 6.5.
    GameObject* near = Box("near", Vector2(3.0f, 0.0f), Vector2(1.0f, 1.0f), false);
    GameObject* far = Box("far", Vector2(6.0f, 0.0f), Vector2(1.0f, 1.0f), false);
    GameObject* trigger = Box("trigger", Vector2(1.5f, 0.0f), Vector2(1.0f, 1.0f), false);
    trigger->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    far->SetLayer(9);
    GameObject* hidden = Box("hidden", Vector2(4.5f, 0.0f), Vector2(1.0f, 1.0f), false);
    // This layer is left out unless a query names it, so hidden must not turn up below.
    hidden->SetLayer(Physics2D::kIgnoreRaycastLayer);

    // The direction has length 2, yet the distance comes out as 1 and not 0.5: it is measured in
    // world units.
    RaycastHit2D any = Physics2D::Raycast(Vector2::Zero(), Vector2(2.0f, 0.0f));
    ASSERT_TRUE(any);
    EXPECT_EQ(any.collider->GameObject(), trigger);
    EXPECT_NEAR(any.distance, 1.0f, 1e-4f);
    EXPECT_NEAR(any.point.x, 1.0f, 1e-4f);
    // The normal faces back against the ray.
    EXPECT_NEAR(any.normal.x, -1.0f, 1e-4f);

    // The mask picks out layer 9, so the nearer boxes on other layers do not block the ray.
    RaycastHit2D layer9 = Physics2D::Raycast(Vector2::Zero(), Vector2::Right(), 100.0f, LayerMask::Of(9));
    ASSERT_TRUE(layer9);
    EXPECT_EQ(layer9.collider->GameObject(), far);
    EXPECT_NEAR(layer9.distance, 5.5f, 1e-4f);

    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast(Vector2::Zero(), Vector2::Right()).collider->GameObject(), near);
    // The setting applies to all queries, so it is put back before the next ones.
    Physics2D::SetQueriesHitTriggers(true);

    std::vector<RaycastHit2D> all = Physics2D::RaycastAll(Vector2::Zero(), Vector2::Right());
    std::vector<std::string> names;
    for (const RaycastHit2D& hit : all) names.push_back(hit.collider->GameObject()->Name());
    // Sorted by distance and not by creation: near was made first but comes second.
    EXPECT_THAT(names, ElementsAre("trigger", "near", "far"));
    // The ray ends at 0.9, just short of the trigger's face at 1.
    EXPECT_FALSE(Physics2D::Raycast(Vector2::Zero(), Vector2::Right(), 0.9f));
    EXPECT_FALSE(Physics2D::Raycast(Vector2::Zero(), Vector2::Left()));
}

TEST_F(PhysicsTest, ARayStartingInsideABoxHitsItAtDistanceZero) {
    Box("outer", Vector2::Zero(), Vector2(4.0f, 4.0f), false);
    GameObject* beyond = Box("beyond", Vector2(5.0f, 0.0f), Vector2(1.0f, 1.0f), false);
    // The start lies inside the outer box, which covers x from -2 to 2. The box counts as hit, and
    // the ray still goes on to the one beyond.
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(Vector2(0.5f, 0.0f), Vector2::Right());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GameObject()->Name(), "outer");
    EXPECT_EQ(hits[0].distance, 0.0f);
    // With a distance of zero the hit point is the start itself, not the face through which the
    // ray leaves.
    EXPECT_EQ(hits[0].point, Vector2(0.5f, 0.0f));
    EXPECT_EQ(hits[1].collider->GameObject(), beyond);
}

TEST_F(PhysicsTest, OverlapsAnswerInCreationOrder) {
    // The box is created ahead of the circle, so "b" comes before "a" in each answer below,
    // whatever the names suggest.
    GameObject* second = Box("b", Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f), false);
    GameObject* first = Make("a");
    first->AddComponent<CircleCollider2D>()->SetRadius(1.0f);
    GameObject* away = Box("away", Vector2(10.0f, 0.0f), Vector2(1.0f, 1.0f), false);
    (void)away;
    auto names = [](const std::vector<Collider2D*>& found) {
        std::vector<std::string> result;
        for (Collider2D* collider : found) result.push_back(collider->GameObject()->Name());
        return result;
    };
    EXPECT_THAT(names(Physics2D::OverlapCircleAll(Vector2(0.5f, 0.0f), 0.2f)), ElementsAre("b", "a"));
    EXPECT_THAT(names(Physics2D::OverlapBoxAll(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.5f), 45.0f)),
                ElementsAre("b", "a"));
    // The circle of radius 1 reaches this point; the box starts at x = 0.5.
    EXPECT_THAT(names(Physics2D::OverlapPointAll(Vector2(-0.5f, 0.0f))), ElementsAre("a"));
    // Both shapes cover the point, and the one created first is the answer.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.7f, 0.0f)), second->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(5.0f, 5.0f)), nullptr);
    // Overlap queries leave this layer out by default, as rays do; the mask with all layers brings
    // the box back.
    second->SetLayer(Physics2D::kIgnoreRaycastLayer);
    EXPECT_THAT(names(Physics2D::OverlapCircleAll(Vector2(0.5f, 0.0f), 0.2f)), ElementsAre("a"));
    EXPECT_THAT(names(Physics2D::OverlapCircleAll(Vector2(0.5f, 0.0f), 0.2f, Physics2D::kAllLayers)),
                ElementsAre("b", "a"));
}

TEST_F(PhysicsTest, ContactsAndAttachedCollidersGoIntoBuffers) {
    Floor();
    GameObject* body = Body("body", Vector2(0.0f, 0.6f));
    body->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* second = body->AddComponent<BoxCollider2D>();
    // The small box reaches 0.1 from the centre while the circle holds that centre about 0.5 above
    // the floor, so the box never touches.
    second->SetSize(Vector2(0.2f, 0.2f));
    Steps(10);
    std::vector<Collider2D*> attached;
    EXPECT_EQ(body->GetComponent<Rigidbody2D>()->GetAttachedColliders(attached), 2);
    Collider2D* touching[4] = {};
    // The buffer has room for four; the returned count says that one entry was written and the
    // rest stays null.
    EXPECT_EQ(body->GetComponent<Rigidbody2D>()->GetContacts(std::span<Collider2D*>(touching)), 1);
    EXPECT_EQ(touching[0]->GameObject()->Name(), "floor");
    ContactPoint2D points[1];
    EXPECT_EQ(body->GetComponent<Rigidbody2D>()->GetContacts(std::span<ContactPoint2D>(points)), 1);
    EXPECT_NEAR(points[0].normal.y, 1.0f, 1e-4f);
    EXPECT_TRUE(body->GetComponent<CircleCollider2D>()->IsTouching(*touching[0]));
    // Asked for its own contacts, the small box has none, even though its body does.
    EXPECT_EQ(second->GetContacts(std::span<Collider2D*>(touching)), 0);
}

// Joints --------------------------------------------------------------------

TEST_F(PhysicsTest, ALockedHingeKeepsItsAngleUnderLoad) {
    GameObject* arm = Box("arm", Vector2(1.0f, 0.0f), Vector2(2.0f, 0.2f), true);
    auto* hinge = arm->AddComponent<HingeJoint2D>();
    // The left end of the arm, which is the world origin. No body is connected, so the hinge holds
    // that end to the world.
    hinge->SetAnchor(Vector2(-1.0f, 0.0f));
    hinge->SetUseLimits(true);
    // Equal limits leave no play, so the hinge must carry the arm's whole turning load.
    hinge->SetLimits({0.0f, 0.0f});
    arm->GetComponent<Rigidbody2D>()->SetMass(5.0f);
    // Two seconds, long enough for a slow yielding under the weight to show.
    Steps(100);
    EXPECT_NEAR(arm->GetComponent<Rigidbody2D>()->Rotation(), 0.0f, 0.5f);
    EXPECT_NEAR(hinge->JointAngle(), 0.0f, 0.5f);
    EXPECT_NEAR(hinge->ConnectedAnchor().x, 0.0f, 1e-4f);
    // Unlocked, it swings down.
    hinge->SetUseLimits(false);
    Steps(50);
    // Clockwise is negative: the free right end swings down.
    EXPECT_LT(arm->GetComponent<Rigidbody2D>()->Rotation(), -30.0f);
}

TEST_F(PhysicsTest, AMaximumOnlyDistanceLetsBodiesCloseButNotPart) {
    Physics2D::SetGravity(Vector2::Zero());
    GameObject* a = Ball("a", Vector2(0.0f, 0.0f), 0.1f);
    GameObject* b = Ball("b", Vector2(3.0f, 0.0f), 0.1f);
    auto* joint = a->AddComponent<DistanceJoint2D>();
    joint->SetConnectedBody(b->GetComponent<Rigidbody2D>());
    // With a maximum alone the joint acts like a rope: slack when the bodies are near, tight at
    // full length.
    joint->SetMaxDistanceOnly(true);
    auto separation = [&] { return b->Transform()->Position().x - a->Transform()->Position().x; };
    b->GetComponent<Rigidbody2D>()->SetVelocity(Vector2(-5.0f, 0.0f));
    // At 5 units a second, 0.2 seconds close the gap from 3 to about 2, which a rigid joint would
    // not allow.
    Steps(10);
    EXPECT_LT(separation(), 2.5f);
    // The length was taken from the distance at which the bodies were placed, and the approach has
    // not changed it.
    EXPECT_NEAR(joint->Distance(), 3.0f, 1e-4f);
    // Unhindered, this speed would take b 12 units away in 30 steps. The joint stops the parting
    // at 3 and pulls a along.
    b->GetComponent<Rigidbody2D>()->SetVelocity(Vector2(20.0f, 0.0f));
    Steps(30);
    EXPECT_NEAR(separation(), 3.0f, 0.05f);
    // Rigid, it holds the distance both ways.
    joint->SetMaxDistanceOnly(false);
    // Now the push goes inwards, which the rope form gave way to.
    b->GetComponent<Rigidbody2D>()->SetVelocity(Vector2(-20.0f, 0.0f));
    Steps(30);
    EXPECT_NEAR(separation(), 3.0f, 0.05f);
}

TEST_F(PhysicsTest, ASpringChangedAtRunTimeActsAtTheNextStep) {
    Physics2D::SetGravity(Vector2::Zero());
    GameObject* a = Body("a", Vector2(0.0f, 0.0f), RigidbodyType2D::Static);
    GameObject* b = Ball("b", Vector2(2.0f, 0.0f), 0.1f);
    auto* spring = b->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(a->GetComponent<Rigidbody2D>());
    spring->SetFrequency(2.0f);
    Steps(5);
    // The rest length was taken from the starting distance of 2, so the spring begins without
    // tension and b stays still.
    EXPECT_NEAR(b->GetComponent<Rigidbody2D>()->Velocity().x, 0.0f, 1e-4f);
    // The rest length drops to 1 while b is 2 away, so the spring pulls to the left from the very
    // next step.
    spring->SetDistance(1.0f);
    loop.Step(kFrame);
    EXPECT_LT(b->GetComponent<Rigidbody2D>()->Velocity().x, -0.1f);
}

TEST_F(PhysicsTest, AFixedJointCreatedOffHoldsNothingUntilEnabled) {
    GameObject* anchor = Body("anchor", Vector2(0.0f, 0.0f), RigidbodyType2D::Static);
    GameObject* block = Ball("block", Vector2(1.0f, 0.0f), 0.5f);
    auto* fixed = block->AddComponent<FixedJoint2D>();
    // Switched off before any step has run, so the joint never gets the chance to hold.
    fixed->SetEnabled(false);
    fixed->SetConnectedBody(anchor->GetComponent<Rigidbody2D>());
    Steps(10);
    EXPECT_FALSE(fixed->IsActing());
    // Ten steps of free fall cover about 0.22 units.
    EXPECT_LT(block->Transform()->Position().y, -0.1f);
    // Put back beside the anchor before the joint is enabled, so that the pose it has to hold is
    // the expected one.
    block->Transform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    block->GetComponent<Rigidbody2D>()->SetVelocity(Vector2::Zero());
    fixed->SetEnabled(true);
    Steps(30);
    EXPECT_TRUE(fixed->IsActing());
    // Half a second after enabling, the block is still at the height at which it was put back.
    EXPECT_NEAR(block->Transform()->Position().y, 0.0f, 0.02f);
}

TEST_F(PhysicsTest, AJointBreaksOnceUnderTooMuchForce) {
    GameObject* load = Ball("load", Vector2(0.0f, 0.0f), 0.5f);
    load->GetComponent<Rigidbody2D>()->SetMass(5.0f);
    auto* log = load->AddComponent<ContactLog>();
    auto* hinge = load->AddComponent<HingeJoint2D>();
    // The load weighs 5 * 9.81, about 49, nearly five times what this hinge may bear, so it goes
    // in the first step.
    hinge->SetBreakForce(10.0f);
    Ref<HingeJoint2D> handle(hinge);
    loop.Step(kFrame);
    EXPECT_THAT(log->brokenJoints, ElementsAre("load"));
    // The joint component is gone by the end of that step, and the handle shows it.
    EXPECT_FALSE(handle);
    Steps(10);
    // Still one entry after ten more steps: the break is reported once.
    EXPECT_EQ(log->brokenJoints.size(), 1u);
    EXPECT_EQ(load->GetComponent<HingeJoint2D>(), nullptr);
    EXPECT_LT(load->Transform()->Position().y, -0.1f);

    // Under the limit it holds: 5 kg weighs 49 units of force.
    GameObject* held = Ball("held", Vector2(5.0f, 0.0f), 0.5f);
    held->GetComponent<Rigidbody2D>()->SetMass(5.0f);
    auto* strong = held->AddComponent<HingeJoint2D>();
    strong->SetBreakForce(60.0f);
    Steps(10);
    EXPECT_TRUE(strong->IsActing());
    // At rest the joint pushes up with exactly the weight of the body, 49.05.
    EXPECT_NEAR(strong->ReactionForce().y, 5.0f * 9.81f, 0.5f);
}

TEST_F(PhysicsTest, DestroyingTheConnectedBodyRemovesTheJoint) {
    GameObject* a = Ball("a", Vector2(0.0f, 0.0f), 0.5f);
    GameObject* b = Ball("b", Vector2(2.0f, 0.0f), 0.5f);
    auto* joint = a->AddComponent<DistanceJoint2D>();
    joint->SetConnectedBody(b->GetComponent<Rigidbody2D>());
    Ref<DistanceJoint2D> handle(joint);
    Steps(2);
    // The joint has to be acting first, or its removal below would say nothing about the lost
    // partner.
    ASSERT_TRUE(joint->IsActing());
    // Takes effect at the end of the frame, so steps follow before the checks.
    Object::Destroy(b);
    Steps(2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(a->GetComponent<DistanceJoint2D>(), nullptr);
    // The joint alone is removed; the body that carried it stays.
    EXPECT_NE(a->GetComponent<Rigidbody2D>(), nullptr);
}

TEST_F(PhysicsTest, AJointWithoutABodyLogsAndHoldsNothing) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // The object gets a hinge and nothing else, so there is no body for the joint to move.
    auto* joint = MakeWith<HingeJoint2D>("loose");
    Steps(1);
    EXPECT_FALSE(joint->IsActing());
    EXPECT_TRUE(log.Contains(LogType::Error, "needs a Rigidbody2D"));
}

// Mass, shapes and bad input ---------------------------------------------------

TEST_F(PhysicsTest, MassIsSetDirectlyAndInertiaFollowsTheShape) {
    GameObject* ball = Ball("ball", Vector2::Zero(), 0.5f);
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetMass(2.0f);
    float inertia = body->Inertia();
    // A disc has half its mass times its radius squared: 2 * 0.25 / 2 = 0.25.
    EXPECT_NEAR(inertia, 2.0f * 0.25f / 2.0f, 1e-5f);
    body->SetMass(body->Mass() * 1.75f);
    EXPECT_EQ(body->Mass(), 3.5f);
    // The inertia grows in proportion to the mass.
    EXPECT_NEAR(body->Inertia(), inertia * 1.75f, 1e-5f);
    // A larger circle does not become heavier, as the mass is set and not derived from the area.
    // The inertia follows the new radius: 3.5 * 1 / 2 = 1.75.
    ball->GetComponent<CircleCollider2D>()->SetRadius(1.0f);
    EXPECT_EQ(body->Mass(), 3.5f);
    EXPECT_NEAR(body->Inertia(), 3.5f * 1.0f / 2.0f, 1e-4f);
    // Survives a trip through kinematic.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    // A kinematic body does not use mass in the solver, so the set value has to be kept aside and
    // put back.
    body->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->Mass(), 3.5f);
    EXPECT_NEAR(body->Inertia(), 1.75f, 1e-4f);
}

TEST_F(PhysicsTest, BadNumbersAreClampedOrRefused) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    GameObject* ball = Ball("ball", Vector2::Zero(), 0.5f);
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetMass(0.0f);
    // Zero and negative masses end at this smallest value, so dividing by the mass stays possible.
    EXPECT_EQ(body->Mass(), 0.0001f);
    body->SetMass(-3.0f);
    EXPECT_EQ(body->Mass(), 0.0001f);
    body->SetDrag(-1.0f);
    // A drag below zero would speed the body up; it is held at 0.
    EXPECT_EQ(body->Drag(), 0.0f);
    body->SetVelocity(Vector2(1.0f, 2.0f));
    size_t errors = log.Count(LogType::Error);
    body->SetVelocity(Vector2(NAN, 0.0f));
    body->AddForce(Vector2(INFINITY, 0.0f));
    body->SetPosition(Vector2(0.0f, NAN));
    // Velocity, force and position each log one error. They are refused whole, so the finite part
    // of the vector is dropped too.
    EXPECT_EQ(log.Count(LogType::Error), errors + 3);
    // The last valid velocity is still in place after the refusals.
    EXPECT_EQ(body->Velocity(), Vector2(1.0f, 2.0f));
    loop.Step(kFrame);
    EXPECT_TRUE(std::isfinite(ball->Transform()->Position().y));
    // A transform moved to a non-finite place leaves the body where it was, logged once.
    errors = log.Count(LogType::Error);
    // This path does not go through the body: the transform takes the NaN and the step has to
    // notice it.
    ball->Transform()->SetPosition(Vector3(NAN, 0.0f, 0.0f));
    Steps(3);
    // Three steps meet the same bad place and one error is logged, so a lasting fault does not
    // flood the log.
    EXPECT_EQ(log.Count(LogType::Error), errors + 1);
    EXPECT_TRUE(std::isfinite(body->Position().x));
}

TEST_F(PhysicsTest, DegenerateShapesMakeNoFixtureAndLogOnce) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    struct Case {
        const char* name;
        std::function<void(GameObject*)> shape;
    };
    // Each shape has no area: too few points, points on one line, a side or radius of zero, or a
    // scale that flattens it.
    std::vector<Case> cases = {
        {"two points",
         [](GameObject* o) {
             o->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 1}});
         }},
        {"no area",
         [](GameObject* o) {
             o->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 1}, {2, 2}});
         }},
        {"zero box", [](GameObject* o) { o->AddComponent<BoxCollider2D>()->SetSize(Vector2(0.0f, 1.0f)); }},
        {"zero circle", [](GameObject* o) { o->AddComponent<CircleCollider2D>()->SetRadius(0.0f); }},
        {"zero scale",
         [](GameObject* o) {
             // The scale is zero before the collider is added, so the collider meets it from the
             // start.
             o->Transform()->SetLocalScale(Vector3(0.0f, 1.0f, 1.0f));
             o->AddComponent<CircleCollider2D>();
         }},
    };
    for (const Case& c : cases) {
        GameObject* object = Body(c.name, Vector2::Zero());
        c.shape(object);
        // Counted after the shape is set up, so the one error expected must come from the three
        // steps.
        size_t before = log.Count(LogType::Error);
        Steps(3);
        EXPECT_EQ(log.Count(LogType::Error), before + 1) << c.name;
        // A collider without a fixture has empty bounds, and the query below must find nothing
        // either.
        EXPECT_EQ(object->GetComponent<Collider2D>()->Bounds().Size(), Vector3::Zero()) << c.name;
        EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.01f, 0.01f)), nullptr) << c.name;
        // Nothing to fall onto or to weigh: it still falls freely with its mass.
        EXPECT_EQ(object->GetComponent<Rigidbody2D>()->Mass(), 1.0f) << c.name;
        Object::DestroyImmediate(object);
    }
}

TEST_F(PhysicsTest, ScaleIsBakedIntoShapes) {
    GameObject* circle = Make("circle");
    // A circle stays round under an uneven scale by taking the larger factor: 2 * 1 * 1.75 = 3.5
    // in both directions.
    circle->Transform()->SetLocalScale(Vector3(1.75f, 1.0f, 1.0f));
    circle->AddComponent<CircleCollider2D>()->SetRadius(1.0f);
    EXPECT_NEAR(circle->GetComponent<Collider2D>()->Bounds().Size().x, 3.5f, 1e-4f);
    EXPECT_NEAR(circle->GetComponent<Collider2D>()->Bounds().Size().y, 3.5f, 1e-4f);

    // A mirrored box keeps its size and mirrors its offset.
    GameObject* box = Make("box");
    box->Transform()->SetLocalScale(Vector3(-2.0f, 1.0f, 1.0f));
    auto* collider = box->AddComponent<BoxCollider2D>();
    collider->SetOffset(Vector2(1.0f, 0.0f));
    // The offset takes the sign, 1 * -2 = -2, while the size takes the absolute value, so it comes
    // out as 2 and not -2.
    EXPECT_NEAR(collider->Bounds().Center().x, -2.0f, 1e-4f);
    EXPECT_NEAR(collider->Bounds().Size().x, 2.0f, 1e-4f);

    // A scale change made later is picked up at the next step.
    circle->Transform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    // The step is what notices a transform scaled after its collider was made.
    loop.Step(kFrame);
    EXPECT_NEAR(circle->GetComponent<Collider2D>()->Bounds().Size().x, 2.0f, 1e-4f);
}

// The solver body of a Rigidbody2D.
b2Body* SolverBodyOf(const Rigidbody2D* component) {
    // Walks the solver's list and matches each record's component, as the component does not hand
    // out its solver body here. The pointer found is valid for as long as that body exists.
    for (b2Body* body = Detail::Simulation::Require().World().GetBodyList(); body != nullptr; body = body->GetNext()) {
        auto* record = reinterpret_cast<Detail::PhysicsBody*>(body->GetUserData().pointer);  // NOLINT
        if (record != nullptr && record->component == component) return body;
    }
    return nullptr;
}

// The step filters by layers, never by the solver's own filter data: a category set on a fixture
// stays exactly as long as the fixture does, which marks a fixture made anew.
constexpr uint16 kMarkCategory = 0x8000;
// Reads, changes and writes back the filter, so the rest of it stays as it was. All fixtures of
// the body are marked, since one collider may have several.
void MarkFixtures(b2Body* body) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        b2Filter filter = fixture->GetFilterData();
        filter.categoryBits = kMarkCategory;
        fixture->SetFilterData(filter);
    }
}
bool FixturesMarked(b2Body* body) {
    // A body without fixtures counts as not marked; otherwise a collider that had been taken away
    // would pass as kept.
    if (body->GetFixtureList() == nullptr) return false;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if (fixture->GetFilterData().categoryBits != kMarkCategory) return false;
    }
    return true;
}

// A turning body below a parent has a derived scale that wavers in its last bit; its collider is
// made anew only on a real change of scale.
TEST_F(PhysicsTest, AColliderIsRebuiltOnlyWhenItsScaleReallyChanges) {
    Floor();
    GameObject* room = Make("room");
    GameObject* pig = Make("pig");
    // Below a parent the world scale is derived through the rotation and no longer read directly,
    // which is where the last bit may waver.
    pig->Transform()->SetParent(room->Transform(), false);
    pig->Transform()->SetLocalPosition(Vector3(-10.0f, 0.5f, 0.0f));
    auto* body = pig->AddComponent<Rigidbody2D>();
    // Without this the spin would die away and the pig would stop turning before the test is over.
    body->SetAngularDrag(0.0f);
    pig->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* log = pig->AddComponent<ContactLog>();
    // The solver body is looked up after a step has taken the new component in.
    Steps(1);
    b2Body* solverBody = SolverBodyOf(body);
    ASSERT_NE(solverBody, nullptr);
    MarkFixtures(solverBody);
    // Clockwise, so it rolls to the right from x = -10 and has the long stretch of the floor ahead
    // of it.
    body->SetAngularVelocity(-360.0f);
    const float inertia = body->Inertia();

    // Rolling along the floor for 600 steps: the same fixture, one contact throughout.
    int32_t wavered = 0;
    float bakedScale = pig->Transform()->LossyScale().x;
    for (int32_t i = 0; i < 600; ++i) {
        loop.Step(kFrame);
        // Compared exactly, because a change in the last bit is what is being counted.
        if (pig->Transform()->LossyScale().x != bakedScale) ++wavered;
        // Checked at every step, as later ones would not tell when the mark was lost.
        ASSERT_TRUE(FixturesMarked(solverBody)) << "rebuilt at step " << i;
    }
    // Guards the test itself: without any wavering, a fixture that was kept would prove nothing.
    EXPECT_GT(wavered, 0) << "the derived scale never wavered: the rig shows nothing";
    EXPECT_LT(body->Rotation(), -720.0f);
    // Exact, because a rebuilt shape would have its inertia worked out anew and could differ
    // slightly.
    EXPECT_EQ(body->Inertia(), inertia);
    // A rebuilt fixture would end the contact and begin another, which would show as a second
    // enter.
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(log->Count("exit"), 0);
    EXPECT_THAT(log->Folded(), ElementsAre("enter", "stay*"));

    struct Case {
        const char* name;
        float scale;  // the room's scale, applied on top of the last case's
        bool rebuilt;
    };
    const Case cases[] = {
        {"within a relative 1e-5", 1.0f + 4e-6f, false},
        {"1 % larger", 1.01f, true},
        {"1 % smaller", 0.99f, true},
    };
    float scale = 1.0f;
    for (const Case& c : cases) {
        MarkFixtures(solverBody);
        // The factors pile up: 1.000004, then about 1.01, then about 0.9999. The last is close to
        // where the room began, yet a rebuild is due, because it is 1 % away from the scale the
        // shape was last built with.
        scale *= c.scale;
        room->Transform()->SetLocalScale(Vector3(scale, scale, 1.0f));
        loop.Step(kFrame);
        // The mark was set just before the change, so a missing mark means that this step rebuilt
        // the fixture.
        EXPECT_EQ(FixturesMarked(solverBody), !c.rebuilt) << c.name;
        if (c.rebuilt) {
            // The fixture stores its radius in the solver's units, hence the factor. The check
            // shows that the new shape has the new size and is not just a new copy of the old one.
            EXPECT_NEAR(solverBody->GetFixtureList()->GetShape()->m_radius, 0.5f * scale * Detail::kToSolver, 1e-6f)
                << c.name;
        }
    }
}

TEST_F(PhysicsTest, CapsulesAndEdgesHaveTheirShape) {
    GameObject* capsule = Make("capsule");
    auto* shape = capsule->AddComponent<CapsuleCollider2D>();
    shape->SetSize(Vector2(1.0f, 3.0f));
    EXPECT_NEAR(shape->Bounds().Size().y, 3.0f, 1e-4f);
    EXPECT_NEAR(shape->Bounds().Size().x, 1.0f, 1e-4f);
    // The round caps have a radius of 0.5 and their centres at y = 1 and -1, so this point is 0.4
    // from the upper centre and inside.
    EXPECT_TRUE(shape->OverlapPoint(Vector2(0.0f, 1.4f)));
    // About 0.6 from the upper centre: inside the bounding box but outside the cap.
    EXPECT_FALSE(shape->OverlapPoint(Vector2(0.45f, 1.4f)));  // the cap is round

    // Terrain: a ball lands on a two-sided edge from either side.
    GameObject* ground = Make("ground");
    ground->Transform()->SetPosition(Vector3(20.0f, 0.0f, 0.0f));
    // A roof shape with its peak at world (20, 1), right above and below the two balls.
    ground->AddComponent<EdgeCollider2D>()->SetPoints({{-5, 0}, {0, 1}, {5, 0}});
    GameObject* above = Ball("above", Vector2(20.0f, 4.0f), 0.5f);
    GameObject* below = Ball("below", Vector2(20.0f, -2.0f), 0.5f);
    // Turned gravity lets this ball rise against the underside.
    below->GetComponent<Rigidbody2D>()->SetGravityScale(-1.0f);
    Steps(100);
    // The balls come to rest with their centres a radius from the peak: 1 + 0.5 above and about 1
    // - 0.5 below.
    EXPECT_NEAR(above->Transform()->Position().y, 1.5f, 0.05f);
    EXPECT_NEAR(below->Transform()->Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ConstantForceAndMovePositionPush) {
    Physics2D::SetGravity(Vector2::Zero());
    GameObject* rocket = Ball("rocket", Vector2::Zero(), 0.5f);
    auto* force = rocket->AddComponent<ConstantForce2D>();
    force->SetForce(Vector2(10.0f, 0.0f));
    Steps(10);
    // 10 units of force on 1 kg for 0.2 s.
    EXPECT_NEAR(rocket->GetComponent<Rigidbody2D>()->Velocity().x, 2.0f, 1e-4f);
    // Switched off so that the rocket gets no further push while the platform is tested.
    force->SetEnabled(false);

    GameObject* platform = Body("platform", Vector2(0.0f, 5.0f), RigidbodyType2D::Kinematic);
    platform->AddComponent<BoxCollider2D>();
    auto* body = platform->GetComponent<Rigidbody2D>();
    // A kinematic body is carried to the target within one step.
    body->MovePosition(Vector2(1.0f, 5.0f));
    loop.Step(kFrame);
    EXPECT_NEAR(platform->Transform()->Position().x, 1.0f, 1e-4f);
    // The speed needed for the move must not stay behind, or the platform would drift on.
    EXPECT_EQ(body->Velocity(), Vector2::Zero());
}

TEST_F(PhysicsTest, MaterialsSetFrictionAndBounciness) {
    Floor();
    GameObject* ball = Ball("ball", Vector2(0.0f, 3.0f), 0.5f);
    auto bouncy = std::make_shared<PhysicsMaterial2D>("Bouncy", 0.4f, 1.0f);
    // Only the ball has the material. The floor keeps its defaults, and the bounce must still come
    // through.
    ball->GetComponent<Collider2D>()->SetSharedMaterial(bouncy);
    EXPECT_EQ(ball->GetComponent<Collider2D>()->Bounciness(), 1.0f);
    EXPECT_EQ(ball->GetComponent<Collider2D>()->SharedMaterial()->Name(), "Bouncy");
    float top = 0.0f;
    // Stops at the first upward speed, the moment after the bounce.
    StepUntil([&] { return ball->GetComponent<Rigidbody2D>()->Velocity().y > 0.0f; });
    for (int i = 0; i < 60; ++i) {
        loop.Step(kFrame);
        // Gathered after the bounce, so the starting height of 3 is not part of it. The way up
        // takes about 0.7 seconds, well within these 60 steps.
        top = std::max(top, ball->Transform()->Position().y);
    }
    // The ball must regain most of its drop; a little is lost to stepping, so the full 3 is not
    // demanded.
    EXPECT_GT(top, 2.5f);
}

// Outline splitting ---------------------------------------------------------

TEST(PhysicsOutlineTest, ConcaveAndLongOutlinesSplitIntoConvexPieces) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        size_t minPieces;
    };
    // Convex already, but with more corners than a piece may have, so it must be split for its
    // size alone.
    std::vector<Vector2> twelve;
    for (int i = 0; i < 12; ++i) {
        float angle = static_cast<float>(i) * 6.2831853f / 12.0f;
        twelve.emplace_back(std::cos(angle), std::sin(angle));
    }
    // The L comes in both directions, as callers need not know which way round an outline runs.
    std::vector<Case> cases = {
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        {"L clockwise", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 2},
        {"twelve-gon", twelve, 2},
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
    };
    for (const Case& c : cases) {
        bool complete = false;
        // The 8 is the most corners a piece may have. The flag is passed by reference and tells
        // whether the whole outline was covered.
        auto pieces = Detail::SplitConvex(c.outline, 8, 1e-6f, complete);
        EXPECT_TRUE(complete) << c.name;
        EXPECT_GE(pieces.size(), c.minPieces) << c.name;
        float area = 0.0f;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u) << c.name;
            // A positive area means counter-clockwise, so the pieces of the clockwise L must have
            // been turned round.
            EXPECT_GT(Detail::TwiceSignedArea(piece), 0.0f) << c.name;
            for (size_t i = 0; i < piece.size(); ++i) {
                Vector2 a = piece[i];
                Vector2 b = piece[(i + 1) % piece.size()];
                Vector2 d = piece[(i + 2) % piece.size()];
                // At each corner the cross product tells which way the outline turns. Never
                // turning right means convex; zero is allowed, for points on a straight side.
                EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), 0.0f) << c.name << " is not convex";
            }
            // Twice the area is summed on both sides of the comparison, so no halving is needed.
            area += Detail::TwiceSignedArea(piece);
        }
        // The pieces must add up to the whole: less would mean a gap and more an overlap. For the
        // L that is twice 3, so 6. The absolute value takes care of the clockwise outline.
        EXPECT_NEAR(area, std::fabs(Detail::TwiceSignedArea(c.outline)), 1e-4f) << c.name;
    }
    bool complete = false;
    // Two points, or three on one line, enclose nothing and give no pieces.
    EXPECT_TRUE(Detail::SplitConvex({{0, 0}, {1, 1}}, 8, 1e-6f, complete).empty());
    EXPECT_TRUE(Detail::SplitConvex({{0, 0}, {1, 1}, {2, 2}}, 8, 1e-6f, complete).empty());
}

}  // namespace
