/*
 * Forwards reads and writes of an image or raw image to the wrapped engine element, so colour,
 * texture and material live in the element and no copy here can go stale. The accessors go through
 * the handle set in the constructor; MakePixelPerfect and GetBounds work on the element's
 * rectangle instead.
 */
#include "ui/core/EngineUIAdapters.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/canvas/RectTransform.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::UI {

StagebindImageAdapter::StagebindImageAdapter(Engine::UI::Image* image) : m_image(image) {
    // A null element is refused at construction, so the other methods can use the handle without a
    // null check of their own.
    if (image == nullptr) throw Runtime::ArgumentNullException("image");
}

Engine::GameObject* StagebindImageAdapter::SceneObject() const { return m_image->GameObject(); }

Engine::Color StagebindImageAdapter::Color() const { return m_image->Color(); }

void StagebindImageAdapter::SetColor(Engine::Color color) { m_image->SetColor(color); }

StagebindTextureAdapter::StagebindTextureAdapter(Engine::UI::RawImage* rawImage) : m_rawImage(rawImage) {
    if (rawImage == nullptr) throw Runtime::ArgumentNullException("rawImage");
}

std::shared_ptr<Engine::Texture2D> StagebindTextureAdapter::MainTexture() const { return m_rawImage->Texture(); }

void StagebindTextureAdapter::SetMainTexture(std::shared_ptr<Engine::Texture2D> texture) {
    m_rawImage->SetTexture(std::move(texture));
}

std::shared_ptr<Engine::Material> StagebindTextureAdapter::Material() const { return m_rawImage->GetMaterial(); }

void StagebindTextureAdapter::SetMaterial(std::shared_ptr<Engine::Material> material) {
    m_rawImage->SetMaterial(std::move(material));
}

Engine::GameObject* StagebindTextureAdapter::SceneObject() const { return m_rawImage->GameObject(); }

Engine::Color StagebindTextureAdapter::Color() const { return m_rawImage->Color(); }

void StagebindTextureAdapter::SetColor(Engine::Color color) { m_rawImage->SetColor(color); }

void StagebindTextureAdapter::MakePixelPerfect() {
    const auto& texture = m_rawImage->Texture();
    if (!texture) return;
    Engine::UI::RectTransform* rect = m_rawImage->GetRectTransform();
    // The axes are set one at a time and the anchors stay as they are: a 256 by 128 texture gives
    // a rectangle 256 wide and 128 high.
    rect->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, static_cast<float>(texture->Width()));
    rect->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, static_cast<float>(texture->Height()));
}

Engine::Bounds StagebindTextureAdapter::GetBounds() const {
    Engine::Rect rect = m_rawImage->GetRectTransform()->GetRect();
    Engine::Bounds bounds;
    bounds.SetCenter(m_rawImage->Transform()->Position());
    // Extents reach from the centre to the edge, so a 200 by 100 rectangle gives (100, 50, 0).
    bounds.SetExtents(Engine::Vector3(rect.width * 0.5f, rect.height * 0.5f, 0.0f));
    return bounds;
}

}  // namespace Brask::Tezra::UI
