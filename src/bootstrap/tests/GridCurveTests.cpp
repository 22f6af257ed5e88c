/*
 * Lays out rows of children with a grid and a curve component, and compares their positions and z
 * rotations with worked numbers. CurvedRow builds the objects, and the tests then trigger the
 * layout either directly with Reposition or by stepping the engine loop. Each layout test creates
 * the loop before the row. The last test only checks that the component types can be found by
 * name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bootstrap/commons/helpers/GridCurve.h"
#include "bootstrap/commons/helpers/HelpersSceneComponents.h"
#include "engine/EngineLoop.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"

namespace {

using Brask::Tezra::Commons::UI::GridCurve::GridCurve;

// Brings angles above 180 down by a full turn, so that 357.5 reads as -2.5 and can be compared
// with small negative numbers.
float GridCurveTestsZDegrees(const Engine::Transform* t) {
    float z = t->EulerAngles().z;
    if (z > 180.0f) z -= 360.0f;
    return z;
}

struct CurvedRow {
    Engine::GameObject* root = nullptr;
    Engine::Widgets::Grid* grid = nullptr;
    GridCurve* curve = nullptr;
    std::vector<Engine::Transform*> children;

    // Children are created and attached in index order before the grid and the curve are added, so
    // children[i] belongs to cell i.
    explicit CurvedRow(int count) {
        root = Engine::GameObject::Create("row");
        for (int i = 0; i < count; ++i) {
            auto* child = Engine::GameObject::Create("child" + std::to_string(i));
            child->Transform()->SetParent(root->Transform(), false);
            children.push_back(child->Transform());
        }
        grid = root->AddComponent<Engine::Widgets::Grid>();
        grid->SetCellWidth(50.0f);
        curve = root->AddComponent<GridCurve>();
        curve->SetCurveAmount(10.0f);
        curve->SetElementRotation(5.0f);
        curve->SetDistance(100.0f);
    }
};

TEST(GridCurveComponent, CurvesTheGridAfterEveryLayoutUntilItIsDestroyed) {
    Engine::EngineLoop loop;
    CurvedRow row(4);
    row.grid->Reposition();
    // Each entry is x, y and z degrees. The numbers fit a walk outwards from the centre: half a
    // step of 50 at 5 degrees gives (49.8, -4.4), and another 100 at 15 degrees reaches (146.4,
    // -30.2). Rotation is 5 degrees per place from the middle, 1.5 * 5 = 7.5 at the ends.
    const std::vector<std::vector<float>> expected = {
        {-146.4f, -30.2f, 7.5f}, {-49.8f, -4.4f, 2.5f}, {49.8f, -4.4f, -2.5f}, {146.4f, -30.2f, -7.5f}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(row.children[i]->LocalPosition().x, expected[i][0], 0.05f);
        EXPECT_NEAR(row.children[i]->LocalPosition().y, expected[i][1], 0.05f);
        EXPECT_NEAR(GridCurveTestsZDegrees(row.children[i]), expected[i][2], 0.01f);
    }

    // Destroyed at once, so that the very next layout must run without the curve; child 1 then
    // sits at 1 * 50.
    Engine::Object::DestroyImmediate(row.curve);
    row.grid->Reposition();
    // The grid's own layout, flat and unrotated.
    EXPECT_NEAR(row.children[1]->LocalPosition().x, 50.0f, 0.001f);
    EXPECT_NEAR(row.children[1]->LocalPosition().y, 0.0f, 0.001f);
}

TEST(GridCurveComponent, TheMiddleOfAnOddRowKeepsItsGridPlace) {
    Engine::EngineLoop loop;
    CurvedRow row(3);
    loop.Step(0.02);  // the grid lays out when it starts
    EXPECT_NEAR(row.children[1]->LocalPosition().x, 50.0f, 0.001f);
    EXPECT_NEAR(row.children[1]->LocalPosition().y, 0.0f, 0.001f);
    EXPECT_NEAR(GridCurveTestsZDegrees(row.children[1]), 0.0f, 0.01f);
    // One step of 100 at 10 degrees from the centre: x is -100 * cos 10 = -98.5, and y on the
    // other side is -100 * sin 10 = -17.4.
    EXPECT_NEAR(row.children[0]->LocalPosition().x, -98.5f, 0.05f);
    EXPECT_NEAR(row.children[2]->LocalPosition().y, -17.4f, 0.05f);
    EXPECT_NEAR(GridCurveTestsZDegrees(row.children[2]), -5.0f, 0.01f);
}

TEST(GridCurveComponent, IsRegisteredForTemplates) {
    Brask::Tezra::Commons::RegisterHelpersSceneComponents();
    // The repeated call checks that registering twice is accepted and both names can still be
    // found.
    Brask::Tezra::Commons::RegisterHelpersSceneComponents();
    EXPECT_NE(Engine::ComponentRegistry::Find("GridCurve"), nullptr);
    EXPECT_NE(Engine::ComponentRegistry::Find("CappedCounterLabel"), nullptr);
}

}  // namespace
