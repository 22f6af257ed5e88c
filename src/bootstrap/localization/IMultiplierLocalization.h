#pragma once
// The localised labels of the feather-frenzy event's score multipliers.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Frameworks::Localization {

class IMultiplierLocalization {
public:
    virtual ~IMultiplierLocalization() = default;
    virtual std::string GetMultiplierString(int32_t multiplier) = 0;
};

}  // namespace Brask::Tezra::Frameworks::Localization
