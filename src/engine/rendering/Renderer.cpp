/*
 * Manages a renderer's material slots and works out its world bounds and visibility messages. Each
 * slot pairs a material with a flag telling whether it is this renderer's own copy. Material() and
 * Materials() go through OwnAt, which makes the copy on first request; the shared getters hand out
 * the slot as it is, and the setters clear the flag. Code that only reads can use the shared
 * getters to avoid creating copies.
 */
#include "engine/rendering/Renderer.h"

#include <cmath>

#include "engine/rendering/Material.h"
#include "engine/scene/Transform.h"

namespace Engine {

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::OwnAt(size_t index) {
    Slot& slot = m_materials[index];
    if (!slot.own && slot.material) {
        // The copy enters the live list on construction, so after the renaming
        // LiveMaterials::Named finds a copy of "Rock" under "Rock (Instance)".
        auto copy = std::make_shared<Engine::Material>(*slot.material);
        copy->SetName(slot.material->Name() + " (Instance)");
        slot.material = std::move(copy);
        slot.own = true;
    }
    return slot.material;
}

std::shared_ptr<Material> Renderer::Material() {
    if (m_materials.empty()) return nullptr;
    return OwnAt(0);
}

void Renderer::SetMaterial(std::shared_ptr<Engine::Material> material) {
    // Makes room for the first slot when there is none; further slots keep their materials.
    if (m_materials.empty()) m_materials.resize(1);
    m_materials[0] = Slot{std::move(material), false};
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials[0].material;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Engine::Material> material) { SetMaterial(std::move(material)); }

std::vector<std::shared_ptr<Material>> Renderer::Materials() {
    std::vector<std::shared_ptr<Engine::Material>> result;
    result.reserve(m_materials.size());
    for (size_t i = 0; i < m_materials.size(); ++i) result.push_back(OwnAt(i));
    return result;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Engine::Material>> materials) {
    m_materials.clear();
    for (auto& material : materials) m_materials.push_back(Slot{std::move(material), false});
}

std::vector<std::shared_ptr<Material>> Renderer::SharedMaterials() const {
    std::vector<std::shared_ptr<Engine::Material>> result;
    result.reserve(m_materials.size());
    for (const Slot& slot : m_materials) result.push_back(slot.material);
    return result;
}

Bounds Renderer::Bounds() const {
    const Vector3 scale = Transform()->LossyScale();
    const Vector3 extents = m_localBounds.Extents();
    Engine::Bounds world;
    world.SetCenter(Transform()->TransformPoint(m_localBounds.Center()));
    // The absolute value keeps extents from turning negative under a mirroring scale: extents (1,
    // 2, 1) with scale (-2, 1, 1) give (2, 2, 1).
    world.SetExtents({extents.x * std::fabs(scale.x), extents.y * std::fabs(scale.y), extents.z * std::fabs(scale.z)});
    return world;
}

void Renderer::SetVisible(bool visible) {
    if (visible == m_isVisible) return;
    // Stored before the message goes out, so a receiver that asks IsVisible() gets the new state.
    m_isVisible = visible;
    SendMessage(visible ? "OnBecameVisible" : "OnBecameInvisible", SendMessageOptions::DontRequireReceiver);
}

}  // namespace Engine
