#pragma once
// The feather-frenzy panel of the live-event content as the handout's
// feather-frenzy visualization drives it: a component on the visualization's
// object. Owned by the live-event content, which implements it and takes the
// declaration over.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Events {

class IFeatherFrenzyVisualContent {
public:
    virtual ~IFeatherFrenzyVisualContent() = default;
    // The two description keys and the frenzy's multiplier.
    virtual void Init(const std::string& descriptionKey, const std::string& secondDescriptionKey, float multiplier) = 0;
    // 5 hurries the panel's animation.
    virtual void SetAnimationSpeed(float speed) = 0;
};

}  // namespace Brask::Tezra::Events
