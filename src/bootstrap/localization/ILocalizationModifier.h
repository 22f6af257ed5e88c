#pragma once
// Changes texts of the loaded localisation table after start-up, from
// downloaded CSV bytes.

#include <cstdint>
#include <span>

namespace Brask::Tezra::Frameworks::Localization {

class ILocalizationModifier {
public:
    virtual ~ILocalizationModifier() = default;
    virtual bool OverrideKeysFromCSVInBytes(std::span<const uint8_t> bytes) = 0;
};

}  // namespace Brask::Tezra::Frameworks::Localization
