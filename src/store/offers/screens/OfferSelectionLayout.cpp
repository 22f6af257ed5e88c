/*
 * Plain arithmetic for the carousel: slot positions, the slot a step lands on, swipe detection and
 * arrow positions. Only the swipe keeps state between calls, so positions must be computed again
 * when the focus, a width or the viewport changes. Slot and arrow x values count from the view's
 * centre, positive to the right.
 */
#include "store/offers/screens/OfferSelectionLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Brask::Tezra::Offers {

std::vector<float> OfferSelectionTargetPositions(const std::vector<OfferSelectionSlotWidths>& slots, size_t focused,
                                                 float halfViewportWidth, const OfferSelectionSettings& settings) {
    std::vector<float> x(slots.size(), 0.0f);
    if (focused >= slots.size()) return x;
    const float h = halfViewportWidth;
    const float padding = settings.MinPopupPadding;
    const float border = settings.BorderViewLength;
    const OfferSelectionSlotWidths& centre = slots[focused];
    if (focused + 1 < slots.size()) {
        const OfferSelectionSlotWidths& next = slots[focused + 1];
        // The larger distance wins. With the default settings, h 500 and widths of 200, the
        // candidates are 620 and 464, so the neighbour's left edge lands at 420, 80 inside the
        // view. A centre RightWidth of 400 makes the second one 664, and the padding decides.
        x[focused + 1] = std::max(h - border + next.LeftWidth, next.LeftWidth + centre.RightWidth + padding);
    }
    if (focused >= 1) {
        const OfferSelectionSlotWidths& previous = slots[focused - 1];
        x[focused - 1] = -std::max(h - border + previous.RightWidth, previous.RightWidth + centre.LeftWidth + padding);
    }
    for (size_t i = focused + 2; i < slots.size(); ++i) x[i] = x[i - 1] + slots[i - 1].RightWidth + slots[i].LeftWidth;
    // Signed, because a size_t never drops below zero; with focused at 0 or 1 it starts negative
    // and the loop is skipped.
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(focused) - 2; i >= 0; --i) {
        const auto k = static_cast<size_t>(i);
        x[k] = x[k + 1] - (slots[k + 1].LeftWidth + slots[k].RightWidth);
    }
    return x;
}

OfferSelectionStep OfferSelectionStepFrom(size_t current, size_t count, int32_t direction) {
    if (count == 0) return {};
    if (direction >= 0) {
        if (current + 1 >= count) return {0, true};
        return {current + 1, false};
    }
    if (current == 0 || current >= count) return {count - 1, true};
    return {current - 1, false};
}

void OfferSelectionSwipe::AddSample(float time, float position) {
    m_samples.push_back({time, position});
    while (!m_samples.empty() && time - m_samples.front().Time > m_settings.SwipeCalculationInterval)
        m_samples.pop_front();
}

std::optional<int32_t> OfferSelectionSwipe::Release(float now) {
    std::vector<Sample> recent;
    // Samples may have aged since the last AddSample, so the interval is applied again, against
    // the release time.
    for (const Sample& sample : m_samples)
        if (now - sample.Time <= m_settings.SwipeCalculationInterval) recent.push_back(sample);
    m_samples.clear();
    if (recent.size() < 2) return std::nullopt;
    const float elapsed = recent.back().Time - recent.front().Time;
    if (elapsed <= 0.0f) return std::nullopt;
    const float distance = recent.back().Position - recent.front().Position;
    if (std::abs(distance / elapsed) <= m_settings.SwipeSpeedThreshold) return std::nullopt;
    // The content moves against the step: from 0 to -60 in 0.1 s is a speed of 600, above the
    // default 250, and gives +1.
    return distance > 0.0f ? -1 : 1;
}

OfferSelectionArrows OfferSelectionArrowPositions(float viewportWidth, float viewportHeight,
                                                  const OfferSelectionSettings& settings) {
    // At 2400 x 1080 the 16:9 half width is 960 and the screen's is 1200; with an offset of 132
    // the arrows sit at -948 and 948.
    const float a = 0.5f * std::min(viewportWidth, viewportHeight * 1.7777778f);
    const float offset = settings.ButtonOffset;
    OfferSelectionArrows arrows;
    arrows.LeftX = ((offset - viewportWidth / 2.0f) + (offset - a)) / 2.0f;
    arrows.RightX = ((viewportWidth / 2.0f - offset) + (a - offset)) / 2.0f;
    return arrows;
}

}  // namespace Brask::Tezra::Offers
