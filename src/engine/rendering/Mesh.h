#pragma once
// Mesh: the geometry a renderer would draw, as state the game reads and
// builds. Vertices with one position each and, per vertex where present, a
// normal, the first texture coordinate set, a colour and four bone weights;
// triangle lists per sub-mesh with 32-bit indices, so a mesh has no vertex
// limit below the index range; the bind pose of every bone; the bounds of
// the vertices. Nothing is drawn.
//
// Per-vertex lists other than the positions are either empty (the mesh has
// none) or as long as the vertex list. Triangle lists hold three indices per
// triangle, each below the vertex count: SetTriangles refuses other lists
// with an ArgumentException and keeps what it had.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace Engine {

// Up to four bones that move a vertex, by index into the renderer's bones.
struct BoneWeight {
    float weight0 = 0.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;
    int32_t boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

class Mesh;

// One sub-mesh of a mesh placed by a matrix, for Mesh::CombineMeshes.
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    int32_t subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::Identity();
};

class Mesh {
public:
    explicit Mesh(std::string name = {}) : m_name(std::move(name)) {}

    const std::string& Name() const noexcept { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    int32_t VertexCount() const noexcept { return static_cast<int32_t>(m_vertices.size()); }
    const std::vector<Vector3>& Vertices() const noexcept { return m_vertices; }
    void SetVertices(std::vector<Vector3> vertices) { m_vertices = std::move(vertices); }
    const std::vector<Vector3>& Normals() const noexcept { return m_normals; }
    void SetNormals(std::vector<Vector3> normals);
    // The first texture coordinate set.
    const std::vector<Vector2>& Uv() const noexcept { return m_uv; }
    void SetUv(std::vector<Vector2> uv);
    const std::vector<Engine::Color>& Colors() const noexcept { return m_colors; }
    void SetColors(std::vector<Engine::Color> colors);
    const std::vector<BoneWeight>& BoneWeights() const noexcept { return m_boneWeights; }
    void SetBoneWeights(std::vector<BoneWeight> weights);
    const std::vector<Matrix4x4>& BindPoses() const noexcept { return m_bindPoses; }
    void SetBindPoses(std::vector<Matrix4x4> poses) { m_bindPoses = std::move(poses); }

    int32_t SubMeshCount() const noexcept { return static_cast<int32_t>(m_subMeshes.size()); }
    // More sub-meshes start empty; fewer drop the last ones.
    void SetSubMeshCount(int32_t count);
    // The indices of one sub-mesh; ArgumentOutOfRangeException for a sub-mesh it lacks.
    const std::vector<int32_t>& GetTriangles(int32_t subMesh) const;
    void SetTriangles(std::vector<int32_t> triangles, int32_t subMesh);
    // Every sub-mesh's indices in order.
    std::vector<int32_t> Triangles() const;
    // One sub-mesh holding these indices.
    void SetTriangles(std::vector<int32_t> triangles);

    Engine::Bounds Bounds() const noexcept { return m_bounds; }
    void SetBounds(Engine::Bounds bounds) noexcept { m_bounds = bounds; }
    // The smallest box around the vertices (an empty box at the origin without any).
    void RecalculateBounds();

    // Drops every vertex, list and sub-mesh; the name stays.
    void Clear();

    // A mesh whose vertices are rewritten often (every frame); a copy keeps the mark.
    void MarkDynamic() noexcept { m_dynamic = true; }
    bool IsDynamic() const noexcept { return m_dynamic; }

    // This mesh becomes the instances' geometry: each instance's vertices
    // (placed by its matrix when `useMatrices`; normals turned by it), and the
    // triangles of its sub-mesh, as one sub-mesh when `mergeSubMeshes`, else
    // one sub-mesh per instance. A per-vertex list is kept when every mesh has
    // it. Instances without a mesh add nothing.
    void CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes = true,
                       bool useMatrices = true);

private:
    void CheckTriangles(const std::vector<int32_t>& triangles) const;

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Engine::Color> m_colors;
    std::vector<BoneWeight> m_boneWeights;
    std::vector<Matrix4x4> m_bindPoses;
    std::vector<std::vector<int32_t>> m_subMeshes;
    Engine::Bounds m_bounds;
    bool m_dynamic = false;
};

}  // namespace Engine
