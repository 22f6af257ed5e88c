#pragma once
// Light: a light source as state the game reads and fades: its kind, colour,
// range (point and spot lights) and intensity. Nothing is lit.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "runtime/Enum.h"

namespace Engine {

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2, Area = 3 };
TEZRA_ENUM(LightType, Spot, Directional, Point, Area)

class Light : public Behaviour {
public:
    LightType Type() const noexcept { return m_type; }
    void SetType(LightType type) noexcept { m_type = type; }
    Engine::Color Color() const noexcept { return m_color; }
    void SetColor(Engine::Color color) noexcept { m_color = color; }
    float Range() const noexcept { return m_range; }
    void SetRange(float range) noexcept { m_range = range; }
    float Intensity() const noexcept { return m_intensity; }
    void SetIntensity(float intensity) noexcept { m_intensity = intensity; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_type", s.m_type);
        v("m_color", s.m_color);
        v("m_range", s.m_range);
        v("m_intensity", s.m_intensity);
    }

private:
    LightType m_type = LightType::Point;
    Engine::Color m_color = Engine::Color::White();
    float m_range = 10.0f;
    float m_intensity = 1.0f;
};

}  // namespace Engine
