/*
 * Checks that a mesh refuses index and colour lists that do not fit its vertices, that combining
 * meshes moves vertices and shifts indices, and that materials and shaders hand on textures and
 * global colours. The mesh tests start from one small valid triangle, so a refused call can be
 * seen to leave its data alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Shader.h"
#include "engine/ui/Texture2D.h"
#include "runtime/Exception.h"

namespace {

using Engine::Mesh;
using Engine::Vector3;

// Vertices go in before triangles, because indices are checked against the vertices present.
std::shared_ptr<Mesh> Triangle() {
    auto mesh = std::make_shared<Mesh>("Triangle");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

TEST(MeshTest, RefusesTriangleListsItCannotDrawAndKeepsWhatItHad) {
    auto mesh = Triangle();
    struct Case {
        std::vector<int32_t> triangles;
    };
    // One index short of a triangle, an index equal to the vertex count, and a negative index.
    for (const Case& c : {Case{{0, 1}}, Case{{0, 1, 3}}, Case{{0, -1, 2}}}) {
        EXPECT_THROW(mesh->SetTriangles(c.triangles), Runtime::ArgumentException);
        EXPECT_EQ(mesh->Triangles(), (std::vector<int32_t>{0, 1, 2}));
    }
    // One colour for three vertices: colours come one per vertex.
    EXPECT_THROW(mesh->SetColors({Engine::Color::White()}), Runtime::ArgumentException);
    // Submesh 1 does not exist until the count is raised to 2 below.
    EXPECT_THROW(mesh->GetTriangles(1), Runtime::ArgumentOutOfRangeException);
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({2, 1, 0}, 1);
    // Triangles joins the lists of the submeshes in order.
    EXPECT_EQ(mesh->Triangles(), (std::vector<int32_t>{0, 1, 2, 2, 1, 0}));
}

TEST(MeshTest, CombiningPlacesEachInstanceAndOffsetsItsIndices) {
    auto first = Triangle();
    auto second = Triangle();
    second->SetColors(std::vector<Engine::Color>(3, Engine::Color::White()));
    Mesh combined("Combined");
    combined.CombineMeshes({{first, 0, Engine::Matrix4x4::Identity()},
                            {nullptr, 0, Engine::Matrix4x4::Identity()},
                            {second, 0, Engine::Matrix4x4::Translate({10, 0, 0})}});
    EXPECT_EQ(combined.VertexCount(), 6);
    // Vertex 4 is the second mesh's vertex 1: (1, 0, 0) moved by 10 gives 11. Its indices start at
    // 3, after the first mesh's vertices; the null entry between them adds nothing.
    EXPECT_EQ(combined.Vertices()[4], Vector3(11, 0, 0));
    EXPECT_EQ(combined.Triangles(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(combined.Colors().empty());  // not every mesh has colours
    EXPECT_EQ(combined.Bounds().Min(), Vector3(0, 0, 0));
    EXPECT_EQ(combined.Bounds().Max(), Vector3(11, 1, 0));

    Mesh separate;
    separate.CombineMeshes({{first, 0, Engine::Matrix4x4::Identity()}, {second, 0, Engine::Matrix4x4::Identity()}},
                           false);
    // Without merging, each instance gets a submesh of its own, but the vertices are still shared,
    // so the indices keep their offset of 3.
    EXPECT_EQ(separate.SubMeshCount(), 2);
    EXPECT_EQ(separate.GetTriangles(1), (std::vector<int32_t>{3, 4, 5}));
}

TEST(MeshTest, MaterialsCarryTexturesIntoTheirCopiesAndShadersGlobalColours) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    EXPECT_EQ(material->MainTexture(), nullptr);
    auto texture = std::make_shared<Engine::Texture2D>(1, 1, "Rock");
    material->SetMainTexture(texture);
    Engine::Material copy(*material);
    // The copy refers to the same texture object, not to a duplicate.
    EXPECT_EQ(copy.GetTexture("_MainTex"), texture);
    Engine::Shader::SetGlobalColor("_TestTint", Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Engine::Shader::GetGlobalColor("_TestTint"), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // A name nobody has set reads as all zeros and raises nothing.
    EXPECT_EQ(Engine::Shader::GetGlobalColor("_NeverSet"), Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
