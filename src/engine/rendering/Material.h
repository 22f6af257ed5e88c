#pragma once
// Material: a shader and the values of its properties, as state the game
// reads. Colour and vector properties share one store (a colour is read back
// as a vector and the other way round); float properties have their own.
//
// Render queue: -1 means "the shader's"; RenderQueue() answers the queue in
// force. Changing the shader puts the queue back to the new shader's, as the
// engine does; property values stay.
//
// Materials are shared by renderers through shared_ptr (see Renderer.h for
// own and shared materials); every live one is listed by LiveMaterials.h.
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

class Shader;
class RenderTexture;
class Texture2D;

class Material {
public:
    // A material without a shader answers the geometry queue.
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy of every value, under the same name.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    ~Material();

    const std::string& Name() const noexcept { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::shared_ptr<Shader>& GetShader() const noexcept { return m_shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    int32_t RenderQueue() const noexcept;
    // -1 returns to the shader's queue; other values below -1 are refused
    // with ArgumentOutOfRangeException.
    void SetRenderQueue(int32_t queue);
    // The queue set on this material itself, -1 when it follows the shader.
    int32_t RawRenderQueue() const noexcept { return m_renderQueue; }

    // Whether a value was set for the property.
    bool HasProperty(const std::string& name) const;
    bool HasProperty(int32_t id) const;

    void SetColor(const std::string& name, Engine::Color value);
    void SetColor(int32_t id, Engine::Color value);
    // A property never set answers clear (0, 0, 0, 0) and logs an error.
    Engine::Color GetColor(const std::string& name) const;
    Engine::Color GetColor(int32_t id) const;
    void SetVector(const std::string& name, Vector4 value);
    void SetVector(int32_t id, Vector4 value);
    Vector4 GetVector(const std::string& name) const;
    Vector4 GetVector(int32_t id) const;
    void SetFloat(const std::string& name, float value);
    void SetFloat(int32_t id, float value);
    float GetFloat(const std::string& name) const;
    float GetFloat(int32_t id) const;

    // Texture properties (MaterialTextures.cpp); a texture never set answers null.
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture);
    void SetTexture(int32_t id, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    std::shared_ptr<Texture2D> GetTexture(int32_t id) const;
    // Whether a texture was set for the property.
    bool HasTexture(const std::string& name) const;
    // The "_MainTex" property.
    std::shared_ptr<Texture2D> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture2D> texture);

    // The "_Color" property.
    Engine::Color Color() const { return GetColor(MainColorId()); }
    void SetColor(Engine::Color value) { SetColor(MainColorId(), value); }

    // Shader keywords switched on for this material's variant.
    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;

    // Tiling and offset of a texture property: scale (1, 1) and offset (0, 0)
    // until set. They need no shader property.
    Vector2 GetTextureScale(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset);

    // The render texture (a camera's target) bound to a texture property, or
    // null; a property holds a texture or a render texture, and setting one
    // clears the other.
    std::shared_ptr<RenderTexture> GetRenderTexture(const std::string& name) const;
    void SetRenderTexture(const std::string& name, std::shared_ptr<RenderTexture> texture);
    // The "_MainTex" property.
    std::shared_ptr<RenderTexture> MainRenderTexture() const { return GetRenderTexture("_MainTex"); }
    void SetMainRenderTexture(std::shared_ptr<RenderTexture> texture) {
        SetRenderTexture("_MainTex", std::move(texture));
    }

private:
    static int32_t MainColorId();
    void ReportMissing(int32_t id) const;

    std::string m_name;
    std::shared_ptr<Shader> m_shader;
    int32_t m_renderQueue = -1;
    std::unordered_map<int32_t, Vector4> m_vectors;
    std::unordered_map<int32_t, float> m_floats;
    std::unordered_map<int32_t, std::shared_ptr<Texture2D>> m_textures;
    std::unordered_map<int32_t, std::shared_ptr<RenderTexture>> m_renderTextures;
    std::unordered_set<std::string> m_keywords;
    // Per texture property: scale in x, y and offset in z, w.
    std::unordered_map<std::string, Vector4> m_textureTransforms;
};

}  // namespace Engine
