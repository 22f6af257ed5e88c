/*
 * Holds the part of Material that deals with textures, keywords and texture transforms. Textures
 * and render textures sit in two maps keyed by property id, and each setter erases the id from the
 * other map before storing, so a property has an entry in at most one of them. Tiling and offset
 * are packed into one Vector4 per property, keyed by the name itself, so they exist independently
 * of any texture.
 */
#include <string>

#include "engine/rendering/Material.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Shader.h"
#include "engine/ui/Texture2D.h"

namespace Engine {

namespace {

int32_t MainTextureId() {
    static const int32_t id = Shader::PropertyToID("_MainTex");
    return id;
}

// What the getters answer for a name without an entry, and what the setters start a new entry
// from.
constexpr Vector4 kIdentityTransform{1.0f, 1.0f, 0.0f, 0.0f};

}  // namespace

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

// Null is stored as an entry like any other value: it still unbinds a render texture, GetTexture
// answers null, and HasTexture answers true.
void Material::SetTexture(int32_t id, std::shared_ptr<Texture2D> texture) {
    m_renderTextures.erase(id);
    m_textures[id] = std::move(texture);
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const {
    return GetTexture(Shader::PropertyToID(name));
}

std::shared_ptr<Texture2D> Material::GetTexture(int32_t id) const {
    auto found = m_textures.find(id);
    return found == m_textures.end() ? nullptr : found->second;
}

bool Material::HasTexture(const std::string& name) const { return m_textures.contains(Shader::PropertyToID(name)); }

std::shared_ptr<Texture2D> Material::MainTexture() const { return GetTexture(MainTextureId()); }

void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(MainTextureId(), std::move(texture)); }

void Material::EnableKeyword(const std::string& keyword) { m_keywords.insert(keyword); }

void Material::DisableKeyword(const std::string& keyword) { m_keywords.erase(keyword); }

bool Material::IsKeywordEnabled(const std::string& keyword) const { return m_keywords.count(keyword) != 0; }

Vector2 Material::GetTextureScale(const std::string& name) const {
    auto found = m_textureTransforms.find(name);
    const Vector4 transform = found != m_textureTransforms.end() ? found->second : kIdentityTransform;
    return {transform.x, transform.y};
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
    // try_emplace leaves an existing entry alone, so setting the scale keeps an offset set
    // earlier. With offset (0.5, 0) stored, a scale of (2, 2) makes the entry (2, 2, 0.5, 0); for
    // a new name it makes (2, 2, 0, 0).
    auto [it, inserted] = m_textureTransforms.try_emplace(name, kIdentityTransform);
    (void)inserted;
    it->second.x = scale.x;
    it->second.y = scale.y;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto found = m_textureTransforms.find(name);
    const Vector4 transform = found != m_textureTransforms.end() ? found->second : kIdentityTransform;
    return {transform.z, transform.w};
}

// Writes z and w only, so a first call for a name leaves its scale at (1, 1).
void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    auto [it, inserted] = m_textureTransforms.try_emplace(name, kIdentityTransform);
    (void)inserted;
    it->second.z = offset.x;
    it->second.w = offset.y;
}

std::shared_ptr<RenderTexture> Material::GetRenderTexture(const std::string& name) const {
    auto found = m_renderTextures.find(Shader::PropertyToID(name));
    return found != m_renderTextures.end() ? found->second : nullptr;
}

void Material::SetRenderTexture(const std::string& name, std::shared_ptr<RenderTexture> texture) {
    const int32_t id = Shader::PropertyToID(name);
    m_textures.erase(id);
    m_renderTextures[id] = std::move(texture);
}

}  // namespace Engine
