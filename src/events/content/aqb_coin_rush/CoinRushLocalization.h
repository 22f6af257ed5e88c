#pragma once
// The texts that carry a coin rush's multiplier: a localised pattern with one argument, the
// multiplier's word ("double", "triple", ...). Only multipliers above 1 have a word; check
// CoinRushMultiplierEvaluationHelper::IsCoinRushActive before asking for one.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "game/ports/events/BootcampRoomRewardHud.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Events::AQBCoinRush {

using ::Brask::Tezra::Events::CoinRushMultiplierEvaluationHelper;

class ICoinRushLocalizationProvider {
public:
    virtual ~ICoinRushLocalizationProvider() = default;
    // ArgumentOutOfRangeException for a multiplier of 1 or less.
    virtual std::string GetLocalizedStringWithMultiplier(const std::string& locaKey, int32_t multiplier) = 0;
};

class CoinRushLocalizationProvider final : public ICoinRushLocalizationProvider {
public:
    // ArgumentNullException for a null adapter.
    explicit CoinRushLocalizationProvider(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    std::string GetLocalizedStringWithMultiplier(const std::string& locaKey, int32_t multiplier) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

struct CoinRushLocalizationHelper {
    // Through a provider over the process's localisation.
    static std::string GetLocalizedStringWithMultiplier(const std::string& locaKey, int32_t multiplier);
};

}  // namespace Brask::Tezra::Events::AQBCoinRush
