#pragma once
// Physics2D: the 2D physics world of the running EngineLoop, its settings and
// its queries. The world is made on first use and goes with the loop.
//
// Stepping: every fixed step (EngineLoop::PhysicsUpdate, after FixedUpdate,
// before routines waiting for WaitForFixedUpdate) by the step's length with 8
// velocity and 3 position iterations: transforms moved by code are read in,
// constant forces applied, the world stepped, poses written out, joints
// broken, then contact calls delivered (see Collision2D.h).
//
// Scale: one world unit is 0.5 m inside the solver, so the solver's cap of
// 2 m per step lets bodies reach 200 units/s at 0.02 s steps (4 units per
// step). Everything public is in world units.
//
// Filtering: two colliders meet unless their objects' layers are set apart
// (IgnoreLayerCollision) or the pair is ignored (IgnoreCollision); two bodies
// of which neither is dynamic never meet; colliders of one body never meet.
//
// Queries see enabled colliders on the layers of the mask (by default all
// but 2 "Ignore Raycast"), triggers only while QueriesHitTriggers (on by
// default). Rays answer by distance (a ray that starts inside a collider hits
// it at distance 0), overlaps in collider creation order; each collider once.
//
// Threads: main thread only. Without an EngineLoop every call throws
// InvalidOperationException.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ray.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Ref<Engine::Collider2D> collider;
    Ref<Engine::Rigidbody2D> rigidbody;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    // The distance as a part of the ray's length.
    float fraction = 0.0f;

    explicit operator bool() const noexcept { return collider.Get() != nullptr; }
};

class Physics2D {
public:
    static constexpr int32_t kIgnoreRaycastLayer = 2;
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int32_t kAllLayers = -1;
    static constexpr int32_t kVelocityIterations = 8;
    static constexpr int32_t kPositionIterations = 3;
    // Solver metres per world unit.
    static constexpr float kMetresPerUnit = 0.5f;

    // One step of `step` seconds of the loop's physics world, as a frame's physics pass steps it
    // (transforms read, the solver stepped, transforms written, joints broken, contacts delivered),
    // and nothing else of a frame. ArgumentOutOfRangeException unless the step is a finite number
    // of seconds above 0; InvalidOperationException when called from within a step.
    static void Simulate(float step);

    // Units per second squared; (0, -9.81) by default.
    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);

    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The layer matrix (every pair collides by default).
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
    // One pair of colliders. Forgotten when either is disabled, destroyed or
    // its object deactivated.
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

    // An empty hit when nothing is met. `direction` needs no unit length.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int32_t layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                int32_t layerMask = kDefaultRaycastLayers);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int32_t layerMask = kDefaultRaycastLayers);

    // The colliders a 3D ray (a camera's ray through the screen) passes
    // through: those under the point where it crosses the plane z = 0, within
    // `distance` along the ray; at most as many as `results` holds. Answers
    // how many were written. A ray parallel to the plane meets none.
    static int32_t GetRayIntersectionNonAlloc(const Ray& ray, std::span<RaycastHit2D> results,
                                              float distance = std::numeric_limits<float>::infinity(),
                                              int32_t layerMask = kDefaultRaycastLayers);

    static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int32_t layerMask = kDefaultRaycastLayers);
    // A box of that size turned by `angle` degrees about its centre.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace Engine
