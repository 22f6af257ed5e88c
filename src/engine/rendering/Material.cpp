/*
 * Stores a material's property values in maps keyed by the integer ids that Shader::PropertyToID
 * gives for names, so the overloads taking a name only translate it and forward to those taking an
 * id. Colours are converted to Vector4 and live in the vector map, while floats have their own.
 * The constructors and the destructor keep the live list in step with the object's lifetime.
 */
#include "engine/rendering/Material.h"

#include "engine/Debug.h"
#include "engine/rendering/LiveMaterials.h"
#include "engine/rendering/Shader.h"
#include "runtime/Exception.h"

namespace Engine {

// m_name is declared before m_shader, so the shader's name is read before the pointer is moved
// from. With the two members declared the other way round, the name would come out empty.
Material::Material(std::shared_ptr<Shader> shader)
    : m_name(shader ? shader->Name() : std::string()), m_shader(std::move(shader)) {
    LiveMaterials::Add(this);
}

// Written out because the copy must register its own address. A member added to the class has to
// be added here too, or copies get its default value. The shader and textures are shared with the
// source, not duplicated.
Material::Material(const Material& other)
    : m_name(other.m_name),
      m_shader(other.m_shader),
      m_renderQueue(other.m_renderQueue),
      m_vectors(other.m_vectors),
      m_floats(other.m_floats),
      m_textures(other.m_textures),
      m_renderTextures(other.m_renderTextures),
      m_keywords(other.m_keywords),
      m_textureTransforms(other.m_textureTransforms) {
    LiveMaterials::Add(this);
}

Material::~Material() { LiveMaterials::Remove(this); }

void Material::SetShader(std::shared_ptr<Shader> shader) {
    m_shader = std::move(shader);
    m_renderQueue = -1;
}

int32_t Material::RenderQueue() const noexcept {
    // 0 counts as a queue set on the material; only -1 falls through to the shader.
    if (m_renderQueue >= 0) return m_renderQueue;
    return m_shader ? m_shader->RenderQueue() : Shader::kGeometryQueue;
}

void Material::SetRenderQueue(int32_t queue) {
    if (queue < -1) {
        throw Runtime::ArgumentOutOfRangeException("The render queue must be -1 or above.", "queue");
    }
    m_renderQueue = queue;
}

int32_t Material::MainColorId() {
    // Looked up on the first call and kept, so later calls skip the lookup by name.
    static const int32_t id = Shader::PropertyToID("_Color");
    return id;
}

void Material::ReportMissing(int32_t id) const {
    Debug::LogError("Material '" + m_name + "' doesn't have a property '" + Shader::PropertyName(id) + "'");
}

bool Material::HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }

bool Material::HasProperty(int32_t id) const { return m_vectors.contains(id) || m_floats.contains(id); }

void Material::SetColor(const std::string& name, Engine::Color value) { SetColor(Shader::PropertyToID(name), value); }

void Material::SetColor(int32_t id, Engine::Color value) { m_vectors[id] = Vector4(value); }

Color Material::GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }

Color Material::GetColor(int32_t id) const { return Engine::Color(GetVector(id)); }

void Material::SetVector(const std::string& name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }

void Material::SetVector(int32_t id, Vector4 value) { m_vectors[id] = value; }

Vector4 Material::GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }

Vector4 Material::GetVector(int32_t id) const {
    // A miss is logged and answered with zeros but stores no entry, so HasProperty does not change
    // and the next read logs again.
    auto found = m_vectors.find(id);
    if (found != m_vectors.end()) return found->second;
    ReportMissing(id);
    return {};
}

void Material::SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }

void Material::SetFloat(int32_t id, float value) { m_floats[id] = value; }

float Material::GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }

float Material::GetFloat(int32_t id) const {
    auto found = m_floats.find(id);
    if (found != m_floats.end()) return found->second;
    ReportMissing(id);
    return 0.0f;
}

}  // namespace Engine
