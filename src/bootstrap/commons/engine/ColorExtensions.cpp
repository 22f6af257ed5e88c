/*
 * Does per-channel arithmetic on engine colours; CombineWith is Combine with a one-element list.
 */
#include "bootstrap/commons/engine/ColorExtensions.h"

#include <algorithm>

namespace Brask::Tezra::Commons::Stagebind {

Engine::Color ColorExtensions::GammaOffset(Engine::Color color, float ammount) {
    return Engine::Color(std::clamp(color.r + ammount, 0.0f, 1.0f), std::clamp(color.g + ammount, 0.0f, 1.0f),
                         std::clamp(color.b + ammount, 0.0f, 1.0f), color.a);
}

Engine::Color ColorExtensions::Combine(Engine::Color thisColor, const std::vector<Engine::Color>& colors) {
    Engine::Color sum = thisColor;
    for (const Engine::Color& color : colors) sum = sum + color;
    // The extra one counts `thisColor`, so an empty list divides by 1 and returns it unchanged.
    // Red 0.2 with reds 0.4 and 0.9 gives 1.5 / 3 = 0.5.
    return sum / static_cast<float>(colors.size() + 1);
}

Engine::Color ColorExtensions::CombineWith(Engine::Color thisColor, Engine::Color toCombineWith) {
    return Combine(thisColor, {toCombineWith});
}

}  // namespace Brask::Tezra::Commons::Stagebind
