#pragma once
// Multiplier labels from the localisation table: 2, 3 and 4 have their own
// texts, every larger multiplier shares one.

#include <memory>
#include <tuple>

#include "bootstrap/localization/IMultiplierLocalization.h"

namespace Brask::Tezra::Frameworks::Localization {

class ILocalizationAdapter;

class MultiplierLocalization final : public IMultiplierLocalization {
public:
    using Interfaces = std::tuple<IMultiplierLocalization>;
    using Dependencies = std::tuple<std::shared_ptr<ILocalizationAdapter>>;

    static constexpr const char* DOUBLED = "Feather-Frenzy-Multiplier";
    static constexpr const char* TRIPLED = "Feather-Frenzy-Multiplier2";
    static constexpr const char* QUADRUPLED = "Feather-Frenzy-Multiplier3";
    static constexpr const char* GENERIC = "Feather-Frenzy-Multiplier4";

    // ArgumentNullException for a null adapter.
    explicit MultiplierLocalization(std::shared_ptr<ILocalizationAdapter> localizationAdapter);

    // ArgumentOutOfRangeException ("multiplier") for 1 or less.
    std::string GetMultiplierString(int32_t multiplier) override;

private:
    std::shared_ptr<ILocalizationAdapter> m_localizationAdapter;
};

}  // namespace Brask::Tezra::Frameworks::Localization
