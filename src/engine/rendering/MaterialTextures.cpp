#include <string>

#include "engine/rendering/Material.h"
#include "engine/rendering/RenderTexture.h"

namespace Engine {

namespace {

constexpr Vector4 kIdentityTransform{1.0f, 1.0f, 0.0f, 0.0f};

}  // namespace

void Material::EnableKeyword(const std::string& keyword) { m_keywords.insert(keyword); }

void Material::DisableKeyword(const std::string& keyword) { m_keywords.erase(keyword); }

bool Material::IsKeywordEnabled(const std::string& keyword) const { return m_keywords.count(keyword) != 0; }

Vector2 Material::GetTextureScale(const std::string& name) const {
    auto found = m_textureTransforms.find(name);
    const Vector4 transform = found != m_textureTransforms.end() ? found->second : kIdentityTransform;
    return {transform.x, transform.y};
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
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

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    auto [it, inserted] = m_textureTransforms.try_emplace(name, kIdentityTransform);
    (void)inserted;
    it->second.z = offset.x;
    it->second.w = offset.y;
}

std::shared_ptr<RenderTexture> Material::GetTexture(const std::string& name) const {
    auto found = m_textures.find(name);
    return found != m_textures.end() ? found->second : nullptr;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<RenderTexture> texture) {
    m_textures[name] = std::move(texture);
}

}  // namespace Engine
