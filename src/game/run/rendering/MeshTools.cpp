/*
 * Reorders mesh triangles by depth and builds large quad grids for load testing. The sorter
 * rewrites a mesh once at startup. The quad creator turns presses into a pending quad count, and a
 * press in the lower half of the screen passes that count to the mesh builder. Pending and built
 * counts are separate, so the label can show a new request while the old meshes are still in
 * place.
 */
#include "game/run/rendering/MeshTools.h"

#include <algorithm>
#include <string>

#include "engine/Application.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace Brask::Tezra::Run {

// Depth is the z in the mesh's own coordinates; no transform or camera is involved, so the order
// is fixed for one viewing direction. Vertex data stays untouched and only the index lists are
// rewritten.
void MeshTriangleSorter::Sort(Engine::Mesh& mesh, bool greater) {
    const auto& vertices = mesh.Vertices();
    for (int32_t subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const std::vector<int32_t>& indices = mesh.GetTriangles(subMesh);
        std::vector<SortTriangle> triangles;
        triangles.reserve(indices.size() / 3);
        // The bound stops before an incomplete triple, so leftover indices at the end are dropped.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            SortTriangle triangle;
            triangle.vertexIndices = {indices[i], indices[i + 1], indices[i + 2]};
            float sum = 0.0f;
            for (int32_t index : triangle.vertexIndices) sum += vertices[static_cast<size_t>(index)].z;
            // Corners at z 1, 2 and 6 give a depth of 3.
            triangle.depth = sum / 3.0f;
            triangles.push_back(triangle);
        }
        if (greater) std::stable_sort(triangles.begin(), triangles.end(), s_greaterThanComparer);
        else std::stable_sort(triangles.begin(), triangles.end(), s_lessThanComparer);
        std::vector<int32_t> sorted;
        sorted.reserve(triangles.size() * 3);
        for (const SortTriangle& triangle : triangles) {
            // The three corners move as a unit in their old order, which keeps the triangle's
            // winding and so its facing.
            sorted.insert(sorted.end(), triangle.vertexIndices.begin(), triangle.vertexIndices.end());
        }
        mesh.SetTriangles(std::move(sorted), subMesh);
    }
}

void MeshTriangleSorter::Start() {
    std::shared_ptr<Engine::Mesh> mesh;
    // A skinned renderer takes precedence: if it is there but has no mesh, the mesh filter is not
    // tried.
    if (auto* skinned = GameObject()->GetComponent<Engine::SkinnedMeshRenderer>()) mesh = skinned->SharedMesh();
    else if (auto* filter = GameObject()->GetComponent<Engine::MeshFilter>()) mesh = filter->SharedMesh();
    // The shared mesh is changed in place, so other objects that use it get the new order too.
    if (mesh) Sort(*mesh, true);
}

void MeshTo2DPolygonCollider::Awake() { Destroy(this); }

void QuadCreator::Start() {
    Engine::Application::SetTargetFrameRate(60);
    m_meshFilter = GameObject()->GetComponent<Engine::MeshFilter>();
    if (Engine::TextMesh* text = m_textMesh.Get()) text->SetText("Vertices2Create: 0 | Current: 0");
    m_numQuadsToCreate = 0;
    m_extraMeshFilters.clear();
    // Extra filters are found by name from Extra1 upwards, and the search ends at the first
    // missing number: without Extra2, an Extra3 is not found.
    for (int32_t i = 1;; ++i) {
        Engine::GameObject* extra = Engine::GameObject::Find("Extra" + std::to_string(i));
        if (extra == nullptr) break;
        m_extraMeshFilters.emplace_back(extra->GetComponent<Engine::MeshFilter>());
    }
}

void QuadCreator::Update() {
    if (Engine::Input::GetMouseButtonDown(0)) {
        const Engine::Vector3 mouse = Engine::Input::MousePosition();
        OnPress({mouse.x, mouse.y});
    }
    for (int32_t i = 0; i < Engine::Input::TouchCount(); ++i) {
        const Engine::Touch touch = Engine::Input::GetTouch(i);
        if (touch.phase == Engine::TouchPhase::Began) OnPress(touch.position);
    }
}

void QuadCreator::OnPress(Engine::Vector2 screenPosition) {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // A press exactly on the horizontal middle line counts as the lower half, and one exactly on
    // the vertical middle as the right.
    if (screenPosition.y > height * 0.5f) {
        if (screenPosition.x < width * 0.5f) m_numQuadsToCreate = std::max(0, m_numQuadsToCreate - kQuadStep);
        else m_numQuadsToCreate += kQuadStep;
    } else {
        CreateQuads(m_numQuadsToCreate);
    }
    ShowCounts();
}

void QuadCreator::ShowCounts() {
    if (Engine::TextMesh* text = m_textMesh.Get()) {
        text->SetText("Vertices2Create: " + std::to_string(4 * m_numQuadsToCreate) +
                      " | Current: " + std::to_string(m_vertexCount));
    }
}

void QuadCreator::CreateQuads(int32_t count) {
    std::vector<Engine::MeshFilter*> filters;
    // Null entries stay in the list, so the position of a filter matches the index of the mesh
    // meant for it.
    filters.push_back(m_meshFilter.Get());
    for (const auto& extra : m_extraMeshFilters) filters.push_back(extra.Get());
    for (Engine::MeshFilter* filter : filters) {
        if (filter == nullptr) continue;
        // The old meshes are emptied and detached before new ones are built, so filters that get
        // no mesh this time show nothing.
        if (const auto& old = filter->SharedMesh()) old->Clear();
        filter->SetSharedMesh(nullptr);
    }
    m_vertexCount = 4 * std::max(0, count);
    constexpr float w = 0.01f;
    // The grid position lives outside the mesh loop, so the next mesh continues where the previous
    // one stopped.
    float a = 0.0f;
    float b = 0.0f;
    int32_t left = std::max(0, count);
    for (size_t meshIndex = 0; left > 0; ++meshIndex) {
        // A request for 40000 quads is split into meshes of 16250, 16250 and 7500. A full mesh has
        // 65000 vertices.
        const int32_t quads = std::min(left, kQuadsPerMesh);
        left -= quads;
        std::vector<Engine::Vector3> vertices;
        std::vector<int32_t> triangles;
        vertices.reserve(static_cast<size_t>(quads) * 4);
        triangles.reserve(static_cast<size_t>(quads) * 6);
        for (int32_t q = 0; q < quads; ++q) {
            // Index of this quad's first corner. It starts again from 0 in each mesh, because the
            // vertex list is new.
            const int32_t f = static_cast<int32_t>(vertices.size());
            vertices.insert(vertices.end(),
                            {{a - w, b + w, 0.0f}, {a + w, b + w, 0.0f}, {a + w, b - w, 0.0f}, {a - w, b - w, 0.0f}});
            // The corners run top left, top right, bottom right, bottom left. The two triangles
            // share the diagonal from f to f + 2 and wind the same way, so both face the same
            // side.
            triangles.insert(triangles.end(), {f, f + 1, f + 2, f + 3, f, f + 2});
            // Quads are 0.02 wide and touch each other. A row ends before x reaches 14, after
            // about 700 quads, and the next one starts 0.02 lower.
            if (a + 2.0f * w >= 14.0f) {
                a = 0.0f;
                b -= 2.0f * w;
            } else {
                a += 2.0f * w;
            }
        }
        auto mesh = std::make_shared<Engine::Mesh>("Quads" + std::to_string(meshIndex));
        // Taken before the vertices are moved into the mesh, since the normals need the same
        // count.
        const size_t vertexCount = vertices.size();
        mesh->SetVertices(std::move(vertices));
        if (m_createNormals) mesh->SetNormals(std::vector<Engine::Vector3>(vertexCount, {0.0f, 0.0f, -1.0f}));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateBounds();
        // A mesh with no filter at its index is released at the end of this pass.
        if (meshIndex < filters.size() && filters[meshIndex] != nullptr) {
            filters[meshIndex]->SetSharedMesh(std::move(mesh));
        }
    }
}

}  // namespace Brask::Tezra::Run
