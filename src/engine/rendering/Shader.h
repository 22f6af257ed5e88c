#pragma once
// Shader: a named drawing program as state the game reads. Nothing is drawn;
// a shader carries its name and the render queue its materials draw in unless
// they set one of their own. Find answers the one shader of a name, made on
// first request, so every material that names a shader shares it.
//
// Property identifiers: PropertyToID gives each property name one integer
// for the process, so materials can be addressed by name or by identifier.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace Engine {

class Shader {
public:
    // The queue of ordinary opaque geometry, for shaders that set none.
    static constexpr int32_t kGeometryQueue = 2000;

    // The shader of that name (the empty name finds nothing: null).
    static std::shared_ptr<Shader> Find(const std::string& name);
    static int32_t PropertyToID(const std::string& name);
    // The name an identifier was given for; empty for an unknown identifier.
    static std::string PropertyName(int32_t id);

    // Values every shader reads unless a material sets its own
    // (ShaderGlobals.cpp); a global never set answers clear (0, 0, 0, 0).
    static void SetGlobalColor(const std::string& name, Color value);
    static void SetGlobalColor(int32_t id, Color value);
    static Color GetGlobalColor(const std::string& name);
    static Color GetGlobalColor(int32_t id);

    const std::string& Name() const noexcept { return m_name; }
    int32_t RenderQueue() const noexcept { return m_renderQueue; }
    // The queue of materials that set none; changes them all.
    void SetRenderQueue(int32_t queue) noexcept { m_renderQueue = queue; }

    explicit Shader(std::string name) : m_name(std::move(name)) {}

private:
    std::string m_name;
    int32_t m_renderQueue = kGeometryQueue;
};

}  // namespace Engine
