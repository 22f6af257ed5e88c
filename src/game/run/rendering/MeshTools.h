#pragma once
// Mesh tools: the triangle sorter (transparent geometry drawn back to front),
// the strip-mesh collider tool, which only works in an editor and removes
// itself in a running game, and the quad stress test of the test scenes.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Mesh;
}  // namespace Engine

namespace Brask::Tezra::Run {

// Sorts the shared mesh of its skinned mesh renderer, else of its mesh filter, once when it starts.
class MeshTriangleSorter : public Engine::Behaviour {
public:
    struct SortTriangle {
        float depth = 0.0f;
        std::array<int32_t, 3> vertexIndices{};
    };
    // Strict weak orders by depth: equal depths compare neither way, so a stable sort keeps them
    // in their order.
    struct LessThanComparer {
        bool operator()(const SortTriangle& x, const SortTriangle& y) const noexcept { return x.depth < y.depth; }
    };
    struct GreaterThanComparer {
        bool operator()(const SortTriangle& x, const SortTriangle& y) const noexcept { return x.depth > y.depth; }
    };
    static constexpr LessThanComparer s_lessThanComparer{};
    static constexpr GreaterThanComparer s_greaterThanComparer{};

    // Every sub-mesh's triangles ordered by the mean z of their corners: descending when `greater`,
    // else ascending; triangles of equal depth keep their order.
    static void Sort(Engine::Mesh& mesh, bool greater);

protected:
    void Start() override;
};

// An editing tool; a running game has no editor, so it destroys itself when created.
class MeshTo2DPolygonCollider : public Engine::Behaviour {
public:
    std::vector<Engine::Vector3> m_originalVertices;
    std::vector<Engine::Vector3> m_vertices;
    float m_feed = 0.0f;
    Engine::Ref<Engine::MeshFilter> m_meshToSkin;
    float m_jointOffset = 10.0f;
    float m_collisionOffset = 10.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_feed", s.m_feed);
        v("m_meshToSkin", s.m_meshToSkin);
        v("m_jointOffset", s.m_jointOffset);
        v("m_collisionOffset", s.m_collisionOffset);
    }

protected:
    void Awake() override;
};

// Builds tens of thousands of quads on a click or touch: the upper left quarter takes 2500 away,
// the upper right adds 2500, the lower half builds them.
class QuadCreator : public Engine::Behaviour {
public:
    static constexpr int32_t kQuadsPerMesh = 16250;
    static constexpr int32_t kQuadStep = 2500;

    Engine::Ref<Engine::TextMesh> m_textMesh;
    bool m_createNormals = false;
    Engine::Ref<Engine::MeshFilter> m_meshFilter;
    int32_t m_vertexCount = 0;
    int32_t m_numQuadsToCreate = 0;
    std::vector<Engine::Ref<Engine::MeshFilter>> m_extraMeshFilters;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_textMesh", s.m_textMesh);
        v("m_createNormals", s.m_createNormals);
    }

    // Replaces every filter's mesh with `count` quads, at most kQuadsPerMesh per mesh: the first
    // mesh on its own filter, the next ones on the extra filters in order.
    void CreateQuads(int32_t count);
    // A click or touch at `screenPosition` (pixels, origin bottom left).
    void OnPress(Engine::Vector2 screenPosition);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowCounts();
};

}  // namespace Brask::Tezra::Run
