#pragma once
// The glow the competitive modes put on an eagle coin while a coin rush multiplies it. Declared
// here until the competitive modes' own view lands: the bootcamp's room rewards look for a
// component implementing it on their glow objects and leave the coin plain when there is none.
//
// Main thread only.

namespace Brask::Tezra::Events::Competitive {

class IEagleCoinGlowView {
public:
    virtual ~IEagleCoinGlowView() = default;
    virtual void SetGlowActive(bool active) = 0;
};

}  // namespace Brask::Tezra::Events::Competitive
