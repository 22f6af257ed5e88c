/*
 * Checks and edits mesh geometry. Per-vertex lists are measured against the current vertex count,
 * and triangle indices against its range, before anything is stored, so a refused list leaves the
 * mesh unchanged. Vertices must therefore be set before the lists and triangles that refer to
 * them. Storing vertices does not touch the bounds; RecalculateBounds has to be called afterwards.
 * CombineMeshes does that itself, on a result it builds apart and then moves over this mesh.
 */
#include "engine/rendering/Mesh.h"

#include <algorithm>

#include "runtime/Exception.h"

namespace Engine {

namespace {

// An empty list passes because it means the mesh has no such data: with 4 vertices, a list of 0 or
// 4 entries is accepted and one of 3 throws.
template <class T>
void CheckLength(const std::vector<T>& list, size_t vertices, const char* what) {
    if (!list.empty() && list.size() != vertices) {
        throw Runtime::ArgumentException(std::string("The mesh's ") + what +
                                         " must be as many as its vertices, or none.");
    }
}

}  // namespace

void Mesh::SetNormals(std::vector<Vector3> normals) {
    CheckLength(normals, m_vertices.size(), "normals");
    m_normals = std::move(normals);
}

void Mesh::SetUv(std::vector<Vector2> uv) {
    CheckLength(uv, m_vertices.size(), "texture coordinates");
    m_uv = std::move(uv);
}

void Mesh::SetColors(std::vector<Engine::Color> colors) {
    CheckLength(colors, m_vertices.size(), "colours");
    m_colors = std::move(colors);
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    CheckLength(weights, m_vertices.size(), "bone weights");
    m_boneWeights = std::move(weights);
}

void Mesh::SetSubMeshCount(int32_t count) {
    if (count < 0) throw Runtime::ArgumentOutOfRangeException("count", "A mesh cannot have fewer than 0 sub-meshes.");
    m_subMeshes.resize(static_cast<size_t>(count));
}

const std::vector<int32_t>& Mesh::GetTriangles(int32_t subMesh) const {
    // Compared while still signed, since the cast to size_t below would turn -1 into a huge index.
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        throw Runtime::ArgumentOutOfRangeException("subMesh",
                                                   "The mesh has no sub-mesh " + std::to_string(subMesh) + ".");
    }
    return m_subMeshes[static_cast<size_t>(subMesh)];
}

// Throws at the first bad index. With 4 vertices, {0, 1, 2, 2, 3, 0} passes, {0, 1} fails on its
// length and {0, 1, 4} on its range. An empty list passes, which lets a sub-mesh be emptied.
void Mesh::CheckTriangles(const std::vector<int32_t>& triangles) const {
    if (triangles.size() % 3 != 0) {
        throw Runtime::ArgumentException("A triangle list must hold three indices per triangle.");
    }
    const int32_t count = VertexCount();
    for (int32_t index : triangles) {
        if (index < 0 || index >= count) {
            throw Runtime::ArgumentException("The triangle index " + std::to_string(index) + " is outside the mesh's " +
                                             std::to_string(count) + " vertices.");
        }
    }
}

void Mesh::SetTriangles(std::vector<int32_t> triangles, int32_t subMesh) {
    // Storing does not add sub-meshes: SetSubMeshCount has to make room first. After Clear even
    // sub-mesh 0 is refused here, while the overload without a sub-mesh works.
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        throw Runtime::ArgumentOutOfRangeException("subMesh",
                                                   "The mesh has no sub-mesh " + std::to_string(subMesh) + ".");
    }
    CheckTriangles(triangles);
    m_subMeshes[static_cast<size_t>(subMesh)] = std::move(triangles);
}

std::vector<int32_t> Mesh::Triangles() const {
    std::vector<int32_t> all;
    for (const auto& list : m_subMeshes) all.insert(all.end(), list.begin(), list.end());
    return all;
}

void Mesh::SetTriangles(std::vector<int32_t> triangles) {
    CheckTriangles(triangles);
    // Replaces the whole list, so a mesh that had three sub-meshes has one afterwards, even when
    // the given indices are empty.
    m_subMeshes.assign(1, std::move(triangles));
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Engine::Bounds();
        return;
    }
    // Starts from a real vertex, because starting from zero would pull the origin into the box.
    // Vertices (2, 0, 0) and (5, 1, 0) give a minimum of (2, 0, 0) and a maximum of (5, 1, 0).
    Vector3 min = m_vertices.front();
    Vector3 max = min;
    for (const Vector3& v : m_vertices) {
        min = Vector3(std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z));
        max = Vector3(std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z));
    }
    m_bounds.SetMinMax(min, max);
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_boneWeights.clear();
    m_bindPoses.clear();
    m_subMeshes.clear();
    m_bounds = Engine::Bounds();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes, bool useMatrices) {
    // The first pass decides which per-vertex lists survive. A list is dropped as soon as one mesh
    // with vertices lacks it, since a partial list would no longer match the combined vertex
    // count. Meshes without vertices have no say, as they would add no entries.
    bool normals = true, uv = true, colors = true, weights = true;
    for (const CombineInstance& instance : instances) {
        if (!instance.mesh) continue;
        const Mesh& m = *instance.mesh;
        const bool none = m.m_vertices.empty();
        normals = normals && (none || !m.m_normals.empty());
        uv = uv && (none || !m.m_uv.empty());
        colors = colors && (none || !m.m_colors.empty());
        weights = weights && (none || !m.m_boneWeights.empty());
    }
    // Built apart from this mesh, so an instance may refer to this very mesh and still be read
    // unchanged.
    Mesh result(m_name);
    for (const CombineInstance& instance : instances) {
        if (!instance.mesh) continue;
        const Mesh& m = *instance.mesh;
        // Must be taken before this instance's vertices are appended, as it is the shift for its
        // indices. After a first mesh of 4 vertices, base is 4 and the second mesh's triangle {0,
        // 1, 2} becomes {4, 5, 6}.
        const int32_t base = result.VertexCount();
        // All vertices of the mesh are copied, whichever sub-mesh is asked for, so its indices
        // need only the shift. Two instances of the same mesh therefore add its vertices twice.
        for (const Vector3& v : m.m_vertices) {
            result.m_vertices.push_back(useMatrices ? instance.transform.MultiplyPoint3x4(v) : v);
        }
        if (normals) {
            for (const Vector3& n : m.m_normals) {
                // Normalised again because a matrix with scale would change the normal's length.
                result.m_normals.push_back(useMatrices ? instance.transform.MultiplyVector(n).Normalized() : n);
            }
        }
        if (uv) result.m_uv.insert(result.m_uv.end(), m.m_uv.begin(), m.m_uv.end());
        if (colors) result.m_colors.insert(result.m_colors.end(), m.m_colors.begin(), m.m_colors.end());
        if (weights) {
            result.m_boneWeights.insert(result.m_boneWeights.end(), m.m_boneWeights.begin(), m.m_boneWeights.end());
        }
        std::vector<int32_t> triangles;
        // A sub-mesh index the mesh lacks gives no triangles, though its vertices are already in.
        // Without merging, such an instance still gets an empty sub-mesh.
        if (instance.subMeshIndex >= 0 && instance.subMeshIndex < m.SubMeshCount()) {
            triangles = m.m_subMeshes[static_cast<size_t>(instance.subMeshIndex)];
            for (int32_t& index : triangles) index += base;
        }
        if (mergeSubMeshes) {
            if (result.m_subMeshes.empty()) result.m_subMeshes.emplace_back();
            auto& merged = result.m_subMeshes.front();
            merged.insert(merged.end(), triangles.begin(), triangles.end());
        } else {
            result.m_subMeshes.push_back(std::move(triangles));
        }
    }
    result.RecalculateBounds();
    *this = std::move(result);
}

}  // namespace Engine
