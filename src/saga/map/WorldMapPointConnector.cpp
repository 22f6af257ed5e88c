/*
 * Bakes the segment between two map points into a four-vertex mesh. Setup reads the connector's
 * current position and the values SetLook stored, so both must be in place first; a later change
 * to either shows only after another Setup. The object is turned before the mesh is built because
 * the vertices are local, with z running towards the previous point.
 */
#include "saga/map/WorldMapPointConnector.h"

#include <memory>
#include <vector>

#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "saga/map/MapPointViews.h"

namespace Brask::Tezra::Saga {

void WorldMapPointConnector::Awake() { GameObject()->SetActive(false); }

void WorldMapPointConnector::SetLook(Engine::Color lockedColor, Engine::Color unlockedColor, float lineWidth,
                                     Engine::Vector2 uvScale) {
    m_lockedColor = lockedColor;
    m_unlockedColor = unlockedColor;
    m_lineWidth = lineWidth;
    m_uvScale = uvScale;
}

void WorldMapPointConnector::Setup(const IMapLevelPoint* previousPoint, bool unlocked) {
    // Returning here leaves the connector as it was: hidden after Awake, or still showing an
    // earlier strip.
    if (previousPoint == nullptr || previousPoint->PointTransform() == nullptr) return;
    GameObject()->SetActive(true);
    const Engine::Vector3 previous = previousPoint->PointTransform()->Position();
    const Engine::Vector3 own = Transform()->Position();
    Transform()->LookAt(previous, Engine::Vector3(0.0f, 0.0f, 1.0f));
    m_centerPoint = (own + previous) * 0.5f;

    const float w = m_lineWidth;
    const float length = Engine::Vector3::Distance(own, previous);
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices({{-w / 2, 0, 0}, {w / 2, 0, 0}, {-w / 2, 0, length}, {w / 2, 0, length}});
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    mesh->SetNormals(std::vector<Engine::Vector3>(4, Engine::Vector3(0.0f, 0.0f, -1.0f)));
    // The strip's colour is stored at 8 bits a channel, as the vertex colours are drawn.
    const Engine::Color colour = Engine::Color(Engine::Color32(unlocked ? m_unlockedColor : m_lockedColor));
    mesh->SetColors(std::vector<Engine::Color>(4, colour));
    const float u = m_uvScale.x;
    // Length 6, width 2 and a y scale of 1 give v = 3; a zero width gets 0 instead of a division
    // by zero.
    const float v = w != 0.0f ? length / w * m_uvScale.y : 0.0f;
    mesh->SetUv({{0, 0}, {u, 0}, {0, v}, {u, v}});
    Engine::MeshFilter* filter = GetComponent<Engine::MeshFilter>();
    if (filter == nullptr) filter = GameObject()->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(std::move(mesh));
}

}  // namespace Brask::Tezra::Saga
