#pragma once
// Scenes for the rendering tests, built in code: cubes with a mesh filter and a mesh renderer of a
// named material, and a room whose root object holds them.

#include <memory>
#include <string>
#include <vector>

#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/tests/BirdTestSupport.h"

namespace Brask::Tezra::Run::Testing {

inline std::shared_ptr<Engine::Material> NamedMaterial(const std::string& name,
                                                       const std::string& shader = "Standard") {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(shader));
    material->SetName(name);
    return material;
}

// The eight corners of a unit cube and its twelve triangles; colours only when asked.
inline std::shared_ptr<Engine::Mesh> CubeMesh(bool withColors = false) {
    auto mesh = std::make_shared<Engine::Mesh>("Cube");
    std::vector<Engine::Vector3> vertices;
    for (int32_t i = 0; i < 8; ++i) {
        vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    }
    mesh->SetVertices(vertices);
    std::vector<Engine::Vector2> uv(8, {0.25f, 0.75f});
    mesh->SetUv(uv);
    if (withColors) mesh->SetColors(std::vector<Engine::Color>(8, Engine::Color(1.0f, 0.0f, 0.0f, 0.5f)));
    mesh->SetTriangles(
        {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    return mesh;
}

inline Engine::GameObject* MakeMeshObject(const std::string& name, std::shared_ptr<Engine::Mesh> mesh,
                                          std::vector<std::shared_ptr<Engine::Material>> materials,
                                          Engine::Transform* parent = nullptr, Engine::Vector3 position = {}) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    if (parent != nullptr) object->Transform()->SetParent(parent, false);
    object->Transform()->SetPosition(position);
    object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
    return object;
}

}  // namespace Brask::Tezra::Run::Testing
