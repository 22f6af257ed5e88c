/*
 * Casts rays at one sphere collider on an offset, unevenly scaled object and checks the hit, the
 * distance and the bounds. Distances are compared just for the rays that should hit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"

namespace {

using Engine::Ray;
using Engine::Vector3;

TEST(SphereColliderTest, ARayMeetsTheScaledSphereAtItsNearSide) {
    Engine::EngineLoop loop;
    Engine::GameObject* object = Engine::GameObject::Create("Click");
    object->Transform()->SetPosition({0.0f, 0.0f, 10.0f});
    object->Transform()->SetLocalScale({1.0f, 3.0f, 1.0f});
    auto* sphere = object->AddComponent<Engine::SphereCollider>();
    // The largest axis of the scale, 3, stretches the radius evenly to 3, hence bounds of 6 on
    // each axis and not a flattened shape.
    sphere->SetRadius(1.0f);
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // At 2.9 off centre the half chord is sqrt(9 - 8.41), about 0.77, so the hit lies near 9.23.
    // From inside, the distance runs to the far wall.
    const Case cases[] = {
        {Ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), true, 7.0f},  // radius 1 x 3
        {Ray({2.9f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), true, 10.0f - std::sqrt(9.0f - 2.9f * 2.9f)},
        {Ray({3.1f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), false, 0.0f},
        {Ray({0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.0f}), false, 0.0f},  // behind the origin
        {Ray({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}), true, 3.0f},   // from inside
    };
    for (const Case& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(sphere->Raycast(c.ray, distance), c.hit) << c.ray.origin.x << " " << c.ray.origin.z;
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
    EXPECT_EQ(sphere->Bounds().Size(), Vector3(6.0f, 6.0f, 6.0f));
}

}  // namespace
