/*
 * Wraps toolkit sprites and textures in adapters that forward each call to the widget. Every
 * access goes through Sprite() or Texture(), which check through Require that the widget still
 * exists. The adapters hold only a Ref and cache no widget values, so reads reflect the widget's
 * current state.
 */
#include "ui/toolkit/ToolkitAdapters.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::UI::Toolkit {
namespace {

// Turns a dead reference into an exception rather than a null dereference. The result is meant for
// immediate use: fetch it again for each call, since the widget may be destroyed in between.
template <class W>
W& Require(const Engine::Ref<W>& widget) {
    if (!widget) throw Runtime::NullReferenceException("The wrapped widget has been destroyed.");
    return *widget.Get();
}

}  // namespace

// A null sprite is accepted here; the exception comes with the first access.
PanewareImageAdapter::PanewareImageAdapter(Engine::Widgets::Sprite* sprite) : m_sprite(sprite) {}

Engine::Widgets::Sprite& PanewareImageAdapter::Sprite() const { return Require(m_sprite); }
Engine::GameObject* PanewareImageAdapter::SceneObject() const { return Sprite().GameObject(); }
Engine::Color PanewareImageAdapter::Color() const { return Sprite().Color(); }
void PanewareImageAdapter::SetColor(Engine::Color color) { Sprite().SetColor(color); }

PanewareTextureAdapter::PanewareTextureAdapter(Engine::Widgets::Texture* texture) : m_texture(texture) {}

Engine::Widgets::Texture& PanewareTextureAdapter::Texture() const { return Require(m_texture); }
std::shared_ptr<Engine::Texture2D> PanewareTextureAdapter::MainTexture() const { return Texture().MainTexture(); }
void PanewareTextureAdapter::SetMainTexture(std::shared_ptr<Engine::Texture2D> texture) {
    Texture().SetMainTexture(std::move(texture));
}
int32_t PanewareTextureAdapter::Depth() const { return Texture().Depth(); }
void PanewareTextureAdapter::SetDepth(int32_t depth) { Texture().SetDepth(depth); }
std::shared_ptr<Engine::Material> PanewareTextureAdapter::Material() const { return Texture().GetMaterial(); }
void PanewareTextureAdapter::SetMaterial(std::shared_ptr<Engine::Material> material) {
    Texture().SetMaterial(std::move(material));
}
Engine::GameObject* PanewareTextureAdapter::SceneObject() const { return Texture().GameObject(); }
std::shared_ptr<Engine::Shader> PanewareTextureAdapter::Shader() const { return Texture().GetShader(); }
void PanewareTextureAdapter::SetShader(std::shared_ptr<Engine::Shader> shader) {
    Texture().SetShader(std::move(shader));
}
Engine::Color PanewareTextureAdapter::Color() const { return Texture().Color(); }
void PanewareTextureAdapter::SetColor(Engine::Color color) { Texture().SetColor(color); }
// Uses the widget's own sizing, not the MakePixelPerfectLocal helper that rounds sides up to even.
void PanewareTextureAdapter::MakePixelPerfect() { Texture().MakePixelPerfect(); }

// Gives an axis-aligned box in world space, so a rotated texture gets a box larger than itself.
Engine::Bounds PanewareTextureAdapter::GetBounds() const {
    Engine::Widgets::Texture& texture = Texture();
    // Starts as a zero-size box at the texture's centre, converted to world space to match the
    // corners. Starting at the world origin would stretch the box to include that point. With
    // centre (10, 5) and corners from (8, 4) to (12, 6), the box ends up exactly at those corners.
    Engine::Bounds bounds(texture.Transform()->TransformPoint(texture.LocalCenter()), Engine::Vector3::Zero());
    for (const Engine::Vector3& corner : texture.WorldCorners()) bounds.Encapsulate(corner);
    return bounds;
}

}  // namespace Brask::Tezra::UI::Toolkit
