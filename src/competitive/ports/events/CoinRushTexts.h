#pragma once
// The texts that carry a coin rush's multiplier, as the bootcamp's eagle-coin handout shows them:
// a localised pattern formatted with the multiplier's word. The live events' coin rush implements
// it; the start-up puts it on the service locator.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Competitive {

class ICoinRushTexts {
public:
    virtual ~ICoinRushTexts() = default;
    // Only multipliers above 1 have a word.
    virtual std::string GetLocalizedStringWithMultiplier(const std::string& locaKey, int32_t multiplier) = 0;
};

}  // namespace Brask::Tezra::Competitive
