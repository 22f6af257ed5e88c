#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/ui/Texture2D.h"

namespace Engine {

namespace {

int32_t MainTextureId() {
    static const int32_t id = Shader::PropertyToID("_MainTex");
    return id;
}

}  // namespace

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

void Material::SetTexture(int32_t id, std::shared_ptr<Texture2D> texture) { m_textures[id] = std::move(texture); }

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const {
    return GetTexture(Shader::PropertyToID(name));
}

std::shared_ptr<Texture2D> Material::GetTexture(int32_t id) const {
    auto found = m_textures.find(id);
    return found == m_textures.end() ? nullptr : found->second;
}

std::shared_ptr<Texture2D> Material::MainTexture() const { return GetTexture(MainTextureId()); }

void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(MainTextureId(), std::move(texture)); }

}  // namespace Engine
