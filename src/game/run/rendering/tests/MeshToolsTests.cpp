/*
 * Checks the sorting of a mesh's triangles by depth and the building of large quad meshes from
 * screen presses. The sorting test uses meshes whose index values encode where a triangle started,
 * so the new order can be read back from the indices alone. The quad test drives a live component
 * through presses and a frame, then reads its text and the meshes it left on three filters.
 */
#include <gtest/gtest.h>

#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "game/run/rendering/MeshTools.h"
#include "game/run/rendering/tests/RenderingTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Triangles at the depths given, each at its own vertices, in order.
Engine::Mesh TrianglesAtDepths(const std::vector<float>& depths) {
    Engine::Mesh mesh;
    std::vector<Engine::Vector3> vertices;
    std::vector<int32_t> triangles;
    for (float depth : depths) {
        for (int32_t corner = 0; corner < 3; ++corner) {
            // Vertices are not shared, so triangle n holds the indices 3n, 3n + 1 and 3n + 2.
            triangles.push_back(static_cast<int32_t>(vertices.size()));
            // Corners at depth - 1, depth, depth + 1: the mean is the depth.
            vertices.push_back({static_cast<float>(corner), 0.0f, depth + static_cast<float>(corner) - 1.0f});
        }
    }
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    return mesh;
}

// Recovers the original positions from the first index of each triangle: first indices 0, 6, 3
// give 0, 2, 1. This holds only for meshes numbered as TrianglesAtDepths numbers them.
std::vector<int32_t> FirstCorners(const Engine::Mesh& mesh) {
    std::vector<int32_t> firsts;
    const auto triangles = mesh.Triangles();
    for (size_t i = 0; i < triangles.size(); i += 3) firsts.push_back(triangles[i] / 3);
    return firsts;
}

TEST(MeshTriangleSorterTest, SortsByMeanDepthAndKeepsTheOrderOfEqualDepths) {
    struct Case {
        std::vector<float> depths;
        bool greater;
        std::vector<int32_t> order;  // the original triangle positions, in drawing order
    };
    // The repeated 5s test stability in both directions. With 5, 5, 9, 5 and greater first, the 9
    // from position 2 moves to the front and the rest must stay 0, 1, 3.
    for (const Case& c :
         {Case{{3.0f, 1.0f, 2.0f}, true, {0, 2, 1}}, Case{{3.0f, 1.0f, 2.0f}, false, {1, 2, 0}},
          Case{{5.0f, 5.0f, 9.0f, 5.0f}, true, {2, 0, 1, 3}}, Case{{5.0f, 5.0f, 1.0f, 5.0f}, false, {2, 0, 1, 3}}}) {
        Engine::Mesh mesh = TrianglesAtDepths(c.depths);
        MeshTriangleSorter::Sort(mesh, c.greater);
        EXPECT_EQ(FirstCorners(mesh), c.order) << (c.greater ? "greater" : "less");
        // Every triangle keeps its own three corners.
        const auto triangles = mesh.Triangles();
        // The division by three in FirstCorners hides a rotated triangle: 1, 2, 0 would still
        // count as triangle 0. These two checks catch it.
        for (size_t i = 0; i < triangles.size(); i += 3) {
            EXPECT_EQ(triangles[i + 1], triangles[i] + 1);
            EXPECT_EQ(triangles[i + 2], triangles[i] + 2);
        }
    }
}

class QuadCreatorTest : public BirdTest {};

TEST_F(QuadCreatorTest, SplitsQuadsIntoMeshesWithinSixteenBitIndicesAndCountsOnTouch) {
    // The presses below are pixel positions, so the resolution is fixed before the first one.
    Engine::Screen::SetResolution(800, 600);
    Engine::GameObject* object = Engine::GameObject::Create("Quads");
    auto* own = object->AddComponent<Engine::MeshFilter>();
    std::vector<Engine::MeshFilter*> extras;
    for (int32_t i = 1; i <= 2; ++i) {
        extras.push_back(Engine::GameObject::Create("Extra" + std::to_string(i))->AddComponent<Engine::MeshFilter>());
    }
    auto* text = object->AddComponent<Engine::TextMesh>();
    auto* creator = object->AddComponent<QuadCreator>();
    creator->m_textMesh = text;
    // The first frame makes the creator write its initial text and collect both extra filters,
    // which the test does not hand over.
    Frames(1);
    EXPECT_EQ(text->Text(), "Vertices2Create: 0 | Current: 0");
    ASSERT_EQ(creator->m_extraMeshFilters.size(), 2u);

    for (int32_t i = 0; i < 17; ++i) creator->OnPress({700.0f, 500.0f});  // upper right: +2500 each
    creator->OnPress({100.0f, 500.0f});                                   // upper left: -2500
    // 17 x 2500 = 42500, less 2500 leaves 40000; at four vertices a quad that is the 160000 in the
    // text.
    EXPECT_EQ(creator->m_numQuadsToCreate, 40000);
    creator->OnPress({400.0f, 100.0f});  // lower half: build
    EXPECT_EQ(text->Text(), "Vertices2Create: 160000 | Current: 160000");
    std::vector<int32_t> quads;
    for (Engine::MeshFilter* filter : {own, extras[0], extras[1]}) {
        ASSERT_TRUE(filter->SharedMesh());
        quads.push_back(filter->SharedMesh()->VertexCount() / 4);
        EXPECT_LT(filter->SharedMesh()->VertexCount(), 65536);
    }
    // 16250 quads make 65000 vertices, under the limit of 65536. Two full meshes take 32500 quads,
    // which leaves 7500 for the last.
    EXPECT_EQ(quads, (std::vector<int32_t>{16250, 16250, 7500}));
    // The first quad is centred on the origin; its triangles are (0, 1, 2) and (3, 0, 2).
    const auto& mesh = *own->SharedMesh();
    EXPECT_EQ(mesh.Vertices()[0], Engine::Vector3(-0.01f, 0.01f, 0.0f));
    EXPECT_EQ(mesh.Vertices()[2], Engine::Vector3(0.01f, -0.01f, 0.0f));
    EXPECT_EQ(std::vector<int32_t>(mesh.GetTriangles(0).begin(), mesh.GetTriangles(0).begin() + 6),
              (std::vector<int32_t>{0, 1, 2, 3, 0, 2}));
    // Rows end before the centres reach 14; the next row starts at x 0 one quad lower.
    size_t secondRow = 0;
    // Only a quad at the start of a row has its first vertex left of x 0. The search skips quad 0,
    // which is itself such a quad.
    for (size_t q = 1; q < 16250 && secondRow == 0; ++q) {
        if (mesh.Vertices()[4 * q].x < 0.0f) secondRow = q;
    }
    // Stops the test when no second row was found; with secondRow at 0 the index 4 * secondRow - 3
    // would wrap around.
    ASSERT_GT(secondRow, 690u);
    // 4 * secondRow - 3 is vertex 1 of the last quad in the first row.
    EXPECT_LT(mesh.Vertices()[4 * secondRow - 3].x, 14.02f);
    EXPECT_NEAR(mesh.Vertices()[4 * secondRow].y, -0.01f, 1e-4f);

    // Twenty steps of -2500 would take 40000 down to -10000, so the count has to stop at 0.
    for (int32_t i = 0; i < 20; ++i) creator->OnPress({100.0f, 500.0f});
    EXPECT_EQ(creator->m_numQuadsToCreate, 0);
}

TEST_F(QuadCreatorTest, TheColliderToolRemovesItselfInARunningGame) {
    Engine::GameObject* object = Engine::GameObject::Create("Strip");
    object->AddComponent<MeshTo2DPolygonCollider>();
    Frames(1);
    EXPECT_EQ(object->GetComponent<MeshTo2DPolygonCollider>(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
