#pragma once
// The rules of the offer selection carousel: where the slots go around the focused one, which
// slot a step reaches (wrapping at both ends), whether a released drag was a swipe, and where the
// arrows sit.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace Brask::Tezra::Offers {

struct OfferSelectionSettings {
    float MinPopupPadding = 64.0f;
    float BorderViewLength = 80.0f;
    float ButtonOffset = 132.0f;
    float SwipeCalculationInterval = 0.15f;
    float SwipeSpeedThreshold = 250.0f;
};

// A slot's screen extent left and right of the slot origin.
struct OfferSelectionSlotWidths {
    float LeftWidth = 0.0f;
    float RightWidth = 0.0f;
};

// The slots' x around `focused` (at 0): each neighbour shows at least the border length inside
// the view edge and keeps the padding from the focused screen; the slots beyond touch each other.
std::vector<float> OfferSelectionTargetPositions(const std::vector<OfferSelectionSlotWidths>& slots, size_t focused,
                                                 float halfViewportWidth, const OfferSelectionSettings& settings = {});

struct OfferSelectionStep {
    size_t Slot = 0;
    // The step went past an end and came round to the other one.
    bool WrapsAround = false;
};

// One slot right (`direction` +1) or left (-1) of `current` among `count` slots.
OfferSelectionStep OfferSelectionStepFrom(size_t current, size_t count, int32_t direction);

// The content's x while the carousel is pressed, sampled each frame.
class OfferSelectionSwipe {
public:
    explicit OfferSelectionSwipe(OfferSelectionSettings settings = {}) : m_settings(settings) {}

    // While pressed: keeps the samples of the last interval.
    void AddSample(float time, float position);
    // At the release: +1 (next) for a fast move to the left, -1 (previous) for one to the right,
    // none for a slow one. The samples are cleared either way.
    std::optional<int32_t> Release(float now);
    bool HasSamples() const { return !m_samples.empty(); }

private:
    struct Sample {
        float Time;
        float Position;
    };
    OfferSelectionSettings m_settings;
    std::deque<Sample> m_samples;
};

struct OfferSelectionArrows {
    float LeftX = 0.0f;
    float RightX = 0.0f;
};

// Halfway between the screen edge and the edge of the 16:9 area of the viewport's height, moved
// inwards by the button offset.
OfferSelectionArrows OfferSelectionArrowPositions(float viewportWidth, float viewportHeight,
                                                  const OfferSelectionSettings& settings = {});

}  // namespace Brask::Tezra::Offers
