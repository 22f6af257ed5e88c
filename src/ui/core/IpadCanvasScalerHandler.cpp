/*
 * Compares the screen's width divided by its height with the listed ratios on waking, and a match
 * sets the scaler's match value to 0.
 */
#include "ui/core/IpadCanvasScalerHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Screen.h"

namespace Brask::Tezra::UI {

bool IpadCanvasScalerHandler::AreApproximatelyEqual(float a, float b) {
    float tolerance =
        std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

void IpadCanvasScalerHandler::Awake() {
    // The casts keep the fraction: 2048 by 1536 gives 1.333, matching a listed 4 by 3, where
    // integer division would give 1.
    float screenRatio = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    bool supported = std::any_of(
        m_supportedAspectRatios.begin(), m_supportedAspectRatios.end(),
        [screenRatio](Engine::Vector2 ratio) { return AreApproximatelyEqual(screenRatio, ratio.x / ratio.y); });
    if (supported && m_canvasScaler) m_canvasScaler->SetMatchWidthOrHeight(0.0f);
}

}  // namespace Brask::Tezra::UI
