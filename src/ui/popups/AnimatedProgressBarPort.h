#pragma once
// What the loading screen and the download progress popup use of the
// animated progress bar component of the shared widgets: jumping to an
// amount, a timed run to one, and the two run options. The component
// implements it; the screens find it on their template's bar object.
//
// Main thread only.

namespace Brask::Tezra::UI {

class IAnimatedProgressBar {
public:
    virtual ~IAnimatedProgressBar() = default;
    // Without `animate` (or on an inactive object) the bar jumps at once.
    virtual void SetAmount(float amount, bool animate, float delay) = 0;
    virtual void SetAmountOverDuration(float amount, float duration, float delay) = 0;
    virtual void StopOngoingAnimation() = 0;
    virtual void SetStopAnimationOnSetAmount(bool value) = 0;
    virtual void SetCapDeltaTime(bool value) = 0;
};

}  // namespace Brask::Tezra::UI
