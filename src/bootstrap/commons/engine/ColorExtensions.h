#pragma once
// Colour helpers over the engine's colour (float channels, nominally 0..1).

#include <vector>

#include "engine/math/Color.h"

namespace Brask::Tezra::Commons::Stagebind {

class ColorExtensions {
public:
    // From a colour of byte channels R, G, B and A (the server model's): each
    // channel divided by 255.
    template <class ByteColor>
    static Engine::Color ToEngineColor(const ByteColor& color) {
        return Engine::Color(color.R / 255.0f, color.G / 255.0f, color.B / 255.0f, color.A / 255.0f);
    }

    // Adds `ammount` to r, g and b, each clamped to 0..1; alpha unchanged.
    static Engine::Color GammaOffset(Engine::Color color, float ammount);
    // The channel-wise average of `thisColor` and every colour of `colors`.
    static Engine::Color Combine(Engine::Color thisColor, const std::vector<Engine::Color>& colors);
    static Engine::Color CombineWith(Engine::Color thisColor, Engine::Color toCombineWith);
};

}  // namespace Brask::Tezra::Commons::Stagebind
