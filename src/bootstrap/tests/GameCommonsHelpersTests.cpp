#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bootstrap/commons/helpers/CurvedLayoutHelper.h"
#include "engine/EngineLoop.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace {

using Brask::Tezra::Commons::UI::GridCurve::CurvedLayoutHelper;

struct Expected {
    float x, y, degrees;
};

// Degrees about z in -180...180.
float ZDegrees(const Engine::Transform* t) {
    float z = t->EulerAngles().z;
    if (z > 180.0f) z -= 360.0f;
    return z;
}

void CheckRow(int count, const std::vector<Expected>& expected) {
    Engine::EngineLoop loop;
    std::vector<Engine::GameObject*> objects;
    std::vector<Engine::Transform*> children;
    for (int i = 0; i < count; ++i) {
        objects.push_back(Engine::GameObject::Create("child"));
        children.push_back(objects.back()->Transform());
        children.back()->SetLocalPosition(Engine::Vector3(7.0f * static_cast<float>(i), 33.0f, 2.0f));
    }
    CurvedLayoutHelper::CurveChildren(children, 10.0f, 5.0f, 100.0f);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const auto p = children[static_cast<size_t>(i)]->LocalPosition();
        EXPECT_NEAR(p.x, expected[static_cast<size_t>(i)].x, 0.05f);
        EXPECT_NEAR(p.y, expected[static_cast<size_t>(i)].y, 0.05f);
        EXPECT_FLOAT_EQ(p.z, 2.0f);
        EXPECT_NEAR(ZDegrees(children[static_cast<size_t>(i)]), expected[static_cast<size_t>(i)].degrees, 0.01f);
    }
    for (auto* o : objects) Engine::Object::DestroyImmediate(o);
}

TEST(GameCommonsHelpersGridCurve, EvenRowFansOutFromTheMiddleMirrored) {
    CheckRow(4, {{-146.4f, -30.2f, 7.5f}, {-49.8f, -4.4f, 2.5f}, {49.8f, -4.4f, -2.5f}, {146.4f, -30.2f, -7.5f}});
}

TEST(GameCommonsHelpersGridCurve, OddRowKeepsTheMiddleAtItsResetPlace) {
    // The middle child keeps its x (7 * 1) and loses its height and rotation.
    CheckRow(3, {{-98.5f, -17.4f, 5.0f}, {7.0f, 0.0f, 0.0f}, {98.5f, -17.4f, -5.0f}});
}

}  // namespace
